// The converter end to end: the built program run on pictures of every format,
// its whole output compared with text worked out here from the pixels the test
// wrote into each picture, with the scaling arithmetic done independently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fatal.h"
#include "picture_writers.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// --- An independent model of the drawing the converter does ---------------

struct Sums {
  double r = 0, g = 0, b = 0;
};

// The box of stepX x stepY source pixels whose top-left corner lies xFraction and
// yFraction into pixel (column, row); pixels beyond the picture count as black.
Sums AverageBox(const TestPicture &p, int column, int row, double xFraction, double yFraction, double stepX,
                double stepY) {
  Sums sums;
  double yLeft = stepY;
  double rowHeight = stepY > 1.0 - yFraction ? 1.0 - yFraction : stepY;
  int y = row;
  do {
    double xLeft = stepX;
    double columnWidth = stepX > 1.0 - xFraction ? 1.0 - xFraction : stepX;
    int x = column;
    do {
      double w = columnWidth * rowHeight;
      if (x < p.width && y < p.height) {
        const uint8_t *px = p.At(x, y);
        sums.r += px[0] * w;
        sums.g += px[1] * w;
        sums.b += px[2] * w;
      }
      x++;
      xLeft -= columnWidth;
      columnWidth = 1.0 < xLeft ? 1.0 : xLeft;
    } while (xLeft > double(0.001f));
    yLeft -= rowHeight;
    rowHeight = 1.0 < yLeft ? 1.0 : yLeft;
    y++;
  } while (yLeft > double(0.0001f));
  return sums;
}

uint32_t Composite(uint32_t destination, int r, int g, int b, int a) {
  if (a == 255) return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
  if (a == 0) return destination;
  int dr = (destination >> 16) & 0xFF, dg = (destination >> 8) & 0xFF, db = destination & 0xFF;
  r = (r * a + dr * (255 - a)) >> 8;
  g = (g * a + dg * (255 - a)) >> 8;
  b = (b * a + db * (255 - a)) >> 8;
  return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// The output array for a picture drawn at a factor, as text.
std::string ExpectedArray(const TestPicture &p, double factor, const std::string &name) {
  int outWidth = int(p.width * factor), outHeight = int(p.height * factor);
  double stepX = 1.0 / (double(outWidth) / p.width), stepY = 1.0 / (double(outHeight) / p.height);
  std::vector<uint32_t> surface(size_t(outWidth > 0 ? outWidth : 0) * (outHeight > 0 ? outHeight : 0), 0);
  // The picture covers trunc(size / step) pixels, which can be one short.
  int coverX = stepX != 1.0 ? int(p.width / stepX) : p.width;
  int coverY = stepY != 1.0 ? int(p.height / stepY) : p.height;
  coverX = coverX < outWidth ? coverX : outWidth;
  coverY = coverY < outHeight ? coverY : outHeight;
  bool scaled = stepX != 1.0 || stepY != 1.0;
  double weight = 1.0 / (stepX * stepY);
  double yFraction = 0;
  int row = 0;
  for (int y = 0; y < coverY; y++) {
    double xFraction = 0;
    int column = 0;
    for (int x = 0; x < coverX; x++) {
      const uint8_t *corner = p.At(column, row);
      int r = corner[0], g = corner[1], b = corner[2];
      if (scaled) {
        Sums sums = AverageBox(p, column, row, xFraction, yFraction, stepX, stepY);
        r = int(sums.r * weight), g = int(sums.g * weight), b = int(sums.b * weight);
        xFraction += stepX;
        while (xFraction >= 1.0) column++, xFraction -= 1.0;
      } else {
        column++;
      }
      uint32_t &d = surface[size_t(y) * outWidth + x];
      d = Composite(d, r, g, b, corner[3]);
    }
    if (scaled) {
      yFraction += stepY;
      while (yFraction >= 1.0) row++, yFraction -= 1.0;
    } else {
      row++;
    }
  }
  std::string text = "const u16 " + name + "[]={" + std::to_string(outWidth) + "," + std::to_string(outHeight);
  int count = 0;
  for (int x = 0; x < outWidth; x++)
    for (int l = 0; l < outHeight; l++) {
      uint32_t v = surface[size_t(outHeight - 1 - l) * outWidth + x];
      unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      unsigned packed = (r & 0xF8) | ((b & 0xF8) << 5) | ((g & 0x1C) << 11) | (g >> 5);
      text += "," + std::to_string(packed);
      if (++count == 32) {
        count = 0;
        text += "\n";
      }
    }
  return text + "};\n\n";
}

// --- The pictures: how each format stores the test's pixels ---------------

struct Format {
  const char *name;
  const char *extension;
  std::function<std::string(const TestPicture &)> write;
  // The pixels the format gives back for a written picture.
  std::function<TestPicture(const TestPicture &, const std::string &)> decoded;
};

TestPicture AsIs(const TestPicture &p, const std::string &) { return p; }

TestPicture Opaque(const TestPicture &p, const std::string &) {
  TestPicture q = p;
  for (size_t i = 3; i < q.rgba.size(); i += 4) q.rgba[i] = 255;
  return q;
}

// GIF keeps only full transparency: it shows as the transparent entry's black.
TestPicture GifPixels(const TestPicture &p, const std::string &) {
  TestPicture q = p;
  for (size_t i = 0; i < q.rgba.size(); i += 4) {
    if (q.rgba[i + 3] == 0)
      q.rgba[i] = q.rgba[i + 1] = q.rgba[i + 2] = 0;
    else
      q.rgba[i + 3] = 255;
  }
  return q;
}

const Format kFormats[] = {
    {"BMP 32-bit", ".bmp", WriteBmp32, AsIs},
    {"BMP 24-bit", ".bmp", WriteBmp24, Opaque},
    {"ICO", ".ico", WriteIco32, AsIs},
    {"PNG", ".png", WritePng, AsIs},
    {"GIF", ".gif", WriteGif, GifPixels},
    {"JPEG", ".jpg", [](const TestPicture &p) { return WriteJpeg(p, 90); },
     [](const TestPicture &, const std::string &bytes) { return DecodeJpegIndependently(bytes); }},
};

}  // namespace

TEST(Rastify, EveryFormatAtEveryFactorMatchesTheIndependentModel) {
  const double factors[] = {1.0, 0.5, 2.0, 2.2, 0.3};
  const struct {
    int width, height;
  } sizes[] = {{11, 7}, {5, 3}, {1, 1}};
  for (const Format &format : kFormats) {
    for (const auto &size : sizes) {
      TestPicture picture = MakeTestPicture(size.width, size.height, true, 7u * size.width + size.height);
      std::string bytes = format.write(picture);
      std::string file = std::string("picture") + format.extension;
      WriteWholeFile(file, bytes);
      TestPicture decoded = format.decoded(picture, bytes);
      for (double factor : factors) {
        std::vector<std::string> args = {file, "shape"};
        if (factor != 1.0) {
          char option[16];
          snprintf(option, sizeof option, "-s%g", factor);
          args.push_back(option);
        }
        ProgramResult result = RunRastify(args);
        EXPECT_EQ(result.status, 0) << format.name << " " << size.width << "x" << size.height << " " << factor;
        EXPECT_EQ(result.err, "") << format.name;
        EXPECT_EQ(result.out, ExpectedArray(decoded, factor, "shape"))
            << format.name << " " << size.width << "x" << size.height << " at " << factor;
      }
    }
  }
}

TEST(Rastify, TwoByTwoExample) {
  TestPicture picture;
  picture.width = picture.height = 2;
  picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  WriteWholeFile("tiny.png", WritePng(picture));
  ProgramResult result = RunRastify({"tiny.png", "shape1"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "const u16 shape1[]={2,2,7936,248,65535,57351};\n\n");
}

TEST(Rastify, RunEdgeCases) {
  TestPicture picture = MakeTestPicture(5, 3, true, 99);
  WriteWholeFile("five.png", WritePng(picture));
  // -s0.5 on 5 x 3 gives 2 x 1: two values.
  ProgramResult half = RunRastify({"five.png", "n", "-s0.5"});
  EXPECT_EQ(half.out, ExpectedArray(picture, 0.5, "n"));
  EXPECT_EQ(half.out.substr(0, 19), "const u16 n[]={2,1,");
  // The option may stand anywhere, and the last of two wins.
  for (auto args : std::vector<std::vector<std::string>>{
           {"-s0.5", "five.png", "n"}, {"five.png", "-s0.5", "n"}, {"five.png", "-s3", "n", "-s0.5"}}) {
    EXPECT_EQ(RunRastify(args).out, half.out);
  }
  // Fully transparent pixels print 0.
  TestPicture clear = MakeTestPicture(3, 1, false, 1);
  clear.rgba[3] = 0;
  WriteWholeFile("clear.png", WritePng(clear));
  std::string out = RunRastify({"clear.png", "c"}).out;
  EXPECT_EQ(out.substr(0, 21), "const u16 c[]={3,1,0,");
  // A scale of 0 prints the sizes and no values.
  EXPECT_EQ(RunRastify({"five.png", "z", "-s0"}).out, "const u16 z[]={0,0};\n\n");
}

TEST(Rastify, EachRunAppendsItsStartUpLinesToTheLog) {
  WriteWholeFile("one.bmp", WriteBmp24(MakeTestPicture(2, 2, false, 3)));
  const std::string startUp =
      " Quor::Init(0,0,0,0)\n Calling InitFontEngine()\n Allocating Root Render Objects()\n"
      " Sucessful Quor Initialization\n";
  RunRastify({"one.bmp", "a"});
  EXPECT_EQ(ReadWholeFile("quor.log"), startUp);
  RunRastify({"missing.bmp", "b"});  // a failed run still started the framework
  EXPECT_EQ(ReadWholeFile("quor.log"), startUp + startUp);
  RunRastify({"one.bmp"});  // the argument scan stops before the framework starts
  EXPECT_EQ(ReadWholeFile("quor.log"), startUp + startUp);
}

TEST(Rastify, PicturesThatCannotBeConvertedAreReportedOnStandardError) {
  WriteWholeFile("empty.png", "");
  WriteWholeFile("text.png", "this is not a picture at all");
  std::string cut = WritePng(MakeTestPicture(40, 40, false, 5));
  WriteWholeFile("cut.png", cut.substr(0, cut.size() / 2));
  // A run-length compressed bitmap: its size can be read, its pixels cannot.
  std::string rle = WriteBmp24(MakeTestPicture(4, 4, false, 2));
  rle[30] = 1;
  WriteWholeFile("rle.bmp", rle);
  ASSERT_EQ(system("mkdir folder.gif"), 0);

  const struct {
    const char *file;
    std::string message;
  } cases[] = {
      {"missing.png", "rastify: cannot read 'missing.png': no such file\n"},
      {"empty.png", "rastify: cannot read 'empty.png': the file is empty\n"},
      {"text.png", "rastify: cannot read 'text.png': not a GIF, JPEG, PNG, BMP or ICO picture\n"},
      {"folder.gif", "rastify: cannot read 'folder.gif': it is a directory\n"},
      {"rle.bmp", "rastify: cannot decode the pixels of 'rle.bmp': run-length compressed BMP files are not supported\n"},
  };
  for (const auto &c : cases) {
    ProgramResult result = RunRastify({c.file, "name"});
    EXPECT_EQ(result.status, 1) << c.file;
    EXPECT_EQ(result.out, "") << c.file;
    EXPECT_EQ(result.err, c.message);
  }
  ProgramResult damaged = RunRastify({"cut.png", "name"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.out, "");
  EXPECT_EQ(damaged.err.rfind("rastify: cannot decode the pixels of 'cut.png': damaged PNG data: ", 0), 0u)
      << damaged.err;
  EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1);
}

TEST(Rastify, FatalErrorsNeverReachTheArrayOutput) {
  // A bitmap that declares 300 palette colours stops the framework.
  std::string bmp = WriteBmp24(MakeTestPicture(2, 2, false, 4));
  bmp[28] = 8;             // 8 bits per pixel
  bmp[46] = char(300 & 0xFF);
  bmp[47] = char(300 >> 8);
  WriteWholeFile("palette.bmp", bmp);
  ProgramResult result = RunRastify({"palette.bmp", "p"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Too many colors in the palette!\n");
  EXPECT_EQ(ReadWholeFile("errors.txt"), "Too many colors in the palette!\n");
}

TEST(Rastify, OutputsTooLargeToPrintAreRefused) {
  WriteWholeFile("wide.png", WritePng(MakeTestPicture(200, 2, false, 6)));
  ProgramResult result = RunRastify({"wide.png", "w", "-s100000"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "rastify: 'wide.png' scaled by 100000 would be too large (more than 268435456 pixels)\n");
}

// Every picture made by others is converted, or refused with one line on
// standard error and nothing on standard output.
TEST(Rastify, ConvertsOrCleanlyRefusesEveryPictureMadeElsewhere) {
  const std::string root = QUOR_TEST_DATA_DIR "/external";
  int converted = 0, refused = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    std::string path = entry.path().string();
    ProgramResult result = RunRastify({path, "picture", "-s0.5"});
    if (result.status == 0) {
      converted++;
      EXPECT_EQ(result.out.rfind("const u16 picture[]={", 0), 0u) << path;
      EXPECT_EQ(result.out.substr(result.out.size() - 4), "};\n\n") << path;
      EXPECT_EQ(result.err, "") << path;
    } else {
      refused++;
      EXPECT_EQ(result.status, 1) << path;
      EXPECT_EQ(result.out, "") << path;
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << path << ": " << result.err;
    }
  }
  EXPECT_GT(converted, 100);
  EXPECT_GT(refused, 0);
}

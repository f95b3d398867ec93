// The converter end to end: the built program run on pictures of every format,
// its whole output compared with text worked out here from the pixels the test
// wrote into each picture, drawn by the reference arithmetic of the tests.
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
#include "reference_draw.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// --- The converter's output, worked out from the reference drawing ----------

// The output array for a picture drawn at a factor, as text: the picture drawn
// by the reference onto a black surface of the scaled size, then packed.
std::string ExpectedArray(const TestPicture &p, double factor, const std::string &name) {
  int outWidth = int(p.width * factor), outHeight = int(p.height * factor);
  Picture picture = {IMAGEFORMAT_RGBA, unsigned(p.width), unsigned(p.height), {}};
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    picture.pixels.push_back({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]});
  size_t area = size_t(std::max(outWidth, 0)) * size_t(std::max(outHeight, 0));
  Canvas canvas = {outWidth, outHeight, {0, 0, outWidth, outHeight}, std::vector<QuorColor>(area, 0)};
  ReferenceDraw(picture, double(outWidth) / p.width, double(outHeight) / p.height, false).Draw(0, 0, canvas);
  const std::vector<QuorColor> &surface = canvas.pixels;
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
        // Only an empty output is warned of.
        int outWidth = int(size.width * factor), outHeight = int(size.height * factor);
        if (outWidth > 0 && outHeight > 0)
          EXPECT_EQ(result.err, "") << format.name;
        else
          EXPECT_EQ(result.err.rfind("rastify: warning: the output is empty: ", 0), 0u) << result.err;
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

TEST(Rastify, WarningsGoToStandardErrorAndChangeNothingElse) {
  TestPicture picture = MakeTestPicture(5, 3, false, 12);
  WriteWholeFile("five.png", WritePng(picture));
  const struct {
    std::vector<std::string> args;
    std::string array;  // the array, the same as without the warning
    std::string warning;
  } cases[] = {
      {{"five.png", "n", "-s"}, "const u16 n[]={0,0};\n\n",
       "rastify: warning: the scale '-s' has no number, so the factor reads as 0 and the output is empty\n"},
      {{"five.png", "n", "-sabc"}, "const u16 n[]={0,0};\n\n",
       "rastify: warning: the scale '-sabc' is not a number, so the factor reads as 0 and the output is empty\n"},
      {{"five.png", "n", "-s2x"}, ExpectedArray(picture, 2, "n"),
       "rastify: warning: the scale '-s2x' is not a number; the factor reads as 2\n"},
      {{"five.png", "n", "-s0.25"}, "const u16 n[]={1,0};\n\n",
       "rastify: warning: the output is empty: 'five.png' (5 x 3 pixels) scaled by 0.25 is 1 x 0 pixels\n"},
      {{"five.png", "n", "-s0"}, "const u16 n[]={0,0};\n\n",
       "rastify: warning: the output is empty: 'five.png' (5 x 3 pixels) scaled by 0 is 0 x 0 pixels\n"},
      {{"five.png", "my-logo"}, ExpectedArray(picture, 1, "my-logo"),
       "rastify: warning: the array name 'my-logo' is not a C identifier: the output will not compile; try "
       "'my_logo'\n"},
      {{"five.png", "static"}, ExpectedArray(picture, 1, "static"),
       "rastify: warning: the array name 'static' is a C keyword: the output will not compile; try 'static_'\n"},
      {{"five.png", "", "-s0.5"}, ExpectedArray(picture, 0.5, ""),
       "rastify: warning: the array name is empty: the output will not compile; try 'image'\n"},
      {{"five.png", "fine", "-s0.5"}, ExpectedArray(picture, 0.5, "fine"), ""},
  };
  for (const auto &c : cases) {
    ProgramResult result = RunRastify(c.args);
    EXPECT_EQ(result.status, 0) << c.args[2 % c.args.size()];
    EXPECT_EQ(result.out, c.array);
    EXPECT_EQ(result.err, c.warning);
  }
}

TEST(Rastify, JpegWarningsAreShownAndTheFileStillConverts) {
  std::string jpeg = WriteJpeg(MakeTestPicture(16, 16, false, 13), 90);
  // Cut inside the entropy-coded data: libjpeg fills the rest.
  WriteWholeFile("cut.jpg", jpeg.substr(0, jpeg.size() - 120));
  ProgramResult cut = RunRastify({"cut.jpg", "c"});
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.out.rfind("const u16 c[]={16,16,", 0), 0u);
  EXPECT_EQ(cut.err, "rastify: warning: 'cut.jpg': Premature end of JPEG file\n");
  // Three stray bytes before the start-of-scan marker.
  size_t scan = jpeg.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  WriteWholeFile("stray.jpg", jpeg.substr(0, scan) + "abc" + jpeg.substr(scan));
  ProgramResult stray = RunRastify({"stray.jpg", "s"});
  EXPECT_EQ(stray.status, 0);
  EXPECT_EQ(stray.err, "rastify: warning: 'stray.jpg': Corrupt JPEG data: 3 extraneous bytes before marker 0xda\n");
  WriteWholeFile("whole.jpg", jpeg);
  ProgramResult whole = RunRastify({"whole.jpg", "s"});
  EXPECT_EQ(whole.err, "");
  EXPECT_EQ(stray.out, whole.out);
}

TEST(Rastify, ConvertsWhenTheFontEngineCannotStart) {
  TestPicture picture = MakeTestPicture(3, 2, false, 8);
  WriteWholeFile("nofont.bmp", WriteBmp24(picture));
  // FreeType's start-up replaced by one that fails; the sanitizers' runtime
  // then no longer comes first among the libraries, which is fine here.
  ProgramResult result = RunProgram(QUOR_RASTIFY_DYNAMIC_PATH, {"nofont.bmp", "shape", "-s0.5"},
                                    {"LD_PRELOAD=" QUOR_FREETYPE_FAILS_PATH, "ASAN_OPTIONS=verify_asan_link_order=0"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ExpectedArray(picture, 0.5, "shape"));
  EXPECT_EQ(ReadWholeFile("quor.log"),
            " Quor::Init(0,0,0,0)\n Calling InitFontEngine()\n InitFontEngine() - Init failure, aborting!\n");
}

TEST(Rastify, PicturesThatCannotBeConvertedAreReportedOnStandardError) {
  WriteWholeFile("empty.png", "");
  WriteWholeFile("text.png", "this is not a picture at all");
  std::string cut = WritePng(MakeTestPicture(40, 40, false, 5));
  WriteWholeFile("cut.png", cut.substr(0, cut.size() / 2));
  // A bitmap holding a JPEG picture: its size can be read, its pixels cannot.
  std::string jpeg = WriteBmp24(MakeTestPicture(4, 4, false, 2));
  jpeg[30] = 4;
  WriteWholeFile("jpeg.bmp", jpeg);
  ASSERT_EQ(system("mkdir folder.gif"), 0);

  const struct {
    const char *file;
    std::string message;
  } cases[] = {
      {"missing.png", "rastify: cannot read 'missing.png': no such file\n"},
      {"empty.png", "rastify: cannot read 'empty.png': the file is empty\n"},
      {"text.png", "rastify: cannot read 'text.png': not a GIF, JPEG, PNG, BMP or ICO picture\n"},
      {"folder.gif", "rastify: cannot read 'folder.gif': it is a directory\n"},
      {"jpeg.bmp", "rastify: cannot decode the pixels of 'jpeg.bmp': BMP files holding a JPEG picture are not supported\n"},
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

TEST(Rastify, ADamagedPictureIsRefusedNotFatal) {
  // A bitmap that declares 300 palette colours is refused with its reason; the
  // framework does not stop.
  std::string bmp = WriteBmp24(MakeTestPicture(2, 2, false, 4));
  bmp[28] = 8;             // 8 bits per pixel
  bmp[46] = char(300 & 0xFF);
  bmp[47] = char(300 >> 8);
  WriteWholeFile("palette.bmp", bmp);
  ProgramResult result = RunRastify({"palette.bmp", "p"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "rastify: cannot read 'palette.bmp': the BMP's colour table announces 300 colours; at most 256 are "
            "possible\n");
  EXPECT_FALSE(std::filesystem::exists("errors.txt"));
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
      // Only warnings, one line each, for the files that are damaged.
      for (size_t line = 0; line < result.err.size(); line = result.err.find('\n', line) + 1)
        EXPECT_EQ(result.err.compare(line, 18, "rastify: warning: "), 0) << path << ": " << result.err;
      if (!result.err.empty()) printf("%s", result.err.c_str());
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

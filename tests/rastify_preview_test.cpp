// rastify-preview: the arrays rastify prints turned back into PNG pictures. A
// round trip reproduces every pixel's RGB565 colour; malformed text is named
// with its line and nothing is written.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "picture_writers.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// Runs the built preview program on C text holding arrays of packed pixels, and checks its exit
// status, its messages and the pictures it writes. The pixels are judged apart from the program's
// own code: ReadPng has libpng read the written PNG back, and Pack turns those pixels into 16-bit
// values to set against the ones ArrayNumbers takes from rastify's output. Inputs and pictures
// share the working folder, and a picture is named after its array, not after the text file.
ProgramResult RunPreview(const std::vector<std::string> &args) { return RunProgram(QUOR_RASTIFY_PREVIEW_PATH, args); }

// libpng's own reading of a PNG file, as R, G, B rows from the top.
bool ReadPng(const std::string &path, int &width, int &height, std::vector<unsigned char> &rgb) {
  // The simplified libpng interface wants the structure zeroed and its version set before the
  // first call. That call fills in the size; the format is chosen next, because PNG_IMAGE_SIZE
  // depends on it. A row stride of 0 means rows without padding, so pixel (x, y) starts at (y *
  // width + x) * 3.
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  width = int(image.width);
  height = int(image.height);
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

// The numbers of an array's text after its opening brace: width, height, values.
std::vector<unsigned> ArrayNumbers(const std::string &text) {
  std::vector<unsigned> numbers;
  std::string body = text.substr(text.find('{') + 1);
  body = body.substr(0, body.find('}'));
  std::stringstream in(body);
  for (std::string item; std::getline(in, item, ',');) numbers.push_back(unsigned(std::stoul(item)));
  return numbers;
}

// RGB565 with its two bytes swapped: red's top 5 bits and green's top 3 fill the low byte, green's
// next 3 and blue's top 5 the high byte. Pure red gives 0x00F8 = 248, pure blue 0x1F00 = 7936 and
// white 65535.
unsigned Pack(const unsigned char *rgb) {
  unsigned r = rgb[0], g = rgb[1], b = rgb[2];
  return (r & 0xF8) | ((b & 0xF8) << 5) | ((g & 0x1C) << 11) | (g >> 5);
}

}  // namespace

TEST(RastifyPreview, ARoundTripReproducesEveryPixelsRgb565Colour) {
  // rastify breaks its output after every 32 values: 33 x 2 gives 66, so breaks fall inside the
  // array, while 64 x 64 gives 4096 = 128 * 32 and ends on one.
  const struct {
    int width, height;
    const char *scale;
  } pictures[] = {{1, 1, nullptr}, {5, 3, nullptr}, {33, 2, nullptr}, {40, 27, nullptr}, {40, 27, "-s0.7"},
                  {64, 64, nullptr}};
  for (const auto &p : pictures) {
    SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
    TestPicture picture = MakeTestPicture(p.width, p.height, false, uint32_t(p.width * 31 + p.height));
    WriteWholeFile("picture.png", WritePng(picture));
    std::vector<std::string> args = {"picture.png", "shape"};
    if (p.scale) args.push_back(p.scale);
    ProgramResult converted = RunRastify(args);
    ASSERT_EQ(converted.status, 0);
    WriteWholeFile("shape.c", converted.out);
    ProgramResult preview = RunPreview({"shape.c"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    std::vector<unsigned> numbers = ArrayNumbers(converted.out);
    int width, height;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(ReadPng("shape.png", width, height, rgb));
    EXPECT_EQ(preview.out, "shape.png: " + std::to_string(width) + " x " + std::to_string(height) + "\n");
    // The sizes are compared first because the loop below takes its bounds from the PNG and
    // indexes the array's numbers with them.
    ASSERT_EQ(unsigned(width), numbers[0]);
    ASSERT_EQ(unsigned(height), numbers[1]);
    // Packed again in the array's order, the pixels give the array's values.
    size_t i = 2;
    // The array runs column by column, each from the bottom up, while the PNG's rows start at the
    // top: in a 2 x 2 picture the array's order is (0,1), (0,0), (1,1), (1,0).
    for (int x = 0; x < width; x++)
      for (int up = 0; up < height; up++, i++)
        ASSERT_EQ(Pack(&rgb[(size_t(height - 1 - up) * width + x) * 3]), numbers[i]) << x << "," << up;
    // Unscaled, each pixel keeps the top bits of the picture's own colour.
    if (!p.scale) {
      for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
          const unsigned char *mine = &rgb[(size_t(y) * width + x) * 3];
          const uint8_t *source = picture.At(x, y);
          // RGB565 has 5 bits for red, 6 for green and 5 for blue, so the lower 3, 2 and 3 bits
          // are lost and left out of the comparison.
          ASSERT_EQ(mine[0] >> 3, source[0] >> 3);
          ASSERT_EQ(mine[1] >> 2, source[1] >> 2);
          ASSERT_EQ(mine[2] >> 3, source[2] >> 3);
        }
    }
  }
}

TEST(RastifyPreview, ManyArraysFromStandardInputOrAFileIntoAFolder) {
  // Two arrays as a file collects them with >>, other C text around them.
  std::string text =
      "/* made by rastify */\n#include \"pictures.h\"\nconst int unrelated = 5;\n"
      "const u16 first[]={2,1,248,7936};\n\n"  // red on the left, blue on the right
      "// a comment\nstatic const u16 second [] = { 1 , 2 , 0x0000 , 65535u , } ;\n";
  WriteWholeFile("two.c", text);
  // The folder has to exist beforehand: the program does not create the one named by -o, as the
  // 'nowhere' case of CommandLineMistakes shows.
  mkdir("out", 0755);
  ProgramResult run = RunPreview({"-o", "out", "two.c"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "out/first.png: 2 x 1\nout/second.png: 1 x 2\n");
  int width, height;
  std::vector<unsigned char> rgb;
  ASSERT_TRUE(ReadPng("out/first.png", width, height, rgb));
  EXPECT_EQ(rgb, (std::vector<unsigned char>{255, 0, 0, 0, 0, 255}));
  ASSERT_TRUE(ReadPng("out/second.png", width, height, rgb));
  EXPECT_EQ(rgb, (std::vector<unsigned char>{255, 255, 255, 0, 0, 0}));  // the bottom value comes first

  // Standard input; the same values read as plain RGB565, and enlarged.
  ProgramResult plain = RunProgram(QUOR_RASTIFY_PREVIEW_PATH, {"--no-swap", "--scale", "3"}, {}, "two.c");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, "first.png: 6 x 3\nsecond.png: 3 x 6\n");
  ASSERT_TRUE(ReadPng("first.png", width, height, rgb));
  ASSERT_EQ(width, 6);
  // 248 = 0x00F8 as plain RGB565: green 7 of 63 and blue 24 of 31.
  const unsigned char left[3] = {0, 7 << 2 | 7 >> 4, 24 << 3 | 24 >> 2};
  // The first pixel fills a 3 x 3 block, the left half of the picture. Widening to 8 bits repeats
  // a channel's top bits below it: green 7 becomes 28 and blue 24 becomes 192 + 6 = 198.
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 3; x++) EXPECT_EQ(memcmp(&rgb[(size_t(y) * 6 + x) * 3], left, 3), 0) << x << "," << y;

  // An empty array writes nothing and says so; the others are still written.
  WriteWholeFile("empty.c", "const u16 z[]={0,0};\n\nconst u16 one[]={1,1,65535};\n");
  ProgramResult empty = RunPreview({"empty.c"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.err, "rastify-preview: empty.c:1: 'z' holds no pixels (0 x 0); no picture written\n");
  EXPECT_FALSE(std::filesystem::exists("z.png"));
  EXPECT_TRUE(std::filesystem::exists("one.png"));
}

TEST(RastifyPreview, MalformedTextIsNamedWithItsLineAndNothingIsWritten) {
  const struct {
    const char *text;
    const char *message;  // after "rastify-preview: bad.c:"
  } cases[] = {
      {"const u16 a[]={1,1,5};\nconst u16 b[]={1,1,5}\n", "2: expected ';' after the array's '}'"},
      {"const u16 a[]={2,1,5,\n70000};", "2: expected a value from 0 to 65535"},
      {"const u16 a[]={1,1,5x};", "1: expected a value from 0 to 65535"},
      {"const u16 a[]={1,1,5 6};", "1: expected ',' or '}' after a number"},
      {"const u16 a[]={1,1,\n5,\n6};", "3: more values than 1 x 1 pixels"},
      {"const u16 a[]={2,2,\n1,2,3\n};", "3: 3 values where 2 x 2 pixels need 4"},
      {"const u16 a[]={65535,65535,1};", "1: 65535 x 65535 pixels is more than a picture may have (268435456)"},
      {"const u16 a[]={-1,1,1};", "1: the width is negative"},
      {"const u16 a[]={1};", "1: the array ends before its height"},
      {"const u16 a[]={};", "1: expected the width (a number from 0 to 2147483647)"},
      {"const u16 a[={1,1,1};", "1: expected ']' after '['"},
      {"const u16 []={1,1,1};", "1: expected the array's name after 'const u16'"},
      {"const u16 ..[]={1,1,1};", "1: the array name '..' cannot name a picture file"},
      {"const u16 a[]={1,1,1}; /* never\nclosed", "1: a comment is never closed"},
      {"int main(void) { return 0; }\n", "2: no 'const u16 NAME[]={...};' array in the text"},
      {"const u16 a[]={1,1,1", "1: expected ',' or '}' after a number"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    WriteWholeFile("bad.c", c.text);
    ProgramResult run = RunPreview({"bad.c"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("rastify-preview: bad.c:") + c.message + "\n");
    // In the first case 'a' is complete and only 'b' lacks its ';', so this holds only if the
    // whole text is read before a picture is written.
    EXPECT_FALSE(std::filesystem::exists("a.png"));
  }
}

TEST(RastifyPreview, CommandLineMistakes) {
  WriteWholeFile("one.c", "const u16 one[]={1,1,0};");
  const struct {
    std::vector<std::string> args;
    int status;
    const char *message;
  } cases[] = {
      {{"--scale", "0", "one.c"}, 2, "rastify-preview: the scale must be a whole number from 1 to 64, not '0'\n"},
      {{"--scale", "2x", "one.c"}, 2, "rastify-preview: the scale must be a whole number from 1 to 64, not '2x'\n"},
      {{"one.c", "--scale"}, 2, "rastify-preview: '--scale' needs a value\n"},
      {{"--frobnicate", "one.c"}, 2, "rastify-preview: unknown option '--frobnicate'\n"},
      {{"one.c", "two.c"}, 2, "rastify-preview: only one file is read at a time\n"},
      {{"missing.c"}, 1, "rastify-preview: cannot read 'missing.c': No such file or directory\n"},
      {{"-o", "nowhere", "one.c"}, 1, "rastify-preview: cannot write 'nowhere/one.png': No such file or directory\n"},
  };
  for (const auto &c : cases) {
    ProgramResult run = RunPreview(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    // Only the first line is compared, so more text may follow it. Without a line break find gives
    // npos, npos + 1 wraps to 0, and the empty piece fails the check.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.message);
  }
}

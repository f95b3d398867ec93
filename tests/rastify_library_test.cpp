// The conversion as a library call (converter/rastify.h): the same text, warnings
// and reasons as the program, from a file or from bytes in memory, with the
// framework running or not.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picture_writers.h"
#include "quor.h"
#include "quor_surface.h"
#include "rastify.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// The tests below rely on the 7 x 5 size: the sizes they expect and the text of the empty-output
// warning follow from it.
TestPicture SmallPicture() { return MakeTestPicture(7, 5, true, 28); }

}  // namespace

TEST(RastifyLibrary, ConvertsAFileAsTheProgramPrintsIt) {
  WriteWholeFile("small.png", WritePng(SmallPicture()));
  // Both sides are cut down to whole pixels, not rounded: 0.5 gives 3 x 2 from 3.5 x 2.5, and 2.2
  // gives 15 x 11 from 15.4 x 11.
  for (double scale : {1.0, 0.5, 2.2}) {
    rastify::Options options;
    options.scale = scale;
    rastify::Result result = rastify::ConvertFile("small.png", "small", options);
    ASSERT_TRUE(result.converted) << result.failure;
    char factor[32];
    // %g writes the shortest form, so the program is given -s1, -s0.5 and -s2.2, the same factors
    // the library gets as numbers.
    snprintf(factor, sizeof factor, "-s%g", scale);
    EXPECT_EQ(result.array, RunRastify({"small.png", "small", factor}).out) << scale;
    EXPECT_EQ(result.width, int(7 * scale));
    EXPECT_EQ(result.height, int(5 * scale));
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.failure, "");
  }
}

TEST(RastifyLibrary, ConvertsAPictureTheFrameworkCarries) {
  rastify::Result result = rastify::ConvertFile("_folder.gif", "folder");
  ASSERT_TRUE(result.converted) << result.failure;
  EXPECT_EQ(result.array, RunRastify({"_folder.gif", "folder"}).out);
}

TEST(RastifyLibrary, ConvertsBytesInMemoryAsTheFileOfThem) {
  std::string bytes = WritePng(SmallPicture());
  WriteWholeFile("small.png", bytes);
  // The size is passed along because PNG data contains zero bytes. The array name matches that of
  // the file conversion, so the two texts can be compared whole.
  rastify::Result fromData = rastify::ConvertData(bytes.data(), bytes.size(), "small");
  ASSERT_TRUE(fromData.converted) << fromData.failure;
  EXPECT_EQ(fromData.array, rastify::ConvertFile("small.png", "small").array);
  EXPECT_EQ(fromData.width, 7);
  EXPECT_EQ(fromData.height, 5);
}

TEST(RastifyLibrary, WarnsInOrderAndStillConverts) {
  WriteWholeFile("small.png", WritePng(SmallPicture()));
  std::vector<std::string> heard;
  rastify::Options options;
  // 7 x 5 scaled by 0.1 is 0.7 x 0.5, which is cut to 0 x 0. That brings the empty-output warning,
  // yet the conversion still counts as done.
  options.scale = 0.1;
  // The callback and the result's list must hold the same warnings in the same order, the one
  // about the name before the one about the size.
  options.onWarning = [&](const std::string &warning) { heard.push_back(warning); };
  rastify::Result result = rastify::ConvertFile("small.png", "my-logo", options);
  ASSERT_TRUE(result.converted);
  // The name goes into the text unchanged even though it is no C identifier; the better name is
  // only suggested in the warning.
  EXPECT_EQ(result.array, "const u16 my-logo[]={0,0};\n\n");
  std::vector<std::string> expected = {
      "the array name 'my-logo' is not a C identifier: the output will not compile; try 'my_logo'",
      "the output is empty: 'small.png' (7 x 5 pixels) scaled by 0.1 is 0 x 0 pixels"};
  EXPECT_EQ(result.warnings, expected);
  EXPECT_EQ(heard, expected);
  // The program's warnings are these after "rastify: warning: ".
  ProgramResult program = RunRastify({"small.png", "my-logo", "-s0.1"});
  EXPECT_EQ(program.err, "rastify: warning: " + expected[0] + "\nrastify: warning: " + expected[1] + "\n");

  // Warnings the caller has given itself are left out.
  options.warnOfName = false;
  options.warnOfEmpty = false;
  // With no callback set, the result's own list is what shows that both warnings were left out.
  options.onWarning = nullptr;
  EXPECT_TRUE(rastify::ConvertFile("small.png", "my-logo", options).warnings.empty());
}

TEST(RastifyLibrary, SaysWhyItCannotConvert) {
  rastify::Result missing = rastify::ConvertFile("missing.png", "m");
  EXPECT_FALSE(missing.converted);
  EXPECT_EQ(missing.failure, "cannot read 'missing.png': no such file");
  EXPECT_EQ(missing.array, "");
  // The program's error output is the library's reason between "rastify: " and a line end, with
  // nothing else around it.
  EXPECT_EQ("rastify: " + missing.failure + "\n", RunRastify({"missing.png", "m"}).err);

  const char text[] = "not a picture at all";
  rastify::Result garbage = rastify::ConvertData(text, sizeof text, "g");
  EXPECT_FALSE(garbage.converted);
  // No label was set, so the reason calls the bytes 'picture data'; the next case puts its own
  // label there.
  EXPECT_EQ(garbage.failure, "cannot read 'picture data': not a GIF, JPEG, PNG, BMP or ICO picture");

  rastify::Options labelled;
  labelled.label = "upload.png";
  EXPECT_EQ(rastify::ConvertData(text, 0, "g", labelled).failure, "cannot read 'upload.png': the data is empty");

  WriteWholeFile("small.png", WritePng(SmallPicture()));
  rastify::Options negative;
  negative.scale = -1;
  EXPECT_EQ(rastify::ConvertFile("small.png", "s", negative).failure,
            "bad scale factor -1: it must be a number of 0 or more");
  // This would be 7e9 x 5e9 pixels: each side is past a 32-bit int and the product, 3.5e19, past a
  // 64-bit one, so a check made on wrapped integers could miss it.
  negative.scale = 1e9;
  EXPECT_EQ(rastify::ConvertFile("small.png", "s", negative).failure,
            "'small.png' scaled by 1e+09 would be too large (more than 268435456 pixels)");
}

TEST(RastifyLibrary, WritesOntoAStreamInsteadOfHoldingTheText) {
  WriteWholeFile("small.png", WritePng(SmallPicture()));
  FILE *out = fopen("array.c", "wb");
  ASSERT_NE(out, nullptr);
  rastify::Options options;
  options.stream = out;
  rastify::Result result = rastify::ConvertFile("small.png", "small", options);
  // The stream still belongs to the caller after the conversion. Closing it also flushes the
  // buffered text, so it must come before the file is read back.
  fclose(out);
  ASSERT_TRUE(result.converted);
  EXPECT_EQ(result.array, "");
  EXPECT_EQ(ReadWholeFile("array.c"), RunRastify({"small.png", "small"}).out);
}

TEST(RastifyLibrary, StartsAndClosesTheFrameworkWhenItIsNotRunning) {
  WriteWholeFile("small.png", WritePng(SmallPicture()));
  // A null background is how these tests tell that the framework is not running.
  ASSERT_EQ(Quor::GetBackground(), nullptr);
  ASSERT_TRUE(rastify::ConvertFile("small.png", "a").converted);
  EXPECT_EQ(Quor::GetBackground(), nullptr);
  ASSERT_TRUE(rastify::ConvertFile("small.png", "b").converted);
  EXPECT_EQ(Quor::GetBackground(), nullptr);
  // Two starts in the log show that each conversion started the framework for itself. The whole
  // log is counted, so another Quor::Init logged there would upset the number.
  std::string log = ReadWholeFile("quor.log");
  size_t starts = 0;
  for (size_t at = log.find("Quor::Init"); at != std::string::npos; at = log.find("Quor::Init", at + 1)) starts++;
  EXPECT_EQ(starts, 2u);
}

TEST(RastifyLibrary, LeavesARunningFrameworkAsItFoundIt) {
  WriteWholeFile("small.png", WritePng(SmallPicture()));
  ASSERT_TRUE(Quor::Init(nullptr, 0, 0, 0, 0, 100));
  QuorDrawSurface mine;
  mine.Init(40, 30);
  // The surface and the clip are set to values a fresh start would not give, so a conversion that
  // merely reset them would be noticed. The push makes the clip count 2, and the shrink narrows
  // the upper clip.
  Quor::SetCurrentSurface(&mine);
  Quor::ResetClip();
  Quor::PushClip();
  Quor::ShrinkClip(5, 6, 20, 25);
  // This is a copy, since the clip it is compared with later is read through a reference to the
  // framework's own.
  QuorRect before = Quor::GetClip();

  rastify::Result result = rastify::ConvertFile("small.png", "small");
  ASSERT_TRUE(result.converted);
  EXPECT_EQ(result.array, RunRastify({"small.png", "small"}).out);
  EXPECT_NE(Quor::GetBackground(), nullptr);  // still running
  EXPECT_EQ(Quor::GetCurrentSurface(), &mine);
  EXPECT_EQ(Quor::GetClipCount(), 2);
  const QuorRect &after = Quor::GetClip();
  EXPECT_EQ(after.lx, before.lx);
  EXPECT_EQ(after.ty, before.ty);
  EXPECT_EQ(after.rx, before.rx);
  EXPECT_EQ(after.by, before.by);
  // A failed conversion restores them too.
  EXPECT_FALSE(rastify::ConvertFile("missing.png", "m").converted);
  EXPECT_EQ(Quor::GetCurrentSurface(), &mine);
  EXPECT_EQ(Quor::GetClipCount(), 2);

  // The test undoes its own push and makes the root surface current again before closing, so that
  // the framework is not left pointing at a local surface.
  Quor::PopClip();
  Quor::SetCurrentSurface(Quor::GetRootSurface());
  Quor::Close();
}

TEST(RastifyLibrary, NamesAsTheProgramSuggests) {
  EXPECT_TRUE(rastify::IsCName("my_logo"));
  EXPECT_FALSE(rastify::IsCName("my-logo"));
  // A C keyword is well formed as a name but still cannot name an array.
  EXPECT_FALSE(rastify::IsCName("int"));
  EXPECT_FALSE(rastify::IsCName(""));
  // Each kind of bad name has its own repair: a bad character becomes an underscore, a leading
  // digit gets a prefix, a keyword gets a trailing underscore, and an empty name is replaced.
  EXPECT_EQ(rastify::SuggestName("my-logo"), "my_logo");
  EXPECT_EQ(rastify::SuggestName("2x"), "img_2x");
  EXPECT_EQ(rastify::SuggestName("int"), "int_");
  EXPECT_EQ(rastify::SuggestName(""), "image");
}

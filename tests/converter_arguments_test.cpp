/*
 * Checks the command line of rastify from its parts up to the whole program. Argument lists go
 * through ScanArguments in-process and are judged by verdict, settings and offending argument; the
 * size arithmetic and the checks on scale texts and array names are called directly. One test then
 * runs the program itself and compares exit status, standard output and standard error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arguments.h"
#include "fatal.h"
#include "run_program.h"
#include "scaled_size.h"

namespace {

// Both vectors are static so that pointers into the arguments stay good after the return. The next
// call overwrites them, so a result must be used up before scanning again.
ArgumentScan Scan(std::vector<std::string> args) {
  static std::vector<std::string> storage;
  storage = args;
  storage.insert(storage.begin(), "rastify");
  static std::vector<char *> argv;
  argv.clear();
  // Pointers are taken only once storage is complete, as inserting a string afterwards could move
  // the others. No null pointer ends the list, so the count alone bounds it.
  for (std::string &s : storage) argv.push_back(&s[0]);
  return ScanArguments(int(argv.size()), argv.data());
}

const char kUsage[] =
    "rastify: turns a GIF, JPEG, PNG, BMP or ICO picture into a C array of RGB565 pixels\n"
    "usage: rastify [-w] [-h] image name >out\n"
    "example: rastify image.png shape1 >image.c\n"
    "example: rastify image.png -s0.5 shape2 >>images.c\n"
    "example: rastify image.png -s2.2 shape1 >>images.c\n";

}  // namespace

TEST(ArgumentScan, ScaleOptionMayStandAnywhereAndTheLastWins) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"-s0.5", "p.png", "n"}, {"p.png", "-s0.5", "n"}, {"p.png", "n", "-s0.5"},
           {"-s3", "p.png", "n", "-s0.5"}}) {
    ArgumentScan scan = Scan(args);
    // Stops the test on another verdict, before the settings are read.
    ASSERT_EQ(scan.verdict, ArgumentVerdict::Convert);
    EXPECT_STREQ(scan.settings.imagePath, "p.png");
    EXPECT_STREQ(scan.settings.arrayName, "n");
    EXPECT_EQ(scan.settings.scaleX, 0.5);
    EXPECT_EQ(scan.settings.scaleY, 0.5);
  }
}

TEST(ArgumentScan, ScaleWithoutANumberIsZero) {
  // The blank in "-s 2" is inside a single argument, as quoting in a shell would give, and the
  // number after it still counts. The other two hold no number and still convert, with scale 0.
  for (const char *option : {"-s", "-sx", "-s 2"}) {
    ArgumentScan scan = Scan({"p.png", "n", option});
    ASSERT_EQ(scan.verdict, ArgumentVerdict::Convert) << option;
    EXPECT_EQ(scan.settings.scaleX, std::string(option) == "-s 2" ? 2.0 : 0.0) << option;
  }
}

TEST(ArgumentScan, VerdictsAndTheOffendingArgument) {
  // A null offending means that field is not checked. Where several arguments are wrong the first
  // is named: "third" comes before "-x". An option is not counted as a name, so "-s2" alone gives
  // Usage.
  struct Case {
    std::vector<std::string> args;
    ArgumentVerdict verdict;
    const char *offending;
  } cases[] = {
      {{}, ArgumentVerdict::Usage, nullptr},
      {{"p.png"}, ArgumentVerdict::Usage, nullptr},
      {{"-s2"}, ArgumentVerdict::Usage, nullptr},
      {{"-w", "10", "p.png", "n"}, ArgumentVerdict::UnknownParm, "-w"},
      {{"p.png", "n", "-h"}, ArgumentVerdict::UnknownParm, "-h"},
      {{"p.png", "n", "-S2"}, ArgumentVerdict::UnknownParm, "-S2"},
      {{"p.png", "-", "n"}, ArgumentVerdict::UnknownParm, "-"},
      {{"p.png", "n", "third"}, ArgumentVerdict::UnknownParm, "third"},
      {{"p.png", "n", "third", "-x"}, ArgumentVerdict::UnknownParm, "third"},
      {{"-s-1", "p.png", "n"}, ArgumentVerdict::BadScale, "-s-1"},
      {{"p.png", "-snan", "n"}, ArgumentVerdict::BadScale, "-snan"},
      {{"p.png", "-sinf", "n"}, ArgumentVerdict::BadScale, "-sinf"},
  };
  for (const Case &c : cases) {
    ArgumentScan scan = Scan(c.args);
    EXPECT_EQ(scan.verdict, c.verdict) << c.args.size();
    if (c.offending) {
      EXPECT_STREQ(scan.offending, c.offending);
    }
  }
}

TEST(ScaledSize, TruncatesTowardZeroAndHandsOnTheEffectiveFactors) {
  // Each side is cut on its own: 5 x 3 at 0.5 is 2.5 x 1.5 and becomes 2 x 1, and 50 at 0.99999 is
  // 49.9995 and becomes 49. A side may come out as 0 and the call still succeeds.
  struct Case {
    int w, h;
    double scale;
    int sw, sh;
  } cases[] = {
      {5, 3, 0.5, 2, 1}, {5, 1, 2.2, 11, 2}, {3, 3, 0.7, 2, 2}, {50, 1, 0.99999, 49, 0},
      {7, 7, 0, 0, 0},   {2, 2, 1, 2, 2},
  };
  for (const Case &c : cases) {
    ScaledSize size;
    ASSERT_TRUE(ComputeScaledSize(c.w, c.h, c.scale, c.scale, size));
    EXPECT_EQ(size.width, c.sw) << c.w << "x" << c.scale;
    EXPECT_EQ(size.height, c.sh) << c.h << "x" << c.scale;
    // The factor handed on is the one the whole-pixel size really has: 5 wide at 0.5 becomes 2, so
    // scaleX is 0.4.
    EXPECT_EQ(size.scaleX, double(c.sw) / c.w);
    EXPECT_EQ(size.scaleY, double(c.sh) / c.h);
  }
  ScaledSize size;
  ComputeScaledSize(3, 3, 0.7, 0.7, size);
  EXPECT_DOUBLE_EQ(size.scaleX, 2.0 / 3.0);
  // 5000 * 1e6 is 5e9, more than a 32-bit int holds, and the size is refused.
  EXPECT_FALSE(ComputeScaledSize(5000, 5000, 1e6, 1e6, size));
}

// No arguments at all is a plain request for the usage text and exits with 0; too few or wrong
// ones exit with 2. Usage and unknown arguments are reported on standard output, a bad scale on
// standard error only.
TEST(RastifyCommandLine, ExitStatusesAndMessages) {
  ProgramResult none = RunRastify({});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, kUsage);
  EXPECT_EQ(none.err, "");

  ProgramResult onlyPath = RunRastify({"p.png"});
  EXPECT_EQ(onlyPath.status, 2);
  EXPECT_EQ(onlyPath.out, kUsage);

  ProgramResult unknown = RunRastify({"-w", "10", "p.png", "name"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "Unknown parm '-w'\n");
  EXPECT_EQ(unknown.err, "");

  ProgramResult third = RunRastify({"p.png", "name", "more"});
  EXPECT_EQ(third.status, 2);
  EXPECT_EQ(third.out, "Unknown parm 'more'\n");

  ProgramResult negative = RunRastify({"p.png", "-s-0.5", "name"});
  EXPECT_EQ(negative.status, 2);
  EXPECT_EQ(negative.out, "");
  EXPECT_EQ(negative.err, "rastify: bad scale factor '-0.5': it must be a number of 0 or more\n");
  // None of these started the framework.
  EXPECT_EQ(ReadWholeFile("quor.log"), "");
}

// The number test is stricter than the scan: the whole text after -s must be a number, so "-sx"
// fails here though the scan accepts it as 0. A blank before the number is allowed, one after it
// is not.
TEST(ArgumentWarnings, ScaleTextsAndArrayNames) {
  struct Scale {
    const char *option;
    bool number;
  } scales[] = {{"-s2", true},  {"-s0.5", true}, {"-s 2", true},  {"-s1e-3", true}, {"-s", false},
                {"-sx", false}, {"-s2x", false}, {"-s2 ", false}, {"-s.", false}};
  for (const Scale &s : scales) EXPECT_EQ(ScaleTextIsANumber(s.option), s.number) << s.option;

  // A usable name comes back unchanged. Otherwise each bad byte turns into an underscore, so the
  // two-byte UTF-8 letter in "caf\xC3\xA9" gives two; a leading digit gets "img_" in front, a C
  // keyword gets an underscore behind, and an empty name becomes "image".
  struct Name {
    const char *name;
    bool usable;
    const char *suggestion;
  } names[] = {
      {"shape1", true, "shape1"},     {"_x", true, "_x"},          {"my-logo", false, "my_logo"},
      {"1abc", false, "img_1abc"},    {"", false, "image"},        {"int", false, "int_"},
      {"_Bool", false, "_Bool_"},     {"u.16", false, "u_16"},     {"caf\xC3\xA9", false, "caf__"},
      {"do", false, "do_"},           {"in-t", false, "in_t"},     {"Int", true, "Int"},
  };
  for (const Name &n : names) {
    EXPECT_EQ(IsUsableCName(n.name), n.usable) << n.name;
    EXPECT_EQ(SuggestCName(n.name), n.suggestion) << n.name;
    // Whatever is suggested must itself pass the check.
    EXPECT_TRUE(IsUsableCName(SuggestCName(n.name).c_str())) << n.name;
  }
}

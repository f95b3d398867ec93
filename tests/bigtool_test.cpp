// The archive tool, end to end: each case runs the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "datahandle.h"
#include "fatal.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// Runs the tool as a separate process and waits for its status and output, so nothing passes
// between two calls except what is on disk.
ProgramResult Bigtool(const std::vector<std::string> &args) { return RunProgram(QUOR_BIGTOOL_PATH, args); }

// Sets a fixed modification time after writing, because the tool records it in the archive and the
// listing prints it; the time of the test run would make the expected lines unpredictable.
void WriteFile(const std::string &name, const std::string &bytes, long modified = 1234567890) {
  WriteWholeFile(name, bytes);
  struct utimbuf times = {modified, modified};
  utime(name.c_str(), &times);
}

// True for a directory as well as a file.
bool Exists(const std::string &path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

// Makes a pattern that shows misplaced data. The factor 7 alone repeats every 256 bytes, so the i
// >> 9 term shifts it by one every 512: byte 0 is 0 but byte 512 is 1. A chunk copied from the
// wrong place would then differ.
std::string Binary(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; i++) bytes[i] = char(i * 7 + (i >> 9));
  return bytes;
}

// Builds the line the list command should print for an entry: name, data offset, length, time and
// checksum in hex, separated by tabs. The checksum is computed here from the contents, not read
// from the archive. The name goes in unescaped, so this suits plain names only.
std::string ListLine(const std::string &name, unsigned offset, const std::string &contents, long modified) {
  DataHandle data;
  data.SetMemory(contents.data(), unsigned(contents.size()));
  char line[512];
  snprintf(line, sizeof line, "%s\t%u\t%u\t%ld\t%06x\n", name.c_str(), offset, unsigned(contents.size()), modified,
           data.GetChecksum());
  return line;
}

// Keeps the result in a local because the argument is usually a whole program run, which must
// happen once. It wants status 1 and a message at the very start of stderr, since rfind with
// position 0 matches only there.
#define EXPECT_FAILS_WITH(result, text)                                            \
  do {                                                                             \
    ProgramResult r_ = (result);                                                   \
    EXPECT_EQ(r_.status, 1) << r_.err;                                             \
    EXPECT_EQ(r_.err.rfind("bigtool: ", 0), 0u) << r_.err;                         \
    EXPECT_NE(r_.err.find(text), std::string::npos) << "stderr: " << r_.err;       \
  } while (0)

}  // namespace

TEST(Bigtool, CommandLineMistakesShowTheUsage) {
  // Each of these is rejected before any work is done. Status 2 sets them apart from failures
  // during the work, which give 1, and the add cases must not create a.big.
  const std::vector<std::vector<std::string>> mistakes = {
      {},
      {"list"},
      {"frob", "a.big"},
      {"list", "a.big", "extra"},
      {"add", "a.big"},
      {"add", "a.big", "-n"},
      {"add", "a.big", "-n", "name"},
      {"add", "a.big", "-q", "file"},
      {"extract", "a.big"},
      {"extract", "a.big", "name", "path", "more"},
      {"delete", "a.big"},
  };
  for (const auto &args : mistakes) {
    ProgramResult r = Bigtool(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.err.find("Usage: bigtool"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(Exists("a.big"));
  // Help that was asked for goes to stdout with status 0, while the usage shown for a mistake goes
  // to stderr.
  ProgramResult help = Bigtool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: bigtool"), std::string::npos);
}

TEST(Bigtool, AddedFilesAreListedInOrderWithTheirRecords) {
  mkdir("sub", 0755);
  WriteFile("a.txt", "alpha", 1000000000);
  WriteFile("sub/b.bin", Binary(5000), 1234567890);
  WriteFile("c.txt", "charlie", 1500000000);
  ProgramResult r = Bigtool({"add", "res.big", "a.txt", "sub/b.bin", "-n", "Renamed.dat", "c.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ProgramResult list = Bigtool({"list", "res.big"});
  EXPECT_EQ(list.status, 0) << list.err;
  // The first data follows the 12-byte header and 4096-byte block at 4108; adding 5 and then 5000
  // bytes gives 4113 and 9113. A path given without -n is stored whole, directory included.
  EXPECT_EQ(list.out, ListLine("a.txt", 4108, "alpha", 1000000000) +
                          ListLine("sub/b.bin", 4113, Binary(5000), 1234567890) +
                          ListLine("Renamed.dat", 9113, "charlie", 1500000000));
}

TEST(Bigtool, ExtractWritesTheEntryToAPathOrItsName) {
  WriteFile("data.bin", Binary(70000));
  WriteFile("empty.txt", "");
  // The -n applies only to the file right after it, so empty.txt keeps its own name.
  ASSERT_EQ(Bigtool({"add", "x.big", "-n", "inside.bin", "data.bin", "empty.txt"}).status, 0);
  WriteFile("out.bin", "old contents");
  ProgramResult r = Bigtool({"extract", "x.big", "INSIDE.BIN", "out.bin"});  // names match in any case
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadWholeFile("out.bin"), Binary(70000));
  EXPECT_EQ(Bigtool({"extract", "x.big", "inside.bin"}).status, 0);
  EXPECT_EQ(ReadWholeFile("inside.bin"), Binary(70000));
  // Removed first, so that finding it again proves the extraction created it even with no bytes to
  // write.
  remove("empty.txt");
  EXPECT_EQ(Bigtool({"extract", "x.big", "empty.txt"}).status, 0);
  EXPECT_TRUE(Exists("empty.txt"));
  EXPECT_EQ(ReadWholeFile("empty.txt"), "");
}

TEST(Bigtool, ReplaceAndDeleteEntries) {
  WriteFile("f1", "first");
  WriteFile("f2", "second");
  ASSERT_EQ(Bigtool({"add", "e.big", "f1", "f2"}).status, 0);
  WriteFile("f1", "first, longer now");
  // The new contents are longer and f1 isn't the last entry, so this takes the case where the data
  // moves to the end of the archive.
  ASSERT_EQ(Bigtool({"add", "e.big", "f1"}).status, 0);
  ASSERT_EQ(Bigtool({"extract", "e.big", "f1", "back"}).status, 0);
  EXPECT_EQ(ReadWholeFile("back"), "first, longer now");

  std::string before = ReadWholeFile("e.big");
  // The existing f2 is named before the absent one, so this fails unless all names are looked up
  // before the first is deleted.
  EXPECT_FAILS_WITH(Bigtool({"delete", "e.big", "f2", "nothing"}), "no entry 'nothing'");
  EXPECT_EQ(ReadWholeFile("e.big"), before);  // nothing was blanked

  ProgramResult r = Bigtool({"delete", "e.big", "F2"});
  EXPECT_EQ(r.status, 0) << r.err;
  ProgramResult list = Bigtool({"list", "e.big"});
  EXPECT_EQ(list.out.find("f2"), std::string::npos);
  EXPECT_EQ(list.out.find("f1\t"), 0u);
  EXPECT_FAILS_WITH(Bigtool({"extract", "e.big", "f2"}), "no entry 'f2'");
}

TEST(Bigtool, FailuresAreReportedAndChangeNothing) {
  WriteFile("plain.txt", "not an archive at all");
  WriteFile("ok.txt", "fine");
  mkdir("folder", 0755);
  ASSERT_EQ(Bigtool({"add", "good.big", "ok.txt"}).status, 0);
  // Where an archive is involved, a good argument may come before the bad one: adding ok.txt and
  // then no-such-file must leave good.big as it was, so inputs are checked before anything is
  // written. The 70000-byte name is larger than even a 65536-byte chained block.
  struct Case {
    std::vector<std::string> args;
    const char *message;
  } cases[] = {
      {{"list", "missing.big"}, "cannot open archive 'missing.big'"},
      {{"extract", "missing.big", "ok.txt"}, "cannot open archive 'missing.big'"},
      {{"delete", "missing.big", "ok.txt"}, "cannot open archive 'missing.big'"},
      {{"list", "plain.txt"}, "'plain.txt' is not a BIGF archive"},
      {{"add", "plain.txt", "ok.txt"}, "'plain.txt' is not a BIGF archive"},
      {{"add", "new.big", "no-such-file"}, "cannot read input file 'no-such-file'"},
      {{"add", "new.big", "folder"}, "cannot read input file 'folder'"},
      {{"add", "good.big", "ok.txt", "no-such-file"}, "cannot read input file 'no-such-file'"},
      {{"add", "new.big", "-n", "", "ok.txt"}, "entry name cannot be empty"},
      {{"add", "new.big", "-n", std::string(70000, 'n'), "ok.txt"}, "is too long"},
      {{"add", "no-dir/new.big", "ok.txt"}, "cannot add 'ok.txt' to 'no-dir/new.big'"},
      {{"extract", "good.big", "absent"}, "no entry 'absent' in 'good.big'"},
      {{"extract", "good.big", "ok.txt", "no-dir/out"}, "cannot write 'no-dir/out'"},
  };
  std::string good = ReadWholeFile("good.big");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_FAILS_WITH(Bigtool(c.args), c.message);
  }
  // Several cases name new.big, and none may leave a partly made archive behind.
  EXPECT_FALSE(Exists("new.big"));
  EXPECT_FALSE(Exists("absent"));
  EXPECT_EQ(ReadWholeFile("plain.txt"), "not an archive at all");
  EXPECT_EQ(ReadWholeFile("good.big"), good);
}

TEST(Bigtool, UnsafeOrOddNamesStayHarmless) {
  mkdir("work", 0755);
  WriteFile("work/payload", "payload");
  // Adding accepts such names as they are; the limits apply when an entry is extracted or listed.
  ASSERT_EQ(Bigtool({"add", "work/n.big", "-n", "../escaped", "work/payload", "-n", "/abs", "work/payload", "-n",
                     "two\nlines\\", "work/payload"})
                .status,
            0);
  // Moves down one level so that "../escaped" would land in the test's own directory, where its
  // absence can be checked. The change affects the whole process, hence the return at the end.
  ASSERT_EQ(chdir("work"), 0);
  EXPECT_FAILS_WITH(Bigtool({"extract", "n.big", "../escaped"}), "not a safe path");
  EXPECT_FAILS_WITH(Bigtool({"extract", "n.big", "/abs"}), "not a safe path");
  EXPECT_FALSE(Exists("../escaped"));
  // With an output path given, the entry's name is used only for the lookup, so the same entry can
  // be extracted.
  EXPECT_EQ(Bigtool({"extract", "n.big", "../escaped", "here"}).status, 0);
  EXPECT_EQ(ReadWholeFile("here"), "payload");
  ProgramResult list = Bigtool({"list", "n.big"});
  ASSERT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("two\\x0alines\\x5c\t"), std::string::npos) << list.out;
  // Three entries must give three lines: the newline inside a name is printed as \x0a, and the
  // backslash as \x5c so that the escapes stay unambiguous.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3);
  ASSERT_EQ(chdir(".."), 0);
}

TEST(Bigtool, DamagedArchivesAreRefused) {
  WriteFile("d.txt", Binary(3000));
  ASSERT_EQ(Bigtool({"add", "cut.big", "d.txt"}).status, 0);
  std::string bytes = ReadWholeFile("cut.big");
  // Data cut short: the entry runs past the end of the file.
  WriteFile("cut.big", bytes.substr(0, bytes.size() - 100));
  EXPECT_FAILS_WITH(Bigtool({"extract", "cut.big", "d.txt", "out"}),
                    "'cut.big' is damaged: Archive entry runs past the end of its source!");
  // The damage is found before the output is opened, so no partial file appears.
  EXPECT_FALSE(Exists("out"));
  // A name offset outside its block: the archive is refused with the reason.
  bytes[32] = char(0xFF);
  // Bytes 32 and 33 are the low half of the first entry's name offset. The offset becomes 65535,
  // far beyond the 4096-byte block.
  bytes[33] = char(0xFF);
  WriteFile("bad.big", bytes);
  EXPECT_FAILS_WITH(Bigtool({"list", "bad.big"}), "'bad.big' is damaged: Name offset error!");
}

TEST(Bigtool, PacksManyResourcesInOneRun) {
  mkdir("res", 0755);
  std::vector<std::string> args = {"add", "pack.big"};
  for (int i = 0; i < 70; i++) {
    std::string path = "res/part" + std::to_string(i) + ".gif";
    // Sizes run from 1 to 6970 bytes and differ for each file, so a mixed-up offset or length
    // shows when an entry is extracted.
    WriteFile(path, Binary(size_t(i) * 101 + 1));
    args.insert(args.end(), {"-n", "part" + std::to_string(i) + ".gif", path});
  }
  ProgramResult r = Bigtool(args);
  ASSERT_EQ(r.status, 0) << r.err;
  ProgramResult list = Bigtool({"list", "pack.big"});
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 70);
  // Seventy records with their names need 2180 bytes and fit in the first block, so part0's data
  // still starts at 4108. The tab after the 1 makes sure the length is exactly 1.
  EXPECT_EQ(list.out.find("part0.gif\t4108\t1\t"), 0u);
  for (int i : {0, 37, 69}) {
    std::string name = "part" + std::to_string(i) + ".gif";
    ASSERT_EQ(Bigtool({"extract", "pack.big", name, "copy"}).status, 0);
    EXPECT_EQ(ReadWholeFile("copy"), Binary(size_t(i) * 101 + 1));
  }
}

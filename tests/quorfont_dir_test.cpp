// QuorDir: folder listings with and without full names, the extension filter,
// hidden entries, recursion and a symbolic link back up; the starting places.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fatal.h"
#include "quorfont_dir.h"
#include "test_files.h"

namespace {

std::vector<std::string> Files(QuorDir &dir) {
  std::vector<std::string> names;
  for (int i = 0; i < dir.GetNumFiles(); i++) names.push_back(dir.GetFile(i)->GetString());
  return names;
}

std::vector<std::string> Folders(QuorDir &dir) {
  std::vector<std::string> names;
  for (int i = 0; i < dir.GetNumFolders(); i++) names.push_back(dir.GetFolder(i)->GetString());
  return names;
}

// tree/: a.ttf b.TTF c.txt .hidden.ttf .hiddendir/x.ttf dangling -> nowhere
//        sub/d.ttf sub/deeper/e.Ttf sub/loop -> .. (back up to tree)
void MakeTree() {
  for (const char *folder : {"tree", "tree/.hiddendir", "tree/sub", "tree/sub/deeper"}) mkdir(folder, 0755);
  for (const char *file : {"tree/a.ttf", "tree/b.TTF", "tree/c.txt", "tree/.hidden.ttf", "tree/.hiddendir/x.ttf",
                           "tree/sub/d.ttf", "tree/sub/deeper/e.Ttf"})
    WriteWholeFile(file, std::string("x"));
  ASSERT_EQ(symlink("nowhere", "tree/dangling"), 0);
  ASSERT_EQ(symlink("..", "tree/sub/loop"), 0);
}

TEST(QuorDir, ListsFoldersAndFilteredFilesInNameOrder) {
  MakeTree();
  struct Case {
    const char *path;
    bool recursive, fullnames;
    const char *extensions;
    std::vector<std::string> files, folders;
    bool readable = true;
  } cases[] = {
      {"tree", false, false, "ttf", {"a.ttf", "b.TTF"}, {"sub"}},
      {"tree/", false, true, nullptr, {"tree/a.ttf", "tree/b.TTF", "tree/c.txt"}, {"tree/sub"}},
      {"tree", false, false, "", {"a.ttf", "b.TTF", "c.txt"}, {"sub"}},
      {"tree", false, false, "TXT; ttf", {"a.ttf", "b.TTF", "c.txt"}, {"sub"}},
      {"tree", false, false, "f", {"a.ttf", "b.TTF"}, {"sub"}},  // a word matches any ending
      // Depth first: a folder's entries follow it at once. The link back up is
      // listed but not walked again.
      {"tree",
       true,
       true,
       "ttf",
       {"tree/a.ttf", "tree/b.TTF", "tree/sub/d.ttf", "tree/sub/deeper/e.Ttf"},
       {"tree/sub", "tree/sub/deeper", "tree/sub/loop"}},
      {"tree", true, false, "ttf", {"a.ttf", "b.TTF", "d.ttf", "e.Ttf"}, {"sub", "deeper", "loop"}},
      {"no-such-folder", true, true, nullptr, {}, {}, false},
      {"tree/c.txt", false, true, nullptr, {}, {}, false},  // a file is no folder
      {"tree/sub/deeper/", false, false, "txt", {}, {}},     // readable, with nothing wanted
  };
  QuorDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + (c.extensions ? c.extensions : "(all)"));
    // Each call starts from empty lists; a folder that cannot be read is not
    // reported as an empty one.
    EXPECT_EQ(dir.LoadDir(c.path, c.recursive, c.fullnames, c.extensions), c.readable);
    EXPECT_EQ(Files(dir), c.files);
    EXPECT_EQ(Folders(dir), c.folders);
  }
  EXPECT_FATAL(dir.GetFile(0), "Directory file index out of range!");
}

TEST(QuorDir, ALinkIntoItsOwnFolderEndsTheWalk) {
  mkdir("self", 0755);
  ASSERT_EQ(symlink(".", "self/again"), 0);
  ASSERT_EQ(symlink("../self", "self/up"), 0);
  QuorDir dir;
  dir.LoadDir("self", true, true, nullptr);
  EXPECT_EQ(Folders(dir), (std::vector<std::string>{"self/again", "self/up"}));
}

TEST(QuorDir, DrivesAreTheDesktopWhenThereIsOneAndTheRoot) {
  const char *saved = getenv("HOME");
  std::string home = saved ? saved : "";
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  setenv("HOME", here, 1);
  QuorDir dir;
  dir.LoadDrives();
  EXPECT_EQ(Folders(dir), (std::vector<std::string>{"/"}));
  mkdir("Desktop", 0755);
  dir.LoadDrives();
  EXPECT_EQ(Folders(dir), (std::vector<std::string>{std::string(here) + "/Desktop", "/"}));
  EXPECT_EQ(dir.GetNumFiles(), 0);
  if (saved)
    setenv("HOME", home.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace

// QuorDir: folder listings through the C library's opendir/readdir, with "/" as
// the separator, and the places a file dialog starts from.
#include "quorfont_dir.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// What one LoadDir call walks with: the extension words and the folders it is
// inside at the moment, by device and inode, so that a link back up is listed
// but not walked into again.
struct QuorDir::Walk {
  QuorStringSplit words;
  int numWords = 0;
  bool recursive = false;
  bool fullnames = false;
  std::vector<std::pair<dev_t, ino_t>> inside;

  // Compares each word with the tail of the name: for "ttf" and "Arial.TTF" the compare starts at
  // byte 9 - 3 = 6. The length test comes first, so a name shorter than the word cannot put the
  // pointer before the name's start.
  bool Wanted(const char *name) {
    if (numWords == 0) return true;
    size_t length = strlen(name);
    for (int i = 0; i < numWords; i++) {
      const QuorString *word = words.GetWord(unsigned(i));
      if (word->GetLen() <= length &&
          Quor::CompareNoCase(name + length - word->GetLen(), word->GetString(), word->GetLen()) == 0)
        return true;
    }
    return false;
  }

  bool IsInside(const struct stat &folder) const {
    for (const auto &id : inside)
      if (id.first == folder.st_dev && id.second == folder.st_ino) return true;
    return false;
  }
};

QuorDir::QuorDir() {
  files.Init(16, 16);
  folders.Init(16, 16);
}

// Only the counts go back to 0; the strings stay in their slots until AddFolder and AddFile
// overwrite them.
void QuorDir::Clear() {
  numFiles = 0;
  numFolders = 0;
}

void QuorDir::AddFolder(const char *name) { folders.GetEntry(uint32_t(numFolders++))->SetString(name); }

void QuorDir::AddFile(const char *name) { files.GetEntry(uint32_t(numFiles++))->SetString(name); }

QuorString *QuorDir::GetFile(int index) {
  // Checked against the count, since slots past it may still hold names of an earlier listing.
  Quor::Assert(index >= 0 && index < numFiles, "Directory file index out of range!");
  return files.GetEntry(uint32_t(index));
}

QuorString *QuorDir::GetFolder(int index) {
  Quor::Assert(index >= 0 && index < numFolders, "Directory folder index out of range!");
  return folders.GetEntry(uint32_t(index));
}

bool QuorDir::LoadDir(const char *path, bool recursive, bool fullnames, const char *extensions) {
  Walk walk;
  if (extensions) {
    QuorString list(extensions);
    walk.numWords = walk.words.Split(&list, ";", false, false);
  }
  walk.recursive = recursive;
  walk.fullnames = fullnames;
  // Cleared here and not in WalkFolder, which calls itself for subfolders and only appends to the
  // shared lists.
  Clear();
  return WalkFolder(walk, path ? path : "");
}

bool QuorDir::WalkFolder(Walk &walk, const char *path) {
  std::string base = path;
  // A null or empty path becomes "/" here, so it lists the root.
  if (base.empty() || base.back() != '/') base += '/';
  DIR *folder = opendir(base.c_str());
  if (!folder) return false;
  struct stat self;
  // When this fails the folder is neither pushed nor popped below, which keeps the two in step.
  bool known = fstat(dirfd(folder), &self) == 0;
  // All names are read and the folder is closed before a subfolder is entered, so a deep walk
  // keeps no chain of open handles.
  std::vector<std::string> names;
  while (struct dirent *entry = readdir(folder)) {
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());

  // Holds just the chain of folders being walked, so a folder reached through two sibling links is
  // walked twice; only a loop is cut.
  if (known) walk.inside.emplace_back(self.st_dev, self.st_ino);
  for (const std::string &name : names) {
    std::string full = base + name;
    const char *listed = walk.fullnames ? full.c_str() : name.c_str();
    struct stat status;
    if (stat(full.c_str(), &status) != 0) continue;  // a dangling link: nothing to list
    if (S_ISDIR(status.st_mode)) {
      AddFolder(listed);
      if (walk.recursive && !walk.IsInside(status)) WalkFolder(walk, full.c_str());
    } else if (walk.Wanted(name.c_str())) {
      AddFile(listed);
    }
  }
  if (known) walk.inside.pop_back();
  return true;
}

void QuorDir::LoadDrives() {
  Clear();
  if (const char *home = getenv("HOME")) {
    // Testing *home first keeps the index from going below 0 when HOME is empty.
    std::string desktop = std::string(home) + (*home && home[strlen(home) - 1] == '/' ? "" : "/") + "Desktop";
    struct stat status;
    if (stat(desktop.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) AddFolder(desktop.c_str());
  }
  AddFolder("/");
}

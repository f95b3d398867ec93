// quorfont_dir.h: QuorDir, the framework's listing of a folder's files and
// subfolders (ScanFonts reads the font folder with it), and of the places a
// file dialog starts from.
#pragma once

#include "quorarray.h"
#include "quorstring.h"

class QuorDir {
 public:
  QuorDir();
  QuorDir(const QuorDir &) = delete;
  QuorDir &operator=(const QuorDir &) = delete;

  // Empties both lists.
  void Clear();
  // Lists the folder path: its subfolders and the files whose names end with
  // one of the ";"-separated extensions, compared without regard to case (all
  // files when extensions is null or empty). Names beginning with "." are
  // skipped; each folder's entries come in byte order of their names. With
  // fullnames an entry is the path, "/" and its name; otherwise the name
  // alone. recursive lists every subfolder too, into the same lists, but never
  // walks again into a folder it is already inside (a symbolic link that
  // points back up). False, with both lists empty, when the folder itself
  // cannot be read (it does not exist, is no folder, or may not be read), so
  // that a missing folder is not taken for an empty one; a subfolder that
  // cannot be read is listed but not walked into.
  bool LoadDir(const char *path, bool recursive, bool fullnames, const char *extensions);
  // The places to start browsing from: the desktop folder when there is one,
  // then the root of the file system.
  void LoadDrives();

  int GetNumFiles() const { return numFiles; }
  int GetNumFolders() const { return numFolders; }
  // Entry index (0 .. count - 1) of each list; another index is fatal.
  QuorString *GetFile(int index);
  QuorString *GetFolder(int index);

 private:
  struct Walk;
  // False when the folder cannot be opened.
  bool WalkFolder(Walk &walk, const char *path);
  void AddFolder(const char *name);
  void AddFile(const char *name);

  ObjectArray<QuorString> files;
  ObjectArray<QuorString> folders;
  int numFiles = 0;
  int numFolders = 0;
};

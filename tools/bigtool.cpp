// bigtool: lists, adds, extracts and deletes the entries of a BIGF archive on
// top of BigFile. Every failure is reported on standard error with a non-zero
// exit status (1 for a failed command, 2 for a wrong command line); a command
// that fails before it writes leaves the archive as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "big.h"

namespace {

const char kUsage[] =
    "Usage: bigtool COMMAND ARCHIVE [ARGUMENTS]\n"
    "Lists and edits BIGF archives.\n"
    "\n"
    "  bigtool list ARCHIVE\n"
    "      One line per entry, in archive order: name, data offset, length,\n"
    "      time (seconds since 1970) and checksum (6 hexadecimal digits),\n"
    "      separated by tabs. Control characters and '\\' in names are\n"
    "      written as \\xNN.\n"
    "  bigtool add ARCHIVE [-n NAME] FILE [[-n NAME] FILE]...\n"
    "      Stores each FILE under its path as given, or under the NAME given\n"
    "      just before it. An entry of the same name is replaced. The archive\n"
    "      is created when it does not exist. '--' ends the options.\n"
    "  bigtool extract ARCHIVE NAME [PATH]\n"
    "      Writes the entry to PATH; without PATH to the entry's name, which\n"
    "      must then be a relative path without '..'.\n"
    "  bigtool delete ARCHIVE NAME...\n"
    "      Blanks the named entries; their data stays in the archive.\n"
    "  bigtool --help\n"
    "\n"
    "Entry names are matched without regard to ASCII case.\n";

constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

// Longest name an entry can have: it must fit a chained directory block
// together with the block header and its 20-byte entry.
constexpr size_t kMaxNameLength = BigFile::kChainedBlockSize - BigFile::kBlockHeaderSize - BigFile::kEntrySize - 1;

int Fail(const std::string &message) {
  fprintf(stderr, "bigtool: %s\n", message.c_str());
  return kFailed;
}

int BadCommandLine(const std::string &message) {
  fprintf(stderr, "bigtool: %s\n%s", message.c_str(), kUsage);
  return kBadCommandLine;
}

// The framework ends the process on a broken invariant (an archive grown past
// 4 GiB); the message goes to standard error as well.
void ReportFatal(void *, const char *text) { fprintf(stderr, "bigtool: %s", text); }

// A disk file as an archive's source. No platform object is set up in this
// tool, so the file's modification time is taken here.
class InputFile : public DataHandle {
 public:
  void SetFile(const char *path, int modified) {
    SetFilename(path);
    time = modified;
  }
};

struct Input {
  std::string name;
  std::string path;
  int modified = 0;
  uint32_t length = 0;
  uint32_t checksum = 0;
};

// Loads the archive; false (with the message given) when it is missing or not
// an archive. With create, a missing archive is fine: adding creates it.
bool LoadArchive(BigFile &archive, const std::string &path, bool edit, bool create, std::string &why) {
  archive.SetFilename(path.c_str());
  archive.Load(edit);
  if (archive.IsMissing() && !create) {
    why = "cannot open archive '" + path + "'";
    return false;
  }
  if (archive.IsBad()) {
    if (const char *damage = archive.GetFailure())
      why = "'" + path + "' is damaged: " + damage;
    else
      why = "'" + path + "' is not a BIGF archive";
    return false;
  }
  return true;
}

// Names are printed one per line: bytes that could break the line or steer a
// terminal are escaped.
std::string Printable(const char *name) {
  std::string out;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; p++) {
    if (*p < 0x20 || *p == 0x7F || *p == '\\') {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\x%02x", *p);
      out += escaped;
    } else {
      out += char(*p);
    }
  }
  return out;
}

int List(const std::string &path) {
  BigFile archive;
  std::string why;
  if (!LoadArchive(archive, path, false, false, why)) return Fail(why);
  for (HashEntry *entry = archive.GetFirstEntry(); entry; entry = entry->GetNext()) {
    const BigEntry *record = static_cast<const BigEntry *>(entry->GetValue());
    printf("%s\t%u\t%u\t%u\t%06x\n", Printable(entry->GetName()).c_str(), unsigned(record->offset),
           unsigned(record->length), unsigned(record->time), unsigned(record->checksum));
  }
  if (fflush(stdout) != 0 || ferror(stdout)) return Fail("cannot write the listing");
  return 0;
}

// Checks that path is a regular file that can be read and stored, and takes
// its size, time and checksum.
bool ExamineInput(Input &input, std::string &why) {
  struct stat status;
  if (stat(input.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    why = "cannot read input file '" + input.path + "'";
    return false;
  }
  if (uint64_t(status.st_size) > 0xFFFFFFFFu) {
    why = "input file '" + input.path + "' is too large for an archive";
    return false;
  }
  InputFile file;
  file.SetFile(input.path.c_str(), int(status.st_mtime));
  if (!file.Open()) {
    why = "cannot read input file '" + input.path + "'";
    return false;
  }
  file.Close();
  input.modified = int(status.st_mtime);
  input.length = uint32_t(status.st_size);
  input.checksum = file.GetChecksum();
  return true;
}

// add ARCHIVE [-n NAME] FILE ...: everything is checked before the archive is
// touched; afterwards the directory is read back, so that a file which changed
// while it was being added is reported rather than stored unnoticed.
int Add(const std::string &path, const std::vector<std::string> &args) {
  std::vector<Input> inputs;
  std::string pendingName;
  bool havePendingName = false, optionsEnded = false;
  for (size_t i = 0; i < args.size(); i++) {
    const std::string &arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "-n") {
      if (i + 1 >= args.size()) return BadCommandLine("-n needs a name");
      pendingName = args[++i];
      havePendingName = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return BadCommandLine("unknown option '" + arg + "'");
    } else {
      Input input;
      input.path = arg;
      input.name = havePendingName ? pendingName : arg;
      havePendingName = false;
      inputs.push_back(input);
    }
  }
  if (havePendingName) return BadCommandLine("-n '" + pendingName + "' is not followed by a file");
  if (inputs.empty()) return BadCommandLine("add needs at least one file");

  std::string why;
  for (Input &input : inputs) {
    if (input.name.empty()) return Fail("an entry name cannot be empty");
    if (input.name.size() > kMaxNameLength) return Fail("entry name '" + input.name + "' is too long");
    if (!ExamineInput(input, why)) return Fail(why);
  }

  {
    BigFile archive;
    if (!LoadArchive(archive, path, true, true, why)) return Fail(why);
    for (const Input &input : inputs) {
      InputFile file;
      file.SetFile(input.path.c_str(), input.modified);
      if (!archive.AddFile(input.name.c_str(), &file, true))
        return Fail("cannot add '" + input.path + "' to '" + path + "'");
    }
  }

  BigFile archive;
  if (!LoadArchive(archive, path, false, false, why)) return Fail(why);
  for (size_t i = 0; i < inputs.size(); i++) {
    const Input &input = inputs[i];
    // A name given again later in the same command holds the later file.
    bool replacedLater = false;
    for (size_t j = i + 1; j < inputs.size(); j++)
      replacedLater = replacedLater || Quor::CompareNoCase(inputs[j].name.c_str(), input.name.c_str(),
                                                           unsigned(input.name.size()) + 1) == 0;
    if (replacedLater) continue;
    const BigEntry *entry = archive.Locate(input.name.c_str());
    if (!entry || entry->length != input.length || entry->checksum != input.checksum)
      return Fail("archive '" + path + "' does not hold what was written for '" + input.name + "'");
  }
  return 0;
}

// A default output path must stay below the working directory.
bool IsSafeRelativePath(const std::string &name) {
  if (name.empty() || name[0] == '/') return false;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// extract ARCHIVE NAME [PATH]: the entry goes to a temporary file next to
// PATH, is checked against its stored checksum, and only then takes PATH's
// place, so a failure never leaves a partial file or spoils an existing one.
int Extract(const std::string &path, const std::vector<std::string> &args) {
  if (args.empty() || args.size() > 2) return BadCommandLine("extract needs an entry name and at most one path");
  const std::string &name = args[0];
  std::string output = args.size() == 2 ? args[1] : name;
  if (args.size() == 1 && !IsSafeRelativePath(name))
    return Fail("entry name '" + Printable(name.c_str()) + "' is not a safe path; give an output path");

  BigFile archive;
  std::string why;
  if (!LoadArchive(archive, path, false, false, why)) return Fail(why);
  const BigEntry *entry = archive.Locate(name.c_str());
  if (!entry) return Fail("no entry '" + name + "' in '" + path + "'");

  std::string temporary = output + ".partXXXXXX";
  int fd = mkstemp(&temporary[0]);
  if (fd < 0) return Fail("cannot write '" + output + "'");
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);  // the permissions a plain new file would get
  close(fd);
  bool ok = archive.Extract(name.c_str(), temporary.c_str());
  if (ok) {
    DataHandle written;
    written.SetFilename(temporary.c_str());
    if (written.GetSize() != entry->length || written.GetChecksum() != entry->checksum) {
      remove(temporary.c_str());
      return Fail("entry '" + name + "' in '" + path + "' is damaged");
    }
  }
  if (!ok || rename(temporary.c_str(), output.c_str()) != 0) {
    remove(temporary.c_str());
    return Fail("cannot write '" + output + "'");
  }
  return 0;
}

// delete ARCHIVE NAME...: every name must be there before any is blanked.
int Delete(const std::string &path, const std::vector<std::string> &names) {
  if (names.empty()) return BadCommandLine("delete needs at least one entry name");
  std::string why;
  BigFile archive;
  if (!LoadArchive(archive, path, true, false, why)) return Fail(why);
  for (const std::string &name : names)
    if (!archive.Locate(name.c_str())) return Fail("no entry '" + name + "' in '" + path + "'");
  for (const std::string &name : names)
    if (!archive.DeleteFile(name.c_str())) return Fail("cannot delete '" + name + "' from '" + path + "'");
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  Quor::SetFatalErrorHandler(nullptr, ReportFatal);
  if (argc >= 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
    fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 3) return BadCommandLine(argc < 2 ? "no command given" : "no archive given");
  std::string command = argv[1], archive = argv[2];
  std::vector<std::string> args(argv + 3, argv + argc);
  if (command == "list") {
    if (!args.empty()) return BadCommandLine("list takes only the archive");
    return List(archive);
  }
  if (command == "add") return Add(archive, args);
  if (command == "extract") return Extract(archive, args);
  if (command == "delete") return Delete(archive, args);
  return BadCommandLine("unknown command '" + command + "'");
}

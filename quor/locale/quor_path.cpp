// quor_path.cpp: the name functions of the Quor class: a file path split into
// folder and name and joined again, a web or file URL split into its root and
// its folder, and a link found in a document resolved against the document's
// URL. Every text is read up to its first 0 byte. Results are built in local
// strings and stored last, so an output may be one of the inputs.
#include <cstring>

#include "quor.h"
#include "quorpc.h"
#include "quorstring.h"

namespace {

unsigned TextLength(const QuorString &text) { return unsigned(strlen(text.GetString())); }

bool StartsWith(const char *text, const char *prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

bool StartsWithNoCase(const char *text, const char *prefix) {
  const size_t n = strlen(prefix);
  return strlen(text) >= n && Quor::CompareNoCase(text, prefix, unsigned(n)) == 0;
}

// How much of folder a link that climbs `levels` folders up ("../../x") keeps:
// the walk goes back from the folder's second-to-last character, and each
// separator met is one level, until the last level is used up. It never
// climbs above the separator that ends the root: the slash after "http://host",
// or the backslash a file URL's root ends with ("file://C:\"). In a file URL
// backslashes separate folders as well as slashes do.
unsigned KeptByClimb(const QuorString &root, const QuorString &folder, int levels) {
  const char *text = folder.GetString();
  const unsigned length = folder.GetLen();
  if (length < 2) return 0;
  // "..x" names something inside the folder: there is nothing to climb.
  if (levels == 0) return length;
  const bool isfile = StartsWith(text, "file://");
  auto separator = [isfile](char c) { return c == '/' || (isfile && c == '\\'); };
  unsigned floor = root.GetLen();
  if (isfile && floor > 0 && root.GetString()[floor - 1] == '\\') floor--;
  // A folder no deeper than its root ("http://host/") keeps all of itself.
  if (floor > length - 1) floor = length - 1;
  unsigned at = length - 2;
  while (at > floor && levels > 0) {
    if (separator(text[at]) && --levels == 0) break;
    at--;
  }
  if (at < floor) at = floor;
  return at + 1;
}

}  // namespace

void Quor::SplitFilename(const QuorString &path, QuorString *folder, QuorString *name) {
  const char *text = path.GetString();
  const unsigned length = TextLength(path);
  unsigned start;
  QuorSystem *system = GetSystem();
  if (system && system->IsDirectory(text)) {
    start = length;
  } else {
    // After a drive ("C:file.txt") the name may follow at once. The name starts
    // past the last backslash or slash, whichever kind it is.
    start = length >= 2 && text[1] == ':' ? 2 : 0;
    for (unsigned i = length; i > start; i--) {
      if (text[i - 1] == '\\' || text[i - 1] == '/') {
        start = i;
        break;
      }
    }
  }
  QuorString folderText, nameText;
  folderText.SetString(text, start);
  folderText.SetEncoding(path.GetEncoding());
  nameText.SetString(text + start, length - start);
  nameText.SetEncoding(path.GetEncoding());
  if (folder) folder->SetString(&folderText);
  if (name) name->SetString(&nameText);
}

void Quor::ExtractPath(const QuorString &path, QuorString &folder) { SplitFilename(path, &folder, nullptr); }

void Quor::ExtractFilename(const QuorString &path, QuorString &name) { SplitFilename(path, nullptr, &name); }

void Quor::MakeFilename(const QuorString &folder, const QuorString &name, QuorString &out) {
  QuorString joined;
  const char *text = folder.GetString();
  const unsigned length = TextLength(folder);
  if (length == 0) {
    joined.SetString(name.GetString());
    joined.SetEncoding(name.GetEncoding());
  } else {
    // Joined with "/", the separator of this system's paths; a folder that
    // already ends with a separator of either kind (one SplitFilename gave)
    // gets no second one.
    const char last = text[length - 1];
    const bool ended = last == '/' || last == '\\';
    joined.Format(ended ? "%s%s" : "%s/%s", text, name.GetString());
    // Doubled separators become one. The search goes on after each
    // replacement, so a run of four gives two.
    joined.Replace("//", "/", 0, false, 0);
    joined.Replace("\\\\", "\\", 0, false, 0);
    joined.SetEncoding(folder.GetEncoding());
  }
  out.SetString(&joined);
}

void Quor::SplitURL(const QuorString &url, QuorString &root, QuorString &folder) {
  const char *text = url.GetString();
  const unsigned length = TextLength(url);
  const bool isfile = StartsWith(text, "file://");
  const bool secure = StartsWith(text, "https://");
  QuorString folderText, rootText;
  folderText.SetString(text, length);
  folderText.SetEncoding(url.GetEncoding());
  if (length > 0) {
    const unsigned end = unsigned(strcspn(text, "?#"));
    folderText.Truncate(end);
    // Back to the last separator, down to the second character. A slash that
    // ends the scheme ("http://host") means the URL has no folder part yet.
    const unsigned schemeLength = secure ? 8 : 7;
    for (unsigned at = end; at-- > 1;) {
      if (text[at] == '/') {
        if (at + 1 == schemeLength)
          folderText.Append("/");
        else
          folderText.Truncate(at + 1);
        break;
      }
      if (isfile && text[at] == '\\') {
        folderText.Truncate(at + 1);
        break;
      }
    }
    // The root is the folder up to its third slash (without it), or up to and
    // including a file URL's first backslash, whichever comes first.
    rootText.SetString(&folderText);
    const char *f = folderText.GetString();
    int slashes = 0;
    for (unsigned at = 0; at < folderText.GetLen(); at++) {
      if (f[at] == '/' && ++slashes == 3) {
        rootText.Truncate(at);
        break;
      }
      if (isfile && f[at] == '\\') {
        rootText.Truncate(at + 1);
        break;
      }
    }
  } else {
    rootText.SetString(&folderText);
  }
  root.SetString(&rootText);
  folder.SetString(&folderText);
}

void Quor::MakeURL(const QuorString &parent, const QuorString &link, QuorString &result) {
  QuorString root, folder, tidied;
  SplitURL(parent, root, folder);
  tidied.SetString(&link);
  CombineURL(root, folder, tidied, result);
}

void Quor::CombineURL(const QuorString &root, const QuorString &folder, QuorString &link, QuorString &result) {
  // Copies first: link may be the same object as root or folder.
  QuorString rootText(root.GetString()), folderText(folder.GetString());
  const QuorEncoding encoding = link.GetEncoding();

  link.Truncate(TextLength(link));
  if (StartsWith(link.GetString(), "./")) link.Delete(0, 2);
  link.Replace("\\", "/", 0, false, 0);
  link.Trim(QuorString::TRIM_QUOTES);

  const char *text = link.GetString();
  QuorString joined;
  if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "file://") ||
      StartsWithNoCase(text, "https://")) {
    joined.SetString(text);
  } else if (StartsWith(text, "//")) {
    // The parent's scheme stays: "http:" + "//other/c.gif".
    const char *scheme = strstr(rootText.GetString(), "//");
    joined.SetString(rootText.GetString(), scheme ? unsigned(scheme - rootText.GetString()) : rootText.GetLen());
    joined.Append(text);
  } else if (text[0] == '/') {
    joined.SetString(&rootText);
    joined.Append(text);
  } else if (StartsWith(text, "..")) {
    QuorString rest(text);
    const int levels = rest.Replace("../", "", 0, false, 0);
    joined.SetString(folderText.GetString(), KeptByClimb(rootText, folderText, levels));
    joined.Append(&rest);
  } else {
    joined.SetString(&folderText);
    joined.Append(text);
  }
  joined.Trim(QuorString::TRIM_SPACES | QuorString::TRIM_TABS | QuorString::TRIM_NEWLINES);
  // A file URL names a file on the disk, whose folders backslashes separate.
  if (StartsWith(joined.GetString(), "file://")) joined.Replace("/", "\\", 7, false, 0);
  joined.SetEncoding(encoding);
  result.SetString(&joined);
}

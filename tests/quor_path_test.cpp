// File names and URLs: Quor::SplitFilename, MakeFilename, SplitURL, MakeURL
// and CombineURL.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "quor.h"
#include "quorpc.h"
#include "quorstring.h"

namespace {

std::string Text(const QuorString &s) { return std::string(s.GetString(), s.GetLen()); }

// Makes the system object current for one test.
class CurrentSystem {
 public:
  explicit CurrentSystem(QuorSystem *system) { Quor::SetSystem(system); }
  ~CurrentSystem() { Quor::SetSystem(nullptr); }
};

}  // namespace

TEST(QuorPath, SplitFilenameCutsAfterTheLastSeparator) {
  struct Case {
    const char *path, *folder, *name;
  } cases[] = {
      {"C:\\dir\\file.txt", "C:\\dir\\", "file.txt"},
      {"C:file.txt", "C:", "file.txt"},  // the search starts after the drive
      {"dir/sub/x", "dir/sub/", "x"},
      {"a\\b/c", "a\\b/", "c"},  // either kind of separator, whichever is last
      {"a/b\\c", "a/b\\", "c"},
      {"name.txt", "", "name.txt"},
      {"dir\\", "dir\\", ""},
      {"", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    QuorString path(c.path), folder("old"), name("old");
    Quor::SplitFilename(path, &folder, &name);
    EXPECT_EQ(Text(folder), c.folder);
    EXPECT_EQ(Text(name), c.name);
    Quor::SplitFilename(path, nullptr, nullptr);  // either output may be missing
    QuorString only;
    Quor::ExtractPath(path, only);
    EXPECT_EQ(Text(only), c.folder);
    Quor::ExtractFilename(path, only);
    EXPECT_EQ(Text(only), c.name);
  }
}

TEST(QuorPath, SplitFilenameOfAnExistingDirectoryIsAllFolder) {
  ASSERT_EQ(mkdir("made.d", 0755), 0);
  QuorString path("made.d"), folder, name("old");
  // Without a system object nothing is known to be a directory.
  Quor::SplitFilename(path, &folder, &name);
  EXPECT_EQ(Text(folder), "");
  EXPECT_EQ(Text(name), "made.d");

  QuorSystemPC system;
  CurrentSystem current(&system);
  Quor::SplitFilename(path, &folder, &name);
  EXPECT_EQ(Text(folder), "made.d");
  EXPECT_EQ(Text(name), "");
}

TEST(QuorPath, SplitFilenameWritesIntoItsOwnInputAndKeepsTheEncoding) {
  QuorString path("docs/caf\xC3\xA9.txt");
  path.SetEncoding(ENCODING_UTF8);
  Quor::ExtractFilename(path, path);
  EXPECT_EQ(Text(path), "caf\xC3\xA9.txt");
  EXPECT_EQ(path.GetEncoding(), ENCODING_UTF8);
}

// Joined with "/", so that the result opens on this system: "/tmp/a" and "x"
// give "/tmp/a/x". A folder that ends with a separator of either kind keeps
// it alone, and doubled separators become one.
TEST(QuorPath, MakeFilenameJoinsWithOneSlash) {
  struct Case {
    const char *folder, *name, *out;
  } cases[] = {
      {"/tmp/a", "x", "/tmp/a/x"},
      {"/tmp/a/", "x", "/tmp/a/x"},
      {"dir", "/x", "dir/x"},
      {"dir////", "x", "dir//x"},  // four in a row become two
      {"C:\\dir\\", "x", "C:\\dir\\x"},  // a folder split from a path with backslashes
      {"dir\\\\\\", "x", "dir\\\\x"},
      {"", "x", "x"},
      {"", "a\\\\b", "a\\\\b"},  // an empty folder gives the name untouched
      {"", "a//b", "a//b"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    QuorString folder(c.folder), name(c.name), out("old");
    Quor::MakeFilename(folder, name, out);
    EXPECT_EQ(Text(out), c.out);
  }
  QuorString folder("dir"), name("x");
  Quor::MakeFilename(folder, name, folder);
  EXPECT_EQ(Text(folder), "dir/x");
  // What SplitFilename takes apart, MakeFilename puts together again.
  QuorString path("/tmp/a/name.txt"), part, file, whole;
  Quor::SplitFilename(path, &part, &file);
  Quor::MakeFilename(part, file, whole);
  EXPECT_EQ(Text(whole), "/tmp/a/name.txt");
}

TEST(QuorPath, SplitURLGivesRootAndFolder) {
  struct Case {
    const char *url, *root, *folder;
  } cases[] = {
      {"http://host/a/b.html?x=1", "http://host", "http://host/a/"},
      {"http://host", "http://host", "http://host/"},
      {"https://host", "https://host", "https://host/"},
      {"http://host/", "http://host", "http://host/"},
      {"https://host/a/b.html#part/x", "https://host", "https://host/a/"},
      {"http://host?q=a/b", "http://host", "http://host/"},  // the query is cut first
      {"file://C:\\docs\\page.html", "file://C:\\", "file://C:\\docs\\"},
      {"page.html", "page.html", "page.html"},
      {"", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.url);
    QuorString url(c.url), root("old"), folder("old");
    Quor::SplitURL(url, root, folder);
    EXPECT_EQ(Text(root), c.root);
    EXPECT_EQ(Text(folder), c.folder);
  }
}

TEST(QuorPath, MakeURLResolvesLinks) {
  struct Case {
    const char *parent, *link, *result;
  } cases[] = {
      {"http://host/a/b/page.html", "../c.gif", "http://host/a/c.gif"},
      {"http://host/a/b/page.html", "../../c.gif", "http://host/c.gif"},
      {"http://host/a/b/page.html", "../../../c.gif", "http://host/c.gif"},  // not above the root
      {"http://host/a/b/page.html", "/img/c.gif", "http://host/img/c.gif"},
      {"http://host/a/b/page.html", "//other/c.gif", "http://other/c.gif"},
      {"https://host/a/page.html", "//other/c.gif", "https://other/c.gif"},
      {"http://host/a/b/page.html", "c.gif", "http://host/a/b/c.gif"},
      {"http://host/a/b/page.html", "./c.gif", "http://host/a/b/c.gif"},
      {"http://host/a/b/page.html", "sub\\d.gif", "http://host/a/b/sub/d.gif"},
      {"http://host/a/b/page.html", "\"c.gif\"", "http://host/a/b/c.gif"},
      {"http://host/a/b/page.html", "c.gif \r\n", "http://host/a/b/c.gif"},
      {"http://host/a/b/page.html", "HTTPS://Other/x.gif", "HTTPS://Other/x.gif"},
      {"http://host/a/b/page.html", "file://D:/x.gif", "file://D:\\x.gif"},
      {"http://host/a/b/page.html", "", "http://host/a/b/"},
      // A folder no deeper than the root climbs nowhere: the root's slash stays.
      {"http://host/page.html", "../c.gif", "http://host/c.gif"},
      // A name that only starts with two dots is inside the folder.
      {"http://host/a/b/page.html", "..c.gif", "http://host/a/b/..c.gif"},
      {"file://C:\\docs\\page.html", "img/a.gif", "file://C:\\docs\\img\\a.gif"},
      {"file://C:\\docs\\sub\\page.html", "../a.gif", "file://C:\\docs\\a.gif"},
      {"file://C:\\docs\\page.html", "../../a.gif", "file://C:\\a.gif"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.parent) + " + " + c.link);
    QuorString parent(c.parent), link(c.link), result("old");
    Quor::MakeURL(parent, link, result);
    EXPECT_EQ(Text(result), c.result);
    EXPECT_EQ(Text(link), c.link);  // MakeURL tidies a copy
  }
}

TEST(QuorPath, CombineURLTidiesTheLinkInPlaceAndTakesItsEncoding) {
  QuorString root("http://host"), folder("http://host/a/"), link("./b\\c.gif"), result;
  link.SetEncoding(ENCODING_UTF8);
  Quor::CombineURL(root, folder, link, result);
  EXPECT_EQ(Text(link), "b/c.gif");
  EXPECT_EQ(Text(result), "http://host/a/b/c.gif");
  EXPECT_EQ(result.GetEncoding(), ENCODING_UTF8);

  // The link may be the result, and a 0 byte ends it.
  link.SetString("../x.gif\0junk", 13);
  Quor::CombineURL(root, folder, link, link);
  EXPECT_EQ(Text(link), "http://host/x.gif");
}

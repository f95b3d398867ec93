// QuorSystemPC without a window: file times, directories, programs started
// without a shell, the in-process clipboard and the mouse position; with a
// window of a test double: placement, the limits of MoveWindow, resizing and
// showing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "fatal.h"
#include "quorpc.h"
#include "quorstring.h"

namespace {

// A system object that has a window: a rectangle on a screen of its own.
class WindowedSystem : public QuorSystemPC {
 public:
  WindowedSystem(QuorRect rectangle, int screenWidth, int screenHeight) {
    window.exists = true;
    window.normal = rectangle;
    window.screenWidth = screenWidth;
    window.screenHeight = screenHeight;
  }
};

struct Placement {
  int x, y, w, h;
  bool operator==(const Placement &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

void PrintTo(const Placement &p, std::ostream *out) {
  *out << "(" << p.x << ", " << p.y << ", " << p.w << " x " << p.h << ")";
}

Placement PlacementOf(QuorSystem &system) {
  Placement p = {-1, -1, -1, -1};
  system.GetWindowPlacement(p.x, p.y, p.w, p.h);
  return p;
}

TEST(QuorSystemPC, WindowOperationsWithoutAWindowChangeNothing) {
  QuorSystemPC system;
  system.MoveWindow(10, 20);
  system.ResizeWindow(300, 200);
  system.ShowWindow();
  system.ReDraw();
  system.MinimizeWindow();
  system.ChangeMouseCursor();
  system.ShowMouseCursor(false);
  EXPECT_EQ(PlacementOf(system), (Placement{-1, -1, -1, -1}));
  EXPECT_FALSE(system.IsWindowShown());
}

// A window 300 x 200 on a 1024 x 768 screen keeps 25 pixels on it.
TEST(QuorSystemPC, MoveWindowKeepsPartOfTheWindowOnTheScreen) {
  struct Case {
    int x, y;
    int endX, endY;
  } cases[] = {
      {500, 300, 500, 300},   // inside: unchanged
      {-290, 10, -275, 10},   // off the left: 25 pixels stay
      {-275, 10, -275, 10},   // exactly 25 pixels already
      {10, -10, 10, 0},       // above the top: held at 0
      {1000, 10, 999, 10},    // off the right: x at most 1024 - 25
      {999, 10, 999, 10},
      {10, 760, 10, 743},     // off the bottom: y at most 768 - 25
      {-5000, 5000, -275, 743},
  };
  for (const Case &c : cases) {
    WindowedSystem system({100, 50, 400, 250}, 1024, 768);
    system.MoveWindow(c.x, c.y);
    EXPECT_EQ(PlacementOf(system), (Placement{c.endX, c.endY, 300, 200})) << c.x << ", " << c.y;
  }
}

TEST(QuorSystemPC, ResizeWindowKeepsTheTopLeftCorner) {
  WindowedSystem system({100, 50, 400, 250}, 1024, 768);
  system.ResizeWindow(640, 480);
  EXPECT_EQ(PlacementOf(system), (Placement{100, 50, 640, 480}));
}

TEST(QuorSystemPC, ReDrawShowsAHiddenWindow) {
  WindowedSystem system({0, 0, 10, 10}, 1024, 768);
  EXPECT_FALSE(system.IsWindowShown());
  system.ShowWindow();
  EXPECT_TRUE(system.IsWindowShown());
  system.HideWindow();
  EXPECT_FALSE(system.IsWindowShown());
  system.ReDraw();
  EXPECT_TRUE(system.IsWindowShown());
}

TEST(QuorSystemPC, MoveMouseAddsToTheStoredPosition) {
  QuorSystemPC system;
  EXPECT_EQ(system.GetMouseX(), 0);
  EXPECT_EQ(system.GetMouseY(), 0);
  system.MoveMouse(5, -3);
  system.MoveMouse(2, 10);
  EXPECT_EQ(system.GetMouseX(), 7);
  EXPECT_EQ(system.GetMouseY(), 7);
}

TEST(QuorSystemPC, FileTimesAndDirectories) {
  QuorSystemPC system;
  EXPECT_EQ(system.GetFileTime("missing.txt"), 0);
  std::ofstream("dated.txt") << "x";
  utimbuf times = {1000000000, 1234567890};
  ASSERT_EQ(utime("dated.txt", &times), 0);
  EXPECT_EQ(system.GetFileTime("dated.txt"), 1234567890);

  EXPECT_TRUE(system.MakeDirectory("made"));
  EXPECT_FALSE(system.MakeDirectory("made"));          // exists already
  EXPECT_FALSE(system.MakeDirectory("missing/inner"));  // parent missing
  EXPECT_TRUE(system.IsDirectory("made"));
  EXPECT_TRUE(system.IsDirectory("."));
  EXPECT_FALSE(system.IsDirectory("dated.txt"));
  EXPECT_FALSE(system.IsDirectory("missing"));
}

TEST(QuorSystemPC, ClipboardKeepsTheBytesInsideTheProcess) {
  QuorSystemPC system;
  QuorString pasted("unchanged");
  pasted.SetEncoding(ENCODING_UTF8);
  system.PasteFromClipboard(&pasted);  // nothing copied yet
  EXPECT_STREQ(pasted.GetString(), "unchanged");
  EXPECT_EQ(pasted.GetEncoding(), ENCODING_UTF8);

  const char bytes[] = "caf\xC3\xA9\0x";
  QuorString copied;
  copied.SetString(bytes, sizeof bytes - 1);
  copied.SetEncoding(ENCODING_UTF8);
  system.CopyToClipboard(&copied);
  copied.SetString("changed after the copy");

  QuorSystemPC another;  // one clipboard for the whole process
  another.PasteFromClipboard(&pasted);
  EXPECT_EQ(std::string(pasted.GetString(), pasted.GetLen()), std::string(bytes, sizeof bytes - 1));
  EXPECT_EQ(pasted.GetEncoding(), ENCODING_8BIT);
}

// Parameters are split into words, never read by a shell; the program runs in
// the given directory and has ended when ExecAndWait returns.
TEST(QuorSystemPC, ExecAndWaitStartsTheProgramWithoutAShell) {
  QuorSystemPC system;
  ASSERT_TRUE(system.MakeDirectory("work"));
  system.ExecAndWait("touch", "\"a b;c\" $(x) `y` |z", "work");
  for (const char *name : {"work/a b;c", "work/$(x)", "work/`y`", "work/|z"})
    EXPECT_TRUE(std::ifstream(name).good()) << name;
  EXPECT_FALSE(std::ifstream("work/x").good());
  // A missing program or directory starts nothing and returns.
  system.ExecAndWait("quor-no-such-program", "", nullptr);
  system.ExecAndWait("touch", "never", "missing-directory");
  EXPECT_FALSE(std::ifstream("never").good());
}

// Sets PATH for one test and puts it back.
class PathForTest {
 public:
  explicit PathForTest(const std::string &path) {
    if (const char *old = getenv("PATH")) saved = old;
    setenv("PATH", path.c_str(), 1);
  }
  ~PathForTest() { setenv("PATH", saved.c_str(), 1); }

 private:
  std::string saved;
};

std::string WaitForFile(const std::string &path, const std::string &expected) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string content;
  while ((content = ReadWholeFile(path)) != expected && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return content;
}

// The desktop opener gets the file name as one argument, exactly as given.
TEST(QuorSystemPC, ShellExecHandsTheFileToTheDesktopOpener) {
  ASSERT_EQ(mkdir("bin", 0755), 0);
  std::ofstream("bin/xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > opened.tmp && mv opened.tmp opened.txt\n";
  ASSERT_EQ(chmod("bin/xdg-open", 0755), 0);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  PathForTest path(std::string(here) + "/bin:/usr/bin:/bin");
  QuorSystemPC system;
  system.ShellExec("my file;$(id) `x`.txt");
  EXPECT_EQ(WaitForFile("opened.txt", "1|my file;$(id) `x`.txt"), "1|my file;$(id) `x`.txt");
}

// A name beginning with "-" would be read by the opener as an option.
TEST(QuorSystemPC, ShellExecPassesANameBeginningWithADashAsAPath) {
  ASSERT_EQ(mkdir("bin", 0755), 0);
  std::ofstream("bin/xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > opened.tmp && mv opened.tmp opened.txt\n";
  ASSERT_EQ(chmod("bin/xdg-open", 0755), 0);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  PathForTest path(std::string(here) + "/bin:/usr/bin:/bin");
  QuorSystemPC system;
  system.ShellExec("--help.txt");
  EXPECT_EQ(WaitForFile("opened.txt", "1|./--help.txt"), "1|./--help.txt");
}

TEST(QuorSystemPC, ShellExecWithoutAnOpenerDoesNothing) {
  ASSERT_EQ(mkdir("empty", 0755), 0);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  PathForTest path(std::string(here) + "/empty");
  QuorSystemPC system;
  system.ShellExec("file.txt");
}

}  // namespace

// The yes-or-no question as an SDL message box on the virtual display, answered
// by a key press sent to the box the way the X server would deliver one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "quorsdl_system.h"
#include "virtual_display.h"

#ifdef QUOR_TEST_XLIB
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#endif

namespace {

// What the framework traced in this test's working directory.
std::string TraceLog() {
  std::ifstream log("quor.log");
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

TEST(QuorSystemSDLAskYesNo, WithoutAnyDisplayTheAnswerIsNo) {
  // A display that cannot exist: no box can be shown, so nobody said yes.
  const char *display = getenv("DISPLAY");
  const std::string saved = display ? display : "";
  setenv("DISPLAY", ":-1", 1);
  QuorSystemSDL system;
  EXPECT_FALSE(system.AskYesNo("Delete everything?"));
  if (display)
    setenv("DISPLAY", saved.c_str(), 1);
  else
    unsetenv("DISPLAY");
  EXPECT_NE(TraceLog().find("AskYesNo: no message box could be shown"), std::string::npos) << TraceLog();
}

#ifdef QUOR_TEST_XLIB

// A window other than except whose title is exactly title, or None.
Window FindWindowTitled(Display *display, Window parent, const std::string &title, Window except, int depth) {
  Window root, parentOfParent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count)) return None;
  Window found = None;
  for (unsigned i = 0; i < count && found == None; i++) {
    // The title may be stored as STRING, UTF8_STRING or COMPOUND_TEXT; an ASCII
    // title has the same bytes in each.
    XTextProperty name = {};
    if (XGetWMName(display, children[i], &name) && name.value) {
      const std::string text(reinterpret_cast<const char *>(name.value), name.nitems);
      if (text == title && children[i] != except) found = children[i];
      XFree(name.value);
    }
    if (found == None && depth > 0) found = FindWindowTitled(display, children[i], title, except, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

// Waits for the box titled title (10 seconds at most), which is not the
// application's window of the same title, then presses and releases the key on
// it. False when the box never appeared.
bool PressKeyOnBox(const std::string &title, Window application, KeySym key) {
  Display *display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window box = None;
  for (int tries = 0; tries < 500 && box == None; tries++) {
    box = FindWindowTitled(display, DefaultRootWindow(display), title, application, 2);
    if (box == None) SDL_Delay(20);
  }
  if (box != None) {
    // Give the box a moment to select its input after it appears.
    SDL_Delay(200);
    XKeyEvent press = {};
    press.display = display;
    press.window = box;
    press.root = DefaultRootWindow(display);
    press.time = CurrentTime;
    press.same_screen = True;
    press.keycode = XKeysymToKeycode(display, key);
    press.type = KeyPress;
    XSendEvent(display, box, True, KeyPressMask, reinterpret_cast<XEvent *>(&press));
    XKeyEvent release = press;
    release.type = KeyRelease;
    XSendEvent(display, box, True, KeyReleaseMask, reinterpret_cast<XEvent *>(&release));
    XFlush(display);
  }
  XCloseDisplay(display);
  return box != None;
}

TEST(QuorSystemSDLAskYesNo, ReturnAnswersYesAndEscapeNo) {
  std::string reason;
  if (!StartVirtualDisplay(reason)) GTEST_SKIP() << reason;
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const struct {
    KeySym key;
    bool answer;
  } cases[] = {{XK_Return, true}, {XK_Escape, false}};
  int round = 0;
  for (const auto &c : cases) {
    // The box carries the window's title; each round has its own, so that the
    // presser cannot find the previous round's box.
    const std::string title = "quor question " + std::to_string(++round);
    SDL_Window *window = SDL_CreateWindow(title.c_str(), 0, 0, 200, 100, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info)) << SDL_GetError();
    const Window application = info.info.x11.window;
    {
      QuorSystemSDL system(window);
      // The presser is a process of its own: SDL forks to show the box, and a
      // fork while another thread is inside Xlib would copy its locks held.
      const pid_t presser = fork();
      ASSERT_GE(presser, 0);
      if (presser == 0) _exit(PressKeyOnBox(title, application, c.key) ? 0 : 1);
      const bool answer = system.AskYesNo("Overwrite the file?");
      int status = -1;
      waitpid(presser, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "no message box titled \"" << title << "\" appeared. " << TraceLog()
          << "(SDL draws the box with the X server's core fonts: Debian's xfonts-base)";
      EXPECT_EQ(answer, c.answer) << XKeysymToString(c.key);
    }
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
}

#else

TEST(QuorSystemSDLAskYesNo, ReturnAnswersYesAndEscapeNo) {
  GTEST_SKIP() << "built without Xlib's headers (Debian: libx11-dev), which send the box its key";
}

#endif

}  // namespace

// The host loop in a real window on a virtual X server of the test's own,
// driven by input scripts: dragging a framework window and the window itself,
// typed keys and shortcuts reaching the object with the focus, the wheel and
// the second button, resizing, screenshots, and closing (refused, then for
// real). The window must always show exactly the root surface, however much
// of it the loop uploaded at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quor.h"
#include "quor_surface.h"
#include "quorbutton.h"
#include "quorinput.h"
#include "quorobj_window.h"
#include "quorskin.h"
#include "png_reader.h"
#include "quorsdl_host.h"
#include "virtual_display.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Records what the framework hands it while it has the focus or the mouse.
class Recorder : public QuorObj {
 public:
  Recorder() { SetZone(40, 40, 120, 80); }
  void Draw() override {
    QuorRect r;
    GetCorners(r);
    Quor::DrawRect(r.lx, r.ty, r.rx, r.by, QuorRGB(30, 160, 90));
  }
  bool UpdateInput() override {
    if (const int key = Quor::GetKey()) {
      keys.push_back(key);
      Quor::ClearKey();
    }
    wheel += Quor::GetMouseWheel();
    if (Quor::GetMouseClickSecond()) secondClicks++;
    return true;
  }
  std::vector<int> keys;
  int wheel = 0;
  int secondClicks = 0;
};

// Refuses to close while refusing is set.
struct CloseGuard {
  bool refuse = true;
  int asked = 0;
  void OnEvent(QuorEvent &event) {
    if (event.GetEvent() != EVENT_CLOSE) return;
    asked++;
    if (refuse) event.SetMayClose(false);
  }
};

void WriteFile(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

class SDLHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (!StartVirtualDisplay(reason)) GTEST_SKIP() << reason;
  }
  void TearDown() override {
    if (host) host->Close();
    window.reset();
    recorder.reset();
  }

  // Opens the host with the script's text; the root window gets a title.
  void Open(const std::string &scriptText) {
    WriteFile("script.txt", scriptText);
    QuorSDLHostOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = "host test";
    options.script = "script.txt";
    host = std::make_unique<QuorSDLHost>();
    std::string error;
    ASSERT_TRUE(host->Open(options, error)) << error;
    Quor::GetRootWindow()->GetTitle().SetString("Host test");
  }

  // A framework window of 300 x 200 at (100, 100).
  void AddWindow() {
    window = std::make_unique<QuorWindowObj>();
    window->SetZone(100, 100, 300, 200);
    window->GetTitle().SetString("Drag me");
    Quor::AddWindow(window.get());
  }

  // Frames until done() holds, the window closes or ten seconds pass.
  bool RunUntil(const std::function<bool()> &done) {
    const Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < 10000) {
      if (done()) return true;
      if (!host->RunFrame(20)) return done();
    }
    return false;
  }

  // The window shows what the root surface holds, pixel for pixel; on a
  // difference both pictures are written beside the test for a person to see.
  void ExpectWindowShowsRootSurface(const char *name) {
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(host->ReadWindow(shown, w, h)) << SDL_GetError();
    ASSERT_EQ(w, Quor::GetRootWindow()->GetZoneW());
    ASSERT_EQ(h, Quor::GetRootWindow()->GetZoneH());
    const QuorDrawSurface *root = Quor::GetRootSurface();
    std::vector<uint32_t> expected(size_t(w) * h);
    int differing = 0;
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        expected[size_t(y) * w + x] = *root->GetRawPtr(x, y) | 0xFF000000u;
        if ((shown[size_t(y) * w + x] | 0xFF000000u) != expected[size_t(y) * w + x]) differing++;
      }
    }
    if (differing > 0) {
      std::string error;
      const std::string base = std::string(::testing::TempDir()) + name;
      QuorSDLWritePng((base + "_err.png").c_str(), shown.data(), w, h, error);
      QuorSDLWritePng((base + "_expected.png").c_str(), expected.data(), w, h, error);
      ADD_FAILURE() << differing << " pixels differ; written to " << base << "_err.png and _expected.png";
    }
  }

  std::unique_ptr<QuorSDLHost> host;
  std::unique_ptr<QuorWindowObj> window;
  std::unique_ptr<Recorder> recorder;
};

TEST_F(SDLHostTest, DraggingTheTitleBarMovesAFrameworkWindow) {
  Open("200 drag 250 110 330 170\n+200 screenshot dragged.png\n");
  AddWindow();
  ASSERT_TRUE(RunUntil([&] { return host->GetLoopTime() > 100; }));
  ExpectWindowShowsRootSurface("before_drag");
  std::vector<uint32_t> before;
  int w = 0, h = 0;
  ASSERT_TRUE(host->ReadWindow(before, w, h));

  ASSERT_TRUE(RunUntil([&] { return window->GetZoneX() == 180 && window->GetZoneY() == 160; }))
      << "the window is at (" << window->GetZoneX() << ", " << window->GetZoneY() << ")";
  ASSERT_TRUE(RunUntil([] { return std::ifstream("dragged.png").good(); }));
  ExpectWindowShowsRootSurface("after_drag");

  // The screenshot shows the window's title bar where it went: a point of the
  // bar shows what the same point of the bar showed before, and where the bar
  // was, the root window shows through.
  std::vector<uint32_t> shot;
  int sw = 0, sh = 0;
  ASSERT_TRUE(ReadPng("dragged.png", shot, sw, sh));
  ASSERT_EQ(sw, kWidth);
  ASSERT_EQ(sh, kHeight);
  const int barX = 110, barY = 115;  // a point of the bar, left of the title text
  EXPECT_EQ(shot[size_t(barY + 60) * sw + barX + 80] | 0xFF000000u, before[size_t(barY) * w + barX] | 0xFF000000u);
  EXPECT_NE(shot[size_t(barY) * sw + barX] | 0xFF000000u, before[size_t(barY) * w + barX] | 0xFF000000u);
  EXPECT_EQ(shot[size_t(barY) * sw + barX] | 0xFF000000u, *Quor::GetRootSurface()->GetRawPtr(barX, barY) | 0xFF000000u);
}

TEST_F(SDLHostTest, DraggingTheRootWindowsTitleBarMovesTheWindowOnTheScreen) {
  Open("200 drag 300 12 360 52\n");
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(RunUntil([&] { return host->GetLoopTime() > 100; }));
  SDL_GetWindowPosition(host->GetWindow(), &x0, &y0);
  int x = x0, y = y0;
  ASSERT_TRUE(RunUntil([&] {
    SDL_GetWindowPosition(host->GetWindow(), &x, &y);
    return x == x0 + 60 && y == y0 + 40;
  })) << "from (" << x0 << ", " << y0 << ") to (" << x << ", " << y << ")";
  // The root window itself stays at the origin of the root surface.
  EXPECT_EQ(Quor::GetRootWindow()->GetZoneX(), 0);
  EXPECT_EQ(Quor::GetRootWindow()->GetZoneY(), 0);
}

TEST_F(SDLHostTest, KeysAndTextReachTheObjectWithTheFocusInOrder) {
  Open("100 text héllo\n+50 key ctrl+c\n+10 key Escape\n+10 key Return\n+10 key Left\n+10 text Ω\n"
       "+10 key ctrl+v\n");
  recorder = std::make_unique<Recorder>();
  Quor::GetRootWindow()->AddObject(recorder.get());
  recorder->SetCurrent();
  const std::vector<int> expected = {'h', 0xE9, 'l', 'l', 'o', QUORKEY_COPY, QUORKEY_ESCAPE, QUORKEY_RETURN,
                                     QUORKEY_LEFT, QUORKEY_UNICODE + 0x3A9, QUORKEY_PASTE};
  ASSERT_TRUE(RunUntil([&] { return recorder->keys.size() >= expected.size(); }));
  EXPECT_EQ(recorder->keys, expected);
}

TEST_F(SDLHostTest, TheWheelAndTheSecondButtonReachTheObjectUnderThePointer) {
  Open("100 move 90 100\n+50 wheel 2\n+10 wheel -1\n+50 click 90 100 right\n");
  recorder = std::make_unique<Recorder>();
  Quor::GetRootWindow()->AddObject(recorder.get());
  ASSERT_TRUE(RunUntil([&] { return recorder->secondClicks == 1 && host->GetLoopTime() > 400; }));
  EXPECT_EQ(recorder->wheel, 1);
}

// Pointer events pushed all at once, before the loop looks: (x, y) and what
// happens there, in order.
struct PointerStep {
  Uint32 type;
  int x, y;
};

void PushAtOnce(SDL_Window *window, const std::vector<PointerStep> &steps) {
  for (const PointerStep &step : steps) {
    SDL_Event event = {};
    event.type = step.type;
    if (step.type == SDL_MOUSEMOTION) {
      event.motion.windowID = SDL_GetWindowID(window);
      event.motion.x = step.x;
      event.motion.y = step.y;
    } else {
      event.button.windowID = SDL_GetWindowID(window);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = step.x;
      event.button.y = step.y;
    }
    SDL_PushEvent(&event);
  }
}

TEST_F(SDLHostTest, InputArrivingInOneInstantIsNotLost) {
  Open("");
  AddWindow();
  ASSERT_TRUE(RunUntil([&] { return host->GetLoopTime() > 100; }));
  // A drag released within one frame still moves the window: the framework
  // sees the press, then the movement, then the release.
  PushAtOnce(host->GetWindow(), {{SDL_MOUSEMOTION, 250, 110},
                                 {SDL_MOUSEBUTTONDOWN, 250, 110},
                                 {SDL_MOUSEMOTION, 280, 120},
                                 {SDL_MOUSEMOTION, 300, 150},
                                 {SDL_MOUSEBUTTONUP, 300, 150}});
  ASSERT_TRUE(RunUntil([&] { return window->GetZoneX() == 150 && window->GetZoneY() == 140; }))
      << "the window is at (" << window->GetZoneX() << ", " << window->GetZoneY() << ")";

  // A press and a release together are a click: the close button works.
  QuorRect r, close, full, minimize;
  window->GetCorners(r);
  Quor::GetSkin()->GetWindowButtonPositions(window->GetButtons(), r, close, full, minimize);
  const int x = (close.lx + close.rx) / 2, y = (close.ty + close.by) / 2;
  PushAtOnce(host->GetWindow(), {{SDL_MOUSEMOTION, x, y}, {SDL_MOUSEBUTTONDOWN, x, y}, {SDL_MOUSEBUTTONUP, x, y}});
  ASSERT_TRUE(RunUntil([&] { return window->GetParent() == nullptr; })) << "the window did not close";
}

TEST_F(SDLHostTest, ResizingTheWindowResizesTheRootWindow) {
  Open("100 resize 500 360\n");
  ASSERT_TRUE(RunUntil([&] { return Quor::GetRootWindow()->GetZoneW() == 500; }));
  EXPECT_EQ(Quor::GetRootWindow()->GetZoneH(), 360);
  ASSERT_TRUE(RunUntil([&] { return host->GetLoopTime() > 300; }));
  ExpectWindowShowsRootSurface("resized");
}

TEST_F(SDLHostTest, ClosingAsksTheRootWindowAndThenClosesTheFramework) {
  Open("100 close\n300 quit\n");
  CloseGuard guard;
  Quor::GetRootWindow()->SetEventHandler(&guard, QuorEventMethod<CloseGuard, &CloseGuard::OnEvent>);
  // The first request is refused: the loop goes on.
  ASSERT_TRUE(RunUntil([&] { return guard.asked == 1; }));
  EXPECT_TRUE(host->IsOpen());
  EXPECT_NE(Quor::GetRootWindow()->GetParent(), nullptr);
  guard.refuse = false;
  ASSERT_TRUE(RunUntil([&] { return !host->IsOpen(); }));
  EXPECT_EQ(Quor::GetRootWindow(), nullptr);
  EXPECT_EQ(host->GetWindow(), nullptr);
  EXPECT_FALSE(host->RunFrame(0));
}

// Counts the presses of a button.
struct PressCounter {
  int presses = 0;
  void OnEvent(QuorEvent &event) {
    if (event.GetEvent() == EVENT_PRESSED) presses++;
  }
};

TEST_F(SDLHostTest, AClickPressesAButtonAndTypingFillsAnInputBox) {
  // The button at (20, 20) in the root window's inside, the box below it;
  // the inside starts 4 pixels right of and 30 below the window's corner.
  Open("200 click 64 64\n+100 click 100 124\n+100 key End\n+50 text , Ωmega\n+200 key Return\n");
  QuorButtonObj button;
  button.SetZone(20, 20, 100, 30);
  button.SetCaption("Press");
  PressCounter counter;
  button.SetEventHandler(&counter, QuorEventMethod<PressCounter, &PressCounter::OnEvent>);
  QuorInputBoxObj box;
  box.GetText().GetString().SetEncoding(ENCODING_UTF8);
  box.SetZone(20, 80, 200, 24);
  box.SetString("Alpha");
  Quor::GetRootWindow()->AddObject(&button);
  Quor::GetRootWindow()->AddObject(&box);
  ASSERT_TRUE(RunUntil([&] { return counter.presses == 1; }));
  ASSERT_TRUE(RunUntil([&] { return std::string(box.GetString().GetString()) == "Alpha, Ωmega" && !box.IsEditing(); }))
      << box.GetString().GetString();
  ExpectWindowShowsRootSurface("typed");
  host->Close();
}

TEST_F(SDLHostTest, APointerRestingOnAHintedButtonShowsItsTooltip) {
  // The pointer comes to rest over the button; the loop sleeps as it likes
  // (no cap on its waits) and must still wake to show the tooltip.
  Open("200 move 64 64\n");
  QuorButtonObj button;
  button.SetZone(20, 20, 100, 30);
  button.SetCaption("Hinted");
  button.SetHint("What the button does");
  Quor::GetRootWindow()->AddObject(&button);
  ASSERT_TRUE(RunUntil([] { return Quor::GetMouseX() == 64; }));
  const int rested = host->GetLoopTime();
  while (Quor::GetToolTip().GetString().GetLen() == 0 && host->GetLoopTime() - rested < 5000) {
    ASSERT_TRUE(host->RunFrame());
  }
  EXPECT_STREQ(Quor::GetToolTip().GetString().GetString(), "What the button does");
  const QuorRect &box = Quor::GetToolTipRect();
  EXPECT_GT(box.rx, box.lx);
  ExpectWindowShowsRootSurface("tooltip");
  host->Close();
}

TEST_F(SDLHostTest, CopyInOneBoxAndPasteIntoAnotherThroughTheClipboard) {
  Open("200 click 100 44\n+100 key ctrl+a\n+50 key ctrl+c\n+50 key Return\n"
       "+100 click 100 94\n+100 key ctrl+a\n+50 key ctrl+v\n+50 key Return\n+300 screenshot pasted.png\n");
  QuorInputBoxObj from, to;
  for (QuorInputBoxObj *box : {&from, &to}) box->GetText().GetString().SetEncoding(ENCODING_UTF8);
  from.SetZone(20, 0, 240, 24);
  from.SetString("Grüße aus dem Fenster");
  to.SetZone(20, 50, 240, 24);
  to.SetString("nothing yet");
  Quor::GetRootWindow()->AddObject(&from);
  Quor::GetRootWindow()->AddObject(&to);
  ASSERT_TRUE(RunUntil([&] { return std::string(to.GetString().GetString()) == "Grüße aus dem Fenster"; }))
      << to.GetString().GetString();
  // The text went through the desktop's clipboard.
  char *clipboard = SDL_GetClipboardText();
  EXPECT_STREQ(clipboard, "Grüße aus dem Fenster");
  SDL_free(clipboard);
  ASSERT_TRUE(RunUntil([] { return std::ifstream("pasted.png").good(); }));
  // The screenshot is the framework's picture: the root surface, pixel for pixel.
  std::vector<uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng("pasted.png", shot, w, h));
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  int differing = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if ((shot[size_t(y) * w + x] | 0xFF000000u) != (*Quor::GetRootSurface()->GetRawPtr(x, y) | 0xFF000000u)) differing++;
  EXPECT_EQ(differing, 0);
  if (differing) {
    std::string error;
    const std::string kept = ::testing::TempDir() + "pasted_err.png";
    QuorSDLWritePng(kept.c_str(), shot.data(), w, h, error);
    ADD_FAILURE() << "the screenshot is kept as " << kept;
  }
  host->Close();
}

TEST_F(SDLHostTest, ABadScriptStopsTheStartWithItsReason) {
  WriteFile("bad.txt", "0 move 1\n");
  QuorSDLHostOptions options;
  options.script = "bad.txt";
  QuorSDLHost bad;
  std::string error;
  EXPECT_FALSE(bad.Open(options, error));
  EXPECT_TRUE(bad.ScriptFailed());
  EXPECT_NE(error.find("bad.txt, line 1"), std::string::npos) << error;
  EXPECT_FALSE(bad.IsOpen());
  EXPECT_EQ(Quor::GetRootWindow(), nullptr);
}

TEST_F(SDLHostTest, RunSDLHostRunsTheSetUpAndEndsWhenTheWindowCloses) {
  WriteFile("quit.txt", "300 screenshot end.png\n+100 quit\n");
  setenv("QUOR_SDL_SCRIPT", "quit.txt", 1);
  bool setUp = false;
  const int status = QuorRunSDLHost(320, 240, "run", [&] {
    setUp = Quor::GetRootWindow() != nullptr;
    return true;
  });
  unsetenv("QUOR_SDL_SCRIPT");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(setUp);
  std::vector<uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng("end.png", shot, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  // A failed set-up ends the program with status 1.
  EXPECT_EQ(QuorRunSDLHost(320, 240, "fails", [] { return false; }), 1);
}

}  // namespace

// QuorSystemSDL against real SDL windows on a virtual X server of the test's
// own: placement and the 25-pixel rule, resizing, showing and hiding, the
// pointer's shape, visibility and position, the screen's size, the desktop
// clipboard (within the process and with another process) and the yes-or-no
// box. Without SDL's video the object falls back to QuorSystemPC's behaviour.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>

#include "clipboard_peer.h"
#include "quor.h"
#include "quorprocess.h"
#include "quorsdl_system.h"
#include "quorstring.h"
#include "virtual_display.h"

namespace {

constexpr int kWindowX = 100, kWindowY = 80, kWindowW = 300, kWindowH = 200;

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

// SDL's video on the virtual display, one hidden 300 x 200 window at (100, 80)
// and the system object over it.
class SDLWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (!StartVirtualDisplay(reason)) GTEST_SKIP() << reason;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("quor sdl test", kWindowX, kWindowY, kWindowW, kWindowH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    system = std::make_unique<QuorSystemSDL>(window);
  }
  void TearDown() override {
    system.reset();
    if (window) SDL_DestroyWindow(window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
  }

  SDL_Window *window = nullptr;
  std::unique_ptr<QuorSystemSDL> system;
};

TEST_F(SDLWindowTest, PlacementRoundTripsAndMovesKeep25PixelsOnTheScreen) {
  system->ShowWindow();
  EXPECT_EQ(PlacementOf(*system), (Placement{kWindowX, kWindowY, kWindowW, kWindowH}));
  const int sw = kVirtualScreenWidth, sh = kVirtualScreenHeight;
  const struct {
    int x, y;
    Placement expected;
  } cases[] = {
      {40, 60, {40, 60, kWindowW, kWindowH}},
      {0, 0, {0, 0, kWindowW, kWindowH}},
      {-290, 10, {-275, 10, kWindowW, kWindowH}},  // 25 pixels stay visible on the left
      {-275, 10, {-275, 10, kWindowW, kWindowH}},
      {10, -10, {10, 0, kWindowW, kWindowH}},      // the title edge never goes above the screen
      {sw - 10, 10, {sw - 25, 10, kWindowW, kWindowH}},
      {10, sh, {10, sh - 25, kWindowW, kWindowH}},
      {sw - 25, sh - 25, {sw - 25, sh - 25, kWindowW, kWindowH}},
  };
  for (const auto &c : cases) {
    system->MoveWindow(c.x, c.y);
    EXPECT_EQ(PlacementOf(*system), c.expected) << "moved to " << c.x << ", " << c.y;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, c.expected.x);
    EXPECT_EQ(y, c.expected.y);
  }
}

TEST_F(SDLWindowTest, AFullScreenWindowReportsItsNormalPlacement) {
  system->ShowWindow();
  system->MoveWindow(40, 60);
  ASSERT_EQ(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0) << SDL_GetError();
  SDL_PumpEvents();
  // SDL now places the window at the display's origin; the placement to keep
  // (and to restore later) is the one it had before.
  EXPECT_EQ(PlacementOf(*system), (Placement{40, 60, kWindowW, kWindowH}));
  ASSERT_EQ(SDL_SetWindowFullscreen(window, 0), 0) << SDL_GetError();
  SDL_PumpEvents();
  EXPECT_EQ(PlacementOf(*system), (Placement{40, 60, kWindowW, kWindowH}));
}

TEST_F(SDLWindowTest, ResizingKeepsTheLeftAndTopEdges) {
  system->ShowWindow();
  system->MoveWindow(50, 70);
  system->ResizeWindow(400, 250);
  EXPECT_EQ(PlacementOf(*system), (Placement{50, 70, 400, 250}));
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 250);
  // No size at all is no size to give a window.
  system->ResizeWindow(0, 100);
  system->ResizeWindow(100, -5);
  EXPECT_EQ(PlacementOf(*system), (Placement{50, 70, 400, 250}));
}

TEST_F(SDLWindowTest, ShowingHidingAndReDraw) {
  EXPECT_FALSE(system->IsWindowShown());
  system->ShowWindow();
  EXPECT_TRUE(system->IsWindowShown());
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
  system->HideWindow();
  EXPECT_FALSE(system->IsWindowShown());
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);

  // ReDraw shows a hidden window first, then lets the host present.
  int presented = 0;
  bool shownWhenPresented = false;
  system->SetRedrawHook([&] {
    presented++;
    shownWhenPresented = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
  });
  system->ReDraw();
  EXPECT_EQ(presented, 1);
  EXPECT_TRUE(shownWhenPresented);
  EXPECT_TRUE(system->IsWindowShown());

  // Minimising asks the window manager; there is none here, so only the call is checked.
  system->MinimizeWindow();

  // A window handed over already shown counts as shown; taking it away leaves no window.
  QuorSystemSDL other(window);
  EXPECT_TRUE(other.IsWindowShown());
  other.SetWindow(nullptr);
  EXPECT_FALSE(other.IsWindowShown());
  other.ReDraw();
  EXPECT_EQ(PlacementOf(other), (Placement{-1, -1, -1, -1}));
}

TEST_F(SDLWindowTest, EveryCursorShapeHasItsOwnSystemCursor) {
  Quor::SetSystem(system.get());
  std::set<SDL_Cursor *> shown;
  for (int shape = QUORCURSOR_ARROW; shape <= QUORCURSOR_HAND; shape++) {
    Quor::SetMouseCursor(shape);
    SDL_Cursor *cursor = SDL_GetCursor();
    ASSERT_NE(cursor, nullptr) << "shape " << shape;
    shown.insert(cursor);
  }
  EXPECT_EQ(shown.size(), 6u);
  // A shape shown again reuses its cursor; an unknown one shows the arrow.
  Quor::SetMouseCursor(QUORCURSOR_ARROW);
  SDL_Cursor *arrow = SDL_GetCursor();
  Quor::SetMouseCursor(QUORCURSOR_HAND);
  Quor::SetMouseCursor(QUORCURSOR_ARROW);
  EXPECT_EQ(SDL_GetCursor(), arrow);
  Quor::SetMouseCursor(QUORCURSOR_HAND);
  Quor::SetMouseCursor(42);
  EXPECT_EQ(SDL_GetCursor(), arrow);
  Quor::SetSystem(nullptr);
  Quor::ResetMouseCursor();

  system->ShowMouseCursor(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  system->ShowMouseCursor(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SDLWindowTest, MoveMouseMovesThePointerOnTheScreen) {
  system->ShowWindow();
  ASSERT_EQ(SDL_WarpMouseGlobal(200, 150), 0) << SDL_GetError();
  system->MoveMouse(10, -5);
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  EXPECT_EQ(x, 210);
  EXPECT_EQ(y, 145);
  EXPECT_EQ(system->GetMouseX(), 10);
  EXPECT_EQ(system->GetMouseY(), -5);
}

TEST_F(SDLWindowTest, ScreenSizeIsTheDisplays) {
  int w = 0, h = 0;
  ASSERT_TRUE(system->GetScreenSize(w, h));
  EXPECT_EQ(w, kVirtualScreenWidth);
  EXPECT_EQ(h, kVirtualScreenHeight);
}

// --- The clipboard ---------------------------------------------------------

QuorString MakeText(const std::string &bytes, QuorEncoding encoding) {
  QuorString text;
  text.SetEncoding(encoding);
  text.SetString(bytes.data(), unsigned(bytes.size()));
  return text;
}

std::string BytesOf(const QuorString &text) { return std::string(text.GetString(), text.GetLen()); }

TEST_F(SDLWindowTest, ClipboardRoundTripIsUTF8) {
  const struct {
    const char *name;
    std::string bytes;
    QuorEncoding encoding;
    std::string pasted;  // always marked UTF-8
  } cases[] = {
      {"UTF-8 stays as it is", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n2", ENCODING_UTF8,
       "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n2"},
      {"8-bit becomes UTF-8", "caf\xE9 \xB0", ENCODING_8BIT, "caf\xC3\xA9 \xC2\xB0"},
      {"ASCII", "plain", ENCODING_8BIT, "plain"},
  };
  for (const auto &c : cases) {
    const QuorString copied = MakeText(c.bytes, c.encoding);
    system->CopyToClipboard(&copied);
    QuorString pasted;
    system->PasteFromClipboard(&pasted);
    EXPECT_EQ(BytesOf(pasted), c.pasted) << c.name;
    EXPECT_EQ(pasted.GetEncoding(), ENCODING_UTF8) << c.name;
  }
  // An empty clipboard holds no text: the destination keeps its own.
  const QuorString empty;
  system->CopyToClipboard(&empty);
  QuorString kept = MakeText("kept", ENCODING_8BIT);
  system->PasteFromClipboard(&kept);
  EXPECT_EQ(BytesOf(kept), "kept");
  EXPECT_EQ(kept.GetEncoding(), ENCODING_8BIT);
  system->CopyToClipboard(nullptr);
  system->PasteFromClipboard(nullptr);
}

// Starts this test program as the other clipboard user. Its standard output
// comes back through *output, its standard input through *input (or -1).
pid_t StartPeer(const std::vector<std::string> &mode, int *output, int *input) {
  int out[2], in[2] = {-1, -1};
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  if (input && pipe2(in, O_CLOEXEC) != 0) return -1;
  std::vector<std::string> arguments = {"/proc/self/exe", "--clipboard-peer"};
  arguments.insert(arguments.end(), mode.begin(), mode.end());
  QuorSpawnOptions options;
  options.output = out[1];
  options.input = in[0];
  const pid_t child = QuorSpawnProgram(arguments, options);
  close(out[1]);
  *output = out[0];
  if (input) {
    close(in[0]);
    *input = in[1];
  }
  return child;
}

// Reads what the peer prints, handling this process's SDL events meanwhile
// (they answer the peer's requests for the clipboard this process owns): up to
// the first line break when untilEnd is false, else until the peer closes its
// output (a peer must never be left writing into a closed pipe); 20 seconds at
// most. Returns the first line.
std::string ReadPeer(int output, bool untilEnd) {
  std::string text;
  for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 20000;) {
    SDL_PumpEvents();
    pollfd ready = {output, POLLIN, 0};
    if (poll(&ready, 1, 10) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, size_t(got));
    if (!untilEnd && text.find('\n') != std::string::npos) break;
  }
  return text.substr(0, text.find('\n'));
}

TEST_F(SDLWindowTest, AnotherProgramPastesWhatWasCopied) {
  const std::string bytes = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC";
  const QuorString copied = MakeText(bytes, ENCODING_UTF8);
  system->CopyToClipboard(&copied);
  int output = -1;
  const pid_t peer = StartPeer({"read"}, &output, nullptr);
  ASSERT_GT(peer, 0);
  const std::string read = ReadPeer(output, true);
  close(output);
  EXPECT_EQ(QuorWaitForProgram(peer), 0);
  EXPECT_EQ(read, ToHex(bytes));
}

TEST_F(SDLWindowTest, WhatAnotherProgramCopiedIsPasted) {
  const struct {
    const char *name;
    std::string bytes;
    QuorEncoding encoding;
  } cases[] = {
      {"UTF-8", "\xC2\xBF" "Qu\xC3\xA9?", ENCODING_UTF8},
      // Not UTF-8 at all: kept byte for byte as 8-bit text rather than misread.
      {"broken UTF-8", "\xE9t\xE9", ENCODING_8BIT},
  };
  for (const auto &c : cases) {
    int output = -1, input = -1;
    const pid_t peer = StartPeer({"write", ToHex(c.bytes)}, &output, &input);
    ASSERT_GT(peer, 0);
    ASSERT_EQ(ReadPeer(output, false), "ready") << c.name;
    QuorString pasted;
    system->PasteFromClipboard(&pasted);
    close(input);
    ReadPeer(output, true);
    close(output);
    EXPECT_EQ(QuorWaitForProgram(peer), 0) << c.name;
    EXPECT_EQ(BytesOf(pasted), c.bytes) << c.name;
    EXPECT_EQ(pasted.GetEncoding(), c.encoding) << c.name;
  }
}

// --- Without SDL's video -----------------------------------------------------

TEST(QuorSystemSDLWithoutVideo, BehavesAsTheWindowlessSystemObject) {
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  QuorSystemSDL system;
  int w = -1, h = -1;
  EXPECT_FALSE(system.GetScreenSize(w, h));
  EXPECT_EQ(w, -1);
  system.ShowWindow();
  system.MoveWindow(10, 10);
  system.ResizeWindow(20, 20);
  system.MinimizeWindow();
  system.ChangeMouseCursor();
  system.ShowMouseCursor(false);
  system.MoveMouse(3, 4);
  EXPECT_FALSE(system.IsWindowShown());
  EXPECT_EQ(PlacementOf(system), (Placement{-1, -1, -1, -1}));
  EXPECT_EQ(system.GetMouseX(), 3);

  // The process's own clipboard serves, bytes and all, marked 8-bit as ever.
  const QuorString copied = MakeText("caf\xE9", ENCODING_8BIT);
  system.CopyToClipboard(&copied);
  QuorString pasted;
  system.PasteFromClipboard(&pasted);
  EXPECT_EQ(BytesOf(pasted), "caf\xE9");
  EXPECT_EQ(pasted.GetEncoding(), ENCODING_8BIT);
}

}  // namespace


// QuorSystemSDL: the window side of the system layer over SDL2.
#include "quorsdl_system.h"

#include <SDL.h>

#include <algorithm>

#include "quorsdl_utf8.h"
#include "quorstring.h"

namespace {

// SDL's cursor for each of the framework's shapes, in QUORCURSOR_ order.
constexpr SDL_SystemCursor kSystemCursor[] = {
    SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_SIZEWE,
    SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_HAND,
};

// Asked anew at each use, because SDL's video may start after this object is built and stop before
// it is destroyed.
bool VideoStarted() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

QuorSystemSDL::QuorSystemSDL(SDL_Window *window) {
  static_assert(sizeof kSystemCursor / sizeof kSystemCursor[0] == kCursorShapes, "one SDL cursor per shape");
  SetWindow(window);
}

QuorSystemSDL::~QuorSystemSDL() {
  // SDL_Quit frees every cursor itself; freeing one again would be a double free.
  if (!VideoStarted()) return;
  // A slot is null until ChangeMouseCursor first needs its shape, so the cursors that were never
  // used are skipped.
  for (SDL_Cursor *cursor : cursors) {
    if (cursor) SDL_FreeCursor(cursor);
  }
}

void QuorSystemSDL::SetWindow(SDL_Window *newWindow) {
  if (!newWindow) {
    QuorSystemPC::HideWindow();  // clears the shown flag while the old window still counts
    window = WindowState();
    sdlWindow = nullptr;
    return;
  }
  sdlWindow = newWindow;
  window.exists = true;
  // The first reading is taken whatever state the window is in: there is no
  // earlier normal-state rectangle to keep.
  SDL_GetWindowPosition(sdlWindow, &window.normal.lx, &window.normal.ty);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  window.normal.rx = window.normal.lx + w;
  window.normal.by = window.normal.ty + h;
  ReadWindow();
  // The base class's versions are named outright because only the flag must follow the window; the
  // overrides would also call SDL and show or hide it.
  if (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN)
    QuorSystemPC::ShowWindow();
  else
    QuorSystemPC::HideWindow();
}

// The user can move or resize the window at any time, so the placement, move and resize methods
// call this first to bring the stored rectangle up to date. In a minimised, maximised or
// full-screen window the stored normal rectangle is left alone.
void QuorSystemSDL::ReadWindow() {
  if (!sdlWindow) return;
  const Uint32 flags = SDL_GetWindowFlags(sdlWindow);
  if (!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    SDL_GetWindowSize(sdlWindow, &w, &h);
    window.normal = {x, y, x + w, y + h};
  }
  // The extent is the furthest right and bottom edge over all displays. Two 1920x1080 displays
  // side by side give max(0 + 1920, 1920 + 1920) = 3840 by 1080. If no display reports its bounds,
  // both stay 0 and the previous extent is kept.
  int right = 0, bottom = 0;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); display++) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    right = std::max(right, bounds.x + bounds.w);
    bottom = std::max(bottom, bounds.y + bounds.h);
  }
  if (right > 0 && bottom > 0) {
    window.screenWidth = right;
    window.screenHeight = bottom;
  }
}

bool QuorSystemSDL::GetScreenSize(int &width, int &height) const {
  if (!VideoStarted()) return false;
  int display = sdlWindow ? SDL_GetWindowDisplayIndex(sdlWindow) : 0;
  // SDL answers a negative index on failure; the first display then stands in.
  if (display < 0) display = 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

void QuorSystemSDL::CopyToClipboard(const QuorString *text) {
  if (!text) return;
  if (!VideoStarted()) {
    QuorSystemPC::CopyToClipboard(text);
    return;
  }
  if (text->GetEncoding() == ENCODING_8BIT) {
    // The conversion works on a copy, since the caller's text is const.
    QuorString utf8(*text);
    utf8.ChangeEncoding(ENCODING_UTF8);
    SDL_SetClipboardText(utf8.GetString());
  } else {
    SDL_SetClipboardText(text->GetString());
  }
}

void QuorSystemSDL::PasteFromClipboard(QuorString *text) {
  if (!text) return;
  if (!VideoStarted()) {
    QuorSystemPC::PasteFromClipboard(text);
    return;
  }
  char *pasted = SDL_GetClipboardText();
  if (!pasted) return;
  const size_t length = SDL_strlen(pasted);
  // An empty clipboard leaves the caller's text and its encoding as they were. The length is
  // capped before the cast to unsigned, which would otherwise wrap for a text of 4 GiB or more.
  if (length > 0) {
    text->SetEncoding(QuorSDLIsValidUTF8(pasted, length) ? ENCODING_UTF8 : ENCODING_8BIT);
    text->SetString(pasted, unsigned(std::min<size_t>(length, 0xFFFFFFFFu)));
  }
  SDL_free(pasted);
}

void QuorSystemSDL::HideWindow() {
  QuorSystemPC::HideWindow();
  if (sdlWindow) SDL_HideWindow(sdlWindow);
}

void QuorSystemSDL::ShowWindow() {
  QuorSystemPC::ShowWindow();
  if (sdlWindow) SDL_ShowWindow(sdlWindow);
}

void QuorSystemSDL::ReDraw() {
  if (!sdlWindow) return;
  // Goes through the override, so the SDL window is really visible before the hook draws into it.
  if (!IsWindowShown()) ShowWindow();
  if (redrawHook) redrawHook();
}

void QuorSystemSDL::ChangeMouseCursor() {
  if (!VideoStarted()) return;
  int shape = Quor::GetMouseCursor();
  // The shape indexes both cursor arrays, so it is brought into range first. Each cursor is
  // created once and kept until the destructor; if creation fails, the pointer keeps its look and
  // the next call tries again.
  if (shape < 0 || shape >= kCursorShapes) shape = QUORCURSOR_ARROW;
  if (!cursors[shape]) cursors[shape] = SDL_CreateSystemCursor(kSystemCursor[shape]);
  if (cursors[shape]) SDL_SetCursor(cursors[shape]);
}

void QuorSystemSDL::ShowMouseCursor(bool show) {
  if (VideoStarted()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void QuorSystemSDL::GetWindowPlacement(int &x, int &y, int &w, int &h) {
  ReadWindow();
  QuorSystemPC::GetWindowPlacement(x, y, w, h);
}

void QuorSystemSDL::MoveWindow(int x, int y) {
  if (!sdlWindow) return;
  ReadWindow();
  QuorSystemPC::MoveWindow(x, y);
  // The position is taken from window.normal rather than from x and y, so that what the base class
  // settled on is what reaches the real window.
  SDL_SetWindowPosition(sdlWindow, window.normal.lx, window.normal.ty);
}

void QuorSystemSDL::ResizeWindow(int w, int h) {
  if (!sdlWindow || w < 1 || h < 1) return;
  ReadWindow();
  QuorSystemPC::ResizeWindow(w, h);
  SDL_SetWindowSize(sdlWindow, w, h);
}

void QuorSystemSDL::MoveMouse(int dx, int dy) {
  QuorSystemPC::MoveMouse(dx, dy);
  if (!sdlWindow || !VideoStarted()) return;
  int x = 0, y = 0;
  // The warp starts from where the pointer is on the desktop now, not from the stored position: at
  // (100, 50), a move by (5, -3) puts it at (105, 47).
  SDL_GetGlobalMouseState(&x, &y);
  SDL_WarpMouseGlobal(x + dx, y + dy);
}

void QuorSystemSDL::MinimizeWindow() {
  if (sdlWindow) SDL_MinimizeWindow(sdlWindow);
}

bool QuorSystemSDL::AskYesNo(const char *question) {
  // The numbers 1 and 0 are the button ids that SDL hands back in answer.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  SDL_MessageBoxData box = {};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = sdlWindow;
  box.title = sdlWindow ? SDL_GetWindowTitle(sdlWindow) : "";
  box.message = question ? question : "";
  box.numbuttons = 2;
  box.buttons = buttons;
  // Closing the box any other way answers -1: no.
  int answer = -1;
  if (SDL_ShowMessageBox(&box, &answer) != 0) {
    Quor::Trace("AskYesNo: no message box could be shown (%s)\n", SDL_GetError());
    return false;
  }
  return answer == 1;
}

// quorsdl_system.h: QuorSystemSDL, the system object of an application whose
// window is an SDL2 window: showing, hiding, placing, sizing and minimising it,
// the screen's size, the mouse pointer's shape, visibility and position, the
// yes-or-no question and the desktop clipboard. Files, programs and printing
// are QuorSystemPC's, unchanged.
//
// The window belongs to the host: it is handed over with the constructor or
// SetWindow, and this object never creates nor destroys it. Without a window
// the window operations do nothing, as QuorSystemPC's do. The object may be
// deleted before SDL_Quit or after it (it frees only what SDL has not freed
// itself), but it must not outlive one start of SDL's video into the next: the
// cursors it keeps belong to the first.
#pragma once

#include <functional>
#include <utility>

#include "quorpc.h"

struct SDL_Window;
struct SDL_Cursor;

class QuorSystemSDL : public QuorSystemPC {
 public:
  explicit QuorSystemSDL(SDL_Window *window = nullptr);
  ~QuorSystemSDL() override;
  QuorSystemSDL(const QuorSystemSDL &) = delete;
  QuorSystemSDL &operator=(const QuorSystemSDL &) = delete;

  // The window the window operations act on; null for none. The shown flag
  // follows the window's own state.
  void SetWindow(SDL_Window *window);
  SDL_Window *GetWindow() const { return sdlWindow; }
  // What ReDraw runs after showing the window: the host loop's way of putting
  // the framework's picture on the screen at once. Empty: ReDraw only shows.
  void SetRedrawHook(std::function<void()> hook) { redrawHook = std::move(hook); }

  // The desktop size of the display that shows the window (the first display
  // without a window), as Quor::Init wants it; false, with the outputs
  // untouched, when SDL's video is not started.
  bool GetScreenSize(int &width, int &height) const;

  // The desktop's clipboard, shared with other programs, as UTF-8 text: an 8-bit
  // text is converted on the way out; pasted text is marked UTF-8 (an 8-bit
  // mark would misread every character beyond ASCII), or 8-bit when what
  // another program left is not well-formed UTF-8, so that no byte is lost.
  // The text ends at its first 0 byte. An empty clipboard counts as holding
  // no text. Without SDL's video the process's own clipboard serves, as in
  // QuorSystemPC.
  void CopyToClipboard(const QuorString *text) override;
  void PasteFromClipboard(QuorString *text) override;
  void HideWindow() override;
  void ShowWindow() override;
  // Shows the window when it is hidden, then runs the redraw hook.
  void ReDraw() override;
  // SDL's system cursor for Quor::GetMouseCursor(): the arrow, the busy
  // cursor, the left-right, up-down and top-left to bottom-right resize arrows,
  // the pointing hand; an unknown shape shows the arrow.
  void ChangeMouseCursor() override;
  void ShowMouseCursor(bool show) override;
  // The window's rectangle inside its frame, in its normal state: while it
  // is minimised, maximised or full-screen, the rectangle it last had in the
  // normal state.
  void GetWindowPlacement(int &x, int &y, int &w, int &h) override;
  // Keeps 25 pixels of the window on the desktop (every display's area, from
  // the origin to the furthest right and bottom edge).
  void MoveWindow(int x, int y) override;
  // Keeps the left and top edges. A width or height below 1 changes nothing.
  void ResizeWindow(int w, int h) override;
  // Adds to the stored position and moves the pointer on the screen by as
  // much (only when there is a window).
  void MoveMouse(int dx, int dy) override;
  void MinimizeWindow() override;
  // An SDL message box with "Yes" (return) and "No" (escape) over the window,
  // under the window's title. No, when the box cannot be shown: nobody said yes.
  bool AskYesNo(const char *question) override;

 private:
  // Reads the window's rectangle and the desktop's extent from SDL into the
  // state QuorSystemPC keeps.
  void ReadWindow();

  static constexpr int kCursorShapes = 6;
  SDL_Window *sdlWindow = nullptr;
  SDL_Cursor *cursors[kCursorShapes] = {};
  std::function<void()> redrawHook;
};

// quorweb_system.h: QuorSystemWeb, the system object of an application that
// runs in a canvas of a web page: the clipboard, the mouse pointer's shape over
// the canvas, the yes-or-no question and the window's placement, which is the
// canvas's. Files are those of Emscripten's file system in the page's memory;
// there are no programs to start and no printers.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "quorpc.h"

class QuorSystemWeb : public QuorSystemPC {
 public:
  // The CSS selector of the canvas, for example "#canvas".
  explicit QuorSystemWeb(std::string canvas);

  // The canvas's size in its pixels: the window the framework draws into.
  void SetCanvasSize(int width, int height);
  // What ReDraw runs: the host's way of putting the framework's picture on the
  // canvas at once. Empty: ReDraw does nothing.
  void SetRedrawHook(std::function<void()> hook) { redrawHook = std::move(hook); }
  // Text the user pasted into the page (the browser hands it over only with
  // its paste event): what the next PasteFromClipboard gives.
  void SetPastedText(const std::string &text) { clipboard = text; }

  // The page's clipboard, as UTF-8 text: copied text also goes to the
  // browser's clipboard where the page may write it (navigator.clipboard),
  // and pasted text comes from the browser's paste events; an empty clipboard
  // holds no text. Pasted text that is not well-formed UTF-8 is marked 8-bit.
  void CopyToClipboard(const QuorString *text) override;
  void PasteFromClipboard(QuorString *text) override;
  void ReDraw() override;
  // The canvas's CSS cursor for Quor::GetMouseCursor().
  void ChangeMouseCursor() override;
  void ShowMouseCursor(bool show) override;
  // The canvas stays where the page put it: moving, resizing and minimising
  // the window change nothing; the page decides the canvas's size.
  void MoveWindow(int x, int y) override;
  void ResizeWindow(int w, int h) override;
  void MinimizeWindow() override;
  // The browser's own confirmation box ("OK" is yes).
  bool AskYesNo(const char *question) override;

 private:
  std::string canvas;
  std::string clipboard;
  bool cursorShown = true;
  std::function<void()> redrawHook;
};

// quorpc.h: the platform layer: the abstract system object (QuorSystem), its
// Linux implementation, printers and print jobs.
#pragma once

#include "quor.h"

class QuorDrawSurface;
class QuorPrinter;
class QuorString;

// A print job repeats on paper what is drawn into a surface: installed as the
// surface's rectangle listener, it is told of every rectangle fill and of every
// band a picture draw covers, in buffer coordinates.
class QuorPrintJob {
 public:
  virtual ~QuorPrintJob() = default;
  virtual void DrawRect(int lx, int rx, int ty, int by, QuorColor colour) = 0;
  virtual void PrintSurfaceBand(int lx, int rx, int ty, int by) = 0;
};

// The platform object handed to Quor::Init: everything that touches the
// operating system's files, clipboard, windows, cursors, programs and printers.
// The operations stand in this slot order.
class QuorSystem {
 public:
  virtual ~QuorSystem() = default;
  // Opens the file with the desktop's opener.
  virtual void ShellExec(const char *file) = 0;
  // Starts the program with its parameters in the directory and waits for it.
  virtual void ExecAndWait(const char *file, const char *parameters, const char *directory) = 0;
  virtual bool MakeDirectory(const char *path) = 0;
  virtual void CopyToClipboard(const QuorString *text) = 0;
  // Leaves text unchanged when the clipboard holds no text.
  virtual void PasteFromClipboard(QuorString *text) = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Last modification time in seconds since 1970; 0 when the file does not exist.
  virtual int GetFileTime(const char *path) = 0;
  virtual void HideWindow() = 0;
  virtual void ShowWindow() = 0;
  virtual void ReDraw() = 0;
  // Shows the platform cursor for the framework's current cursor shape.
  virtual void ChangeMouseCursor() = 0;
  virtual void ShowMouseCursor(bool show) = 0;
  // Without a window the outputs are left untouched.
  virtual void GetWindowPlacement(int &x, int &y, int &w, int &h) = 0;
  virtual void MoveWindow(int x, int y) = 0;
  virtual void ResizeWindow(int w, int h) = 0;
  virtual void MoveMouse(int dx, int dy) = 0;
  virtual void MinimizeWindow() = 0;
  virtual bool IsDirectory(const char *path) = 0;
  virtual bool AskYesNo(const char *question) = 0;
  virtual int GetNumPrinters() = 0;
  virtual void GetPrinterInfo(const char *name, int &width, int &height, int &ppix, int &ppiy) = 0;
  virtual int GetDefaultPrinterNum() = 0;
  virtual QuorPrinter *GetPrinter(int index) = 0;
  // A new print job; the caller deletes it.
  virtual QuorPrintJob *AllocPrintJob() = 0;
};

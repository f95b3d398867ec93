// quorpc.h: the platform layer: the abstract system object (QuorSystem), its
// Linux implementation (QuorSystemPC), printers and print jobs, the page
// geometry of a print job, and the print back end that printing goes through.
#pragma once

#include <string>
#include <vector>

#include "quor.h"
#include "quorarray.h"
#include "quorstring.h"

class QuorDrawSurface;
class QuorPrinter;

// One character of printed text: its code, its rectangle in surface pixels and
// its colour.
struct QuorPrintCharacter {
  unsigned character;
  int lx, ty, rx, by;
  QuorColor colour;
};

// A print job repeats on paper what is drawn into a surface: installed as the
// surface's rectangle listener, it is told of every rectangle fill and of every
// band a picture draw covers, in buffer coordinates. The operations stand in
// this slot order.
class QuorPrintJob {
 public:
  virtual ~QuorPrintJob() = default;
  // Opens the printer for the given number of copies and starts a document
  // under the job name. The margins are in inches on the paper as it lies in
  // portrait; the surface's size fixes the scale from surface to printer pixels.
  // False, and the job has failed, when the printer cannot be opened or the
  // document cannot be started.
  virtual bool Start(const char *printer, const char *jobname, int copies, double left, double right,
                     double top, double bottom, const QuorDrawSurface *surface, bool landscape) = 0;
  virtual void StartPage() = 0;
  // The whole surface, stretched over the printable area.
  virtual void PrintSurface(const QuorDrawSurface *surface) = 0;
  virtual void DrawRect(int lx, int rx, int ty, int by, QuorColor colour) = 0;
  // Draws count characters in a roman face of the given name and size.
  virtual void DrawText(int size, const char *fontname, int count, const QuorPrintCharacter *characters) = 0;
  // Columns lx .. rx - 1 and rows ty .. by - 1 of the current surface.
  virtual void PrintSurfaceBand(int lx, int rx, int ty, int by) = 0;
  virtual void EndPage() = 0;
  // Ends the document, or abandons it when the job failed; true when the job
  // was started and did not fail.
  virtual bool End() = 0;
};

// The platform object handed to Quor::Init: everything that touches the
// operating system's files, clipboard, windows, cursors, programs and printers.
// The operations stand in this slot order.
class QuorSystem {
 public:
  virtual ~QuorSystem() = default;
  // Opens the file with the desktop's opener, which gets the name as one
  // argument and never as an option (a name beginning with "-" goes as
  // "./-name").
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
  // Offers a font file's bytes to the desktop's own text drawing; the
  // framework draws its text itself and keeps the bytes alive meanwhile. Only
  // bytes FreeType accepted as a font are offered.
  virtual void RegisterFont(const void *bytes, unsigned size) = 0;
  // Takes back bytes offered with RegisterFont, before the framework frees them.
  virtual void UnregisterFont(const void *bytes) = 0;
};

// One printer: its name and, once asked, its page size in printer pixels and
// its printer pixels per inch across and down.
class QuorPrinter {
 public:
  const QuorString &GetName() const { return name; }
  void SetName(const char *text) { name.SetString(text); }
  // Stores the page values as known, so that GetInfo asks nobody.
  void SetInfo(int width, int height, int ppix, int ppiy);
  // Forgets the page values: the next GetInfo asks again.
  void ForgetInfo();
  bool IsInfoKnown() const { return infoKnown; }
  // The first call asks the system layer's GetPrinterInfo with this printer's
  // name; every call returns the kept values. Without a system object nothing is
  // asked and the values stay as they are.
  void GetInfo(int &width, int &height, int &ppix, int &ppiy);

 private:
  QuorString name;
  bool infoKnown = false;
  int pageWidth = 0;
  int pageHeight = 0;
  int pixelsPerInchX = 0;
  int pixelsPerInchY = 0;
};

// The page as a printer reports it, in printer pixels: the printable size, the
// physical offset of the printable area from the paper's edge, and the pixels
// per inch across and down.
struct QuorPrintPage {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  int ppix = 0, ppiy = 0;
};

// Margins in inches, on the paper as it lies in portrait.
struct QuorPrintMargins {
  double left = 0, right = 0, top = 0, bottom = 0;
};

// Where a surface lands on the page. Sizes and margins are in printer pixels and
// in the surface's own orientation: in landscape the surface's left edge lies
// along the paper's bottom edge and its top edge along the paper's left edge.
struct QuorPrintLayout {
  bool landscape = false;
  int marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
  int printableWidth = 0, printableHeight = 0;
  int surfaceWidth = 0, surfaceHeight = 0;
  // Printer pixels per surface pixel: printable size / surface size; 0 for an
  // empty surface.
  double scaleX = 0, scaleY = 0;

  // Each margin is the requested one less the printer's own offset (never below
  // 0), in printer pixels truncated toward zero.
  static QuorPrintLayout Compute(const QuorPrintPage &page, const QuorPrintMargins &margins, int surfaceWidth,
                                 int surfaceHeight, bool landscape);
  // The paper rectangle, in printer pixels with the paper in portrait, of the
  // surface rectangle lx .. rx, ty .. by.
  QuorRect MapRect(int lx, int rx, int ty, int by) const;
  // The printable area between the margins, in printer pixels with the paper in
  // portrait: where a whole surface is stretched, whatever its size.
  QuorRect PrintableArea() const;
};

// A print spooler that the Linux system object prints through once an
// application installs it (QuorSystemPC::SetPrintBackEnd): the printers it
// knows, their pages, and print jobs on them. An optional component beside the
// framework provides one, so that a program that does not print links no
// spooler library.
class QuorPrintBackEnd {
 public:
  virtual ~QuorPrintBackEnd() = default;
  // The printers' names in a stable order, and the default printer's name (empty
  // when there is none). No printer when the spooler cannot be reached.
  virtual void ListPrinters(std::vector<std::string> &names, std::string &defaultName) = 0;
  // The page of the printer's default media and resolution; false when the
  // printer cannot be reached or is unknown.
  virtual bool GetPage(const char *printer, QuorPrintPage &page) = 0;
  // A new print job on this spooler; the caller deletes it.
  virtual QuorPrintJob *AllocPrintJob() = 0;
};

// The Linux system object. It works without any window: the window operations
// then do nothing (GetWindowPlacement leaves its outputs untouched). The
// clipboard is kept inside the process. Printers and print jobs come from the
// print back end the application installed; without one the printer list holds
// only the "No Printers" record and no print job can start.
class QuorSystemPC : public QuorSystem {
 public:
  QuorSystemPC();
  ~QuorSystemPC() override;

  void ShellExec(const char *file) override;
  void ExecAndWait(const char *file, const char *parameters, const char *directory) override;
  bool MakeDirectory(const char *path) override;
  void CopyToClipboard(const QuorString *text) override;
  void PasteFromClipboard(QuorString *text) override;
  void Sleep(int milliseconds) override;
  int GetFileTime(const char *path) override;
  void HideWindow() override;
  void ShowWindow() override;
  void ReDraw() override;
  void ChangeMouseCursor() override;
  void ShowMouseCursor(bool show) override;
  void GetWindowPlacement(int &x, int &y, int &w, int &h) override;
  // Keeps 25 pixels of the window on the screen.
  void MoveWindow(int x, int y) override;
  void ResizeWindow(int w, int h) override;
  void MoveMouse(int dx, int dy) override;
  void MinimizeWindow() override;
  bool IsDirectory(const char *path) override;
  // Always yes.
  bool AskYesNo(const char *question) override;
  int GetNumPrinters() override { return numPrinters; }
  // The back end's page of the printer; without a back end, or for a printer it
  // cannot reach, the outputs are left as they are.
  void GetPrinterInfo(const char *name, int &width, int &height, int &ppix, int &ppiy) override;
  int GetDefaultPrinterNum() override { return defaultPrinter; }
  // The record at index, made empty on first access; a negative index is fatal.
  QuorPrinter *GetPrinter(int index) override;
  // The back end's job, or without one a QuorPrintJobPC, which cannot start.
  QuorPrintJob *AllocPrintJob() override;
  // Nothing: the desktop's text drawing is not used on Linux.
  void RegisterFont(const void *bytes, unsigned size) override;
  void UnregisterFont(const void *bytes) override;

  // Fills the printer list afresh from the print back end, writing each step to
  // quor.log; call it again to see printers added or removed since. With no
  // printer (or no back end) it holds one record, "No Printers": 800 x 1100
  // printer pixels at 100 per inch.
  void GetPrinters();
  // The print back end of every system object of the process; null (the
  // default) prints nothing. Not owned: it must outlive the jobs it makes.
  static void SetPrintBackEnd(QuorPrintBackEnd *backEnd);
  static QuorPrintBackEnd *GetPrintBackEnd();
  int GetMouseX() const { return mouseX; }
  int GetMouseY() const { return mouseY; }
  bool IsWindowShown() const { return windowShown; }

 protected:
  // The platform window as this layer sees it. The layer opens no window of
  // its own; a derived class that has one describes it here.
  struct WindowState {
    bool exists = false;
    QuorRect normal = {0, 0, 0, 0};  // the window's rectangle in its normal state
    int screenWidth = 0;
    int screenHeight = 0;
  };
  WindowState window;

 private:
  int mouseX = 0;
  int mouseY = 0;
  bool windowShown = false;
  int numPrinters = 0;
  int defaultPrinter = 0;
  ObjectArray<QuorPrinter> printers;
};

// The print job of a system object without a print back end: no printer can be
// opened, so Start fails, every later call is ignored and End reports false.
class QuorPrintJobPC : public QuorPrintJob {
 public:
  bool Start(const char *printer, const char *jobname, int copies, double left, double right, double top,
             double bottom, const QuorDrawSurface *surface, bool landscape) override;
  void StartPage() override;
  void PrintSurface(const QuorDrawSurface *surface) override;
  void DrawRect(int lx, int rx, int ty, int by, QuorColor colour) override;
  void DrawText(int size, const char *fontname, int count, const QuorPrintCharacter *characters) override;
  void PrintSurfaceBand(int lx, int rx, int ty, int by) override;
  void EndPage() override;
  bool End() override;

  bool HasFailed() const { return failed; }
  const QuorString &GetPrinterName() const { return printerName; }

 private:
  QuorString printerName;
  bool failed = false;
};

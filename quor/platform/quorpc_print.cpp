// Printers and print jobs of the Linux system object (through the installed
// print back end), the page geometry of a print job, and Quor::GetPrinterNum.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "quorpc.h"

namespace {

// Truncation toward zero, as the page arithmetic is defined. A rectangle far
// off the surface may scale past the int range: its ends stop there.
int64_t Truncate(double value) {
  constexpr double kLimit = 4.0e15;  // well inside int64_t
  if (!(value > -kLimit)) return value != value ? 0 : -int64_t(kLimit);
  if (value >= kLimit) return int64_t(kLimit);
  return int64_t(value);
}

int ClampToInt(int64_t value) {
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value);
}

// The margin left to add once the printer's own offset (in inches) is taken off.
double MarginBeyond(double margin, double offset) {
  double beyond = margin - offset;
  return beyond > 0 ? beyond : 0;
}

QuorPrintBackEnd *printBackEnd = nullptr;

}  // namespace

// --- Printer records ---------------------------------------------------------

void QuorPrinter::SetInfo(int width, int height, int ppix, int ppiy) {
  pageWidth = width;
  pageHeight = height;
  pixelsPerInchX = ppix;
  pixelsPerInchY = ppiy;
  infoKnown = true;
}

void QuorPrinter::ForgetInfo() {
  pageWidth = pageHeight = pixelsPerInchX = pixelsPerInchY = 0;
  infoKnown = false;
}

void QuorPrinter::GetInfo(int &width, int &height, int &ppix, int &ppiy) {
  if (!infoKnown) {
    if (QuorSystem *system = Quor::GetSystem()) {
      system->GetPrinterInfo(name.GetString(), pageWidth, pageHeight, pixelsPerInchX, pixelsPerInchY);
      infoKnown = true;
    }
  }
  width = pageWidth;
  height = pageHeight;
  ppix = pixelsPerInchX;
  ppiy = pixelsPerInchY;
}

int Quor::GetPrinterNum(const char *name, bool usedefault) {
  QuorSystem *system = GetSystem();
  if (!system) return -1;
  if (name) {
    const int count = system->GetNumPrinters();
    for (int i = 0; i < count; i++) {
      if (strcmp(system->GetPrinter(i)->GetName().GetString(), name) == 0) return i;
    }
  }
  return usedefault ? system->GetDefaultPrinterNum() : -1;
}

// --- The system object's printers --------------------------------------------

QuorPrinter *QuorSystemPC::GetPrinter(int index) {
  Quor::AssertFormat(index >= 0, "GetPrinter(%d): no such printer!", index);
  return printers.GetEntry(uint32_t(index));
}

void QuorSystemPC::SetPrintBackEnd(QuorPrintBackEnd *backEnd) { printBackEnd = backEnd; }

QuorPrintBackEnd *QuorSystemPC::GetPrintBackEnd() { return printBackEnd; }

void QuorSystemPC::GetPrinterInfo(const char *name, int &width, int &height, int &ppix, int &ppiy) {
  QuorPrintPage page;
  if (!printBackEnd || !name || !printBackEnd->GetPage(name, page)) return;
  width = page.width;
  height = page.height;
  ppix = page.ppix;
  ppiy = page.ppiy;
}

QuorPrintJob *QuorSystemPC::AllocPrintJob() {
  if (printBackEnd) return printBackEnd->AllocPrintJob();
  return new QuorPrintJobPC;
}

void QuorSystemPC::GetPrinters() {
  // Without a back end the platform reports no printer and no default printer;
  // the steps are logged all the same.
  std::vector<std::string> found;
  std::string defaultName;
  if (printBackEnd) printBackEnd->ListPrinters(found, defaultName);

  Quor::Trace(
      "EnumPrinters ( PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS , NULL, 2, NULL, 0, &dwSizeNeeded, "
      "&numprinters );\n");
  // The size of the enumeration: every name with its terminator.
  int sizeNeeded = 0;
  for (const std::string &name : found) sizeNeeded += int(name.size()) + 1;
  Quor::Trace("printerinfo = (LPPRINTER_INFO_2)new char[%d];\n", sizeNeeded);
  Quor::Trace(
      "EnumPrinters ( PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS,NULL,2,(LPBYTE)printerinfo,dwSizeNeeded,"
      "&dwSizeNeeded,&numprinters);\n");
  const int count = int(found.size());
  if (count == 0) Quor::Trace("No printers found!;\n");

  int defaultIndex = 0;
  Quor::Trace("GetDefaultPrinter(NULL, &size);\n");
  const int defaultSize = defaultName.empty() ? 0 : int(defaultName.size()) + 1;
  Quor::Trace("done GetDefaultPrinter size=%d;\n", defaultSize);
  if (defaultSize != 0) {
    Quor::Trace("TCHAR* buffer = new TCHAR[%d];\n", defaultSize);
    Quor::Trace("GetDefaultPrinter(buffer, &size);\n");
    for (int i = 0; i < count; i++) {
      Quor::Trace("printername[%d]='%s'\n", i, found[size_t(i)].c_str());
      if (found[size_t(i)] == defaultName) defaultIndex = i;
    }
    Quor::Trace("delete buffer;\n");
  }

  Quor::Trace("copying printer names numprinters=%d,defaultprinter=%d;\n", count, defaultIndex);
  numPrinters = count;
  defaultPrinter = defaultIndex;
  // Records of an earlier listing may now stand for other printers: their page
  // values are asked for again.
  for (int i = 0; i < count; i++) {
    QuorPrinter *printer = GetPrinter(i);
    printer->SetName(found[size_t(i)].c_str());
    printer->ForgetInfo();
  }
  if (numPrinters == 0) {
    numPrinters = 1;
    QuorPrinter *none = GetPrinter(0);
    none->SetName("No Printers");
    none->SetInfo(800, 1100, 100, 100);
  }
  Quor::Trace("exiting GetPrinters();\n");
}

// --- Page geometry -------------------------------------------------------------

QuorPrintLayout QuorPrintLayout::Compute(const QuorPrintPage &page, const QuorPrintMargins &margins,
                                         int surfaceWidth, int surfaceHeight, bool landscape) {
  QuorPrintLayout layout;
  layout.landscape = landscape;
  const double px = page.ppix, py = page.ppiy;
  const double offsetX = px > 0 ? page.offsetX / px : 0;
  const double offsetY = py > 0 ? page.offsetY / py : 0;
  if (!landscape) {
    layout.marginLeft = ClampToInt(Truncate(px * MarginBeyond(margins.left, offsetX)));
    layout.marginRight = ClampToInt(Truncate(px * MarginBeyond(margins.right, offsetX)));
    layout.marginTop = ClampToInt(Truncate(py * MarginBeyond(margins.top, offsetY)));
    layout.marginBottom = ClampToInt(Truncate(py * MarginBeyond(margins.bottom, offsetY)));
    layout.printableWidth = ClampToInt(int64_t(page.width) - layout.marginLeft - layout.marginRight);
    layout.printableHeight = ClampToInt(int64_t(page.height) - layout.marginTop - layout.marginBottom);
  } else {
    // The surface's width runs up the paper, between the bottom and top margins;
    // those two lose the horizontal offset, as left and right do in portrait.
    layout.marginLeft = ClampToInt(Truncate(py * MarginBeyond(margins.bottom, offsetX)));
    layout.marginRight = ClampToInt(Truncate(py * MarginBeyond(margins.top, offsetX)));
    layout.marginTop = ClampToInt(Truncate(px * MarginBeyond(margins.left, offsetY)));
    layout.marginBottom = ClampToInt(Truncate(px * MarginBeyond(margins.right, offsetY)));
    layout.printableWidth = ClampToInt(int64_t(page.height) - layout.marginLeft - layout.marginRight);
    layout.printableHeight = ClampToInt(int64_t(page.width) - layout.marginTop - layout.marginBottom);
  }
  layout.surfaceWidth = surfaceWidth;
  layout.surfaceHeight = surfaceHeight;
  layout.scaleX = surfaceWidth > 0 ? double(layout.printableWidth) / surfaceWidth : 0;
  layout.scaleY = surfaceHeight > 0 ? double(layout.printableHeight) / surfaceHeight : 0;
  return layout;
}

QuorRect QuorPrintLayout::PrintableArea() const {
  if (!landscape) return {marginLeft, marginTop, marginLeft + printableWidth, marginTop + printableHeight};
  // The surface's width runs up the paper between the top and bottom margins.
  return {marginTop, marginRight, marginTop + printableHeight, marginRight + printableWidth};
}

QuorRect QuorPrintLayout::MapRect(int lx, int rx, int ty, int by) const {
  if (!landscape) {
    return {ClampToInt(Truncate(lx * scaleX) + marginLeft), ClampToInt(Truncate(ty * scaleY) + marginTop),
            ClampToInt(Truncate(rx * scaleX) + marginLeft), ClampToInt(Truncate(by * scaleY) + marginTop)};
  }
  // Turned a quarter to the left: surface rows run across the paper, and the
  // surface's x grows from the paper's bottom up.
  const int64_t top = int64_t(printableWidth) + marginRight;
  return {ClampToInt(Truncate(ty * scaleY) + marginTop), ClampToInt(top - Truncate(rx * scaleX)),
          ClampToInt(Truncate(by * scaleY) + marginTop), ClampToInt(top - Truncate(lx * scaleX))};
}

// --- Print jobs ---------------------------------------------------------------

bool QuorPrintJobPC::Start(const char *printer, const char *, int, double, double, double, double,
                           const QuorDrawSurface *, bool) {
  printerName.SetString(printer);
  // Without a print back end no printer can be opened.
  failed = true;
  return false;
}

// Without a started document nothing reaches paper: the page operations have
// nothing to do.
void QuorPrintJobPC::StartPage() {}

void QuorPrintJobPC::PrintSurface(const QuorDrawSurface *) {}

void QuorPrintJobPC::DrawRect(int, int, int, int, QuorColor) {}

void QuorPrintJobPC::DrawText(int, const char *, int, const QuorPrintCharacter *) {}

void QuorPrintJobPC::PrintSurfaceBand(int, int, int, int) {}

void QuorPrintJobPC::EndPage() {}

// No document was ever started, so none was printed.
bool QuorPrintJobPC::End() { return false; }

// A print job on a CUPS printer: the framework's drawing repeated on the
// printer's page, kept as PDF until End sends it.
#include "quorcups_job.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "quor_surface.h"
#include "quorcups_pdf.h"
#include "quorcups_spooler.h"

QuorCupsPrintJob::QuorCupsPrintJob() = default;

// Defined here, where QuorCupsPdf is a complete type, because the unique_ptr to it must be able to
// delete it.
QuorCupsPrintJob::~QuorCupsPrintJob() = default;

// Dropping the document makes Drawing() false, so later drawing calls do nothing and End returns
// false. The job stays started and cannot be used again.
void QuorCupsPrintJob::Fail(const std::string &reason) {
  failed = true;
  failure = reason;
  document.reset();
  Quor::Trace("print job on '%s' failed: %s\n", printer.c_str(), reason.c_str());
}

// While the document exists this counts its closed pages; an open page is added by EndPage. End
// takes the document away, and sentPages answers from then on, 0 if nothing was sent.
int QuorCupsPrintJob::GetPageCount() const { return document ? document->GetPageCount() : sentPages; }

bool QuorCupsPrintJob::Start(const char *printerName, const char *jobname, int copyCount, double left, double right,
                             double top, double bottom, const QuorDrawSurface *surface, bool landscape) {
  // One job is one document.
  if (started) return false;
  // Set before the checks below, so a Start that fails cannot be repeated on the same object.
  started = true;
  printer = printerName ? printerName : "";
  title = jobname && *jobname ? jobname : "Quor";
  copies = std::max(1, copyCount);
  if (printer.empty()) {
    Fail("no printer was named");
    return false;
  }
  QuorCupsPage page;
  std::string reason;
  if (!QuorCupsGetPage(printer.c_str(), page, reason)) {
    Fail(reason);
    return false;
  }
  QuorPrintMargins margins;
  margins.left = left;
  margins.right = right;
  margins.top = top;
  margins.bottom = bottom;
  // Without a surface the layout is computed for a size of 0 by 0.
  const int width = surface ? surface->GetWidth() : 0, height = surface ? surface->GetHeight() : 0;
  layout = QuorPrintLayout::Compute(page.page, margins, width, height, landscape);
  if (layout.printableWidth <= 0 || layout.printableHeight <= 0) {
    Fail("the margins leave nothing of the page to print on");
    return false;
  }
  // Made last, since its existence is what Drawing() tests: drawing before this point, or after a
  // failed Start, has no effect.
  document = std::make_unique<QuorCupsPdf>(page);
  return true;
}

void QuorCupsPrintJob::StartPage() {
  if (Drawing()) document->StartPage();
}

void QuorCupsPrintJob::EndPage() {
  if (Drawing()) document->EndPage();
}

void QuorCupsPrintJob::DrawRect(int lx, int rx, int ty, int by, QuorColor colour) {
  if (Drawing()) document->FillRect(layout.MapRect(lx, rx, ty, by), colour);
}

void QuorCupsPrintJob::DrawText(int size, const char *fontname, int count, const QuorPrintCharacter *characters) {
  if (!Drawing() || !characters) return;
  // A size of 20 at a vertical scale of 5 gives a cell of 110 printer pixels.
  const double height = size * layout.scaleY * 1.1;
  for (int i = 0; i < count; i++) {
    const QuorPrintCharacter &c = characters[i];
    // The tenth is added in surface units, before mapping: ty 200 and by 220 give a bottom of 222.
    // It is worked out in 64 bits because the difference or the sum may not fit an int, then held
    // to the int range.
    const int64_t widened = int64_t(c.by) + (int64_t(c.by) - c.ty) / 10;
    const int bottom = int(std::min<int64_t>(std::max<int64_t>(widened, INT_MIN), INT_MAX));
    const QuorRect area = layout.MapRect(c.lx, c.rx, c.ty, bottom);
    document->DrawCharacter(c.character, fontname, height, area, c.colour, layout.landscape);
  }
}

void QuorCupsPrintJob::PrintSurface(const QuorDrawSurface *surface) {
  if (!Drawing() || !surface) return;
  const int width = surface->GetWidth(), height = surface->GetHeight();
  if (width <= 0 || height <= 0) return;
  if (!layout.landscape) {
    document->DrawPixels(surface->GetRawPtr(0, 0), width, height, width, layout.PrintableArea(), false);
    return;
  }
  QuorDrawSurface turned;
  // Width and height change places: a surface of 800 x 600 becomes 600 x 800, and the row stride
  // passed below is therefore the old height.
  turned.Init(height, width);
  turned.CopyTransposed(*surface, 0, width, 0, height);
  document->DrawPixels(turned.GetRawPtr(0, 0), height, width, height, layout.PrintableArea(), true);
}

void QuorCupsPrintJob::PrintSurfaceBand(int lx, int rx, int ty, int by) {
  // The band comes from the framework's current surface, which need not be the one given to Start.
  const QuorDrawSurface *surface = Quor::GetCurrentSurface();
  if (!Drawing() || !surface) return;
  // Only pixels the surface holds are read.
  lx = std::max(lx, 0);
  ty = std::max(ty, 0);
  rx = std::min(rx, surface->GetWidth());
  by = std::min(by, surface->GetHeight());
  if (rx <= lx || by <= ty) return;
  // Mapped after the cut, so the target shrinks with the source and the scale holds. A band from
  // -10 to 100 is both read and placed as 0 to 100.
  const QuorRect area = layout.MapRect(lx, rx, ty, by);
  if (!layout.landscape) {
    // The band is a window into the surface's rows, so the stride is the full surface width and
    // not the band's.
    document->DrawPixels(surface->GetRawPtr(lx, ty), rx - lx, by - ty, surface->GetWidth(), area, false);
    return;
  }
  // The band's columns become rows that run up the paper.
  QuorDrawSurface turned;
  // A band 100 wide and 20 high becomes 20 wide and 100 high.
  turned.Init(by - ty, rx - lx);
  turned.CopyTransposed(*surface, lx, rx, ty, by);
  document->DrawPixels(turned.GetRawPtr(0, 0), by - ty, rx - lx, by - ty, area, true);
}

bool QuorCupsPrintJob::End() {
  if (!Drawing()) return false;
  // Taken out of the member first, so that whatever happens below, a second End or later drawing
  // finds no document.
  std::unique_ptr<QuorCupsPdf> finished = std::move(document);
  std::string pdf, reason;
  if (!finished->Finish(pdf, reason)) {
    Fail(reason);
    return false;
  }
  // Read after Finish, which closes a page still open and so adds it to the count.
  const int pages = finished->GetPageCount();
  if (pages == 0) {
    Fail("the document has no page");
    return false;
  }
  if (!QuorCupsSubmitPdf(printer.c_str(), title.c_str(), copies, pdf, jobId, reason)) {
    Fail(reason);
    return false;
  }
  // Set once the scheduler has accepted the job, so a refused one reports 0 pages.
  sentPages = pages;
  Quor::Trace("print job %d: %d pages to '%s'\n", jobId, pages, printer.c_str());
  return true;
}

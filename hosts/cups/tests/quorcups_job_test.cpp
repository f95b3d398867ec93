// Print jobs on a real CUPS scheduler, read back from the PDF the queue
// received: a two-page job (rectangles, a picture band, a whole surface) lands
// where the page arithmetic puts it, in portrait and in landscape; text is drawn
// in its rectangles; the copies reach the job; and a job that fails sends
// nothing.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf_pages.h"
#include "quor_surface.h"
#include "quorcups.h"
#include "test_scheduler.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
constexpr uint32_t kMagenta = 0xFF00FF, kTeal = 0x008080;

// The test queue's page: Letter at 100 pixels per inch, so that the PDF read
// back at 100 per inch has one pixel per printer pixel; the printable area
// starts 0.25 inch across (25 pixels) and 0.5 inch down (50).
TestQueue Office() {
  TestQueue queue;
  queue.name = "Office";
  queue.isDefault = true;
  return queue;
}
constexpr int kOffsetX = 25, kOffsetY = 50;

// A surface of 200 x 100 pixels in four quarters: red, green on top, blue,
// yellow below.
void PaintQuarters(QuorDrawSurface &surface) {
  surface.Init(200, 100);
  for (int y = 0; y < 100; y++) {
    for (int x = 0; x < 200; x++)
      *surface.GetRawPtr(x, y) = 0xFF000000u | (y < 50 ? (x < 100 ? kRed : kGreen) : (x < 100 ? kBlue : kYellow));
  }
}

// Margins 1 (left), 0.5 (right), 0.75 (top) and 1 (bottom) inch.
bool StartJob(QuorPrintJob &job, const char *printer, const QuorDrawSurface &surface, bool landscape, int copies = 1) {
  return job.Start(printer, "quor test", copies, 1.0, 0.5, 0.75, 1.0, &surface, landscape);
}

// A rectangle on the sheet, in pixels at 100 per inch.
struct Box {
  int lx, ty, rx, by;
};

// The box's inside, two pixels in from each edge, is all of the colour, and the
// pixels two beyond each edge are not: where the PDF's rounding allows.
void ExpectBox(const PdfPage &page, const Box &box, uint32_t colour, const std::string &what) {
  SCOPED_TRACE(what);
  int wrong = 0;
  for (int y = box.ty + 2; y < box.by - 2; y++) {
    for (int x = box.lx + 2; x < box.rx - 2; x++) wrong += page.At(x, y) != colour;
  }
  EXPECT_EQ(wrong, 0) << "pixels not " << std::hex << colour << " inside " << std::dec << box.lx << "," << box.ty
                      << " - " << box.rx << "," << box.by;
  const int midX = (box.lx + box.rx) / 2, midY = (box.ty + box.by) / 2;
  EXPECT_NE(page.At(box.lx - 2, midY), colour) << "left edge";
  EXPECT_NE(page.At(box.rx + 1, midY), colour) << "right edge";
  EXPECT_NE(page.At(midX, box.ty - 2), colour) << "top edge";
  EXPECT_NE(page.At(midX, box.by + 1), colour) << "bottom edge";
}

// The centre of each quarter of a picture printed into the box, found where
// the orientation puts it: in landscape the picture's top runs up the paper's
// left side.
void ExpectQuarters(const PdfPage &page, const Box &box, bool landscape, const std::string &what) {
  SCOPED_TRACE(what);
  const int left = box.lx + (box.rx - box.lx) / 4, right = box.rx - (box.rx - box.lx) / 4;
  const int top = box.ty + (box.by - box.ty) / 4, bottom = box.by - (box.by - box.ty) / 4;
  if (!landscape) {
    EXPECT_EQ(page.At(left, top), kRed);
    EXPECT_EQ(page.At(right, top), kGreen);
    EXPECT_EQ(page.At(left, bottom), kBlue);
    EXPECT_EQ(page.At(right, bottom), kYellow);
  } else {
    EXPECT_EQ(page.At(left, bottom), kRed);
    EXPECT_EQ(page.At(left, top), kGreen);
    EXPECT_EQ(page.At(right, bottom), kBlue);
    EXPECT_EQ(page.At(right, top), kYellow);
  }
}

Box OnSheet(int lx, int ty, int rx, int by) { return {lx + kOffsetX, ty + kOffsetY, rx + kOffsetX, by + kOffsetY}; }

// Page one: a magenta and a teal rectangle, and the band 80..120 x 40..60 of the
// quarters, which takes a corner of each. Page two: the whole picture.
TEST(CupsPrintJob, TwoPagesLandWhereThePageArithmeticPutsThem) {
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({Office()}, reason)) GTEST_SKIP() << reason;
  QuorEnableCupsPrinting();

  // The printable area is 800 x 1000 printer pixels. Portrait: margins 75, 25,
  // 25 and 50 (each less the printer's own offset), printable 700 x 925, scales
  // 3.5 and 9.25. Landscape: margins 75 (the paper's bottom), 50 (its top), 50
  // (its left) and 0 (its right), printable 875 up the paper and 750 across,
  // scales 4.375 and 7.5. Boxes are in printable-area pixels, truncated as the
  // arithmetic does.
  struct Case {
    bool landscape;
    Box magenta, teal, band, whole;
  } cases[] = {
      // x: 20 * 3.5 + 75 = 145 .. 60 * 3.5 + 75 = 285; y: 10 * 9.25 = 92.5 -> 92 + 25 .. 277.5 -> 277 + 25.
      {false, {145, 117, 285, 302}, {75 + 0, 25 + 0, 75 + 35, 25 + 92}, {355, 395, 495, 580}, {75, 25, 775, 950}},
      // x: 10 * 7.5 + 50 = 125 .. 30 * 7.5 + 50 = 275; y: 875 + 50 - trunc(60 * 4.375) = 663 .. 925 - 87 = 838.
      {true, {125, 663, 275, 838}, {50 + 0, 925 - 43, 50 + 75, 925 - 0}, {350, 400, 500, 575}, {50, 50, 800, 925}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.landscape ? "landscape" : "portrait");
    QuorDrawSurface quarters;
    PaintQuarters(quarters);
    Quor::SetCurrentSurface(&quarters);
    QuorCupsPrintJob job;
    ASSERT_TRUE(StartJob(job, "Office", quarters, c.landscape, 3)) << job.GetFailure();
    job.StartPage();
    job.DrawRect(20, 60, 10, 30, 0xFF000000u | kMagenta);
    job.DrawRect(0, 10, 0, 10, 0xFF000000u | kTeal);
    job.PrintSurfaceBand(80, 120, 40, 60);
    job.EndPage();
    job.StartPage();
    job.PrintSurface(&quarters);
    job.EndPage();
    Quor::SetCurrentSurface(nullptr);
    ASSERT_TRUE(job.End()) << job.GetFailure();
    EXPECT_EQ(job.GetPageCount(), 2);
    ASSERT_EQ(scheduler.WaitForJob(job.GetJobId()), IPP_JSTATE_COMPLETED);
    EXPECT_EQ(scheduler.GetJobInteger(job.GetJobId(), "copies"), 3);

    const std::vector<PdfPage> pages = RenderPdf(scheduler.OutputOf("Office"), 100, reason);
    ASSERT_EQ(pages.size(), 2u) << reason;
    for (const PdfPage &page : pages) {
      EXPECT_EQ(page.width, 850);  // the whole Letter sheet
      EXPECT_EQ(page.height, 1100);
    }
    const Box &m = c.magenta, &t = c.teal, &b = c.band, &w = c.whole;
    ExpectBox(pages[0], OnSheet(m.lx, m.ty, m.rx, m.by), kMagenta, "the magenta rectangle");
    ExpectBox(pages[0], OnSheet(t.lx, t.ty, t.rx, t.by), kTeal, "the teal rectangle in the corner");
    ExpectQuarters(pages[0], OnSheet(b.lx, b.ty, b.rx, b.by), c.landscape, "the band");
    EXPECT_EQ(pages[0].At(OnSheet(w.lx, w.ty, 0, 0).lx + 300, OnSheet(0, w.by, 0, 0).ty - 20), kWhite);
    ExpectQuarters(pages[1], OnSheet(w.lx, w.ty, w.rx, w.by), c.landscape, "the whole picture");
    // Nothing of the picture beyond the printable area.
    const Box sheetWhole = OnSheet(w.lx, w.ty, w.rx, w.by);
    EXPECT_EQ(pages[1].At(sheetWhole.lx - 3, (sheetWhole.ty + sheetWhole.by) / 2), kWhite);
    EXPECT_EQ(pages[1].At(sheetWhole.rx + 2, (sheetWhole.ty + sheetWhole.by) / 2), kWhite);
    EXPECT_EQ(pages[1].At((sheetWhole.lx + sheetWhole.rx) / 2, sheetWhole.ty - 3), kWhite);
    EXPECT_EQ(pages[1].At((sheetWhole.lx + sheetWhole.rx) / 2, sheetWhole.by + 2), kWhite);
  }
}

// Characters are drawn in their rectangles, turned in landscape, and nothing
// of them falls outside.
TEST(CupsPrintJob, TextStaysInItsRectangles) {
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({Office()}, reason)) GTEST_SKIP() << reason;
  QuorEnableCupsPrinting();
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    QuorDrawSurface surface;
    surface.Init(200, 100);
    QuorCupsPrintJob job;
    ASSERT_TRUE(StartJob(job, "Office", surface, landscape)) << job.GetFailure();
    const QuorPrintCharacter text[] = {{'W', 40, 20, 52, 34, 0xFF000000}, {'M', 52, 20, 64, 34, 0xFF000000}};
    job.StartPage();
    job.DrawText(12, "Bitstream Vera Sans", 2, text);
    job.EndPage();
    ASSERT_TRUE(job.End()) << job.GetFailure();
    ASSERT_EQ(scheduler.WaitForJob(job.GetJobId()), IPP_JSTATE_COMPLETED);
    const std::vector<PdfPage> pages = RenderPdf(scheduler.OutputOf("Office"), 100, reason);
    ASSERT_EQ(pages.size(), 1u) << reason;

    // Both characters' rectangles together, the bottom widened by a tenth.
    const QuorRect area = job.GetLayout().MapRect(40, 64, 20, 35);
    const Box box = OnSheet(area.lx, area.ty, area.rx, area.by);
    int inside = 0, outside = 0;
    for (int y = 0; y < pages[0].height; y++) {
      for (int x = 0; x < pages[0].width; x++) {
        if (pages[0].At(x, y) == kWhite) continue;
        const bool in = x >= box.lx - 1 && x <= box.rx && y >= box.ty - 1 && y <= box.by;
        (in ? inside : outside)++;
      }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
  }
}

// Every way a job fails: Start or End says so, the job tells why, and the
// scheduler holds no job afterwards.
TEST(CupsPrintJob, AFailedJobSendsNothing) {
  TestQueue closed;
  closed.name = "Closed";
  closed.accepting = false;
  TestQueue leaving;
  leaving.name = "Leaving";
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({Office(), closed, leaving}, reason)) GTEST_SKIP() << reason;
  QuorEnableCupsPrinting();
  QuorDrawSurface quarters;
  PaintQuarters(quarters);

  enum Step { AT_START, AT_END };
  struct Case {
    const char *what;
    const char *printer;
    double margin;
    bool drawPage;
    bool removeQueue;
    Step fails;
    const char *failure;  // the start of the reason
  } cases[] = {
      {"a printer that does not exist", "Nowhere", 0.5, true, false, AT_START, "no printer named 'Nowhere'"},
      {"margins wider than the page", "Office", 5.0, true, false, AT_START, "the margins leave nothing"},
      {"a printer that refuses jobs", "Closed", 0.5, true, false, AT_END, "Destination \"Closed\" is not accepting"},
      {"a printer removed before End", "Leaving", 0.5, true, true, AT_END, "no printer named 'Leaving'"},
      {"a document without a page", "Office", 0.5, false, false, AT_END, "the document has no page"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorCupsPrintJob job;
    const bool started = job.Start(c.printer, "quor test", 1, c.margin, c.margin, c.margin, c.margin, &quarters, false);
    EXPECT_EQ(started, c.fails == AT_END);
    if (c.removeQueue) {
      ASSERT_TRUE(scheduler.RemoveQueue(c.printer));
    }
    if (c.drawPage) {
      // Ignored after a failed Start.
      job.StartPage();
      job.DrawRect(0, 10, 0, 10, 0xFF000000);
      job.PrintSurface(&quarters);
      job.EndPage();
    }
    EXPECT_FALSE(job.End());
    EXPECT_FALSE(job.End());  // and again
    EXPECT_TRUE(job.HasFailed());
    EXPECT_EQ(job.GetFailure().compare(0, strlen(c.failure), c.failure), 0) << job.GetFailure();
    EXPECT_EQ(job.GetJobId(), 0);
    EXPECT_EQ(scheduler.CountJobs(), 0);
  }
  // A job is one document: it cannot be started twice.
  QuorCupsPrintJob job;
  ASSERT_TRUE(StartJob(job, "Office", quarters, false));
  EXPECT_FALSE(StartJob(job, "Office", quarters, false));
  EXPECT_FALSE(job.HasFailed());
  for (const char *name : {"Office", "Closed", "Leaving"}) EXPECT_FALSE(std::filesystem::exists(scheduler.OutputOf(name)));
}

}  // namespace

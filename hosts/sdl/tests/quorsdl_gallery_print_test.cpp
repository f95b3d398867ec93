// The gallery's Print button (examples/gallery) on a printer of the test's
// own CUPS scheduler: the window lands on one page, turned to lie across the
// paper inside half-inch margins, each of its areas of one colour in that
// colour; without a printer the label area says so. Built where printing
// through CUPS is.
#ifdef QUOR_GALLERY_PRINTS
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gallery_run.h"
#include "pdf_pages.h"
#include "png_reader.h"
#include "test_scheduler.h"
#include "virtual_display.h"

namespace {

const std::string kData = QUOR_GALLERY_DATA;

// Parts of the window that change between the screenshot and the print: the
// pressed button, the label area, the spinning busy icon.
bool Changes(int x, int y) {
  return (x >= 850 && y < 90) || y >= 680 || (x >= 732 && x < 778 && y >= 436 && y < 482);
}

TEST(SDLGalleryPrintTest, ThePrintButtonPrintsTheWindow) {
  std::string reason;
  if (!StartVirtualDisplay(reason)) GTEST_SKIP() << reason;
  TestQueue office;
  office.name = "Office";
  office.isDefault = true;
  TestScheduler scheduler;
  if (!scheduler.Start({office}, reason)) GTEST_SKIP() << reason;
  ASSERT_EQ(RunGalleryTour(kData + "/gallery_print_tour.txt", 60), 0);
  EXPECT_NE(ReadTextFile("quor.log").find("gallery: Sent the window to Office.\n"), std::string::npos);
  std::vector<uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng("gallery_before_print.png", shot, w, h));
  ASSERT_EQ(w, 1000);
  ASSERT_EQ(h, 720);
  const std::vector<PdfPage> pages = RenderPdf(scheduler.OutputOf("Office"), 100, reason);
  ASSERT_EQ(pages.size(), 1u) << reason;

  // The queue's Letter sheet at 100 pixels per inch has its printable area
  // from 25 across and 50 down. Half-inch margins add 25 at the top and bottom
  // and none at the sides: the window lies 800 across from x = 25 and 950 up
  // from y = 1025, its top along the paper's left side.
  int checked = 0, wrong = 0;
  for (int y = 4; y < h - 4; y += 6) {
    for (int x = 4; x < w - 4; x += 6) {
      if (Changes(x, y)) continue;
      const uint32_t colour = shot[size_t(y) * w + x] & 0xFFFFFF;
      bool even = true;
      for (int dy = -3; dy <= 3 && even; dy++) {
        for (int dx = -3; dx <= 3 && even; dx++) even = (shot[size_t(y + dy) * w + x + dx] & 0xFFFFFF) == colour;
      }
      if (!even) continue;
      checked++;
      const int across = 25 + int((y + 0.5) * 800 / 720), up = 1025 - int((x + 0.5) * 950 / 1000);
      wrong += pages[0].At(across, up) != colour;
    }
  }
  EXPECT_GT(checked, 2000);
  EXPECT_EQ(wrong, 0) << "of " << checked;
  // Nothing beyond the margins.
  EXPECT_EQ(pages[0].At(20, 500), 0xFFFFFFu);
  EXPECT_EQ(pages[0].At(830, 500), 0xFFFFFFu);
  EXPECT_EQ(pages[0].At(400, 70), 0xFFFFFFu);
  EXPECT_EQ(pages[0].At(400, 1030), 0xFFFFFFu);
}

TEST(SDLGalleryPrintTest, WithoutAPrinterTheLabelSaysSo) {
  std::string reason;
  if (!StartVirtualDisplay(reason)) GTEST_SKIP() << reason;
  setenv("CUPS_SERVER", "/nonexistent/quor-test/cups.sock", 1);
  const int status = RunGalleryTour(kData + "/gallery_print_tour.txt", 60);
  unsetenv("CUPS_SERVER");
  ASSERT_EQ(status, 0);
  EXPECT_NE(ReadTextFile("quor.log").find("gallery: No printer to print on.\n"), std::string::npos);
}

}  // namespace
#endif

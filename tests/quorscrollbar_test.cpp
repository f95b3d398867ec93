// The scroll bar: where its thumb goes for given counts, its drawing at chosen
// pixels of the skin's parts, and what presses on its arrows and track and
// drags of its thumb ask its owner for, driven through the input tick.
#include <gtest/gtest.h>

#include <vector>

#include "quorimage.h"
#include "quorobj_window.h"
#include "quorscrollbar.h"
#include "quorskin.h"
#include "test_host.h"
#include "test_objects.h"

namespace {

// The shipped skin's sizes: arrows of 17, a minimum thumb of 15 (caps 3 and
// grip 9), bars 17 wide.
constexpr int kArrow = 17;
constexpr int kMinThumb = 15;
constexpr int kBarWidth = 17;

// What the bar's handler heard: every event code and, for EVENT_AFTERUPDATE,
// the amount.
struct Amounts {
  std::vector<int> amounts;
  int events = 0;

  static void Record(void *self, QuorEvent &event) {
    Amounts *log = static_cast<Amounts *>(self);
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    log->events++;
    log->amounts.push_back(event.GetDataWord(0));
  }
};

// A frameless window at (100, 50) holding a vertical bar of 217 pixels at
// (10, 20) inside it, so that the bar's corners on the root surface are
// {110, 70, 127, 287}, and a horizontal bar of 217 below it.
class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Started());
    window.SetFramed(false);
    window.SetZone(100, 50, 400, 400);
    Quor::AddWindow(&window);
    vertical.SetZone(10, 20, kBarWidth, 217);
    horizontal.SetHorz();
    horizontal.SetZone(40, 300, 217, kBarWidth);
    window.AddObject(&vertical);
    window.AddObject(&horizontal);
    vertical.SetEventHandler(&log, Amounts::Record);
    horizontal.SetEventHandler(&log, Amounts::Record);
  }

  void TearDown() override {
    // The window closes before the bars it holds are destroyed.
    if (window.GetParent()) Quor::CloseWindow(&window);
  }

  // A press at (x, y) held for one tick, then the release.
  void Press(int x, int y) { host.Click(x, y); }

  TestHost host{640, 480, 640, 480};
  QuorWindowObj window;
  QuorScrollBarObj vertical, horizontal;
  Amounts log;
};

QuorDefaultSkin &Skin() { return *static_cast<QuorDefaultSkin *>(Quor::GetSkin()); }

// Pixel (x, y) of a part picture, and whether it is opaque there.
QuorColor Part(int part, int x, int y, bool *opaque = nullptr) {
  QuorImage &image = Skin().GetPart(part);
  EXPECT_TRUE(image.LoadPixels()) << "part " << part;
  const unsigned char *p = image.GetFrame(0) + (size_t(y) * image.GetImageWidth() + x) * 4;
  if (opaque) *opaque = p[3] == 255;
  return QuorRGB(p[0], p[1], p[2]);
}

}  // namespace

TEST_F(ScrollBarTest, ShippedSkinGivesTheSizesTheseTestsUse) {
  int first = 0, second = 0, minThumb = 0;
  Quor::GetSkin()->GetScrollbarSizes(true, first, second, minThumb);
  EXPECT_EQ(first, kArrow);
  EXPECT_EQ(second, kArrow);
  EXPECT_EQ(minThumb, kMinThumb);
  EXPECT_EQ(Quor::GetSkin()->GetScrollbarWidth(), kBarWidth);
}

TEST_F(ScrollBarTest, ThumbPlacedByTheCounts) {
  struct Case {
    const char *what;
    bool vertical, arrows;
    int fixed, first, shown, after;
    int track, start, end;
  } cases[] = {
      // Track 217 - 17 - 17 - 15 = 168; the thumb's length is 168 x shown / total + 15.
      {"at the start", true, true, 0, 0, 10, 30, 168, 0, 57},
      {"in the middle", true, true, 0, 10, 10, 20, 168, 42, 99},
      {"at the end", true, true, 0, 30, 10, 0, 168, 126, 183},
      {"all shown", true, true, 0, 0, 50, 0, 168, 0, 183},
      {"nothing at all", true, true, 0, 0, 0, 0, 168, 0, 0},
      {"a third of the way, truncated", true, true, 0, 1, 1, 1, 168, 56, 127},
      {"horizontal", false, true, 0, 10, 10, 20, 168, 42, 99},
      {"without arrows", true, false, 0, 10, 10, 20, 202, 50, 116},
      // Fixed sizes: only first and after place it; below the minimum length
      // the travel grows by the difference and the thumb is that size.
      {"fixed below the minimum", true, true, 10, 10, 999, 30, 168, 43, 53},
      {"fixed above the minimum", true, true, 20, 10, 999, 30, 168, 42, 57},
      {"fixed, nothing before or after", true, true, 10, 0, 999, 0, 168, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorScrollBarObj bar;
    if (!c.vertical) bar.SetHorz();
    bar.SetArrows(c.arrows);
    bar.SetFixedThumbSize(c.fixed);
    bar.SetValues(c.first, c.shown, c.after);
    const QuorRect r = c.vertical ? QuorRect{10, 20, 27, 237} : QuorRect{20, 10, 237, 27};
    QuorRect thumb;
    bar.GetThumbRect(r, thumb);
    EXPECT_EQ(bar.GetTrackLength(), c.track);
    EXPECT_EQ(bar.GetThumbStart(), c.start);
    EXPECT_EQ(bar.GetThumbEnd(), c.end);
    const int arrow = c.arrows ? kArrow : 0;
    if (c.vertical) {
      EXPECT_EQ(thumb.lx, 10);
      EXPECT_EQ(thumb.rx, 27);
      EXPECT_EQ(thumb.ty, 20 + arrow + c.start);
      EXPECT_EQ(thumb.by, 20 + arrow + c.end);
    } else {
      EXPECT_EQ(thumb.ty, 10);
      EXPECT_EQ(thumb.by, 27);
      EXPECT_EQ(thumb.lx, 20 + arrow + c.start);
      EXPECT_EQ(thumb.rx, 20 + arrow + c.end);
    }
  }
}

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumbWhereTheCountsPutThem) {
  vertical.SetValues(10, 10, 20);    // thumb rows 42 .. 98 of the track
  horizontal.SetValues(0, 10, 30);   // thumb columns 0 .. 56
  host.RedrawAll();

  // The vertical bar at {110, 70, 127, 287}: its track starts at row 87.
  const int lx = 110, ty = 70, mid = 8;
  bool opaque = false;
  EXPECT_EQ(host.Pixel(lx + mid, ty + 8), Part(SKINPART_VUP, mid, 8));
  EXPECT_EQ(host.Pixel(lx + mid, 287 - 9), Part(SKINPART_VDOWN, mid, 8));
  for (int x = 0; x < kBarWidth; x++) {
    // The track just above and just below the thumb, the thumb's filler between.
    EXPECT_EQ(host.Pixel(lx + x, ty + kArrow + 41), Part(SKINPART_VTRACK, x, 0)) << x;
    EXPECT_EQ(host.Pixel(lx + x, ty + kArrow + 99), Part(SKINPART_VTRACK, x, 0)) << x;
    EXPECT_EQ(host.Pixel(lx + x, ty + kArrow + 42 + 3), Part(SKINPART_VTHUMBFILL, x, 0)) << x;
  }
  QuorColor cap = Part(SKINPART_VTHUMBTOP, mid, 0, &opaque);
  ASSERT_TRUE(opaque);
  EXPECT_EQ(host.Pixel(lx + mid, ty + kArrow + 42), cap);
  cap = Part(SKINPART_VTHUMBBOTTOM, mid, 2, &opaque);
  ASSERT_TRUE(opaque);
  EXPECT_EQ(host.Pixel(lx + mid, ty + kArrow + 98), cap);

  // The horizontal bar at {140, 350, 357, 367}: the thumb's first columns, then track.
  const int hx = 140, hy = 350;
  cap = Part(SKINPART_HTHUMBLEFT, 0, mid, &opaque);
  ASSERT_TRUE(opaque);
  EXPECT_EQ(host.Pixel(hx + kArrow, hy + mid), cap);
  for (int y = 0; y < kBarWidth; y++) EXPECT_EQ(host.Pixel(hx + kArrow + 57, hy + y), Part(SKINPART_HTRACK, 0, y));
}

TEST_F(ScrollBarTest, ThumbNeverDrawnOutsideABarTooShortForIt) {
  // 20 pixels at {200, 70, 217, 90} do not even hold the two arrows: the
  // thumb, placed after the first arrow, would reach row 101.
  QuorScrollBarObj shortBar;
  shortBar.SetZone(100, 20, kBarWidth, 20);
  window.AddObject(&shortBar);
  shortBar.SetValues(0, 1, 100);
  host.RedrawAll();
  const QuorColor windowColour = Skin().GetColour(1);
  for (int x = 0; x < kBarWidth; x++) {
    EXPECT_EQ(host.Pixel(200 + x, 69), windowColour) << x;
    for (int y = 90; y < 102; y++) ASSERT_EQ(host.Pixel(200 + x, y), windowColour) << x << ", " << y;
  }
  EXPECT_NE(host.Pixel(208, 80), windowColour);
  window.DelObject(&shortBar);
}

TEST_F(ScrollBarTest, PressesAskForAnArrowStepOrAPage) {
  // Thumb at rows 56 .. 98 of the track (17 + 56 = 73 .. 116 of the bar).
  vertical.SetValues(20, 10, 30);
  vertical.SetArrowStep(3);
  struct Case {
    int along;  // the press, in pixels from the bar's start
    int amount;
    bool dragging;
  } cases[] = {
      {0, -3, true},     {16, -3, true},   // the first arrow
      {17, -10, false},  {72, -10, false},  // the track before the thumb: a page back
      {73, 0, true},     {115, 0, true},    // the thumb
      {116, 10, false},  {199, 10, false},  // the track after it
      {200, 3, true},    {217, 3, true},    // the second arrow, up to the bar's last edge
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.along);
    log = Amounts();
    host.SetMouse(118, 70 + c.along, true);
    host.Tick();
    EXPECT_EQ(vertical.IsDragging(), c.dragging);
    EXPECT_EQ(Quor::GetActiveObj() == &vertical, c.dragging);
    host.SetMouse(118, 70 + c.along, false);
    host.Tick();
    EXPECT_FALSE(vertical.IsDragging());
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
    if (c.amount == 0) {
      EXPECT_EQ(log.events, 0);
    } else {
      EXPECT_EQ(log.amounts, std::vector<int>{c.amount});
    }
  }

  // Horizontal, and without arrows the bar's ends are track.
  horizontal.SetValues(20, 10, 30);
  horizontal.SetArrows(false);  // thumb at columns 67 .. 115 of 217
  for (Case c : {Case{0, -10, false}, Case{66, -10, false}, Case{67, 0, true}, Case{116, 10, false},
                 Case{217, 10, false}}) {
    SCOPED_TRACE(c.along);
    log = Amounts();
    Press(140 + c.along, 358);
    if (c.amount == 0) {
      EXPECT_EQ(log.events, 0);
    } else {
      EXPECT_EQ(log.amounts, std::vector<int>{c.amount});
    }
  }
}

TEST_F(ScrollBarTest, HoldingTheButtonDoesNotRepeat) {
  vertical.SetValues(20, 10, 30);
  for (int along : {5, 150}) {  // an arrow, the track
    SCOPED_TRACE(along);
    log = Amounts();
    host.SetMouse(118, 70 + along, true);
    for (int i = 0; i < 20; i++) host.Tick(100);
    host.SetMouse(118, 70 + along, false);
    host.Tick();
    EXPECT_EQ(log.events, 1);
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbAsksForTheMovementInUnits) {
  // Total 60 over a track of 168 pixels: 2.8 pixels a unit. Thumb at bar rows 73 .. 116.
  struct Case {
    int first, shown, after;
    int move;
    int amount;
  } cases[] = {
      {20, 10, 30, 14, 5},     // 14 x 60 / 168 = 5
      {20, 10, 30, -14, -5},
      {20, 10, 30, 1, 1},      // 60 / 168 is 0: one unit all the same
      {20, 10, 30, -1, -1},
      {20, 10, 30, 100, 30},   // 35, but only 30 lie after
      {20, 10, 30, -100, -20}, // -35, but only 20 lie before
      {0, 5, 5, 3, 3},         // a total smaller than the track: a unit a pixel
      {0, 10, 0, 5, 0},        // nothing to scroll: nothing asked
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.move);
    vertical.SetValues(c.first, c.shown, c.after);
    QuorRect r, thumb;
    vertical.GetCorners(r);
    vertical.GetThumbRect(r, thumb);
    log = Amounts();
    const int y = thumb.ty + 4;
    host.SetMouse(118, y, true);
    host.Tick();
    EXPECT_TRUE(vertical.IsDraggingThumb());
    host.SetMouse(118, y + c.move, true);
    host.Tick();
    host.SetMouse(118, y + c.move, false);
    host.Tick();
    if (c.amount == 0) {
      EXPECT_EQ(log.events, 0);
    } else {
      EXPECT_EQ(log.amounts, std::vector<int>{c.amount});
    }
    EXPECT_FALSE(vertical.IsDragging());
  }
}

TEST_F(ScrollBarTest, ThumbKeepsTheInputWhileThePointerLeavesTheBar) {
  horizontal.SetValues(20, 10, 30);  // thumb at columns 73 .. 116 of the bar
  host.SetMouse(140 + 80, 358, true);
  host.Tick();
  // Far below and beside the bar: only the movement along it counts.
  host.SetMouse(140 + 94, 450, true);
  host.Tick();
  host.SetMouse(140 + 80, 30, true);
  host.Tick();
  EXPECT_EQ(log.amounts, (std::vector<int>{5, -5}));
  host.SetMouse(140 + 80, 30, false);
  host.Tick();
  EXPECT_FALSE(horizontal.IsDragging());
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  // Movement after the release asks for nothing.
  host.SetMouse(140 + 120, 358);
  host.Tick();
  EXPECT_EQ(log.events, 2);
}

TEST_F(ScrollBarTest, BarWithNoTrackLeftStillDrags) {
  // 49 pixels: two arrows and a minimum thumb, a track of 0 pixels.
  QuorScrollBarObj bar;
  bar.SetZone(100, 20, kBarWidth, 49);
  window.AddObject(&bar);
  bar.SetEventHandler(&log, Amounts::Record);
  bar.SetValues(20, 10, 30);
  host.SetMouse(208, 70 + 20, true);
  host.Tick();
  EXPECT_TRUE(bar.IsDraggingThumb());
  host.SetMouse(208, 70 + 23, true);
  host.Tick();
  host.SetMouse(208, 70 + 23, false);
  host.Tick();
  EXPECT_EQ(bar.GetTrackLength(), 0);
  EXPECT_EQ(log.amounts, std::vector<int>{3});
  window.DelObject(&bar);
}

TEST_F(ScrollBarTest, AncestorsAreNotTold) {
  EventLog windowLog;
  window.SetEventHandler(&windowLog, EventLog::Record);
  vertical.SetValues(20, 10, 30);
  Press(118, 75);
  EXPECT_EQ(log.events, 1);
  EXPECT_EQ(windowLog.codes, std::vector<int>{EVENT_TEST});
  window.SetEventHandler(nullptr, nullptr);
}

TEST_F(ScrollBarTest, NewCountsRedrawTheBarAndTheSameCountsNothing) {
  vertical.SetValues(20, 10, 30);
  host.Draw();
  ASSERT_EQ(Quor::GetDirtyCount(), 0);
  vertical.SetValues(20, 10, 30);
  EXPECT_EQ(Quor::GetDirtyCount(), 0);
  vertical.SetValues(21, 10, 29);
  ASSERT_EQ(Quor::GetDirtyCount(), 1);
  const QuorRect &area = Quor::GetDirtyArea(0);
  EXPECT_EQ(area.lx, 110);
  EXPECT_EQ(area.ty, 70);
  EXPECT_EQ(area.rx, 127);
  EXPECT_EQ(area.by, 287);
}

namespace {

// Deletes the bar that sent the event.
void DeleteSender(void *, QuorEvent &event) {
  if (event.GetEvent() == EVENT_AFTERUPDATE) delete event.GetObj();
}

}  // namespace

TEST_F(ScrollBarTest, HandlerMayDeleteTheBarItHeardFrom) {
  struct Case {
    const char *what;
    int along, move;
  } cases[] = {
      {"an arrow, the bar active", 5, 0},
      {"the track", 150, 0},
      {"a thumb drag, the bar active", 80, 10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorScrollBarObj *bar = new QuorScrollBarObj;
    bar->SetZone(100, 20, kBarWidth, 217);
    window.AddObject(bar);
    bar->SetValues(20, 10, 30);
    bar->SetEventHandler(bar, DeleteSender);
    host.SetMouse(208, 70 + c.along, true);
    host.Tick();
    if (c.move) {
      host.SetMouse(208, 70 + c.along + c.move, true);
      host.Tick();
    }
    // Gone from the window and from the active-object stack.
    EXPECT_EQ(window.GetNumChildren(), 2);
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
    host.SetMouse(208, 70 + c.along + c.move, false);
    host.Tick();
    host.RedrawAll();
  }
}

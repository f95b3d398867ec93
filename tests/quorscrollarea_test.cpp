// The scroll area and the scroller: the target kept within the content, the
// bars' counts and places, scrolling by the bars' arrows, track and thumb and
// by the wheel, the glide of the shown offsets over ticks, resizing, and the
// children shown and fed at their scrolled places.
#include <gtest/gtest.h>

#include <vector>

#include "quorinput_follower.h"
#include "quorobj_window.h"
#include "quorscrollarea.h"
#include "test_host.h"
#include "test_objects.h"

namespace {

constexpr int kBar = 17;  // the shipped skin's scroll bar thickness

// A frameless window at (100, 50) holding a 200 x 100 area at (10, 20) over a
// content plane of 400 x 300, so the area's corners on the root surface are
// {110, 70, 310, 170}: its view is {110, 70, 293, 153}, the vertical bar
// {293, 70, 310, 170} and the horizontal bar {110, 153, 293, 170}.
class ScrollAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Started());
    window.SetFramed(false);
    window.SetZone(100, 50, 400, 400);
    Quor::AddWindow(&window);
    area.SetZone(10, 20, 200, 100);
    area.SetContentSize(400, 300);
    window.AddObject(&area);
  }

  void TearDown() override {
    if (window.GetParent()) Quor::CloseWindow(&window);
  }

  // Ticks until the follower rests (at most 100); the number of ticks.
  int Settle() {
    int ticks = 0;
    while (area.GetScroller().GetFollower().IsRegistered() && ticks < 100) {
      host.Tick();
      ticks++;
    }
    return ticks;
  }

  QuorRect Corners(QuorObj &object) {
    QuorRect r;
    object.GetCorners(r);
    return r;
  }

  QuorScrollBarObj &Vertical() { return area.GetScroller().GetVerticalBar(); }
  QuorScrollBarObj &Horizontal() { return area.GetScroller().GetHorizontalBar(); }
  int TargetY() { return area.GetScroller().GetFollower().GetTargetY(); }
  int TargetX() { return area.GetScroller().GetFollower().GetTargetX(); }

  TestHost host{640, 480, 640, 480};
  QuorWindowObj window;
  QuorScrollAreaObj area;
};

void ExpectValues(QuorScrollBarObj &bar, int first, int shown, int after) {
  EXPECT_EQ(bar.GetFirst(), first);
  EXPECT_EQ(bar.GetShown(), shown);
  EXPECT_EQ(bar.GetAfter(), after);
}

void ExpectRect(const QuorRect &r, int lx, int ty, int rx, int by) {
  EXPECT_EQ(r.lx, lx);
  EXPECT_EQ(r.ty, ty);
  EXPECT_EQ(r.rx, rx);
  EXPECT_EQ(r.by, by);
}

TEST_F(ScrollAreaTest, BarsCountTheTargetAndSitAtTheEdges) {
  ExpectValues(Vertical(), 0, 83, 217);
  ExpectValues(Horizontal(), 0, 183, 217);
  ExpectRect(Corners(Vertical()), 293, 70, 310, 170);
  ExpectRect(Corners(Horizontal()), 110, 153, 293, 170);
  const QuorZone &zone = area.GetChildZone();
  EXPECT_EQ(zone.GetZoneW(), 200);
  EXPECT_EQ(zone.GetZoneH(), 100);
}

TEST_F(ScrollAreaTest, TargetStaysWithinTheContent) {
  struct Case {
    int contentW, contentH, scrollX, scrollY, targetX, targetY;
  } cases[] = {
      {400, 300, 100000, 100000, 400 - 183, 300 - 83},  // stops at content less visible exactly
      {400, 300, -50, -50, 0, 0},
      {400, 300, 2147483647, -2147483647 - 1, 217, 0},  // no overflow at the int limits
      {100, 50, 30, 30, 0, 0},                          // content smaller than the view
  };
  for (const Case &c : cases) {
    area.SetContentSize(c.contentW, c.contentH);
    area.ScrollX(-100000);
    area.ScrollY(-100000);
    area.ScrollX(c.scrollX);
    area.ScrollY(c.scrollY);
    EXPECT_EQ(TargetX(), c.targetX) << c.contentW << "x" << c.contentH;
    EXPECT_EQ(TargetY(), c.targetY) << c.contentW << "x" << c.contentH;
    EXPECT_GE(Vertical().GetAfter(), 0);
    EXPECT_GE(Horizontal().GetAfter(), 0);
  }
  // Content smaller than the view: nothing after either.
  ExpectValues(Vertical(), 0, 83, 0);
  ExpectValues(Horizontal(), 0, 183, 0);
}

TEST_F(ScrollAreaTest, ShrinkingTheContentPullsTheTargetBack) {
  area.ScrollY(200);
  EXPECT_EQ(TargetY(), 200);
  area.SetContentSize(400, 150);
  EXPECT_EQ(TargetY(), 150 - 83);
}

TEST_F(ScrollAreaTest, EnlargingTheViewPullsTheTargetBack) {
  area.ScrollY(1000);
  Settle();
  EXPECT_EQ(TargetY(), 300 - 83);
  area.SetSize(200, 160);  // the view grows to 143 rows
  EXPECT_EQ(TargetY(), 300 - 143);
  ExpectValues(Vertical(), 300 - 143, 143, 0);
  Settle();
  EXPECT_EQ(area.GetScrollY(), 300 - 143);  // no empty rows below the content
}

TEST_F(ScrollAreaTest, WheelMovesTheTargetAndTheThumbAtOnceThenTheContentGlides) {
  area.ScrollY(200);
  Settle();
  ASSERT_EQ(area.GetScrollY(), 200);
  host.SetMouse(150, 100, false, false, 1);
  host.Tick();
  host.SetMouse(150, 100);
  EXPECT_EQ(TargetY(), 120);
  EXPECT_EQ(Vertical().GetFirst(), 120);  // the thumb shows the target at once
  int previous = area.GetScrollY();
  EXPECT_LT(previous, 200);  // the first step came in the same tick
  EXPECT_GT(previous, 120);
  int ticks = 0;
  while (area.GetScrollY() != 120 && ticks < 50) {
    host.Tick();
    EXPECT_LT(area.GetScrollY(), previous);
    EXPECT_GE(area.GetScrollY(), 120);
    previous = area.GetScrollY();
    ticks++;
  }
  EXPECT_EQ(area.GetScrollY(), 120);
  EXPECT_GT(ticks, 1);  // glided, not jumped
  EXPECT_FALSE(area.GetScroller().GetFollower().IsRegistered());
  // The wheel was used up: a second tick without movement leaves it.
  host.Tick();
  EXPECT_EQ(TargetY(), 120);
}

TEST_F(ScrollAreaTest, WheelOutsideTheAreaScrollsNothing) {
  host.SetMouse(400, 300, false, false, -1);
  host.Tick();
  EXPECT_EQ(TargetY(), 0);
  EXPECT_EQ(Quor::GetMouseWheel(), -1);  // left for whoever is under the mouse
}

TEST_F(ScrollAreaTest, LongGlideLeavesAtMost180AfterTheFirstTick) {
  area.SetContentSize(400, 3000);
  area.ScrollY(1000);
  host.Tick();
  EXPECT_LE(1000 - area.GetScrollY(), 180);
  EXPECT_GT(1000 - area.GetScrollY(), 0);
  Settle();
  EXPECT_EQ(area.GetScrollY(), 1000);
}

TEST_F(ScrollAreaTest, BarsScrollByArrowTrackAndThumb) {
  host.Click(300, 165);  // the vertical bar's lower arrow
  EXPECT_EQ(TargetY(), 10);
  host.Click(300, 75);  // its upper arrow
  EXPECT_EQ(TargetY(), 0);
  host.Click(300, 150);  // the track below the thumb: a page
  EXPECT_EQ(TargetY(), 83);
  host.Click(285, 165);  // the horizontal bar's right arrow
  EXPECT_EQ(TargetX(), 10);
  Settle();
  EXPECT_EQ(area.GetScrollX(), 10);
  EXPECT_EQ(area.GetScrollY(), 83);
  // Scrolled, the bars stay where they were on screen.
  ExpectRect(Corners(Vertical()), 293, 70, 310, 170);
  ExpectRect(Corners(Horizontal()), 110, 153, 293, 170);
}

TEST_F(ScrollAreaTest, DraggedThumbKeepsTheInputOffTheThumb) {
  // The vertical thumb starts just below the upper arrow.
  host.SetMouse(300, 90, true);
  host.Tick();
  ASSERT_TRUE(Vertical().IsDraggingThumb());
  // Across the view, away from the bar, still over the area.
  host.SetMouse(200, 110, true);
  host.Tick();
  EXPECT_GT(TargetY(), 0);
  const int dragged = TargetY();
  host.SetMouse(200, 120, true);
  host.Tick();
  EXPECT_GT(TargetY(), dragged);
  host.SetMouse(200, 120, false);
  host.Tick();
  EXPECT_FALSE(Vertical().IsDragging());
}

TEST_F(ScrollAreaTest, ResizeReplacesTheBars) {
  area.SetSize(250, 140);
  ExpectRect(Corners(Vertical()), 343, 70, 360, 210);
  ExpectRect(Corners(Horizontal()), 110, 193, 343, 210);
  ExpectValues(Vertical(), 0, 123, 177);
  area.SetInsideSize(100, 60);
  EXPECT_EQ(area.GetZoneW(), 100 + kBar);
  EXPECT_EQ(area.GetZoneH(), 60 + kBar);
  ExpectRect(Corners(Vertical()), 110 + 100, 70, 110 + 117, 70 + 77);
}

TEST_F(ScrollAreaTest, WithoutBarsTheViewIsTheWholeArea) {
  area.SetBars(false, true);
  EXPECT_EQ(area.GetScroller().GetVisibleHeight(), 100);
  ExpectValues(Vertical(), 0, 100, 200);
  area.ScrollY(1000);
  EXPECT_EQ(TargetY(), 200);
  area.SetBars(false, false);
  EXPECT_EQ(area.GetScroller().GetVisibleWidth(), 200);
}

TEST_F(ScrollAreaTest, ChildrenAreShownAndFedAtTheirScrolledPlaces) {
  Box box(20, 150, 40, 30, 0xFFCC0000);
  box.usesInput = true;
  area.AddObject(&box);
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(150, 100), 0xFFFFFFFFu);  // the view's white background
  area.ScrollY(120);
  Settle();
  ExpectRect(Corners(box), 130, 100, 170, 130);
  host.Draw();
  EXPECT_EQ(host.Pixel(140, 110), 0xFFCC0000u);
  EXPECT_EQ(host.Pixel(180, 110), 0xFFFFFFFFu);
  // A partial redraw gives the pixels of a full one.
  std::vector<QuorColor> partial = host.Pixels();
  host.RedrawAll();
  EXPECT_TRUE(partial == host.Pixels());
  host.Click(140, 110);
  EXPECT_EQ(box.inputs, 2);
  area.DelObject(&box);
}

TEST_F(ScrollAreaTest, ChildrenAreClippedToTheView) {
  // Reaching under the bars and past the area's bottom.
  Box box(150, 50, 100, 100, 0xFF00AA00);
  area.AddObject(&box);
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(280, 140), 0xFF00AA00u);
  EXPECT_NE(host.Pixel(300, 140), 0xFF00AA00u);  // the vertical bar
  EXPECT_NE(host.Pixel(280, 160), 0xFF00AA00u);  // the horizontal bar
  EXPECT_NE(host.Pixel(280, 175), 0xFF00AA00u);  // below the area
  area.DelObject(&box);
}

TEST_F(ScrollAreaTest, DeletingTheAreaWhileItGlidesLeavesNoCallback) {
  const int before = Quor::GetNumUpdateCallbacks();
  {
    QuorScrollAreaObj gliding;
    gliding.SetZone(0, 0, 100, 100);
    gliding.SetContentSize(100, 1000);
    gliding.ScrollY(500);
    window.AddObject(&gliding);
    EXPECT_EQ(Quor::GetNumUpdateCallbacks(), before + 1);
  }
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), before);
  host.Tick();
}

// A container of its own kind scrolled by a member QuorScroller: it draws its
// bars and takes the wheel, and goes on with its own input.
class ScrolledPanel : public Panel {
 public:
  ScrolledPanel() : scroller(this, 5) {}
  void Draw() override {
    QuorRect r;
    GetCorners(r);
    scroller.DrawBars(r);
    view = r;
  }
  bool UpdateInput() override {
    QuorRect r;
    GetCorners(r);
    if (scroller.UpdateInput(r)) return true;
    ownInputs++;
    return false;
  }
  void CalcChildZone() override {
    Panel::CalcChildZone();
    scroller.FollowerMoved();
  }

  QuorScroller scroller;
  QuorRect view = {};
  int ownInputs = 0;
};

TEST(QuorScrollerTest, DrivesItsOwnerAndLeavesTheRestOfTheInputToIt) {
  TestHost host(640, 480, 640, 480);
  QuorWindowObj window;
  window.SetFramed(false);
  window.SetZone(0, 0, 400, 400);
  Quor::AddWindow(&window);
  ScrolledPanel panel;
  panel.SetZone(10, 10, 120, 80);
  panel.scroller.SetContentSize(120, 400);
  window.AddObject(&panel);

  EXPECT_EQ(panel.scroller.GetVerticalBar().GetArrowStep(), 5);
  host.RedrawAll();
  ExpectRect(panel.view, 10, 10, 130 - kBar, 90 - kBar);

  host.SetMouse(50, 50, false, false, -2);
  host.Tick();
  host.SetMouse(50, 50);
  EXPECT_EQ(panel.ownInputs, 1);
  EXPECT_EQ(panel.scroller.GetFollower().GetTargetY(), 160);
  for (int i = 0; i < 50 && panel.scroller.GetFollower().IsRegistered(); i++) host.Tick();
  EXPECT_EQ(panel.GetScrollY(), 160);
  QuorRect bar;
  panel.scroller.GetVerticalBar().GetCorners(bar);
  ExpectRect(bar, 130 - kBar, 10, 130, 90);

  host.Click(125, 85);  // the lower arrow: the bar takes it, not the panel
  EXPECT_EQ(panel.scroller.GetFollower().GetTargetY(), 165);
  Quor::CloseWindow(&window);
}

}  // namespace

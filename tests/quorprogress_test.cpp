// The progress bar: the fraction kept within 0 and 1 (and a value that is not
// a number), the blocks drawn up to it, and the busy stripes' update callback,
// which runs only while the bar is on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "control_host.h"
#include "quorprogress.h"
#include "quorskin.h"
#include "quortabset.h"

namespace {

// A bar at (20, 20), 206 x 18: 200 pixels inside its frame.
class ProgressTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    bar.SetZone(20, 20, 206, 18);
    window.AddObject(&bar);
  }
  QuorProgressObj bar;
};

}  // namespace

TEST_F(ProgressTest, FractionAndFilledWidth) {
  struct Case {
    const char *what;
    double fraction;
    int filled;
  } cases[] = {
      {"none", 0, 0},
      {"a quarter", 0.25, 50},
      {"truncated", 0.999, 199},
      {"all", 1, 200},
      {"below 0", -3, 0},
      {"above 1", 7, 200},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
      {"infinity", std::numeric_limits<double>::infinity(), 200},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    bar.SetFraction(c.fraction);
    EXPECT_EQ(bar.GetFilledWidth(), c.filled);
  }

  struct Counted {
    int64_t done, total;
    int filled;
  } counted[] = {{1, 4, 50}, {5, 4, 200}, {-1, 4, 0}, {3, 0, 0}, {3, -5, 0}, {int64_t(1) << 40, int64_t(1) << 41, 100}};
  for (const Counted &c : counted) {
    SCOPED_TRACE(c.done);
    bar.SetProgress(c.done, c.total);
    EXPECT_EQ(bar.GetFilledWidth(), c.filled);
  }
}

TEST_F(ProgressTest, BlocksReachTheFraction) {
  bar.SetFraction(0.5);
  host.RedrawAll();
  // Inside starts at x 23: blocks of 10 every 12, up to x 123.
  EXPECT_NE(host.Pixel(24, 29), 0xFFFFFFFFu);
  EXPECT_EQ(host.Pixel(33, 29), 0xFFFFFFFFu);   // the gap after the first block
  EXPECT_NE(host.Pixel(120, 29), 0xFFFFFFFFu);  // the last block, cut at the fraction
  EXPECT_EQ(host.Pixel(124, 29), 0xFFFFFFFFu);
  EXPECT_EQ(host.Pixel(150, 29), 0xFFFFFFFFu);
}

TEST_F(ProgressTest, BusyStripesMoveOnlyWhileShown) {
  const int callbacks = Quor::GetNumUpdateCallbacks();
  bar.SetBusy(true);
  EXPECT_FALSE(bar.IsAnimating());  // not drawn yet
  host.Draw();
  EXPECT_TRUE(bar.IsAnimating());
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks + 1);

  // One pixel every 40 ms of tick time.
  const int offset = bar.GetStripeOffset();
  host.Tick(20);
  EXPECT_EQ(bar.GetStripeOffset(), offset);
  host.Tick(20);
  EXPECT_EQ(bar.GetStripeOffset(), offset + 1);
  const std::vector<QuorColor> before = host.Pixels();
  host.Draw();
  EXPECT_NE(host.Pixels(), before);

  // The window closes: the next tick ends the callback, and no tick moves
  // the stripes until it shows again.
  Quor::CloseWindow(&window);
  host.Tick(100);
  EXPECT_FALSE(bar.IsAnimating());
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks);
  const int stopped = bar.GetStripeOffset();
  host.Tick(100);
  EXPECT_EQ(bar.GetStripeOffset(), stopped);
  Quor::AddWindow(&window);
  host.Draw();
  EXPECT_TRUE(bar.IsAnimating());

  // Busy mode ends: the callback goes at once.
  bar.SetBusy(false);
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks);
  host.Draw();
  EXPECT_FALSE(bar.IsAnimating());
}

// A busy bar on the second page of a tab set in a framed window: whatever
// hides it (its page behind another, its window minimised or closed) ends its
// callback on the next tick, and from then on ticks move nothing and draw
// passes repaint nothing; showing it again and drawing it starts it again.
TEST_F(ProgressTest, AnythingThatHidesABusyBarStopsIt) {
  QuorWindowObj other;
  other.SetZone(20, 20, 280, 200);
  QuorTabSetObj tabs;
  tabs.SetZone(0, 0, 260, 150);
  other.AddObject(&tabs);
  tabs.AddPage("One");
  QuorTabPageObj *second = tabs.AddPage("Two");
  QuorProgressObj busy;
  busy.SetZone(10, 10, 150, 18);
  second->AddObject(&busy);
  busy.SetBusy(true);
  Quor::AddWindow(&other);
  const auto clickMinimise = [&] {
    QuorRect r, close, full, minimize;
    other.GetCorners(r);
    Quor::GetSkin()->GetWindowButtonPositions(other.GetButtons(), r, close, full, minimize);
    host.Click(minimize.lx + 2, minimize.ty + 2);
  };
  struct Case {
    const char *what;
    std::function<void()> hide, show;
  } cases[] = {
      {"its page behind another", [&] { tabs.SetCurrentPage(0); }, [&] { tabs.SetCurrentPage(1); }},
      {"its window minimised", clickMinimise, clickMinimise},
      {"its window closed", [&] { Quor::CloseWindow(&other); }, [&] { Quor::AddWindow(&other); }},
  };
  const int callbacks = Quor::GetNumUpdateCallbacks();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    tabs.SetCurrentPage(1);
    host.SetMouse(kWidth - 1, kHeight - 1);
    host.Tick(600);
    host.Draw();
    ASSERT_TRUE(busy.IsAnimating());
    EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks + 1);

    c.hide();
    host.Tick(100);
    host.Draw();
    EXPECT_FALSE(busy.IsAnimating());
    EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks);
    const int stopped = busy.GetStripeOffset();
    for (int i = 0; i < 5; i++) {
      host.Tick(100);
      const QuorRect drawn = host.Draw();
      EXPECT_TRUE(drawn.lx >= drawn.rx || drawn.ty >= drawn.by) << "a draw pass after tick " << i;
    }
    EXPECT_EQ(busy.GetStripeOffset(), stopped);

    c.show();
    host.Draw();
    EXPECT_TRUE(busy.IsAnimating());
  }
  Quor::CloseWindow(&other);
}

TEST_F(ProgressTest, ABusyBarOffTheWindowStartsNoCallback) {
  bar.SetPos(20, 1000);
  bar.SetBusy(true);
  host.RedrawAll();
  EXPECT_FALSE(bar.IsAnimating());
}

TEST_F(ProgressTest, DestroyedWhileAnimating) {
  const int callbacks = Quor::GetNumUpdateCallbacks();
  {
    QuorProgressObj busy;
    busy.SetZone(20, 60, 100, 18);
    window.AddObject(&busy);
    busy.SetBusy(true);
    host.Draw();
    EXPECT_TRUE(busy.IsAnimating());
  }
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks);
  host.Tick(100);
}

TEST_F(ProgressTest, NeverTakesTheFocus) {
  EXPECT_FALSE(bar.Answers(OBJCONTROL_CANCURRENT));
  EXPECT_TRUE(bar.Answers(OBJCONTROL_SKIP));
}

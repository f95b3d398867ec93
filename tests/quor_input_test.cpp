// The input tick: the timers (blink, double click, tooltip delay), one key per
// tick, the readers and their suppression, the order in which objects are
// offered the input, the random pool's stirring, the tooltip box and the
// framework lock.
#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

#include "fatal.h"
#include "quor_surface.h"
#include "quorfont_random.h"
#include "quorfont_text.h"
#include "quorobj_window.h"
#include "test_host.h"
#include "test_objects.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Started()); }
  TestHost host{200, 100, 200, 100, false};
};

}  // namespace

TEST_F(InputTest, DoubleClickIsASecondReleaseWithin500Milliseconds) {
  for (int gap : {499, 500}) {
    // Press and release, wait, then press and release again: the second
    // release comes gap ms after the first.
    host.SetMouse(5, 5, true);
    host.Tick(600);
    host.SetMouse(5, 5, false);
    host.Tick(10);
    EXPECT_FALSE(Quor::GetMouseDoubleClickFirst());
    host.SetMouse(5, 5, true);
    host.Tick(gap - 10);
    host.SetMouse(5, 5, false);
    host.Tick(10);
    EXPECT_EQ(Quor::GetMouseDoubleClickFirst(), gap < 500) << gap;
    host.Tick(10);
    EXPECT_FALSE(Quor::GetMouseDoubleClickFirst());  // set for one tick only
  }
}

// Right after Quor::Init the root window is the front window: a control in it
// answers the pointer and the wheel, and the keys go to its current control,
// before anything was clicked.
TEST(RootWindowInput, ControlsInTheRootWindowTakeInputFromTheStart) {
  TestHost host(200, 100, 200, 100);
  ASSERT_TRUE(host.Started());
  QuorWindowObj *root = Quor::GetRootWindow();
  EXPECT_EQ(Quor::GetBackground()->GetCurrentChild(), root);
  Box control(20, 40, 30, 20);
  root->AddObject(&control);
  QuorRect r;
  control.GetCorners(r);
  host.SetMouse(r.lx + 5, r.ty + 5, false, false, 3);
  host.Tick();
  EXPECT_EQ(control.inputs, 1);
  EXPECT_EQ(control.sawWheel, 3);

  static std::vector<int> keys;
  keys.clear();
  control.onInput = [](Box *) { keys.push_back(Quor::GetKey()); };
  root->SetCurrentChild(&control);
  EXPECT_EQ(Quor::GetCurrentObj(), &control);
  host.SetMouse(150, 90);  // away from the control: it reads keys as the focus only
  Quor::AddKey('a');
  Quor::AddKey('b');
  Quor::AddKey('c');
  for (int i = 0; i < 3; i++) host.Tick();
  EXPECT_EQ(keys, (std::vector<int>{'a', 'b', 'c'}));
  root->DelObject(&control);
}

TEST_F(InputTest, TheFirstClickAfterTheStartIsASingleClick) {
  // Released 10 ms after Quor::Init: no release came before it.
  host.SetMouse(5, 5, true);
  host.Tick(5);
  host.SetMouse(5, 5, false);
  host.Tick(5);
  EXPECT_FALSE(Quor::GetMouseDoubleClickFirst());
  host.SetMouse(5, 5, true);
  host.Tick(200);
  host.SetMouse(5, 5, false);
  host.Tick(200);
  EXPECT_TRUE(Quor::GetMouseDoubleClickFirst());
  // The second button keeps its own time.
  host.SetMouse(5, 5, false, true);
  host.Tick(5);
  host.SetMouse(5, 5, false, false);
  host.Tick(5);
  EXPECT_FALSE(Quor::GetMouseDoubleClickSecond());
}

TEST_F(InputTest, TimersStayInRangeWhateverTheTickTime) {
  // Weeks without a release (ticks of 2^30 ms and the longest tick an int
  // holds) count no timer past its range: the click timers stop at the
  // double-click time, the tooltip's at its delay, the blink catches up a
  // bounded number of flips; a release then is a single click.
  host.SetMouse(5, 5, true);
  host.Tick(10);
  host.SetMouse(5, 5, false);
  host.Tick(10);
  host.Tick(10);   // at rest from here on
  host.Tick(999);  // the tooltip's timer at 999
  EXPECT_FALSE(Quor::IsToolTipReady());
  host.Tick(INT_MAX);
  EXPECT_TRUE(Quor::IsToolTipReady());
  EXPECT_EQ(Quor::GetToolTipDelay(), -1);
  for (int i = 0; i < 8; i++) host.Tick(1 << 30);
  host.Tick(INT_MAX);
  for (int i = 0; i < 2000; i++) host.Tick(0);  // the blink has caught up
  EXPECT_GT(Quor::GetBlinkDelay(), 0);
  host.SetMouse(5, 5, true);
  host.Tick(10);
  host.SetMouse(5, 5, false);
  host.Tick(10);
  EXPECT_FALSE(Quor::GetMouseDoubleClickFirst());
}

TEST_F(InputTest, KeysAppendedTogetherAreSeenOnePerTick) {
  Quor::AddKey('a');
  Quor::AddKey('b');
  Quor::AddKey('c');
  EXPECT_EQ(Quor::GetKeyCount(), 3);
  std::vector<int> seen;
  static std::vector<int> *keys;
  keys = &seen;
  Quor::AddUpdateCallback(nullptr, [](void *) { keys->push_back(Quor::GetKey()); });
  for (int i = 0; i < 4; i++) host.Tick();
  EXPECT_EQ(seen, (std::vector<int>{'a', 'b', 'c', 0}));
  EXPECT_EQ(Quor::GetKeyCount(), 0);
  Quor::ClearUpdateCallbacks();
}

TEST_F(InputTest, TooltipBecomesReadyOnTheTenthRestingTick) {
  // The mouse rests where Quor::Init put it, at (0, 0).
  for (int tick = 1; tick <= 10; tick++) {
    EXPECT_FALSE(Quor::IsToolTipReady()) << tick;
    EXPECT_EQ(Quor::GetToolTipDelay(), 1100 - 100 * tick) << tick;
    host.Tick(100);
  }
  EXPECT_TRUE(Quor::IsToolTipReady());
  EXPECT_EQ(Quor::GetToolTipDelay(), -1);
  host.SetMouse(51, 50);
  host.Tick(100);
  EXPECT_TRUE(Quor::IsToolTipReady());  // ready until a tooltip is set
  EXPECT_EQ(Quor::GetToolTipDelay(), 1000);  // the movement started the rest again
  Quor::SetToolTip(10, 10, "");
  EXPECT_FALSE(Quor::IsToolTipReady());
}

TEST_F(InputTest, BlinkCatchesUpOneFlipPerTick) {
  host.Tick(1000);
  EXPECT_TRUE(Quor::GetBlink());
  EXPECT_TRUE(Quor::GetBlinkChanged());
  std::vector<bool> changed;
  for (int i = 0; i < 4; i++) {
    host.Tick(0);
    changed.push_back(Quor::GetBlinkChanged());
  }
  EXPECT_EQ(changed, (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(Quor::GetBlink());  // four flips in all
}

TEST_F(InputTest, MovementAndClicksAreReadForOneTick) {
  host.SetMouse(10, 20);
  host.Tick();
  host.SetMouse(13, 18, true);
  host.Tick();
  EXPECT_EQ(Quor::GetMouseDX(), 3);
  EXPECT_EQ(Quor::GetMouseDY(), -2);
  EXPECT_TRUE(Quor::GetMouseClickFirst());
  EXPECT_TRUE(Quor::GetMouseClick());
  EXPECT_FALSE(Quor::IsIdle());
  host.Tick();
  EXPECT_EQ(Quor::GetMouseDX(), 0);
  EXPECT_FALSE(Quor::GetMouseClickFirst());
  EXPECT_TRUE(Quor::GetMouseFirst());
  EXPECT_TRUE(Quor::IsIdle());
  host.SetMouse(13, 18, false, true, 2);
  host.Tick();
  EXPECT_TRUE(Quor::GetMouseReleaseFirst());
  EXPECT_TRUE(Quor::GetMouseClickSecond());
  EXPECT_EQ(Quor::GetMouseWheel(), 2);
  Quor::ClearMouseWheel();
  EXPECT_EQ(Quor::GetMouseWheel(), 0);
  EXPECT_TRUE(Quor::MouseOver({13, 18, 13, 18}));  // both edges included
  EXPECT_FALSE(Quor::MouseOver({0, 0, 12, 100}));
}

TEST_F(InputTest, MoveMouseMovesBothPointers) {
  host.SetMouse(10, 10);
  Quor::MoveMouse(5, -3);
  EXPECT_EQ(Quor::GetMouseX(), 15);
  EXPECT_EQ(Quor::GetMouseY(), 7);
  EXPECT_EQ(host.System().CallsStartingWith("MoveMouse"), "MoveMouse(5,-3)");
  EXPECT_EQ(host.System().GetMouseX(), 5);
}

TEST_F(InputTest, FocusedObjectSeesKeysAndTheObjectUnderTheMouseSeesTheMouse) {
  Panel window(100, 0, 100, 100);
  Box focused(0, 0, 10, 10), under(50, 50, 20, 20);
  window.AddObject(&focused);
  window.AddObject(&under);
  Quor::AddWindow(&window);
  focused.SetCurrent();

  Quor::AddKey('k');
  host.SetMouse(155, 55, true);
  host.Tick();
  EXPECT_EQ(focused.inputs, 1);
  EXPECT_EQ(focused.sawKey, 'k');
  EXPECT_FALSE(focused.sawClick);  // the mouse is suppressed for the focus
  EXPECT_EQ(under.inputs, 1);
  EXPECT_EQ(under.sawKey, 0);      // keys are blocked under the mouse
  EXPECT_TRUE(under.sawClick);
  EXPECT_EQ(Quor::GetKeyCount(), 0);
}

TEST_F(InputTest, TabKeysMoveTheFocusInTheFocusedObjectsContainer) {
  Panel window(0, 0, 100, 100);
  Box a(10, 10, 10, 10), b(30, 10, 10, 10), c(50, 10, 10, 10);
  host.SetMouse(150, 80);  // away from the window: only the focus sees the keys
  window.AddObject(&a);
  window.AddObject(&b);
  window.AddObject(&c);
  Quor::AddWindow(&window);
  a.SetCurrent();
  Quor::AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(window.GetCurrentChild(), &b);
  EXPECT_EQ(a.sawKey, 0);  // the tab key is used up before the object reads
  Quor::AddKey(QUORKEY_BACKTAB);
  Quor::AddKey(QUORKEY_BACKTAB);
  host.Tick();
  host.Tick();
  EXPECT_EQ(window.GetCurrentChild(), &c);
}

TEST_F(InputTest, ActiveObjectTakesTheTickFirst) {
  Box active(0, 0, 10, 10), under(20, 20, 50, 50);
  Panel window(0, 0, 200, 100);
  window.AddObject(&under);
  Quor::AddWindow(&window);
  Quor::PushActiveObj(&active);
  host.SetMouse(30, 30);
  host.Tick(40);
  EXPECT_EQ(active.inputs, 1);
  EXPECT_EQ(active.sawTickTime, 40);
  EXPECT_EQ(under.inputs, 1);
  EXPECT_EQ(under.sawTickTime, 0);  // the active object had the tick's time

  active.usesInput = true;  // and now keeps the input to itself
  host.Tick(40);
  EXPECT_EQ(active.inputs, 2);
  EXPECT_EQ(under.inputs, 1);
  EXPECT_EQ(Quor::GetTickTime(), 40);  // restored for the update callbacks
  Quor::ClearActiveObjs();
}

TEST_F(InputTest, AnActiveObjectHandingOverIsFollowedInTheSameTick) {
  static Box *next;
  Box first, second;
  next = &second;
  first.onInput = [](Box *) { Quor::PushActiveObj(next); };
  Quor::PushActiveObj(&first);
  host.Tick();
  EXPECT_EQ(first.inputs, 1);
  EXPECT_EQ(second.inputs, 1);
  Quor::ClearActiveObjs();
}

TEST_F(InputTest, ShowHintGoesToTheObjectUnderTheRestingMouse) {
  Panel window(0, 0, 200, 100);
  Box under(20, 20, 50, 50);
  window.AddObject(&under);
  Quor::AddWindow(&window);
  host.SetMouse(30, 30);
  host.Tick(100);
  // The tick that first sees the mouse at rest counts no time yet: the tick
  // time is given before the tick finds the mouse idle.
  for (int i = 0; i < 10; i++) host.Tick(100);
  EXPECT_FALSE(under.sawShowHint);
  host.Tick(100);
  EXPECT_TRUE(under.sawShowHint);
}

TEST_F(InputTest, TickStirsTheRandomPoolWithTheInput) {
  QuorRandom *pool = Quor::GetRandomPool();
  pool->Clear();
  QuorRandom reference;
  reference.Clear();
  Quor::AddKey(65);
  host.SetMouse(7, 9, true, true);
  host.Tick();
  reference.AddWord(9u << 8 ^ 7u ^ 65u << 16 ^ 1u << 24 ^ 1u << 25);
  unsigned char dropped[4], mine[16], theirs[16];
  reference.GetRandom(dropped, 4);
  pool->GetRandom(mine, sizeof mine);
  reference.GetRandom(theirs, sizeof theirs);
  EXPECT_EQ(std::vector<unsigned char>(mine, mine + 16), std::vector<unsigned char>(theirs, theirs + 16));
}

TEST_F(InputTest, UserInputCallbackRunsEachTickAndMustBeClearedBeforeClose) {
  static int calls;
  calls = 0;
  Quor::SetUserInputCallback(nullptr, [](void *) { calls++; });
  host.Tick();
  host.Tick();
  EXPECT_EQ(calls, 2);
  EXPECT_FATAL(Quor::Close(), "User Input callback should be disabled first!");
  Quor::SetUserInputCallback(nullptr, nullptr);
}

TEST_F(InputTest, ToolTipBoxStaysOnTheSurfaceAndAnyInputHidesIt) {
  ASSERT_TRUE(host.LoadFonts());
  QuorText &text = Quor::GetToolTip();
  EXPECT_EQ(text.GetFontSize(), 9);
  EXPECT_EQ(text.GetColour(), 0xFF000000u);
  int width = 0, height = 0;
  Quor::SetToolTip(180, 5, "Hint");
  text.GetWidth(0, 4, width, height);
  ASSERT_GT(width, 0);
  const QuorRect &r = Quor::GetToolTipRect();
  EXPECT_EQ(r.rx, 200);  // moved left by what passed the right edge
  EXPECT_EQ(r.lx, 200 - width - 8);
  EXPECT_EQ(r.ty, 5);
  EXPECT_EQ(r.by, 5 + height + 8);
  Quor::SetToolTip(-5, 200, "Hint");
  EXPECT_EQ(Quor::GetToolTipRect().lx, 0);
  EXPECT_EQ(Quor::GetToolTipRect().by, 100);

  Quor::ClearDirtyList();
  host.SetMouse(1, 1);
  host.Tick();
  EXPECT_EQ(text.GetString().GetLen(), 0u);
  EXPECT_EQ(Quor::GetDirtyCount(), 1);  // where the box was
}

// A new place or an empty text takes the old box away: its area is redrawn too.
TEST_F(InputTest, ToolTipMovedOrClearedRedrawsWhereItWas) {
  ASSERT_TRUE(host.LoadFonts());
  Quor::SetToolTip(10, 10, "Hint");
  const QuorRect first = Quor::GetToolTipRect();
  host.Draw();
  Quor::SetToolTip(100, 60, "Hint");
  ASSERT_EQ(Quor::GetDirtyCount(), 2);
  const QuorRect &old = Quor::GetDirtyArea(0);
  EXPECT_EQ((std::vector<int>{old.lx, old.ty, old.rx, old.by}),
            (std::vector<int>{first.lx, first.ty, first.rx, first.by}));
  host.Draw();
  const QuorRect second = Quor::GetToolTipRect();
  Quor::SetToolTip(0, 0, "");
  ASSERT_EQ(Quor::GetDirtyCount(), 1);
  const QuorRect &gone = Quor::GetDirtyArea(0);
  EXPECT_EQ((std::vector<int>{gone.lx, gone.ty, gone.rx, gone.by}),
            (std::vector<int>{second.lx, second.ty, second.rx, second.by}));
}

TEST_F(InputTest, ToolTipWiderThanTheSurfaceDirtiesOnlyTheSurface) {
  ASSERT_TRUE(host.LoadFonts());
  Quor::SetToolTip(0, 0, "A tooltip far wider than the two hundred pixels of this surface");
  EXPECT_LT(Quor::GetToolTipRect().lx, 0);
  host.SetMouse(3, 3);
  host.Tick();  // hides it: its box is cut to the surface rather than fatal
  EXPECT_EQ(Quor::GetDirtyArea(Quor::GetDirtyCount() - 1).lx, 0);
}

TEST_F(InputTest, TickIsSkippedWhileAnotherThreadHoldsTheLock) {
  Quor::AddKey('x');
  std::thread holder([] {
    Quor::GetAccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Quor::ReleaseAccess();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(host.Tick());
  EXPECT_EQ(Quor::GetKeyCount(), 1);  // nothing consumed
  holder.join();
  EXPECT_TRUE(host.Tick());
  EXPECT_EQ(Quor::GetKeyCount(), 0);
}

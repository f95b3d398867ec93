// With the keyboard alone: tab and back-tab reach every new control in turn
// (the progress bar is passed over), and each shows where the keyboard is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_host.h"
#include "quordropdown.h"
#include "quorlist.h"
#include "quorprogress.h"
#include "quorradio.h"
#include "quortabset.h"
#include "quortickbox.h"

TEST_F(ControlTest, TabReachesEveryControlAndTheFocusMarkShows) {
  QuorTickBoxObj tick;
  tick.SetCaption("Tick");
  tick.SetZone(5, 5, 80, 20);
  QuorRadioGroupObj radio;
  radio.AddChoice("A");
  radio.AddChoice("B");
  radio.SetZone(5, 30, 80, 40);
  QuorDropDownObj drop;
  drop.AddItem("One");
  drop.SetZone(5, 80, 100, 20);
  QuorProgressObj progress;
  progress.SetZone(5, 105, 100, 16);
  QuorTabSetObj tabs;
  tabs.AddPage("Page");
  tabs.SetZone(110, 5, 200, 60);
  QuorListObj list;
  list.AddItem("Item");
  list.SetZone(110, 70, 200, 60);
  QuorObj *order[] = {&tick, &radio, &drop, &progress, &tabs, &list};
  for (QuorObj *object : order) window.AddObject(object);
  tick.SetCurrent();
  host.RedrawAll();

  const std::vector<QuorObj *> forward = {&radio, &drop, &tabs, &list, &tick};
  for (QuorObj *expected : forward) {
    QuorRect r;
    expected->GetCorners(r);
    const std::vector<QuorColor> before = host.Pixels();
    host.AddKey(QUORKEY_TAB);
    host.Tick();
    EXPECT_EQ(Quor::GetCurrentObj(), expected);
    host.Draw();
    // The focus mark changed something on the control that took the focus.
    bool changed = false;
    for (int y = r.ty; y < r.by && !changed; y++)
      for (int x = r.lx; x < r.rx && !changed; x++) changed = host.Pixel(x, y) != before[size_t(y * kWidth + x)];
    EXPECT_TRUE(changed);
  }
  const std::vector<QuorObj *> backward = {&list, &tabs, &drop, &radio, &tick};
  for (QuorObj *expected : backward) {
    host.AddKey(QUORKEY_BACKTAB);
    host.Tick();
    EXPECT_EQ(Quor::GetCurrentObj(), expected);
  }
}

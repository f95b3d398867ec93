// The drop-down list: opening with a press or space, where the open list lies
// (below, or above without room), choosing with a click, return, a press
// dragged onto an item, closing with escape or a press outside, the keys of
// the closed box, the open list holding all the input (also inside a modal
// window, which holds it again afterwards), the pointer and the wheel in the
// open list, and a drop-down deleted while open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "quorbutton.h"
#include "quordropdown.h"
#include "quorlist.h"

namespace {

// A drop-down at (20, 20), 120 x 20, of five fruits, and a button beside it.
class DropDownTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    for (const char *item : {"Apple", "Banana", "Cherry", "Date", "Elderberry"}) drop.AddItem(item);
    drop.SetZone(20, 20, 120, 20);
    button.SetZone(200, 20, 60, 24);
    window.AddObject(&drop);
    window.AddObject(&button);
    drop.SetEventHandler(&heard, HeardEvents::Record);
    button.SetEventHandler(&buttonHeard, HeardEvents::Record);
    host.Tick(600);
  }
  void TearDown() override {
    drop.Close();
    ControlTest::TearDown();
  }
  // The open list's item on the root surface.
  int ItemY(int item) {
    QuorListObj &list = drop.GetList();
    QuorTableObj::Layout layout;
    list.GetLayout(layout);
    return layout.cells.ty + (item - list.GetTopRow()) * list.GetRowHeight() + list.GetRowHeight() / 2;
  }
  // A click on the middle of the closed box.
  void Open() {
    QuorRect r;
    drop.GetCorners(r);
    host.Click((r.lx + r.rx) / 2, (r.ty + r.by) / 2);
    ASSERT_TRUE(drop.IsOpen());
  }

  QuorDropDownObj drop;
  QuorButtonObj button;
  HeardEvents heard, buttonHeard;
};

}  // namespace

TEST_F(DropDownTest, OpenAndChoose) {
  struct Step {
    int x, y;  // y < 0: the item -y - 1 of the open list
    bool down;
    int key;
  };
  struct Case {
    const char *what;
    std::vector<Step> steps;
    bool open;
    int chosen;
    std::vector<int> events;
  } cases[] = {
      {"a click opens", {{60, 30, true, 0}, {60, 30, false, 0}}, true, -1, {}},
      {"space opens", {{0, 0, false, ' '}}, true, -1, {}},
      {"a click on an item chooses it",
       {{60, 30, true, 0}, {60, 30, false, 0}, {60, -3, false, 0}, {60, -3, true, 0}, {60, -3, false, 0}},
       false,
       2,
       {2}},
      {"a press on the box dragged to an item",
       {{60, 30, true, 0}, {60, -2, true, 0}, {60, -2, false, 0}},
       false,
       1,
       {1}},
      {"the pointer and return",
       {{60, 30, true, 0}, {60, 30, false, 0}, {60, -4, false, 0}, {0, 0, false, QUORKEY_RETURN}},
       false,
       3,
       {3}},
      {"escape", {{60, 30, true, 0}, {60, 30, false, 0}, {60, -4, false, 0}, {0, 0, false, QUORKEY_ESCAPE}}, false,
       -1, {}},
      {"a press outside",
       {{60, 30, true, 0}, {60, 30, false, 0}, {60, -4, false, 0}, {300, 200, true, 0}, {300, 200, false, 0}},
       false,
       -1,
       {}},
      {"a press on the box again",
       {{60, 30, true, 0}, {60, 30, false, 0}, {60, 30, true, 0}, {60, 30, false, 0}},
       false,
       -1,
       {}},
      {"the keys in the open list",
       {{0, 0, false, ' '}, {0, 0, false, QUORKEY_DOWN}, {0, 0, false, QUORKEY_DOWN}, {0, 0, false, QUORKEY_RETURN}},
       false,
       1,
       {1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    drop.SetChosen(-1);
    drop.SetCurrent();
    heard.Clear();
    for (const Step &s : c.steps) {
      if (s.key) {
        host.AddKey(s.key);
      } else {
        host.SetMouse(s.x, s.y >= 0 ? s.y : ItemY(-s.y - 1), s.down);
      }
      host.Tick(300);
    }
    EXPECT_EQ(drop.IsOpen(), c.open);
    EXPECT_EQ(drop.GetChosen(), c.chosen);
    EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), c.events);
    EXPECT_TRUE(buttonHeard.events.empty());
    drop.Close();
    host.SetMouse(300, 230);
    host.Tick(600);
  }
}

TEST_F(DropDownTest, WhereTheListOpens) {
  Open();
  QuorRect list, box;
  drop.GetList().GetParent()->GetCorners(list);
  drop.GetCorners(box);
  EXPECT_EQ(list.ty, box.by);
  EXPECT_EQ(list.lx, box.lx);
  EXPECT_EQ(list.rx, box.rx);
  drop.Close();

  // No room below: above.
  drop.SetPos(20, kHeight - 30);
  Open();
  drop.GetList().GetParent()->GetCorners(list);
  drop.GetCorners(box);
  EXPECT_EQ(list.by, box.ty);
  // The list is in front of every window.
  QuorBackgroundObj *background = Quor::GetBackground();
  EXPECT_EQ(background->GetChild(background->GetNumChildren() - 1), drop.GetList().GetParent());
}

TEST_F(DropDownTest, KeysOfTheClosedBox) {
  drop.SetCurrent();
  struct Case {
    int start, key, chosen;
  } cases[] = {
      {-1, QUORKEY_DOWN, 0}, {0, QUORKEY_DOWN, 1}, {4, QUORKEY_DOWN, 4}, {2, QUORKEY_UP, 1}, {0, QUORKEY_UP, 0},
      {2, QUORKEY_HOME, 0},  {1, QUORKEY_END, 4},  {0, 'c', 2},          {2, 'E', 4},       {4, 'a', 0},
      {1, 'q', 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " key " << c.key);
    drop.SetChosen(c.start);
    heard.Clear();
    host.AddKey(c.key);
    host.Tick();
    EXPECT_EQ(drop.GetChosen(), c.chosen);
    EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), c.start == c.chosen ? std::vector<int>{} : std::vector<int>{c.chosen});
    EXPECT_FALSE(drop.IsOpen());
  }
}

TEST_F(DropDownTest, TheOpenListHoldsTheInput) {
  Open();
  // A click on the button closes the list and does not reach the button.
  host.Click(230, 30);
  EXPECT_FALSE(drop.IsOpen());
  EXPECT_TRUE(buttonHeard.events.empty());
  // Tab in the open list chooses the current item and moves the focus on.
  drop.SetCurrent();
  host.AddKey(' ');
  host.Tick();
  host.AddKey(QUORKEY_DOWN);
  host.Tick();
  host.AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_FALSE(drop.IsOpen());
  EXPECT_EQ(drop.GetChosen(), 0);
  EXPECT_EQ(Quor::GetCurrentObj(), &button);
}

TEST_F(DropDownTest, AModalWindowHoldsTheInputAgainAfterwards) {
  window.SetModal(true);
  ASSERT_EQ(Quor::GetActiveObj(), &window);
  Open();
  EXPECT_EQ(Quor::GetActiveObj(), drop.GetList().GetParent());
  host.AddKey(QUORKEY_ESCAPE);
  host.Tick();
  EXPECT_FALSE(drop.IsOpen());
  EXPECT_EQ(Quor::GetActiveObj(), &window);
  window.SetModal(false);
  Quor::ClearActiveObjs();
}

TEST_F(DropDownTest, ManyItemsScrollWithTheWheelAndShowTheChosenOne) {
  for (int i = 0; i < 10000; i++) drop.AddItem(("Item " + std::to_string(i)).c_str());
  drop.SetChosen(5000);
  Open();
  QuorListObj &list = drop.GetList();
  EXPECT_EQ(list.GetCurrentRow(), 5000);
  EXPECT_LE(list.GetTopRow(), 5000);
  EXPECT_GT(list.GetTopRow() + list.GetVisibleRows(), 5000);
  EXPECT_EQ(list.GetVisibleRows(), 12);
  const int top = list.GetTopRow();
  host.SetMouse(60, ItemY(top + 1), false, false, -2);
  host.Tick();
  EXPECT_EQ(list.GetTopRow(), top + 6);
  // The pointer moves down three items: the one under it is current.
  host.SetMouse(60, ItemY(top + 9));
  host.Tick();
  EXPECT_EQ(list.GetCurrentRow(), top + 9);
  host.RedrawAll();
  host.Click(60, ItemY(top + 8));
  EXPECT_EQ(drop.GetChosen(), top + 8);
}

TEST_F(DropDownTest, DeletedWhileOpen) {
  auto doomed = std::make_unique<QuorDropDownObj>();
  doomed->AddItem("One");
  doomed->SetZone(20, 60, 100, 20);
  window.AddObject(doomed.get());
  host.Click(50, 70);
  ASSERT_TRUE(doomed->IsOpen());
  const int windows = Quor::GetBackground()->GetNumChildren();
  doomed.reset();
  EXPECT_EQ(Quor::GetBackground()->GetNumChildren(), windows - 1);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  host.Click(60, 30);
  host.RedrawAll();
}

TEST_F(DropDownTest, ClosedWhenItsWindowCloses) {
  Open();
  Quor::CloseWindow(&window);
  host.Tick();
  EXPECT_FALSE(drop.IsOpen());
  Quor::AddWindow(&window);
}

TEST_F(DropDownTest, Drawing) {
  drop.SetChosen(1);
  drop.SetCurrent();
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/dropdown_closed.png");
  Open();
  host.Draw();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/dropdown_open.png");
  // The chosen item is current in the open list: white on blue.
  EXPECT_EQ(host.Pixel(130, ItemY(1)), 0xFF316AC5u);
}

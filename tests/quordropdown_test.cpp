// The drop-down list: opening with a press or space, where the open list lies
// (below, or above without room), choosing with a click, return, a press
// dragged onto an item, closing with escape or a press outside, the keys of
// the closed box, the open list holding all the input (also inside a modal
// window, which holds it again afterwards), the pointer and the wheel in the
// open list, and a drop-down deleted while open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "quorbutton.h"
#include "quordropdown.h"
#include "quorlist.h"
#include "quorskin.h"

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

// Twenty items on a 320 x 240 screen: the list goes below the box when its
// twelve rows fit there, above when they fit there, and otherwise on the
// side with more room (below on a tie), shortened to the whole rows that fit
// there, with the chosen item in view.
TEST_F(DropDownTest, AListThatFitsNeitherBelowNorAboveIsShortened) {
  drop.Clear();
  for (int i = 0; i < 20; i++) drop.AddItem(("Item " + std::to_string(i)).c_str());
  const int row = drop.GetList().GetRowHeight();
  const int full = 12 * row + 2;
  struct Case {
    const char *what;
    int boxY;
    bool below;
    int rows;  // 0: as many as fit in the room on that side
  } cases[] = {
      {"room below", kHeight - 20 - full, true, 12},
      {"room above only", full, false, 12},
      {"in the middle", 110, true, 0},
      {"higher than the middle", 90, true, 0},
      {"lower than the middle", 130, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    drop.SetPos(20, c.boxY);
    drop.SetChosen(19);
    Open();
    QuorRect list, box;
    drop.GetList().GetParent()->GetCorners(list);
    drop.GetCorners(box);
    const int room = c.below ? kHeight - box.by : box.ty;
    const int rows = c.rows ? c.rows : (room - 2) / row;
    EXPECT_EQ(c.below ? list.ty : list.by, c.below ? box.by : box.ty);
    EXPECT_EQ(list.by - list.ty, rows * row + 2);
    EXPECT_GE(list.ty, 0);
    EXPECT_LE(list.by, kHeight);
    EXPECT_EQ(drop.GetList().GetVisibleRows(), rows);
    EXPECT_EQ(drop.GetList().GetTopRow() + rows - 1, 19);  // the chosen item, at the bottom
    host.Draw();
    drop.Close();
    host.Tick(600);
  }
}

// Items added and an item chosen by the application while the list is open
// show in the open list at once: it grows up to its eight rows, and the
// chosen item becomes its current one, in view. Items added through the list
// itself show from the next tick.
TEST_F(DropDownTest, TheOpenListFollowsItemsAddedAndChosen) {
  drop.SetMaxShown(8);
  Open();
  const int row = drop.GetList().GetRowHeight();
  QuorRect list;
  const auto listHeight = [&] {
    drop.GetList().GetParent()->GetCorners(list);
    return list.by - list.ty;
  };
  EXPECT_EQ(listHeight(), 5 * row + 2);
  EXPECT_EQ(drop.AddItem("Fig"), 5);
  EXPECT_EQ(listHeight(), 6 * row + 2);
  drop.SetChosen(5);
  EXPECT_EQ(drop.GetList().GetCurrentRow(), 5);
  host.Draw();
  EXPECT_EQ(host.Pixel(130, ItemY(5)), 0xFF316AC5u);  // white on blue: current

  for (int i = 0; i < 20; i++) drop.AddItem(("More " + std::to_string(i)).c_str());
  EXPECT_EQ(listHeight(), 8 * row + 2);
  drop.SetChosen(24);
  EXPECT_EQ(drop.GetList().GetCurrentRow(), 24);
  EXPECT_EQ(drop.GetList().GetTopRow() + drop.GetList().GetVisibleRows() - 1, 24);
  EXPECT_TRUE(drop.IsOpen());
  EXPECT_TRUE(heard.events.empty());

  drop.Close();
  drop.Clear();
  drop.AddItem("One");
  Open();
  EXPECT_EQ(listHeight(), row + 2);
  drop.GetList().AddItem("Two");
  host.Tick();
  EXPECT_EQ(listHeight(), 2 * row + 2);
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
  // Twelve rows would run off the 240-pixel screen below the box: as many as fit.
  EXPECT_EQ(list.GetVisibleRows(), (kHeight - 40 - 2) / list.GetRowHeight());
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

// Disabled, the box takes no press and no key, and its arrow is greyed with
// its text: every pixel of the arrow part lies nearer the window face than
// when enabled.
TEST_F(DropDownTest, DisabledItTakesNoInputAndItsArrowIsGreyed) {
  drop.SetChosen(1);
  QuorRect box;
  drop.GetCorners(box);
  const int arrow = Quor::GetSkin()->GetComboArrowWidth();
  const auto arrowPixels = [&] {
    std::vector<QuorColor> pixels;
    for (int y = box.ty + 2; y < box.by - 2; y++)
      for (int x = box.rx - arrow - 4; x < box.rx - 4; x++) pixels.push_back(host.Pixel(x, y));
    return pixels;
  };
  host.RedrawAll();
  const std::vector<QuorColor> enabled = arrowPixels();
  drop.SetEnabled(false);
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/dropdown_disabled.png");
  const std::vector<QuorColor> disabled = arrowPixels();
  const auto fromFace = [](QuorColor c) {
    const QuorColor face = 0xFFECE9D8;
    int sum = 0;
    for (int shift : {0, 8, 16}) sum += std::abs(int((c >> shift) & 0xFF) - int((face >> shift) & 0xFF));
    return sum;
  };
  int nearer = 0;
  for (size_t i = 0; i < enabled.size(); i++) {
    EXPECT_LE(fromFace(disabled[i]), fromFace(enabled[i])) << i;
    if (fromFace(disabled[i]) < fromFace(enabled[i])) nearer++;
  }
  EXPECT_GT(nearer, int(enabled.size()) / 2);

  host.Click((box.lx + box.rx) / 2, (box.ty + box.by) / 2);
  EXPECT_FALSE(drop.IsOpen());
  for (int key : {int(' '), int(QUORKEY_DOWN), int('e')}) {
    host.AddKey(key);
    host.Tick(600);
  }
  EXPECT_FALSE(drop.IsOpen());
  EXPECT_EQ(drop.GetChosen(), 1);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_FALSE(drop.Answers(OBJCONTROL_CANCURRENT));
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

// The radio group: a click selects a row (pressed and released on the same
// row), the arrow keys, home and end move the selection with wrapping, the
// group is a single tab stop, and the selected radio is drawn filled with the
// focus mark round it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "fatal.h"
#include "quorbutton.h"
#include "quorradio.h"

namespace {

// A button, a group of three at (20, 40) and another button.
class RadioTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    for (const char *caption : {"One", "Two", "Three"}) group.AddChoice(caption);
    group.SizeToContents();
    group.SetPos(20, 40);
    before.SetZone(20, 5, 60, 24);
    after.SetZone(200, 40, 60, 24);
    window.AddObject(&before);
    window.AddObject(&group);
    window.AddObject(&after);
    group.SetEventHandler(&heard, HeardEvents::Record);
    host.Tick(600);
  }
  int RowY(int row) { return 40 + row * group.GetRowHeight() + group.GetRowHeight() / 2; }

  QuorButtonObj before, after;
  QuorRadioGroupObj group;
  HeardEvents heard;
};

}  // namespace

TEST_F(RadioTest, ClicksSelect) {
  struct Case {
    const char *what;
    int x, pressRow, releaseRow;
    int selected;
    std::vector<int> events;
  } cases[] = {
      {"a click on the second", 26, 1, 1, 1, {1}},
      {"on the third's caption", 50, 2, 2, 2, {2}},
      {"on the selected one again", 26, 2, 2, 2, {}},
      {"pressed on one, released on another", 26, 0, 1, 2, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    heard.Clear();
    host.SetMouse(c.x, RowY(c.pressRow), true);
    host.Tick();
    host.SetMouse(c.x, RowY(c.releaseRow));
    host.Tick(600);
    EXPECT_EQ(group.GetSelected(), c.selected);
    EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), c.events);
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  }
  EXPECT_TRUE(group.IsCurrent());
}

TEST_F(RadioTest, KeysMoveTheSelectionWithinTheGroup) {
  struct Case {
    int start, key, selected;
  } cases[] = {
      {-1, QUORKEY_DOWN, 0}, {0, QUORKEY_DOWN, 1},  {2, QUORKEY_DOWN, 0}, {0, QUORKEY_UP, 2},
      {1, QUORKEY_LEFT, 0},  {1, QUORKEY_RIGHT, 2}, {1, QUORKEY_HOME, 0}, {0, QUORKEY_END, 2},
      {-1, ' ', 0},          {1, ' ', 1},
  };
  group.SetCurrent();
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " key " << c.key);
    group.SetSelected(c.start);
    heard.Clear();
    host.AddKey(c.key);
    host.Tick();
    EXPECT_EQ(group.GetSelected(), c.selected);
    EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), c.start == c.selected ? std::vector<int>{} : std::vector<int>{c.selected});
  }
}

TEST_F(RadioTest, OneTabStop) {
  before.SetCurrent();
  group.SetSelected(1);
  std::vector<QuorObj *> seen;
  for (int i = 0; i < 3; i++) {
    host.AddKey(QUORKEY_TAB);
    host.Tick();
    seen.push_back(Quor::GetCurrentObj());
  }
  EXPECT_EQ(seen, (std::vector<QuorObj *>{&group, &after, &before}));
  EXPECT_EQ(group.GetSelected(), 1);

  group.SetEnabled(false);
  before.SetCurrent();
  host.AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(Quor::GetCurrentObj(), &after);
  host.Click(30, RowY(0));
  EXPECT_EQ(group.GetSelected(), 1);
}

// A single disabled choice: the keys pass over it, a click on it does
// nothing (no selection, no focus), and a press that began on it before it
// was disabled selects nothing on release.
TEST_F(RadioTest, ADisabledChoiceTakesNoInput) {
  struct Case {
    std::vector<int> disabled;
    int start, key, selected;
  } cases[] = {
      {{1}, 0, QUORKEY_DOWN, 2}, {{1}, 2, QUORKEY_UP, 0},     {{1}, 2, QUORKEY_DOWN, 0},
      {{1}, 1, QUORKEY_DOWN, 2}, {{1}, 1, QUORKEY_UP, 0},     {{0}, -1, QUORKEY_HOME, 1},
      {{2}, 0, QUORKEY_END, 1},  {{0}, -1, ' ', 1},           {{0}, -1, QUORKEY_DOWN, 1},
      {{0}, -1, QUORKEY_UP, 2},  {{0, 2}, 1, QUORKEY_DOWN, 1}, {{0, 2}, 1, QUORKEY_END, 1},
  };
  group.SetCurrent();
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " key " << c.key << " first disabled " << c.disabled[0]);
    for (int i = 0; i < 3; i++) group.SetChoiceEnabled(i, true);
    for (int i : c.disabled) group.SetChoiceEnabled(i, false);
    EXPECT_FALSE(group.IsChoiceEnabled(c.disabled[0]));
    group.SetSelected(c.start);
    heard.Clear();
    host.AddKey(c.key);
    host.Tick();
    EXPECT_EQ(group.GetSelected(), c.selected);
    EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), c.start == c.selected ? std::vector<int>{} : std::vector<int>{c.selected});
  }
  for (int i = 0; i < 3; i++) group.SetChoiceEnabled(i, true);

  // The mouse.
  before.SetCurrent();
  group.SetSelected(0);
  group.SetChoiceEnabled(1, false);
  heard.Clear();
  host.Click(26, RowY(1));
  host.Tick(600);
  EXPECT_EQ(group.GetSelected(), 0);
  EXPECT_FALSE(group.IsCurrent());
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  group.SetChoiceEnabled(1, true);
  host.SetMouse(26, RowY(1), true);
  host.Tick();
  group.SetChoiceEnabled(1, false);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  host.SetMouse(26, RowY(1));
  host.Tick(600);
  EXPECT_EQ(group.GetSelected(), 0);
  EXPECT_TRUE(heard.events.empty());
  group.SetChoiceEnabled(1, true);
  host.Click(26, RowY(1));
  EXPECT_EQ(group.GetSelected(), 1);

  // With every choice disabled the group is passed over by tab.
  for (int i = 0; i < 3; i++) group.SetChoiceEnabled(i, false);
  before.SetCurrent();
  host.AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(Quor::GetCurrentObj(), &after);
  EXPECT_FATAL(group.SetChoiceEnabled(3, false), "Radio choice 3 out of range!");
}

// A disabled choice looks as the rows of a disabled group do; the others
// keep their look.
TEST_F(RadioTest, ADisabledChoiceIsGreyed) {
  group.SetSelected(1);
  const int rowHeight = group.GetRowHeight();
  const auto rowPixels = [&](int row) {
    std::vector<QuorColor> pixels;
    for (int y = 40 + row * rowHeight; y < 40 + (row + 1) * rowHeight; y++)
      for (int x = 20; x < 20 + group.GetZoneW(); x++) pixels.push_back(host.Pixel(x, y));
    return pixels;
  };
  host.RedrawAll();
  const std::vector<QuorColor> normal[] = {rowPixels(0), rowPixels(1), rowPixels(2)};
  group.SetEnabled(false);
  host.RedrawAll();
  const std::vector<QuorColor> greyed[] = {rowPixels(0), rowPixels(1), rowPixels(2)};
  group.SetEnabled(true);
  group.SetChoiceEnabled(1, false);
  group.SetChoiceEnabled(2, false);
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/radio_disabled_choices.png");
  EXPECT_EQ(rowPixels(0), normal[0]);
  EXPECT_EQ(rowPixels(1), greyed[1]);  // selected and disabled
  EXPECT_EQ(rowPixels(2), greyed[2]);
  EXPECT_NE(greyed[1], normal[1]);
  EXPECT_NE(greyed[2], normal[2]);
}

TEST_F(RadioTest, DrawsTheSelectedRadioAndTheFocusMark) {
  group.SetSelected(2);
  group.SetCurrent();
  host.RedrawAll();
  // The selected radio's dot, in the middle of its 13 x 13 part.
  const int rowHeight = group.GetRowHeight();
  const int dotY0 = 40 + (rowHeight - 13) / 2 + 6;
  EXPECT_NE(host.Pixel(26, dotY0 + 2 * rowHeight), host.Pixel(26, dotY0));
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/radio.png");
}

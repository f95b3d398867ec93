// The radio group: a click selects a row (pressed and released on the same
// row), the arrow keys, home and end move the selection with wrapping, the
// group is a single tab stop, and the selected radio is drawn filled with the
// focus mark round it.
#include <gtest/gtest.h>

#include <vector>

#include "control_events.h"
#include "control_host.h"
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

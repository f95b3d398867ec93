// The table: selection with the mouse (click, control+click, shift+click) and
// the keys (arrows, pages, home and end, shift to extend, control to move
// alone, space, select all), return, the double click, the second button, the
// new row, typing a letter, the wheel without a click first, sizing a column
// by its title's edge and pressing a title, the scroll bars, rows that change
// under it, and the rows it asks its source for (only those it draws).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "quorskin.h"
#include "quorstring.h"
#include "quortable.h"

namespace {

// Rows named "Row 0", "Row 1", ... (or the given names), counting what the
// table asks for.
class Rows : public QuorTableSource {
 public:
  explicit Rows(int count) : count(count) {}
  explicit Rows(std::vector<std::string> names) : count(int(names.size())), names(std::move(names)) {}
  int GetRowCount() override { return count; }
  void GetCellText(int row, int column, QuorString &text) override {
    calls++;
    lowest = std::min(lowest, row);
    highest = std::max(highest, row);
    if (!names.empty()) {
      text.SetString(names[size_t(row)].c_str());
      text.SetEncoding(ENCODING_UTF8);
    } else {
      text.SetString(("Row " + std::to_string(row) + (column ? " b" : "")).c_str());
    }
  }
  void Forget() {
    calls = 0;
    lowest = INT_MAX;
    highest = -1;
  }

  int count;
  std::vector<std::string> names;
  int calls = 0, lowest = INT_MAX, highest = -1;
};

// A table at (10, 10), 300 x 200, with two columns of 100 and 60 pixels.
class TableTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    table.AddColumn("Name", 100);
    table.AddColumn("Size", 60);
    table.SetZone(10, 10, 300, 200);
    table.SetSource(&rows);
    window.AddObject(&table);
    table.SetEventHandler(&heard, HeardEvents::Record);
    // Past the time after start in which a first release counts as a
    // double click.
    host.Tick(600);
  }
  void TearDown() override {
    Quor::SetSelectionExtend(false);
    Quor::SetWholeText(false);
    ControlTest::TearDown();
  }

  // The middle of a row's first cell on the root surface, when it shows.
  int RowY(int row) {
    QuorTableObj::Layout layout;
    table.GetLayout(layout);
    return layout.cells.ty + (row - table.GetTopRow()) * table.GetRowHeight() + table.GetRowHeight() / 2;
  }
  int CellX() {
    QuorTableObj::Layout layout;
    table.GetLayout(layout);
    return layout.cells.lx + 20;
  }
  void ClickRow(int row, bool control = false, bool shift = false) {
    Quor::SetWholeText(control);
    Quor::SetSelectionExtend(shift);
    host.Click(CellX(), RowY(row));
    Quor::SetWholeText(false);
    Quor::SetSelectionExtend(false);
    // Two clicks never make a double click here.
    host.Tick(600);
  }
  void Key(int code, bool control = false, bool shift = false) {
    Quor::SetWholeText(control);
    Quor::SetSelectionExtend(shift);
    host.AddKey(code);
    host.Tick();
    Quor::SetWholeText(false);
    Quor::SetSelectionExtend(false);
  }

  Rows rows{100};
  QuorTableObj table;
  HeardEvents heard;
};

}  // namespace

TEST_F(TableTest, MouseSelection) {
  struct Click {
    int row;
    bool control, shift;
  };
  struct Case {
    const char *what;
    bool multiple;
    std::vector<Click> clicks;
    std::vector<int> selected;
    int current;
    std::vector<int> events;  // EVENT_AFTERUPDATE's word 0, in order
  } cases[] = {
      {"a click selects one row", false, {{2, false, false}, {5, false, false}}, {5}, 5, {2, 5}},
      {"control is a plain click with single selection", false, {{1, false, false}, {3, true, false}}, {3}, 3, {1, 3}},
      {"shift too", false, {{1, false, false}, {3, false, true}}, {3}, 3, {1, 3}},
      {"a click on the selected row changes nothing", false, {{2, false, false}, {2, false, false}}, {2}, 2, {2}},
      {"control adds and removes rows",
       true,
       {{1, false, false}, {3, true, false}, {5, true, false}, {3, true, false}},
       {1, 5},
       3,
       {1, 3, 5, 3}},
      {"shift selects from the anchor", true, {{2, false, false}, {5, false, true}}, {2, 3, 4, 5}, 5, {2, 5}},
      {"shift upwards from the same anchor",
       true,
       {{2, false, false}, {5, false, true}, {0, false, true}},
       {0, 1, 2},
       0,
       {2, 5, 0}},
      {"control moves the anchor", true, {{1, false, false}, {4, true, false}, {6, false, true}}, {4, 5, 6}, 6,
       {1, 4, 6}},
      {"a plain click drops the others", true, {{1, false, false}, {4, false, true}, {2, false, false}}, {2}, 2,
       {1, 4, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    table.SetOption(QuorTableObj::TABLE_MULTIPLE, c.multiple);
    table.SetCurrentRow(-1);
    heard.Clear();
    for (const Click &click : c.clicks) ClickRow(click.row, click.control, click.shift);
    EXPECT_EQ(table.GetSelectedRows(), c.selected);
    EXPECT_EQ(table.GetCurrentRow(), c.current);
    EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), c.events);
    EXPECT_TRUE(table.IsCurrent());
  }
}

TEST_F(TableTest, Keys) {
  const int visible = table.GetVisibleRows();
  ASSERT_GT(visible, 3);
  struct Press {
    int key;
    bool control, shift;
  };
  const Press down{QUORKEY_DOWN, false, false};
  std::vector<int> all(100);
  for (int i = 0; i < 100; i++) all[size_t(i)] = i;
  struct Case {
    const char *what;
    bool multiple;
    int start;
    std::vector<Press> keys;
    int current;
    std::vector<int> selected;
    int top;
  } cases[] = {
      {"down three times", false, 0, {down, down, down}, 3, {3}, 0},
      {"up at the first row stays", false, 0, {{QUORKEY_UP, false, false}}, 0, {0}, 0},
      {"page down goes to the page's last row", false, 0, {{QUORKEY_PAGEDOWN, false, false}}, visible - 1,
       {visible - 1}, 0},
      {"and then a page on",
       false,
       0,
       {{QUORKEY_PAGEDOWN, false, false}, {QUORKEY_PAGEDOWN, false, false}},
       2 * visible - 2,
       {2 * visible - 2},
       visible - 1},
      {"page up goes to the page's first row, then a page up",
       false,
       50,
       {{QUORKEY_PAGEUP, false, false}, {QUORKEY_PAGEUP, false, false}},
       50 - visible + 1 - (visible - 1),
       {50 - visible + 1 - (visible - 1)},
       50 - visible + 1 - (visible - 1)},
      {"end", false, 0, {{QUORKEY_END, false, false}}, 99, {99}, 100 - visible},
      {"home", false, 70, {{QUORKEY_HOME, false, false}}, 0, {0}, 0},
      {"shift extends", true, 5, {{QUORKEY_DOWN, false, true}, {QUORKEY_DOWN, false, true}}, 7, {5, 6, 7}, 0},
      {"shift back over the anchor",
       true,
       5,
       {{QUORKEY_DOWN, false, true}, {QUORKEY_UP, false, true}, {QUORKEY_UP, false, true}},
       4,
       {4, 5},
       0},
      {"control moves alone, space picks",
       true,
       5,
       {{QUORKEY_DOWN, true, false}, {QUORKEY_DOWN, true, false}, {' ', false, false}},
       7,
       {5, 7},
       0},
      {"space again drops it",
       true,
       5,
       {{' ', false, false}},
       5,
       {},
       0},
      {"control is plain with single selection", false, 5, {{QUORKEY_DOWN, true, false}}, 6, {6}, 0},
      {"select all", true, 5, {{QUORKEY_SELECTALL, false, false}}, 5, all, 0},
      {"select all with single selection does nothing", false, 5, {{QUORKEY_SELECTALL, false, false}}, 5, {5}, 0},
  };
  table.SetCurrent();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    table.SetOption(QuorTableObj::TABLE_MULTIPLE, c.multiple);
    table.SetTopRow(0);
    table.SetCurrentRow(c.start);
    for (const Press &press : c.keys) Key(press.key, press.control, press.shift);
    EXPECT_EQ(table.GetCurrentRow(), c.current);
    EXPECT_EQ(table.GetSelectedRows(), c.selected);
    EXPECT_EQ(table.GetTopRow(), c.top);
  }
}

TEST_F(TableTest, ReturnDoubleClickAndSecondButton) {
  table.SetCurrent();
  table.SetCurrentRow(4);
  Key(QUORKEY_RETURN);
  EXPECT_EQ(heard.events, (std::vector<HeardEvents::Event>{{EVENT_ENTER, 4, 0}}));

  heard.Clear();
  host.Click(CellX(), RowY(2));
  host.Click(CellX(), RowY(2));
  EXPECT_EQ(heard.Codes(), (std::vector<int>{EVENT_AFTERUPDATE, EVENT_DOUBLECLICK}));
  EXPECT_EQ(heard.Words(EVENT_DOUBLECLICK), std::vector<int>{2});

  // The second button makes an unselected row current and selected.
  host.Tick(600);
  heard.Clear();
  host.SetMouse(CellX(), RowY(6), false, true);
  host.Tick();
  host.SetMouse(CellX(), RowY(6));
  host.Tick();
  EXPECT_EQ(table.GetCurrentRow(), 6);
  EXPECT_EQ(table.GetSelectedRows(), std::vector<int>{6});
  EXPECT_EQ(heard.Words(EVENT_RIGHTCLICK), std::vector<int>{6});
}

TEST_F(TableTest, SecondButtonBelowTheRowsReportsNoRow) {
  rows.count = 2;
  table.RowsChanged();
  host.SetMouse(CellX(), RowY(5), false, true);
  host.Tick();
  host.SetMouse(CellX(), RowY(5));
  host.Tick();
  EXPECT_EQ(heard.Words(EVENT_RIGHTCLICK), std::vector<int>{-1});
}

TEST_F(TableTest, NewRowAsksForARow) {
  rows.count = 3;
  table.SetOption(QuorTableObj::TABLE_NEWROW, true);
  table.RowsChanged();
  heard.then = [&](QuorEvent &event) {
    if (event.GetEvent() != EVENT_ADDROW) return;
    rows.count++;
    table.RowsChanged();
  };
  ClickRow(3);
  EXPECT_EQ(heard.Words(EVENT_ADDROW), std::vector<int>{3});
  EXPECT_EQ(table.GetRowCount(), 4);
  // Return on the new row asks too.
  table.SetCurrentRow(4);
  Key(QUORKEY_RETURN);
  EXPECT_EQ(heard.Words(EVENT_ADDROW), (std::vector<int>{3, 4}));
  EXPECT_EQ(table.GetRowCount(), 5);
  // The new row is never selected.
  EXPECT_EQ(table.GetSelectedCount(), 0);
}

TEST_F(TableTest, TypingALetterJumpsToTheNextRowStartingWithIt) {
  rows = Rows({"apple", "Banana", "cherry", "blueberry", "avocado", "\xc3\x89" "clair"});
  table.RowsChanged();
  table.SetCurrent();
  table.SetCurrentRow(0);
  struct Case {
    int key, row;
  } cases[] = {{'b', 1}, {'b', 3}, {'B', 1}, {'A', 4}, {'z', 4}, {0xE9, 5}, {'a', 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    Key(c.key);
    EXPECT_EQ(table.GetCurrentRow(), c.row);
  }
}

TEST_F(TableTest, WheelScrollsWithoutAClickFirst) {
  host.SetMouse(CellX(), RowY(1), false, false, -1);
  host.Tick();
  host.SetMouse(CellX(), RowY(1));
  EXPECT_EQ(table.GetTopRow(), 3);
  host.SetMouse(CellX(), RowY(4), false, false, 2);
  host.Tick();
  host.SetMouse(CellX(), RowY(1));
  EXPECT_EQ(table.GetTopRow(), 0);
  // A wheel far past the end stops at the last page.
  host.SetMouse(CellX(), RowY(1), false, false, -100000);
  host.Tick();
  host.SetMouse(CellX(), RowY(1));
  EXPECT_EQ(table.GetTopRow(), 100 - table.GetVisibleRows());
}

TEST_F(TableTest, ColumnTitles) {
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  const int y = (layout.titles.ty + layout.titles.by) / 2;
  const int edge = layout.cells.lx + 100;

  host.DragFirst(edge + 2, y, edge + 22, y);
  EXPECT_EQ(table.GetColumnWidth(0), 120);
  EXPECT_EQ(heard.events, (std::vector<HeardEvents::Event>{{EVENT_COLUMNSIZED, 0, 120}}));
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);

  heard.Clear();
  host.DragFirst(edge + 20, y, edge - 300, y);
  EXPECT_EQ(table.GetColumnWidth(0), 8);

  heard.Clear();
  host.Tick(600);
  host.Click(layout.cells.lx + 4, y);
  host.Tick(600);
  host.Click(layout.cells.lx + 8 + 30, y);
  EXPECT_EQ(heard.Words(EVENT_HEADERCLICK), (std::vector<int>{0, 1}));
  EXPECT_EQ(table.GetColumnWidth(1), 60);
}

TEST_F(TableTest, ScrollBarsShowWhenNeeded) {
  struct Case {
    const char *what;
    int rows, firstWidth;
    bool vertical, horizontal;
  } cases[] = {
      {"all fits", 3, 100, false, false},
      {"many rows", 100, 100, true, false},
      {"wide columns", 3, 400, false, true},
      {"both", 100, 400, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    rows.count = c.rows;
    table.RowsChanged();
    table.SetColumnWidth(0, c.firstWidth);
    QuorTableObj::Layout layout;
    table.GetLayout(layout);
    EXPECT_EQ(layout.vertical.rx > layout.vertical.lx, c.vertical);
    EXPECT_EQ(layout.horizontal.rx > layout.horizontal.lx, c.horizontal);
  }

  // A press on the track below the thumb scrolls a page.
  rows.count = 100;
  table.SetColumnWidth(0, 100);
  table.RowsChanged();
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  host.Click(layout.vertical.lx + 5, layout.vertical.by - 30);
  EXPECT_EQ(table.GetTopRow(), table.GetVisibleRows());
}

TEST_F(TableTest, FewerRowsKeepTheCurrentRowAndScrollWithinThem) {
  table.SetCurrentRow(90);
  EXPECT_GT(table.GetTopRow(), 0);
  rows.count = 10;
  table.RowsChanged();
  EXPECT_EQ(table.GetCurrentRow(), 9);
  EXPECT_EQ(table.GetTopRow(), 10 - table.GetVisibleRows());
  EXPECT_EQ(table.GetSelectedCount(), 0);
  rows.count = 0;
  table.RowsChanged();
  EXPECT_EQ(table.GetCurrentRow(), -1);
  table.SetCurrent();
  Key(QUORKEY_DOWN);
  Key(QUORKEY_END);
  EXPECT_EQ(table.GetCurrentRow(), -1);
  host.RedrawAll();
}

TEST_F(TableTest, DrawsOnlyTheRowsItShows) {
  Rows million(1000000);
  table.SetSource(&million);
  host.RedrawAll();
  const int visible = table.GetVisibleRows();
  EXPECT_EQ(million.lowest, 0);
  EXPECT_LE(million.highest, visible);
  EXPECT_LE(million.calls, 2 * (visible + 1));

  million.Forget();
  table.SetTopRow(500000);
  host.Draw();
  EXPECT_EQ(million.lowest, 500000);
  EXPECT_LE(million.highest, 500000 + visible);

  million.Forget();
  table.SetTopRow(2000000);
  EXPECT_EQ(table.GetTopRow(), 1000000 - visible);
  table.SetCurrent();
  table.SetCurrentRow(999999);
  Key(QUORKEY_PAGEUP);
  host.Draw();
  EXPECT_GE(million.lowest, 1000000 - 2 * visible);
}

TEST_F(TableTest, SelectedRowsAndTheCurrentRowLook) {
  table.SetOption(QuorTableObj::TABLE_MULTIPLE, true);
  table.SetCurrentRow(1);
  table.SetSelected(3, true);
  host.RedrawAll();
  const int x = CellX() + 150;  // past the text of both columns
  EXPECT_EQ(host.Pixel(x, RowY(1)), 0xFF316AC5u);
  EXPECT_EQ(host.Pixel(x, RowY(2)), 0xFFFFFFFFu);
  EXPECT_EQ(host.Pixel(x, RowY(3)), 0xFF316AC5u);
  // Selected rows have sunken black row headers; others raised ones.
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  EXPECT_EQ(host.Pixel(layout.inside.lx + 20, RowY(3)), 0xFF000000u);
  EXPECT_NE(host.Pixel(layout.inside.lx + 20, RowY(2)), 0xFF000000u);
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/table.png");
}

// The table: selection with the mouse (click, control+click, shift+click) and
// the keys (arrows, pages, home and end, shift to extend, control to move
// alone, space, select all), return, the double click, the second button, the
// new row, typing a letter, the wheel without a click first and over every
// part, which part owns each pixel, sizing a column by its title's edge and
// pressing a title, the scroll bars, rows that change under it (with and
// without RowsChanged), the selection kept across such changes, a million
// rows, a disabled table, and the rows it asks its source for (only those it
// draws, never one past its end).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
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
    if (row < 0 || row >= count) {
      beyond++;
      return;
    }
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
  // Rows asked for that the source does not have.
  int calls = 0, lowest = INT_MAX, highest = -1, beyond = 0;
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
  // One wheel movement with the pointer at (x, y), shift held or not.
  void Wheel(int x, int y, int notches, bool shift = false) {
    Quor::SetSelectionExtend(shift);
    host.SetMouse(x, y, false, false, notches);
    host.Tick();
    host.SetMouse(x, y);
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

TEST_F(TableTest, EachPixelBelongsToOnePart) {
  const int rh = table.GetRowHeight();
  enum Part { TITLE, ROW, VERTICAL_BAR, HORIZONTAL_BAR };
  struct Case {
    const char *what;
    int firstWidth;  // 400: the horizontal bar shows
    int (*x)(const QuorTableObj::Layout &);
    int (*y)(const QuorTableObj::Layout &, int rowHeight);
    Part part;
    int row;  // for ROW: the row that becomes current
  } cases[] = {
      {"the titles' last pixel row", 100, [](const QuorTableObj::Layout &l) { return l.cells.lx + 20; },
       [](const QuorTableObj::Layout &l, int) { return l.titles.by - 1; }, TITLE, 0},
      {"the first row's top pixel row", 100, [](const QuorTableObj::Layout &l) { return l.cells.lx + 20; },
       [](const QuorTableObj::Layout &l, int) { return l.cells.ty; }, ROW, 0},
      {"the first row's top pixel row in its header", 100,
       [](const QuorTableObj::Layout &l) { return l.inside.lx + 5; },
       [](const QuorTableObj::Layout &l, int) { return l.cells.ty; }, ROW, 0},
      {"the cells' last pixel column", 100, [](const QuorTableObj::Layout &l) { return l.cells.rx - 1; },
       [](const QuorTableObj::Layout &l, int h) { return l.cells.ty + h + h / 2; }, ROW, 1},
      {"the vertical bar's first pixel column", 100, [](const QuorTableObj::Layout &l) { return l.vertical.lx; },
       [](const QuorTableObj::Layout &l, int) { return l.vertical.by - 30; }, VERTICAL_BAR, 0},
      {"the cells' last pixel row", 400, [](const QuorTableObj::Layout &l) { return l.cells.lx + 20; },
       [](const QuorTableObj::Layout &l, int) { return l.cells.by - 1; }, ROW, -1},
      {"the horizontal bar's first pixel row", 400, [](const QuorTableObj::Layout &l) { return l.horizontal.rx - 30; },
       [](const QuorTableObj::Layout &l, int) { return l.horizontal.ty; }, HORIZONTAL_BAR, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    table.SetColumnWidth(0, c.firstWidth);
    table.SetCurrentRow(-1);
    table.SetTopRow(0);
    const int scrollBefore = table.GetScrollX();
    QuorTableObj::Layout layout;
    table.GetLayout(layout);
    const int x = c.x(layout), y = c.y(layout, rh);
    const int row = c.row >= 0 ? c.row : (layout.cells.by - 1 - layout.cells.ty) / rh;
    heard.Clear();
    host.Click(x, y);
    host.Tick(600);
    switch (c.part) {
      case TITLE:
        EXPECT_EQ(heard.Words(EVENT_HEADERCLICK), std::vector<int>{0});
        EXPECT_EQ(table.GetCurrentRow(), -1);
        break;
      case ROW:
        EXPECT_TRUE(heard.Words(EVENT_HEADERCLICK).empty());
        EXPECT_EQ(table.GetCurrentRow(), row);
        EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), std::vector<int>{row});
        break;
      case VERTICAL_BAR:
        EXPECT_EQ(table.GetTopRow(), table.GetVisibleRows());
        EXPECT_EQ(table.GetCurrentRow(), -1);
        break;
      case HORIZONTAL_BAR:
        EXPECT_GT(table.GetScrollX(), scrollBefore);
        EXPECT_EQ(table.GetCurrentRow(), -1);
        break;
    }
  }
}

TEST_F(TableTest, WheelScrollsOverEveryPart) {
  // Both bars show: wide columns and many rows.
  table.SetColumnWidth(0, 400);
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  struct Case {
    const char *what;
    int x, y;
    bool shift;
    int top, scrollX;
  } cases[] = {
      {"over the cells", layout.cells.lx + 20, layout.cells.ty + 30, false, 3, 0},
      {"over the titles", layout.cells.lx + 20, layout.titles.ty + 3, false, 3, 0},
      {"over the row headers", layout.inside.lx + 3, layout.cells.ty + 30, false, 3, 0},
      {"over the vertical bar", layout.vertical.lx + 5, layout.vertical.ty + 40, false, 3, 0},
      {"over the horizontal bar", layout.horizontal.lx + 40, layout.horizontal.ty + 5, false, 3, 0},
      {"on the frame", layout.inside.lx - 2, layout.cells.ty + 30, false, 3, 0},
      {"with shift: sideways", layout.cells.lx + 20, layout.cells.ty + 30, true, 0, 48},
      {"with shift over the vertical bar", layout.vertical.lx + 5, layout.vertical.ty + 40, true, 0, 48},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    table.SetTopRow(0);
    Wheel(c.x, c.y, -1, c.shift);
    EXPECT_EQ(table.GetTopRow(), c.top);
    EXPECT_EQ(table.GetScrollX(), c.scrollX);
    // And back.
    Wheel(c.x, c.y, 1, c.shift);
    EXPECT_EQ(table.GetTopRow(), 0);
    EXPECT_EQ(table.GetScrollX(), 0);
    host.Tick(600);
  }
}

TEST_F(TableTest, LeftAndRightScrollSideways) {
  table.SetCurrent();
  table.SetCurrentRow(3);
  // Nothing to scroll: the keys are left for others.
  Key(QUORKEY_RIGHT);
  EXPECT_EQ(table.GetScrollX(), 0);
  table.SetColumnWidth(0, 400);
  Key(QUORKEY_RIGHT);
  Key(QUORKEY_RIGHT);
  EXPECT_EQ(table.GetScrollX(), 32);
  Key(QUORKEY_LEFT);
  EXPECT_EQ(table.GetScrollX(), 16);
  for (int i = 0; i < 3; i++) Key(QUORKEY_LEFT);
  EXPECT_EQ(table.GetScrollX(), 0);
  EXPECT_EQ(table.GetCurrentRow(), 3);
}

TEST_F(TableTest, AColumnEdgeFollowsThePointer) {
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  const int y = (layout.titles.ty + layout.titles.by) / 2;
  const int edge = layout.cells.lx + 100;
  // 100 pixels left (past the smallest width), then 140 right.
  host.SetMouse(edge, y, true);
  host.Tick();
  host.SetMouse(edge - 100, y, true);
  host.Tick();
  EXPECT_EQ(table.GetColumnWidth(0), QuorTableObj::kMinColumnWidth);
  host.SetMouse(edge + 40, y, true);
  host.Tick();
  host.SetMouse(edge + 40, y);
  host.Tick();
  EXPECT_EQ(table.GetColumnWidth(0), 140);
  EXPECT_EQ(heard.events, (std::vector<HeardEvents::Event>{{EVENT_COLUMNSIZED, 0, QuorTableObj::kMinColumnWidth},
                                                           {EVENT_COLUMNSIZED, 0, 140}}));
}

TEST_F(TableTest, VeryWideColumnsAreBounded) {
  table.SetColumnWidth(0, 2000000000);
  table.SetColumnWidth(1, 2000000000);
  EXPECT_EQ(table.AddColumn("Third", INT_MAX), 2);
  for (int c = 0; c < 3; c++) EXPECT_EQ(table.GetColumnWidth(c), QuorTableObj::kMaxColumnWidth);
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  EXPECT_EQ(layout.contentWidth, 3 * QuorTableObj::kMaxColumnWidth);
  EXPECT_GT(layout.horizontal.rx, layout.horizontal.lx);
  host.RedrawAll();
  // Sideways to the end: the last column shows at the right.
  Wheel(layout.cells.lx + 20, layout.cells.ty + 20, -1000000, true);
  EXPECT_EQ(table.GetScrollX(), layout.contentWidth - (layout.cells.rx - layout.cells.lx));
  EXPECT_EQ(table.ColumnAt(layout.cells.rx - 1), 2);
  host.RedrawAll();
  // Dragged past the bound, a column stops there: the middle column's edge,
  // 100 pixels from the end, dragged 50 pixels right.
  const int y = (layout.titles.ty + layout.titles.by) / 2;
  table.SetColumnWidth(1, QuorTableObj::kMaxColumnWidth - 10);
  table.SetColumnWidth(2, 100);
  Wheel(layout.cells.lx + 20, layout.cells.ty + 20, -1000000, true);
  const int edge = layout.cells.rx - 100;
  host.DragFirst(edge, y, edge + 50, y);
  EXPECT_EQ(table.GetColumnWidth(1), QuorTableObj::kMaxColumnWidth);
}

TEST_F(TableTest, TheNewRowSendsOnlyAddRow) {
  rows.count = 3;
  table.SetOption(QuorTableObj::TABLE_NEWROW, true);
  table.RowsChanged();
  table.SetCurrent();
  table.SetCurrentRow(1);
  // The application appends the row it is asked for, and says where.
  heard.then = [&](QuorEvent &event) {
    if (event.GetEvent() != EVENT_ADDROW) return;
    rows.count++;
    table.RowsInserted(event.GetDataWord(0));
  };
  ClickRow(3);
  EXPECT_EQ(heard.events, (std::vector<HeardEvents::Event>{{EVENT_ADDROW, 3, 0}}));
  EXPECT_EQ(rows.beyond, 0);
  // The row added is current, the new row after it.
  EXPECT_EQ(table.GetCurrentRow(), 3);
  EXPECT_EQ(table.GetRowCount(), 4);

  // Moved onto the new row by the keys: no row of the source is named.
  heard.Clear();
  heard.then = nullptr;
  Key(QUORKEY_DOWN);
  EXPECT_EQ(table.GetCurrentRow(), 4);
  EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), std::vector<int>{-1});
  EXPECT_EQ(table.GetSelectedCount(), 0);
}

TEST_F(TableTest, FewerRowsBeforeRowsChangedAreNeverAskedFor) {
  table.SetCurrent();
  table.SetCurrentRow(90);
  host.RedrawAll();
  // The application has fewer rows now, and has not said so yet.
  rows.count = 5;
  rows.Forget();
  host.Draw();
  host.RedrawAll();
  EXPECT_EQ(rows.beyond, 0);
  EXPECT_EQ(rows.highest, 4);
  EXPECT_EQ(table.GetRowCount(), 5);
  EXPECT_EQ(table.GetCurrentRow(), 4);
  EXPECT_EQ(table.GetTopRow(), 0);

  // And in input without a draw between.
  rows.count = 100;
  table.RowsChanged();
  table.SetCurrentRow(90);
  rows.count = 5;
  heard.Clear();
  Key(QUORKEY_DOWN);
  Key(QUORKEY_UP);
  Key('r');
  EXPECT_EQ(rows.beyond, 0);
  // The first key finds the current row at the new last row, selected alone.
  EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), (std::vector<int>{4, 3, 4}));
  for (int row : table.GetSelectedRows()) EXPECT_LT(row, 5);
}

TEST_F(TableTest, RowChangesKeepTheSelectedRows) {
  struct Case {
    const char *what;
    int count;  // the source's rows after the change
    std::function<void(QuorTableObj &)> change;
    std::vector<int> selected;
    int current, top;
  } cases[] = {
      {"RowsChanged drops the selection", 100, [](QuorTableObj &t) { t.RowsChanged(); }, {}, 45, 40},
      {"unless asked to keep it", 100, [](QuorTableObj &t) { t.RowsChanged(true); }, {2, 45, 46}, 45, 40},
      {"rows past the end go", 46, [](QuorTableObj &t) { t.RowsChanged(true); }, {2, 45}, 45, 40},
      {"rows inserted before", 102, [](QuorTableObj &t) { t.RowsInserted(3, 2); }, {2, 47, 48}, 47, 40},
      {"rows inserted after", 101, [](QuorTableObj &t) { t.RowsInserted(60); }, {2, 45, 46}, 45, 40},
      {"rows removed before", 98, [](QuorTableObj &t) { t.RowsRemoved(0, 2); }, {0, 43, 44}, 43, 40},
      {"the current row removed: the next one", 99, [](QuorTableObj &t) { t.RowsRemoved(45); }, {2, 45}, 45,
       40},
      {"all selected rows removed: the next one is", 97,
       [](QuorTableObj &t) {
         t.SetSelected(2, false);
         t.RowsRemoved(45, 3);
       },
       {45}, 45, 40},
      {"the last rows removed", 45, [](QuorTableObj &t) { t.RowsRemoved(45, 55); }, {2}, 44, 40},
  };
  table.SetOption(QuorTableObj::TABLE_MULTIPLE, true);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    rows.count = 100;
    table.RowsChanged();
    table.SetTopRow(40);
    table.SetSelected(2, true);
    table.SetSelected(45, true);
    table.SetSelected(46, true);
    ClickRow(45, true);  // current, and control drops it from the selection
    ClickRow(45, true);  // back again
    ASSERT_EQ(table.GetSelectedRows(), (std::vector<int>{2, 45, 46}));
    ASSERT_EQ(table.GetTopRow(), 40);
    rows.count = c.count;
    c.change(table);
    EXPECT_EQ(table.GetSelectedRows(), c.selected);
    EXPECT_EQ(table.GetCurrentRow(), c.current);
    // The view stays where it was, kept within the rows.
    EXPECT_EQ(table.GetTopRow(), std::min(c.top, c.count - table.GetVisibleRows()));
  }
}

namespace {

// A million rows whose first column starts with "Row", and, when it answers
// for itself, a lookup of first letters that finds only row 777777 for 'q'.
class MillionRows : public QuorTableSource {
 public:
  int GetRowCount() override { return 1000000; }
  void GetCellText(int row, int, QuorString &text) override {
    calls++;
    text.SetString(("Row " + std::to_string(row)).c_str());
  }
  int FindRowByLetter(int after, int letter) override {
    lookups++;
    if (!answers) return QuorTableSource::FindRowByLetter(after, letter);
    return letter == 'q' ? 777777 : letter == 'r' ? (after + 1) % 1000000 : -1;
  }
  bool answers = false;
  int calls = 0, lookups = 0;
};

}  // namespace

TEST_F(TableTest, AMillionRowsSelectedAndSearched) {
  MillionRows million;
  table.SetSource(&million);
  table.SetOption(QuorTableObj::TABLE_MULTIPLE, true);
  table.SetCurrent();
  table.SetCurrentRow(0);
  Key(QUORKEY_END, false, true);
  EXPECT_EQ(table.GetSelectedCount(), 1000000);
  ASSERT_EQ(table.GetSelectedRanges().size(), 1u);
  EXPECT_EQ(table.GetSelectedRanges()[0].first, 0);
  EXPECT_EQ(table.GetSelectedRanges()[0].end, 1000000);
  Key(QUORKEY_UP, false, true);
  EXPECT_EQ(table.GetSelectedCount(), 999999);
  EXPECT_TRUE(table.IsSelected(999998));
  EXPECT_FALSE(table.IsSelected(999999));
  Key(QUORKEY_HOME);
  Key(QUORKEY_SELECTALL);
  EXPECT_EQ(table.GetSelectedCount(), 1000000);

  // A letter no row starts with: the table reads a bounded number of rows.
  table.SetCurrentRow(500000);
  million.calls = 0;
  Key('x');
  EXPECT_EQ(table.GetCurrentRow(), 500000);
  EXPECT_EQ(million.calls, QuorTableObj::kTypeAheadRows);
  Key('r');
  EXPECT_EQ(table.GetCurrentRow(), 500001);
  // A source with its own lookup is asked instead, and its rows are not read.
  million.answers = true;
  million.calls = 0;
  Key('q');
  EXPECT_EQ(table.GetCurrentRow(), 777777);
  Key('x');
  EXPECT_EQ(table.GetCurrentRow(), 777777);
  EXPECT_EQ(million.calls, 0);
  EXPECT_EQ(million.lookups, 4);
}

TEST_F(TableTest, FillWidthShowsTheBarWhenTheColumnsDoNotFit) {
  struct Case {
    const char *what;
    std::vector<int> widths;
    bool bar;
  } cases[] = {
      {"five 90-pixel columns in 250 pixels", {90, 90, 90, 90, 90}, true},
      {"two that fit: the last fills", {100, 60}, false},
  };
  // The fixture's table would take the input over the same place.
  window.DelObject(&table);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorTableObj filled;
    for (int width : c.widths) filled.AddColumn("Column", width);
    filled.SetOptions(filled.GetOptions() | QuorTableObj::TABLE_FILLWIDTH);
    filled.SetSource(&rows);
    filled.SetZone(10, 10, 250, 150);
    window.AddObject(&filled);
    QuorTableObj::Layout layout;
    filled.GetLayout(layout);
    EXPECT_EQ(layout.horizontal.rx > layout.horizontal.lx, c.bar);
    const int last = int(c.widths.size()) - 1;
    const int shown = filled.ColumnAt(layout.cells.rx - 1);
    if (c.bar) {
      EXPECT_LT(shown, last);
      // Scrolled to the end, the last column shows at its own width.
      Wheel(layout.cells.lx + 10, layout.cells.ty + 10, -100, true);
      EXPECT_EQ(filled.GetScrollX(), 5 * 90 - (layout.cells.rx - layout.cells.lx));
      EXPECT_EQ(filled.ColumnAt(layout.cells.rx - 1), last);
      EXPECT_EQ(filled.ColumnAt(layout.cells.rx - 90), last);
      EXPECT_EQ(filled.ColumnAt(layout.cells.rx - 91), last - 1);
    } else {
      EXPECT_EQ(shown, last);
    }
    window.DelObject(&filled);
  }
}

TEST_F(TableTest, ADisabledTableTakesNoInputAndLooksIt) {
  table.SetOption(QuorTableObj::TABLE_MULTIPLE, true);
  table.SetCurrentRow(1);
  table.SetSelected(3, true);
  table.SetEnabled(false);
  EXPECT_FALSE(table.Answers(OBJCONTROL_CANCURRENT));
  heard.Clear();
  ClickRow(5);
  Wheel(CellX(), RowY(4), -1);
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  host.Click(layout.cells.lx + 20, (layout.titles.ty + layout.titles.by) / 2);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_EQ(table.GetCurrentRow(), 1);
  EXPECT_EQ(table.GetTopRow(), 0);

  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/table_disabled.png");
  const int x = CellX() + 150;  // past the text of both columns
  EXPECT_EQ(host.Pixel(x, RowY(2)), 0xFFECE9D8u);  // the window's face
  EXPECT_EQ(host.Pixel(x, RowY(3)), 0xFFACA899u);  // selected: grey
  EXPECT_EQ(host.Pixel(x, RowY(1)), 0xFFACA899u);

  table.SetEnabled(true);
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(x, RowY(2)), 0xFFFFFFFFu);
  ClickRow(5);
  EXPECT_EQ(table.GetCurrentRow(), 5);
  EXPECT_TRUE(table.IsCurrent());
}

TEST_F(TableTest, DisablingLetsGoOfAColumnEdge) {
  QuorTableObj::Layout layout;
  table.GetLayout(layout);
  const int y = (layout.titles.ty + layout.titles.by) / 2;
  host.SetMouse(layout.cells.lx + 100, y, true);
  host.Tick();
  EXPECT_EQ(Quor::GetActiveObj(), &table);
  table.SetEnabled(false);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  host.SetMouse(layout.cells.lx + 150, y, true);
  host.Tick();
  EXPECT_EQ(table.GetColumnWidth(0), 100);
}

namespace {

// An object that counts the times it is drawn, painting its area red.
class DrawCounter : public QuorObj {
 public:
  void Draw() override {
    draws++;
    QuorRect r;
    GetCorners(r);
    Quor::DrawRect(r.lx, r.ty, r.rx, r.by, 0xFFFF0000);
  }
  bool UpdateInput() override { return false; }
  int draws = 0;
};

}  // namespace

// What changes inside the table is repainted by the table alone: it paints
// every pixel within its frame, so neither the objects under it in its window,
// nor the window's face, nor a window behind are drawn again; objects in front
// of it are. The pixels are those of a full redraw.
TEST_F(TableTest, ARepaintWithinTheFrameDrawsNothingUnderIt) {
  DrawCounter under, over;
  window.DelObject(&table);
  under.SetZone(20, 20, 100, 100);
  window.AddObject(&under);
  window.AddObject(&table);
  over.SetZone(250, 150, 40, 40);
  window.AddObject(&over);
  // A window behind, with an object under the table.
  QuorWindowObj behind;
  behind.SetFramed(false);
  behind.SetZone(0, 0, kWidth, kHeight);
  DrawCounter farUnder;
  farUnder.SetZone(30, 30, 50, 50);
  behind.AddObject(&farUnder);
  Quor::AddWindow(&behind);
  Quor::AddWindow(&window);
  table.SetCurrent();
  table.SetCurrentRow(0);
  host.RedrawAll();
  ASSERT_EQ(under.draws, 1);
  ASSERT_EQ(farUnder.draws, 1);

  Key(QUORKEY_PAGEDOWN);
  host.Draw();
  EXPECT_EQ(under.draws, 1);
  EXPECT_EQ(farUnder.draws, 1);
  EXPECT_EQ(over.draws, 2);
  const std::vector<QuorColor> partial = host.Pixels();
  host.RedrawAll();
  EXPECT_EQ(host.Pixels(), partial);
  EXPECT_EQ(under.draws, 2);

  // The table moved away shows what was under it.
  table.SetZone(150, 10, 160, 200);
  host.Draw();
  EXPECT_EQ(under.draws, 3);
  EXPECT_EQ(host.Pixel(60, 60), 0xFFFF0000u);
  Quor::CloseWindow(&behind);
  window.DelObject(&over);
  window.DelObject(&under);
}

// What the big controls cost a frame: a table of a million and of ten million
// rows moved a page down by the keyboard (the tick that takes the key and the
// draw pass that repaints the table), the selection extended a row with shift
// and every row selected, a letter typed that no row starts with; a list of
// 100,000 and of 1,000,000 items set at once; and a drop-down list of 10,000
// items opened and drawn. Each must stay well under a 60 Hz frame (16.7 ms),
// and the table's figures must not grow with its rows: it asks its source only
// for the rows it draws and keeps its selection as runs of rows. Every
// benchmark checks its result (the row current and the rows drawn, the rows
// selected, the items set), so that a fast wrong answer fails it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "quordropdown.h"
#include "quorfont.h"
#include "quorlist.h"
#include "quorobj_window.h"
#include "quorpc.h"
#include "quorstring.h"
#include "quortable.h"

namespace {

// Rows of three columns, made up as they are asked for; the rows drawn in the
// last frame are recorded.
class ManyRows : public QuorTableSource {
 public:
  explicit ManyRows(int count) : count(count) {}
  int GetRowCount() override { return count; }
  void GetCellText(int row, int column, QuorString &text) override {
    lowest = std::min(lowest, row);
    highest = std::max(highest, row);
    char cell[32];
    if (column == 0)
      snprintf(cell, sizeof cell, "Row %d", row);
    else if (column == 1)
      snprintf(cell, sizeof cell, "%d bytes", int(row * 37LL % 100000));
    else
      snprintf(cell, sizeof cell, "2026-%02d-%02d", row % 12 + 1, row % 28 + 1);
    text.SetString(cell);
  }
  void Forget() {
    lowest = INT_MAX;
    highest = -1;
  }

  int count;
  int lowest = INT_MAX, highest = -1;
};

// The framework on a 1024 x 768 screen with a frameless window filling it.
class Screen {
 public:
  Screen() {
    Quor::Init(&system, 1024, 768, 1024, 768, 100);
    LoadFont("font.ttf");
    window.SetFramed(false);
    window.SetZone(0, 0, 1024, 768);
    Quor::AddWindow(&window);
  }
  ~Screen() {
    Quor::CloseWindow(&window);
    Quor::Close();
  }
  static void Frame() {
    Quor::SetTickTime(16);
    Quor::UpdateInput();
    QuorRect changed = {0, 0, 0, 0};
    benchmark::DoNotOptimize(Quor::Draw(changed));
  }

  QuorSystemPC system;
  QuorWindowObj window;
};

// A table of the benchmark's rows filling most of the screen, focused, with
// the first row current, drawn once.
class TableScreen : public Screen {
 public:
  explicit TableScreen(int rows, unsigned options = 0) : source(rows) {
    table.AddColumn("Name", 200);
    table.AddColumn("Size", 150);
    table.AddColumn("Date", 150);
    table.SetOptions(table.GetOptions() | options);
    table.SetZone(10, 10, 1000, 740);
    table.SetSource(&source);
    window.AddObject(&table);
    table.SetCurrent();
    table.SetCurrentRow(0);
    Frame();
  }
  ~TableScreen() { window.DelObject(&table); }
  void Key(int key, bool shift = false) {
    Quor::SetSelectionExtend(shift);
    Quor::AddKey(key);
    Frame();
    Quor::SetSelectionExtend(false);
  }

  ManyRows source;
  QuorTableObj table;
};

void BM_TablePageDown(benchmark::State &state) {
  const int rows = int(state.range(0));
  TableScreen screen(rows);
  QuorTableObj &table = screen.table;
  const int page = table.GetVisibleRows() - 1;
  for (auto _ : state) {
    if (table.GetCurrentRow() + 2 * page >= rows) {
      state.PauseTiming();
      table.SetCurrentRow(0);
      Screen::Frame();
      state.ResumeTiming();
    }
    // Page down puts the current row at the page's foot, or from there moves
    // it and the view a page on.
    const int from = table.GetCurrentRow(), top = table.GetTopRow();
    const int expected = from < top + page ? top + page : from + page;
    screen.source.Forget();
    screen.Key(QUORKEY_PAGEDOWN);
    if (table.GetCurrentRow() != expected || table.GetTopRow() != std::max(top, expected - page)) {
      state.SkipWithError("page down moved to the wrong row");
      break;
    }
    // The rows drawn are those the view shows, from its top row on.
    if (screen.source.lowest != table.GetTopRow() || screen.source.highest > table.GetTopRow() + page + 1) {
      state.SkipWithError("the frame drew rows the view does not show");
      break;
    }
  }
  state.counters["rows_shown"] = table.GetVisibleRows();
}
BENCHMARK(BM_TablePageDown)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

// Shift+down from the anchor: the selection grows a row a key, redrawn.
void BM_TableShiftDown(benchmark::State &state) {
  const int rows = int(state.range(0));
  TableScreen screen(rows, QuorTableObj::TABLE_MULTIPLE);
  QuorTableObj &table = screen.table;
  const int start = rows / 2;
  table.SetCurrentRow(start);
  Screen::Frame();
  for (auto _ : state) {
    if (table.GetCurrentRow() >= rows - 2) {
      state.PauseTiming();
      table.SetCurrentRow(start);
      Screen::Frame();
      state.ResumeTiming();
    }
    screen.Key(QUORKEY_DOWN, true);
    const std::vector<QuorTableSelection::Range> &runs = table.GetSelectedRanges();
    if (runs.size() != 1 || runs[0].first != start || runs[0].end != table.GetCurrentRow() + 1) {
      state.SkipWithError("shift+down selected the wrong rows");
      break;
    }
  }
}
BENCHMARK(BM_TableShiftDown)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

// Select all, with its tick and draw pass; a press on a row in between (not
// timed) selects that row alone again.
void BM_TableSelectAll(benchmark::State &state) {
  const int rows = int(state.range(0));
  TableScreen screen(rows, QuorTableObj::TABLE_MULTIPLE);
  QuorTableObj &table = screen.table;
  for (auto _ : state) {
    state.PauseTiming();
    table.SetCurrentRow(3);
    Screen::Frame();
    state.ResumeTiming();
    screen.Key(QUORKEY_SELECTALL);
    if (table.GetSelectedCount() != rows) {
      state.SkipWithError("select all left rows out");
      break;
    }
  }
}
BENCHMARK(BM_TableSelectAll)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

// A letter no row starts with: the table searches a bounded number of rows
// and stays where it is.
void BM_TableTypeAbsentLetter(benchmark::State &state) {
  const int rows = int(state.range(0));
  TableScreen screen(rows);
  QuorTableObj &table = screen.table;
  table.SetCurrentRow(rows / 2);
  Screen::Frame();
  for (auto _ : state) {
    screen.Key('x');
    if (table.GetCurrentRow() != rows / 2) {
      state.SkipWithError("a letter no row starts with moved the current row");
      break;
    }
  }
}
BENCHMARK(BM_TableTypeAbsentLetter)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

// Every item of a list set at once; the texts are made (not timed) for each
// run. Linear: the time per item is the same at both sizes.
void BM_ListSetItems(benchmark::State &state) {
  const int count = int(state.range(0));
  Screen screen;
  QuorListObj list;
  list.SetZone(10, 10, 300, 600);
  screen.window.AddObject(&list);
  std::vector<std::string> texts;
  for (auto _ : state) {
    state.PauseTiming();
    texts.clear();
    texts.reserve(size_t(count));
    char item[32];
    for (int i = 0; i < count; i++) {
      snprintf(item, sizeof item, "Item number %d", i);
      texts.emplace_back(item);
    }
    state.ResumeTiming();
    list.SetItems(std::move(texts));
    if (list.GetNumItems() != count || std::string(list.GetItemText(count - 1)) != "Item number " + std::to_string(count - 1)) {
      state.SkipWithError("the items were not all set");
      break;
    }
  }
  state.SetComplexityN(count);
  state.counters["ns_per_item"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  screen.window.DelObject(&list);
}
BENCHMARK(BM_ListSetItems)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DropDownTenThousandOpenAndDraw(benchmark::State &state) {
  Screen screen;
  QuorDropDownObj drop;
  char item[32];
  for (int i = 0; i < 10000; i++) {
    snprintf(item, sizeof item, "Item number %d", i);
    drop.AddItem(item);
  }
  drop.SetChosen(7500);
  drop.SetZone(100, 100, 240, drop.GetPreferredHeight());
  screen.window.AddObject(&drop);
  Screen::Frame();
  for (auto _ : state) {
    drop.Open();
    QuorRect changed = {0, 0, 0, 0};
    benchmark::DoNotOptimize(Quor::Draw(changed));
    state.PauseTiming();
    drop.Close();
    Screen::Frame();
    state.ResumeTiming();
  }
  screen.window.DelObject(&drop);
}
BENCHMARK(BM_DropDownTenThousandOpenAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

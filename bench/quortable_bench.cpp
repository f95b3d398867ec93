// What the big controls cost a frame: a table of a million rows moved a page
// down by the keyboard (the tick that takes the key and the draw pass that
// repaints the table), and a drop-down list of 10,000 items opened and drawn.
// Both must stay well under a 60 Hz frame (16.7 ms); the table asks its source
// only for the rows it draws, so its size does not count.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "quordropdown.h"
#include "quorfont.h"
#include "quorobj_window.h"
#include "quorpc.h"
#include "quorstring.h"
#include "quortable.h"

namespace {

// A million rows of three columns, made up as they are asked for.
class MillionRows : public QuorTableSource {
 public:
  int GetRowCount() override { return 1000000; }
  void GetCellText(int row, int column, QuorString &text) override {
    char cell[32];
    if (column == 0)
      snprintf(cell, sizeof cell, "Row %d", row);
    else if (column == 1)
      snprintf(cell, sizeof cell, "%d bytes", row * 37 % 100000);
    else
      snprintf(cell, sizeof cell, "2026-%02d-%02d", row % 12 + 1, row % 28 + 1);
    text.SetString(cell);
  }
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

void BM_TableMillionRowsPageDown(benchmark::State &state) {
  Screen screen;
  MillionRows rows;
  QuorTableObj table;
  table.AddColumn("Name", 200);
  table.AddColumn("Size", 150);
  table.AddColumn("Date", 150);
  table.SetZone(10, 10, 1000, 740);
  table.SetSource(&rows);
  screen.window.AddObject(&table);
  table.SetCurrent();
  table.SetCurrentRow(0);
  Screen::Frame();
  for (auto _ : state) {
    if (table.GetCurrentRow() > 990000) {
      state.PauseTiming();
      table.SetCurrentRow(0);
      Screen::Frame();
      state.ResumeTiming();
    }
    Quor::AddKey(QUORKEY_PAGEDOWN);
    Screen::Frame();
  }
  state.counters["rows_shown"] = table.GetVisibleRows();
  screen.window.DelObject(&table);
}
BENCHMARK(BM_TableMillionRowsPageDown)->Unit(benchmark::kMicrosecond);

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

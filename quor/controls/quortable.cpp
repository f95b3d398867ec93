// QuorTableObj: its columns, options and source, the current row and the
// selection, scrolling, and where its parts lie. Its input is in
// quortable_input.cpp, its drawing in quortable_draw.cpp.
#include "quortable.h"

#include <algorithm>
#include <climits>

#include "quorcontrol_parts.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

constexpr int kMinRowHeight = 18;

int BoundedWidth(int64_t width) {
  return int(std::min<int64_t>(std::max<int64_t>(width, QuorTableObj::kMinColumnWidth), QuorTableObj::kMaxColumnWidth));
}

}  // namespace

QuorTableObj::QuorTableObj() {
  rowHeight = std::max(kMinRowHeight, cell.GetLineHeight() + 4);
  cell.SetVAlignment(TEXT_VALIGN_CENTRE);
  vertical.SetVert();
  horizontal.SetHorz();
  horizontal.SetArrowStep(16);
  vertical.SetEventHandler(this, OnVertical);
  horizontal.SetEventHandler(this, OnHorizontal);
}

QuorTableObj::~QuorTableObj() {
  // A bar held by the pointer is the active object; it goes with the table.
  LetGo(&vertical);
  LetGo(&horizontal);
}

void QuorTableObj::OnVertical(void *table, QuorEvent &event) {
  if (event.GetEvent() == EVENT_AFTERUPDATE) static_cast<QuorTableObj *>(table)->ScrollRows(event.GetDataWord(0));
}

void QuorTableObj::OnHorizontal(void *table, QuorEvent &event) {
  if (event.GetEvent() != EVENT_AFTERUPDATE) return;
  QuorTableObj *self = static_cast<QuorTableObj *>(table);
  Layout layout;
  self->GetLayout(layout);
  self->SetScrollX(self->scrollX + event.GetDataWord(0), layout);
}

void QuorTableObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_CANCURRENT) {
    answer = enabled;
    return;
  }
  QuorObj::Control(code, answer);
}

void QuorTableObj::SetEnabled(bool on) {
  if (on == enabled) return;
  enabled = on;
  if (!on) {
    // A disabled table holds nothing: a title's edge or a bar being dragged
    // is let go, or it would keep the input of every later tick.
    if (sizingColumn >= 0) LetGo(this);
    sizingColumn = -1;
    LetGo(&vertical);
    LetGo(&horizontal);
  }
  DirtyInside();
}

bool QuorTableObj::Hides(const QuorRect &area) const {
  if (!Quor::GetSkin()) return false;
  QuorRect inside;
  GetInside(inside);
  return area.lx >= inside.lx && area.ty >= inside.ty && area.rx <= inside.rx && area.by <= inside.by;
}

void QuorTableObj::GetInside(QuorRect &inside) const {
  GetCorners(inside);
  if (!(options & TABLE_FRAME)) return;
  inside = {inside.lx + 2, inside.ty + 2, inside.rx - 2, inside.by - 2};
}

void QuorTableObj::DirtyInside() {
  QuorRect inside;
  GetInside(inside);
  if (inside.lx < inside.rx && inside.ty < inside.by) Dirty(inside);
}

void QuorTableObj::SetSource(QuorTableSource *newSource) {
  source = newSource;
  RowsChanged();
}

void QuorTableObj::KeepWithinRows() {
  if (currentRow >= TotalRows()) currentRow = TotalRows() - 1;
  if (anchorRow >= TotalRows()) anchorRow = currentRow;
  SetTopRow(topRow);
}

void QuorTableObj::SyncRowCount() {
  const int count = source ? std::max(0, source->GetRowCount()) : 0;
  if (count == rowCount) return;
  rowCount = count;
  selection.Truncate(rowCount);
  KeepWithinRows();
  DirtyInside();
}

void QuorTableObj::RowsChanged(bool keepSelection) {
  rowCount = source ? std::max(0, source->GetRowCount()) : 0;
  if (keepSelection)
    selection.Truncate(rowCount);
  else
    selection.Clear();
  KeepWithinRows();
  DirtyInside();
}

void QuorTableObj::RowsInserted(int row, int count) {
  const int before = rowCount;
  rowCount = source ? std::max(0, source->GetRowCount()) : 0;
  row = std::min(std::max(row, 0), before);
  if (count > 0) {
    selection.Insert(row, count);
    // Rows appended at the end move nothing: a current row on the new row
    // becomes the first row appended, the one it asked for.
    auto follow = [row, count, before](int &at) {
      if (at >= row && row < before) at = int(std::min<int64_t>(int64_t(at) + count, INT_MAX - 1));
    };
    follow(currentRow);
    follow(anchorRow);
  }
  selection.Truncate(rowCount);
  KeepWithinRows();
  DirtyInside();
}

void QuorTableObj::RowsRemoved(int row, int count) {
  const int before = rowCount;
  rowCount = source ? std::max(0, source->GetRowCount()) : 0;
  if (count > 0 && row >= 0 && row < before) {
    count = std::min(count, before - row);
    const bool currentGone = currentRow >= row && currentRow < row + count;
    const bool currentWasSelected = currentGone && selection.Contains(currentRow);
    selection.Remove(row, count);
    auto follow = [row, count](int &at) {
      if (at >= row + count)
        at -= count;
      else if (at >= row)
        at = row;
    };
    follow(currentRow);
    follow(anchorRow);
    if (currentGone) currentRow = rowCount > 0 ? std::min(currentRow, rowCount - 1) : -1;
    // One selected current row removed: its place passes to the next, as in
    // a list of single selection.
    if (currentWasSelected && selection.Empty() && currentRow >= 0 && currentRow < rowCount)
      selection.Set(currentRow, true);
  }
  selection.Truncate(rowCount);
  KeepWithinRows();
  DirtyInside();
}

int QuorTableObj::AddColumn(const char *title, int width) {
  columns.push_back({title ? title : "", BoundedWidth(width)});
  DirtyInside();
  return int(columns.size()) - 1;
}

void QuorTableObj::SetColumnWidth(int column, int width) {
  Quor::AssertFormat(column >= 0 && column < int(columns.size()), "Table column %d out of range!", column);
  width = BoundedWidth(width);
  if (columns[size_t(column)].width == width) return;
  columns[size_t(column)].width = width;
  // Narrower columns may leave the view past their new end.
  Layout layout;
  GetLayout(layout);
  SetScrollX(scrollX, layout);
  DirtyInside();
}

int QuorTableObj::GetColumnWidth(int column) const {
  Quor::AssertFormat(column >= 0 && column < int(columns.size()), "Table column %d out of range!", column);
  return columns[size_t(column)].width;
}

void QuorTableObj::SetColumnTitle(int column, const char *title) {
  Quor::AssertFormat(column >= 0 && column < int(columns.size()), "Table column %d out of range!", column);
  columns[size_t(column)].title = title ? title : "";
  DirtyInside();
}

const std::string &QuorTableObj::GetColumnTitle(int column) const {
  Quor::AssertFormat(column >= 0 && column < int(columns.size()), "Table column %d out of range!", column);
  return columns[size_t(column)].title;
}

void QuorTableObj::SetOptions(unsigned value) {
  if (value == options) return;
  const bool multipleBefore = (options & TABLE_MULTIPLE) != 0;
  options = value;
  // From several selected rows to one: the current row alone stays selected.
  if (multipleBefore && !(options & TABLE_MULTIPLE) && selection.Count() > 1) {
    ClearSelection();
    if (currentRow >= 0 && currentRow < rowCount) SetSelected(currentRow, true);
  }
  if (currentRow >= TotalRows()) currentRow = TotalRows() - 1;
  SetTopRow(topRow);
  // The frame may come or go.
  Dirty();
}

void QuorTableObj::SetRowHeight(int height) {
  height = std::max(1, height);
  if (height == rowHeight) return;
  rowHeight = height;
  SetTopRow(topRow);
  DirtyInside();
}

bool QuorTableObj::IsSelected(int row) const { return row >= 0 && row < rowCount && selection.Contains(row); }

void QuorTableObj::SetSelected(int row, bool on) {
  if (row < 0 || row >= rowCount || selection.Contains(row) == on) return;
  if (on && !(options & TABLE_MULTIPLE)) selection.Clear();
  selection.Set(row, on);
  DirtyInside();
}

void QuorTableObj::ClearSelection() {
  if (selection.Empty()) return;
  selection.Clear();
  DirtyInside();
}

void QuorTableObj::SetCurrentRow(int row) {
  if (row < -1 || row >= TotalRows()) row = -1;
  ClearSelection();
  currentRow = anchorRow = row;
  if (row >= 0 && row < rowCount) SetSelected(row, true);
  if (row >= 0) ShowRow(row);
  DirtyInside();
}

bool QuorTableObj::MoveTo(int row, bool extend, bool keepSelection, bool quiet) {
  if (TotalRows() == 0) return true;
  row = std::min(std::max(row, 0), TotalRows() - 1);
  const bool multiple = (options & TABLE_MULTIPLE) != 0;
  bool changed = row != currentRow;
  currentRow = row;
  if (multiple && keepSelection) {
    // The current row moves alone; space then picks it.
  } else if (multiple && extend && anchorRow >= 0) {
    // From the anchor to the row, the new row left out.
    QuorTableSelection range;
    const int from = std::min(anchorRow, row), to = std::min(std::max(anchorRow, row), rowCount - 1);
    if (from <= to) range.Add(from, to);
    if (range != selection) {
      selection = std::move(range);
      changed = true;
    }
  } else {
    const bool alone = row < rowCount ? selection.Count() == 1 && selection.Contains(row) : selection.Empty();
    if (!alone) {
      selection.Clear();
      if (row < rowCount) selection.Set(row, true);
      changed = true;
    }
    anchorRow = row;
  }
  ShowRow(row);
  DirtyInside();
  return changed && !quiet ? SendRowChange() : true;
}

bool QuorTableObj::SendRowChange() { return SendChange(this, currentRow < rowCount ? currentRow : -1); }

int QuorTableObj::GetVisibleRows() const {
  Layout layout;
  GetLayout(layout);
  return layout.visibleRows;
}

void QuorTableObj::SetTopRow(int row) {
  const int limit = std::max(0, TotalRows() - GetVisibleRows());
  row = std::min(std::max(row, 0), limit);
  if (row == topRow) return;
  topRow = row;
  DirtyInside();
}

void QuorTableObj::ScrollRows(int rows) {
  // Counted in 64 bits: a wheel or a bar may ask for any amount.
  const int64_t target = int64_t(topRow) + rows;
  SetTopRow(int(std::min<int64_t>(std::max<int64_t>(target, 0), TotalRows())));
}

void QuorTableObj::ShowRow(int row) {
  if (row < 0) return;
  const int visible = std::max(1, GetVisibleRows());
  if (row < topRow)
    SetTopRow(row);
  else if (row >= topRow + visible)
    SetTopRow(row - visible + 1);
}

void QuorTableObj::ScrollColumns(int pixels, const Layout &layout) {
  SetScrollX(int(std::min<int64_t>(std::max<int64_t>(int64_t(scrollX) + pixels, 0), INT_MAX)), layout);
}

void QuorTableObj::SetScrollX(int x, const Layout &layout) {
  const int limit = std::max(0, layout.contentWidth - (layout.cells.rx - layout.cells.lx));
  x = std::min(std::max(x, 0), limit);
  if (x == scrollX) return;
  scrollX = x;
  DirtyInside();
}

int QuorTableObj::ShownColumnWidth(int column, const Layout &layout) const {
  int width = columns[size_t(column)].width;
  if ((options & TABLE_FILLWIDTH) && column == int(columns.size()) - 1) {
    int64_t before = 0;
    for (int c = 0; c < column; c++) before += columns[size_t(c)].width;
    width = int(std::max<int64_t>(width, (layout.cells.rx - layout.cells.lx) - before));
  }
  return width;
}

void QuorTableObj::GetLayout(Layout &layout) const {
  QuorRect r;
  GetCorners(r);
  QuorSkin *skin = Quor::GetSkin();
  const int inset = (options & TABLE_FRAME) ? 2 : 0;
  layout.inside = {r.lx + inset, r.ty + inset, r.rx - inset, r.by - inset};
  layout.rowHeaderWidth = (options & TABLE_ROWHEADERS) && skin ? skin->GetRowHeaderWidth() : 0;
  const int titleHeight = (options & TABLE_TITLES) ? rowHeight : 0;
  const int barW = skin ? skin->GetScrollbarWidth() : 0, barH = skin ? skin->GetScrollbarHeight() : 0;

  // Bounded widths, summed in 64 bits and kept where any sum with a position
  // on the surface still fits an int.
  int64_t sum = 0;
  for (const Column &column : columns) sum += column.width;
  const int content = int(std::min<int64_t>(sum, INT_MAX / 2));
  const int width = layout.inside.rx - layout.inside.lx - layout.rowHeaderWidth;
  const int height = layout.inside.by - layout.inside.ty - titleHeight;
  const int64_t rowsHeight = int64_t(TotalRows()) * rowHeight;
  // Each bar takes room from the other's direction: decide the vertical one,
  // then the horizontal one, then the vertical one again with it.
  bool showVertical = rowsHeight > height;
  // A last column that fills the width fills only what the others leave: when
  // they do not fit, the bar shows as without the option.
  const bool showHorizontal = content > width - (showVertical ? barW : 0);
  if (showHorizontal && !showVertical) showVertical = rowsHeight > height - barH;

  const int right = layout.inside.rx - (showVertical ? barW : 0);
  const int bottom = layout.inside.by - (showHorizontal ? barH : 0);
  layout.cells = {layout.inside.lx + layout.rowHeaderWidth, layout.inside.ty + titleHeight, right, bottom};
  layout.titles = titleHeight ? QuorRect{layout.cells.lx, layout.inside.ty, right, layout.inside.ty + titleHeight}
                              : QuorRect{0, 0, 0, 0};
  layout.vertical = showVertical ? QuorRect{right, layout.inside.ty, layout.inside.rx, bottom} : QuorRect{0, 0, 0, 0};
  layout.horizontal =
      showHorizontal ? QuorRect{layout.inside.lx, bottom, right, layout.inside.by} : QuorRect{0, 0, 0, 0};
  layout.contentWidth = content;
  layout.visibleRows = std::max(0, (layout.cells.by - layout.cells.ty) / std::max(1, rowHeight));
}

void QuorTableObj::PlaceBars(const Layout &layout) {
  const QuorRect &v = layout.vertical, &h = layout.horizontal;
  // The bars have no parent: their zones are on the root surface.
  vertical.SetZone(v.lx, v.ty, v.rx - v.lx, v.by - v.ty);
  horizontal.SetZone(h.lx, h.ty, h.rx - h.lx, h.by - h.ty);
  const int shown = std::min(layout.visibleRows, TotalRows() - topRow);
  vertical.SetValues(topRow, std::max(shown, 0), std::max(0, TotalRows() - topRow - shown));
  const int cellsWidth = layout.cells.rx - layout.cells.lx;
  horizontal.SetValues(scrollX, cellsWidth, std::max(0, layout.contentWidth - scrollX - cellsWidth));
  vertical.SetArrowStep(1);
}

int QuorTableObj::RowAt(int px, int py) const {
  Layout layout;
  GetLayout(layout);
  if (py < layout.cells.ty || py >= layout.cells.by || px < layout.inside.lx || px >= layout.cells.rx) return -1;
  const int64_t row = int64_t(topRow) + (py - layout.cells.ty) / std::max(1, rowHeight);
  return row < TotalRows() ? int(row) : -1;
}

int QuorTableObj::ColumnAt(int px) const {
  Layout layout;
  GetLayout(layout);
  if (px < layout.cells.lx || px >= layout.cells.rx) return -1;
  int64_t x = layout.cells.lx - scrollX;
  for (int c = 0; c < int(columns.size()) && x <= px; c++) {
    const int width = ShownColumnWidth(c, layout);
    if (px >= x && px < x + width) return c;
    x += width;
  }
  return -1;
}

int QuorTableObj::ColumnEdgeAt(int px, const Layout &layout) const {
  int64_t x = layout.cells.lx - scrollX;
  for (int c = 0; c < int(columns.size()) && x <= px + 3; c++) {
    x += ShownColumnWidth(c, layout);
    if (px >= x - 3 && px <= x + 3 && !((options & TABLE_FILLWIDTH) && c == int(columns.size()) - 1)) return c;
  }
  return -1;
}

int QuorTableObj::FindByLetter(int folded) const {
  if (!source || rowCount == 0) return -1;
  // From the new row, or from no row, the search starts at the first row.
  const int after = currentRow < rowCount ? std::max(currentRow, -1) : -1;
  const int answer = source->FindRowByLetter(after, folded);
  if (answer != QuorTableSource::SOURCE_UNANSWERED) return answer >= 0 && answer < rowCount ? answer : -1;
  // A key costs what a screen of rows costs, however many rows there are.
  const int limit = std::min(rowCount, kTypeAheadRows);
  for (int step = 1; step <= limit; step++) {
    const int row = int((int64_t(after) + step) % rowCount);
    scratch.Clear();
    source->GetCellText(row, 0, scratch);
    if (FoldFirst(scratch) == folded) return row;
  }
  return -1;
}

bool QuorTableObj::Send(int code, int word0, int word1) {
  QuorEvent event;
  event.SetDataWord(0, word0);
  event.SetDataWord(1, word1);
  QuorObjWatch watch(this);
  CallEvent(code, event);
  return watch.Alive();
}

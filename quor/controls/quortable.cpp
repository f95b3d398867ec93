// QuorTableObj: its columns, options and source, the current row and the
// selection, scrolling, and where its parts lie. Its input is in
// quortable_input.cpp, its drawing in quortable_draw.cpp.
#include "quortable.h"

#include <algorithm>

#include "quorcontrol_parts.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

constexpr int kMinRowHeight = 18;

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

void QuorTableObj::SetSource(QuorTableSource *newSource) {
  source = newSource;
  RowsChanged();
}

void QuorTableObj::RowsChanged() {
  rowCount = source ? std::max(0, source->GetRowCount()) : 0;
  selected.assign(size_t(rowCount), false);
  selectedCount = 0;
  if (currentRow >= TotalRows()) currentRow = TotalRows() - 1;
  if (anchorRow >= TotalRows()) anchorRow = currentRow;
  SetTopRow(topRow);
  Dirty();
}

void QuorTableObj::RowsAppended() {
  rowCount = source ? std::max(0, source->GetRowCount()) : 0;
  selected.resize(size_t(rowCount), false);
  Dirty();
}

int QuorTableObj::AddColumn(const char *title, int width) {
  columns.push_back({title ? title : "", std::max(8, width)});
  Dirty();
  return int(columns.size()) - 1;
}

void QuorTableObj::SetColumnWidth(int column, int width) {
  Quor::AssertFormat(column >= 0 && column < int(columns.size()), "Table column %d out of range!", column);
  width = std::max(8, width);
  if (columns[size_t(column)].width == width) return;
  columns[size_t(column)].width = width;
  Dirty();
}

int QuorTableObj::GetColumnWidth(int column) const {
  Quor::AssertFormat(column >= 0 && column < int(columns.size()), "Table column %d out of range!", column);
  return columns[size_t(column)].width;
}

void QuorTableObj::SetColumnTitle(int column, const char *title) {
  Quor::AssertFormat(column >= 0 && column < int(columns.size()), "Table column %d out of range!", column);
  columns[size_t(column)].title = title ? title : "";
  Dirty();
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
  if (multipleBefore && !(options & TABLE_MULTIPLE) && selectedCount > 1) {
    ClearSelection();
    if (currentRow >= 0 && currentRow < rowCount) SetSelected(currentRow, true);
  }
  if (currentRow >= TotalRows()) currentRow = TotalRows() - 1;
  SetTopRow(topRow);
  Dirty();
}

void QuorTableObj::SetRowHeight(int height) {
  height = std::max(1, height);
  if (height == rowHeight) return;
  rowHeight = height;
  SetTopRow(topRow);
  Dirty();
}

bool QuorTableObj::IsSelected(int row) const { return row >= 0 && row < rowCount && selected[size_t(row)]; }

void QuorTableObj::SetSelected(int row, bool on) {
  if (row < 0 || row >= rowCount || selected[size_t(row)] == on) return;
  if (on && !(options & TABLE_MULTIPLE)) ClearSelection();
  selected[size_t(row)] = on;
  selectedCount += on ? 1 : -1;
  Dirty();
}

void QuorTableObj::ClearSelection() {
  if (selectedCount == 0) return;
  std::fill(selected.begin(), selected.end(), false);
  selectedCount = 0;
  Dirty();
}

std::vector<int> QuorTableObj::GetSelectedRows() const {
  std::vector<int> rows;
  rows.reserve(size_t(selectedCount));
  for (int row = 0; row < rowCount && int(rows.size()) < selectedCount; row++)
    if (selected[size_t(row)]) rows.push_back(row);
  return rows;
}

void QuorTableObj::SelectRange(int from, int to) {
  if (from > to) std::swap(from, to);
  from = std::max(from, 0);
  to = std::min(to, rowCount - 1);
  for (int row = from; row <= to; row++)
    if (!selected[size_t(row)]) {
      selected[size_t(row)] = true;
      selectedCount++;
    }
}

void QuorTableObj::SetCurrentRow(int row) {
  if (row < -1 || row >= TotalRows()) row = -1;
  ClearSelection();
  currentRow = anchorRow = row;
  if (row >= 0 && row < rowCount) SetSelected(row, true);
  if (row >= 0) ShowRow(row);
  Dirty();
}

bool QuorTableObj::MoveTo(int row, bool extend, bool keepSelection) {
  if (TotalRows() == 0) return true;
  row = std::min(std::max(row, 0), TotalRows() - 1);
  const bool multiple = (options & TABLE_MULTIPLE) != 0;
  bool changed = row != currentRow;
  currentRow = row;
  if (multiple && keepSelection) {
    // The current row moves alone; space then picks it.
  } else if (multiple && extend && anchorRow >= 0) {
    const std::vector<bool> old = selected;
    std::fill(selected.begin(), selected.end(), false);
    selectedCount = 0;
    SelectRange(anchorRow, row);
    changed = changed || old != selected;
  } else {
    const bool alone = row < rowCount ? selectedCount == 1 && selected[size_t(row)] : selectedCount == 0;
    if (!alone) {
      ClearSelection();
      if (row < rowCount) SetSelected(row, true);
      changed = true;
    }
    anchorRow = row;
  }
  ShowRow(row);
  Dirty();
  return changed ? SendChange(this, row) : true;
}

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
  Dirty();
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

void QuorTableObj::SetScrollX(int x, const Layout &layout) {
  const int limit = std::max(0, layout.contentWidth - (layout.cells.rx - layout.cells.lx));
  x = std::min(std::max(x, 0), limit);
  if (x == scrollX) return;
  scrollX = x;
  Dirty();
}

int QuorTableObj::ShownColumnWidth(int column, const Layout &layout) const {
  int width = columns[size_t(column)].width;
  if ((options & TABLE_FILLWIDTH) && column == int(columns.size()) - 1) {
    int before = 0;
    for (int c = 0; c < column; c++) before += columns[size_t(c)].width;
    width = std::max(width, (layout.cells.rx - layout.cells.lx) - before);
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

  int content = 0;
  for (const Column &column : columns) content += column.width;
  const int width = layout.inside.rx - layout.inside.lx - layout.rowHeaderWidth;
  const int height = layout.inside.by - layout.inside.ty - titleHeight;
  const int64_t rowsHeight = int64_t(TotalRows()) * rowHeight;
  // Each bar takes room from the other's direction: decide the vertical one,
  // then the horizontal one, then the vertical one again with it.
  bool showVertical = rowsHeight > height;
  const bool showHorizontal = !(options & TABLE_FILLWIDTH) && content > width - (showVertical ? barW : 0);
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
  int x = layout.cells.lx - scrollX;
  for (int c = 0; c < int(columns.size()); c++) {
    const int width = ShownColumnWidth(c, layout);
    if (px >= x && px < x + width) return c;
    x += width;
  }
  return -1;
}

int QuorTableObj::ColumnEdgeAt(int px, const Layout &layout) const {
  int x = layout.cells.lx - scrollX;
  for (int c = 0; c < int(columns.size()); c++) {
    x += ShownColumnWidth(c, layout);
    if (px >= x - 3 && px <= x + 3 && !((options & TABLE_FILLWIDTH) && c == int(columns.size()) - 1)) return c;
  }
  return -1;
}

int QuorTableObj::FindByLetter(int folded) const {
  if (!source || rowCount == 0) return -1;
  for (int step = 1; step <= rowCount; step++) {
    const int row = int((int64_t(std::max(currentRow, -1)) + step) % rowCount);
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

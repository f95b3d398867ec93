// QuorTableObj's input: the wheel, the scroll bars, sizing a column by its
// title's edge, the title press, presses on rows with control and shift, the
// double click, the second button, and the keys.
#include <algorithm>

#include "quorcontrol_parts.h"
#include "quortable.h"

using namespace QuorControlParts;

namespace {

// Rows a wheel notch scrolls, and pixels sideways for a notch with shift and
// for the left and right keys (the horizontal bar's arrow step).
constexpr int kWheelRows = 3;
constexpr int kWheelPixels = 48;
constexpr int kKeyPixels = 16;

bool Empty(const QuorRect &r) { return r.lx >= r.rx || r.ty >= r.by; }

// Within the control's parts, each pixel belongs to one part: the right and
// bottom edges are the next part's. (Between controls, Quor::MouseOver counts
// all four edges.)
bool PointerIn(const QuorRect &r) {
  const int x = Quor::GetMouseX(), y = Quor::GetMouseY();
  return x >= r.lx && x < r.rx && y >= r.ty && y < r.by;
}

}  // namespace

bool QuorTableObj::HandleKey(int key, const Layout &layout) {
  const bool extend = Quor::GetSelectionExtend();
  const bool keep = Quor::GetWholeText();
  const int page = std::max(1, layout.visibleRows - 1);
  const int from = currentRow < 0 ? 0 : currentRow;
  switch (key) {
    case QUORKEY_UP:
      Quor::ClearKey();
      MoveTo(currentRow < 0 ? 0 : from - 1, extend, keep);
      return true;
    case QUORKEY_DOWN:
      Quor::ClearKey();
      MoveTo(currentRow < 0 ? 0 : from + 1, extend, keep);
      return true;
    case QUORKEY_PAGEUP:
      Quor::ClearKey();
      // The current row goes to the top of the page first, then a page up.
      MoveTo(from > topRow ? topRow : from - page, extend, keep);
      return true;
    case QUORKEY_PAGEDOWN: {
      Quor::ClearKey();
      const int bottom = topRow + page;
      MoveTo(from < bottom ? bottom : from + page, extend, keep);
      return true;
    }
    case QUORKEY_HOME:
      Quor::ClearKey();
      MoveTo(0, extend, keep);
      return true;
    case QUORKEY_END:
      Quor::ClearKey();
      MoveTo(TotalRows() - 1, extend, keep);
      return true;
    case QUORKEY_SELECTALL:
      Quor::ClearKey();
      if ((options & TABLE_MULTIPLE) && rowCount > 0 && selection.Count() < rowCount) {
        selection.Add(0, rowCount - 1);
        DirtyInside();
        SendRowChange();
      }
      return true;
    case QUORKEY_LEFT:
    case QUORKEY_RIGHT:
      // Left for others when there is nothing to scroll sideways.
      if (Empty(layout.horizontal)) break;
      Quor::ClearKey();
      ScrollColumns(key == QUORKEY_LEFT ? -kKeyPixels : kKeyPixels, layout);
      return true;
    case QUORKEY_RETURN:
      Quor::ClearKey();
      if (currentRow >= rowCount && (options & TABLE_NEWROW))
        Send(EVENT_ADDROW, rowCount);
      else if (currentRow >= 0)
        Send(EVENT_ENTER, currentRow);
      return true;
    case ' ':
      if (!(options & TABLE_MULTIPLE) || currentRow < 0 || currentRow >= rowCount) break;
      Quor::ClearKey();
      SetSelected(currentRow, !IsSelected(currentRow));
      anchorRow = currentRow;
      SendRowChange();
      return true;
    default:
      break;
  }
  // A letter or a digit jumps; other keys are left for others.
  const int folded = FoldKey(key);
  if ((folded >= 'a' && folded <= 'z') || (folded >= '0' && folded <= '9') || (folded >= 0xE0 && folded <= 0xFF)) {
    Quor::ClearKey();
    const int row = FindByLetter(folded);
    if (row >= 0) MoveTo(row, false, false);
    return true;
  }
  return false;
}

bool QuorTableObj::HandleMouse(const Layout &layout) {
  const int mx = Quor::GetMouseX(), my = Quor::GetMouseY();

  // A column being sized follows the pointer until the release: its right
  // edge stays where the pointer is, also after the width was held at a bound.
  if (sizingColumn >= 0) {
    if (!Quor::GetMouseFirst()) {
      sizingColumn = -1;
      LetGo(this);
      return true;
    }
    const int column = sizingColumn;
    const int64_t wanted = int64_t(sizingStartWidth) + mx - sizingStartX;
    const int width = int(std::min<int64_t>(std::max<int64_t>(wanted, kMinColumnWidth), kMaxColumnWidth));
    if (width != columns[size_t(column)].width) {
      columns[size_t(column)].width = width;
      Layout now;
      GetLayout(now);
      SetScrollX(scrollX, now);
      DirtyInside();
      if (!Send(EVENT_COLUMNSIZED, column, width)) return true;
    }
    return true;
  }

  QuorRect r;
  GetCorners(r);
  if (!Quor::MouseOver(r)) return false;

  // The wheel scrolls wherever the pointer is over the table, its bars too.
  bool used = false;
  if (const int wheel = Quor::GetMouseWheel()) {
    Quor::ClearMouseWheel();
    const int notches = std::max(-1000000, std::min(wheel, 1000000));
    if (Quor::GetSelectionExtend())
      ScrollColumns(-kWheelPixels * notches, layout);
    else
      ScrollRows(-kWheelRows * notches);
    used = true;
  }
  return HandlePress(layout, mx, my) || used;
}

bool QuorTableObj::HandlePress(const Layout &layout, int mx, int my) {
  // The bars take what happens over them.
  if (PointerIn(layout.vertical)) return vertical.UpdateInput();
  if (PointerIn(layout.horizontal)) return horizontal.UpdateInput();

  if (PointerIn(layout.titles)) {
    const int edge = ColumnEdgeAt(mx, layout);
    if (edge >= 0 && !Quor::GetMouseFirst()) Quor::SetMouseCursor(QUORCURSOR_SIZE_WE);
    if (!Quor::GetMouseClickFirst()) return false;
    if (edge >= 0) {
      sizingColumn = edge;
      sizingStartX = mx;
      sizingStartWidth = columns[size_t(edge)].width;
      Hold(this);
      return true;
    }
    const int column = ColumnAt(mx);
    if (column >= 0) Send(EVENT_HEADERCLICK, column);
    return true;
  }

  const int row = RowAt(mx, my);
  if ((options & TABLE_HOVERTRACK) && (Quor::GetMouseDX() || Quor::GetMouseDY()) && row >= 0 && row != currentRow) {
    SetCurrentRow(row);
    return true;
  }
  if (Quor::GetMouseClickFirst()) {
    SetCurrent();
    if (row < 0) return true;
    if (row >= rowCount) {
      // The new row: current, nothing selected, and the application asked for
      // a row; no EVENT_AFTERUPDATE, which would name a row the source lacks.
      MoveTo(row, false, false, true);
      Send(EVENT_ADDROW, rowCount);
      return true;
    }
    const bool multiple = (options & TABLE_MULTIPLE) != 0;
    if (multiple && Quor::GetWholeText()) {
      SetSelected(row, !IsSelected(row));
      currentRow = anchorRow = row;
      DirtyInside();
      SendRowChange();
    } else {
      MoveTo(row, Quor::GetSelectionExtend(), false);
    }
    return true;
  }
  if (Quor::GetMouseReleaseFirst() && Quor::GetMouseDoubleClickFirst() && row >= 0 && row == currentRow &&
      row < rowCount) {
    Send(EVENT_DOUBLECLICK, row);
    return true;
  }
  if (Quor::GetMouseClickSecond()) {
    SetCurrent();
    if (row >= 0 && row < rowCount && !IsSelected(row)) {
      if (!MoveTo(row, false, false)) return true;
    } else if (row >= 0) {
      currentRow = row;
      DirtyInside();
    }
    Send(EVENT_RIGHTCLICK, row < rowCount ? row : -1);
    return true;
  }
  return false;
}

bool QuorTableObj::UpdateInput() {
  if (!enabled) return false;
  SyncRowCount();
  Layout layout;
  GetLayout(layout);
  PlaceBars(layout);
  if (const int key = Quor::GetKey())
    if (HandleKey(key, layout)) return true;
  return HandleMouse(layout);
}

// QuorTableObj's drawing: the frame, the column titles and the corner cell,
// the rows the cell area shows (and only those: the source is asked for no
// other row), the row headers, the focus mark and the scroll bars; greyed when
// the table is disabled.
#include <algorithm>

#include "quorcontrol_parts.h"
#include "quorimage.h"
#include "quorskin.h"
#include "quortable.h"

using namespace QuorControlParts;

namespace {

// Text starts this far into its cell.
constexpr int kCellIndent = 4;

// Zero or negative width or height counts as empty, which is how a layout marks a part that is not
// shown.
bool Empty(const QuorRect &r) { return r.lx >= r.rx || r.ty >= r.by; }

}  // namespace

// Walks the columns from the scrolled left edge, adding up widths: those wholly left of the strip
// are skipped, and the walk ends at the first one past its right edge.
void QuorTableObj::DrawTitles(const Layout &layout) {
  QuorSkin *skin = Quor::GetSkin();
  const QuorRect &t = layout.titles;
  if (Empty(t)) return;
  // Drawn before the clip below is set, since the corner lies left of the title strip.
  if (layout.rowHeaderWidth > 0) skin->DrawHeaderCell({layout.inside.lx, t.ty, t.lx, t.by});
  Quor::PushClip();
  Quor::ShrinkClip(t.lx, t.ty, t.rx, t.by);
  int x = t.lx - scrollX;
  for (int c = 0; c < int(columns.size()) && x < t.rx; c++) {
    const int width = ShownColumnWidth(c, layout);
    if (x + width > t.lx) {
      Quor::DrawRaisedBox(x, t.ty, x + width, t.by, false);
      Quor::PushClip();
      Quor::ShrinkClip(x + 2, t.ty, x + width - 2, t.by);
      DrawLine(cell, columns[size_t(c)].title.c_str(), x + kCellIndent + 2, t.ty, t.by - t.ty,
               enabled ? kText : kDisabledText);
      Quor::PopClip();
    }
    x += width;
  }
  // The rest of the strip becomes one blank header. It is 2 pixels too wide so that the clip cuts
  // off its right edge.
  if (x < t.rx) Quor::DrawRaisedBox(x, t.ty, t.rx + 2, t.by, false);
  Quor::PopClip();
}

// Draws one row with its top at y, which may reach past the cell area, hence the clips to
// layout.cells. A row at or past rowCount is the new row, for which the source is never asked.
void QuorTableObj::DrawRow(int row, int y, const Layout &layout, bool focus) {
  QuorSkin *skin = Quor::GetSkin();
  const bool newRow = row >= rowCount;
  const bool isSelected = IsSelected(row);
  const bool isCurrent = row == currentRow;
  const int by = y + rowHeight;

  if (layout.rowHeaderWidth > 0) {
    const QuorRect header = {layout.inside.lx, y, layout.cells.lx, by};
    Quor::PushClip();
    Quor::ShrinkClip(header.lx, std::max(header.ty, layout.cells.ty), header.rx, std::min(header.by, layout.cells.by));
    if (isSelected || newRow) {
      skin->DrawRowHeader(header, isSelected, isCurrent, newRow);
    } else {
      skin->DrawRowHeader(header, false, false, false);
      if (isCurrent) skin->DrawRowMarker(header);
    }
    Quor::PopClip();
  }

  const QuorRect &c = layout.cells;
  Quor::PushClip();
  Quor::ShrinkClip(c.lx, std::max(y, c.ty), c.rx, std::min(by, c.by));
  // With lines on, the row's last pixel belongs to the grid: for y 100 and height 18, by is 118,
  // the content ends before 117 and the line fills 117.
  const int lineBottom = (options & TABLE_LINES) ? by - 1 : by;
  // Disabled: selected rows in white on grey, the others in grey.
  const QuorColor selectedFill = enabled ? kSelection : kDisabledText;
  if (isSelected) Quor::DrawRect(c.lx, y, c.rx, lineBottom, selectedFill);
  if (options & TABLE_LINES) Quor::DrawRect(c.lx, by - 1, c.rx, by, kGrid);
  const QuorColor colour = isSelected ? kWhite : enabled ? kText : kDisabledText;

  int x = c.lx - scrollX;
  for (int col = 0; col < int(columns.size()) && x < c.rx; col++) {
    const int width = ShownColumnWidth(col, layout);
    // Columns scrolled out to the left still add their width to x, but their cells are not read.
    if (x + width > c.lx && !newRow && source) {
      Quor::PushClip();
      Quor::ShrinkClip(x, y, x + width - 1, lineBottom);
      int textX = x + kCellIndent;
      if (col == 0) {
        if (QuorImage *image = source->GetRowImage(row)) {
          const int ih = int(image->GetImageHeight());
          image->Draw(0, textX, y + (lineBottom - y - ih) / 2);
          textX += int(image->GetImageWidth()) + kCellIndent;
        }
      }
      // The source is promised an empty string; without this the previous cell's text would still
      // be in it.
      scratch.Clear();
      source->GetCellText(row, col, scratch);
      cell.GetString().SetString(&scratch);
      cell.DrawColour(textX, y, 0, lineBottom - y, colour);
      Quor::PopClip();
    }
    x += width;
    // On a selected row the column line takes the fill's colour, so the blue or grey band runs
    // unbroken.
    if ((options & TABLE_LINES) && x - 1 >= c.lx) Quor::DrawRect(x - 1, y, x, lineBottom, isSelected ? selectedFill : kGrid);
  }
  if (focus && isCurrent) Quor::DrawFocusRect(c.lx, y, c.rx - 1, lineBottom - 1);
  Quor::PopClip();
}

void QuorTableObj::Draw() {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  const ClipToObject clipped(*this);
  if (!clipped.Visible()) return;
  SyncRowCount();
  const QuorRect &r = clipped.Corners();
  Layout layout;
  GetLayout(layout);
  PlaceBars(layout);
  // DrawRow fills only selected rows, so this ground is the background of the others and of the
  // space past the last row or column.
  const QuorColor ground = enabled ? kWhite : kFace;
  if (options & TABLE_FRAME)
    Quor::DrawSunkenBox(r.lx, r.ty, r.rx, r.by, ground);
  else
    Quor::DrawRect(r.lx, r.ty, r.rx, r.by, ground);
  Quor::PushClip();
  Quor::ShrinkClip(layout.inside.lx, layout.inside.ty, layout.inside.rx, layout.inside.by);
  DrawTitles(layout);
  const bool focus = IsCurrent() && enabled;
  // Only the rows that reach into the clip: a draw pass over a few dirty
  // pixels asks the source for one or two rows.
  const QuorRect &now = Quor::GetClip();
  // With 18-pixel rows and a clip starting 40 pixels below the cells' top, this gives 2, the row
  // starting at 36. A clip starting in the titles gives 0.
  const int first = std::max(0, (now.ty - layout.cells.ty) / std::max(1, rowHeight));
  for (int i = first;; i++) {
    // Added in 64 bits so that a large topRow cannot overflow; the cast back is sound once the row
    // is below TotalRows().
    const int64_t row = int64_t(topRow) + i;
    const int y = layout.cells.ty + i * rowHeight;
    if (row >= TotalRows() || y >= layout.cells.by || y >= now.by) break;
    DrawRow(int(row), y, layout, focus);
  }
  // Focused without a current row: the mark rings the cells.
  if (focus && (currentRow < 0 || currentRow < topRow || currentRow >= topRow + layout.visibleRows + 1) &&
      !Empty(layout.cells))
    Quor::DrawFocusRect(layout.cells.lx + 1, layout.cells.ty + 1, layout.cells.rx - 2, layout.cells.by - 2);
  if (!Empty(layout.vertical)) vertical.Draw();
  if (!Empty(layout.horizontal)) horizontal.Draw();
  // The square where the two bars meet belongs to neither, so it is filled here.
  if (!Empty(layout.vertical) && !Empty(layout.horizontal))
    Quor::DrawRect(layout.vertical.lx, layout.horizontal.ty, layout.vertical.rx, layout.horizontal.by, kFace);
  Quor::PopClip();
}

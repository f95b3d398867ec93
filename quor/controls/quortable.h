// quortable.h: QuorTableObj, a table of rows and columns whose cells it reads
// from the application, and QuorTableSource, what it reads them through.
//
// What it shows, inside a white sunken frame: a strip of column titles along
// the top, each in a raised header cell, with the skin's header cell
// (DrawHeaderCell) in the corner above the row headers; a row header down the
// left of every row (DrawRowHeader: raised, or sunken and black on a selected
// row; the row marker on the current row, DrawRowMarker where the row is not
// selected); the cells, one line of text each (and, in the first column, the
// row's small picture when the source gives one), on white or, on a selected
// row, in white on blue; thin grey lines between rows and columns. A table that
// allows adding rows shows one more, empty row at the end with the skin's
// new-row mark in its header. A vertical scroll bar shows when the rows do not
// fit, a horizontal one when the columns do not. Titles, row headers, the
// lines and the new row can each be switched off. While the table has the
// keyboard focus a dotted focus mark rings the current row.
//
// The table asks its source only for the rows it draws (and, for a typed
// letter, for the first column of the rows it searches), so a table of a
// million rows draws as fast as one of twenty. It keeps no copy of the cells:
// after the rows change, the application calls RowsChanged.
//
// What the user does with it:
//   - a press on a row makes it the current row and selects it alone; with
//     multiple selection, control+press (the host's "whole text" modifier)
//     adds or removes that row and shift+press (the "selection extend"
//     modifier) selects every row from the anchor (the last row pressed
//     without shift) to it;
//   - up, down, page up, page down (a page of rows less one), home and end
//     move the current row and select it alone; with shift held they extend
//     the selection from the anchor, with control held (multiple selection)
//     they move the current row only, and space then adds or removes it;
//     QUORKEY_SELECTALL selects every row (multiple selection);
//   - a typed letter or digit moves to the next row whose first column starts
//     with it (case not counted), wrapping around;
//   - the wheel scrolls 3 rows a notch as soon as the pointer is over the
//     table (no click first); the scroll bars scroll as scroll bars do;
//   - dragging the right edge of a column title (3 pixels either side) sizes
//     the column, never below 8 pixels;
//   - a press elsewhere on a column title reports the column (to sort by it).
//
// Events (data words read with QuorEvent::GetDataWord):
//   EVENT_AFTERUPDATE   the user changed the current row or the selection;
//                       word 0 is the current row. Sent to every ancestor
//                       first (without data), then to the table's handler.
//   EVENT_ENTER         return was pressed; word 0 is the current row.
//   EVENT_DOUBLECLICK   a double click on a row; word 0 is the row.
//   EVENT_RIGHTCLICK    the second button went down over a row (which becomes
//                       current, and selected alone unless it was selected);
//                       word 0 is the row, -1 below the last row.
//   EVENT_HEADERCLICK   a press on a column title; word 0 is the column.
//   EVENT_COLUMNSIZED   the user dragged a column's width; word 0 is the
//                       column, word 1 its new width.
//   EVENT_ADDROW        a press on the new row, or return on it; word 0 is
//                       the number of rows. The application adds a row to its
//                       source and calls RowsChanged.
// Any handler may delete the table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorfont_text.h"
#include "quorobj.h"
#include "quorscrollbar.h"
#include "quorstring.h"

class QuorImage;

// The rows of a table. The table calls it only while it draws, takes input or
// is asked for rows; rows are numbered from 0.
class QuorTableSource {
 public:
  virtual ~QuorTableSource() = default;
  // How many rows there are; read again by QuorTableObj::RowsChanged.
  virtual int GetRowCount() = 0;
  // The text of one cell, set into text (which arrives empty).
  virtual void GetCellText(int row, int column, QuorString &text) = 0;
  // A small picture shown before the first column's text, or null (not owned).
  virtual QuorImage *GetRowImage(int row) {
    (void)row;
    return nullptr;
  }
};

class QuorTableObj : public QuorObj {
 public:
  enum : unsigned {
    TABLE_TITLES = 1,        // the strip of column titles
    TABLE_ROWHEADERS = 2,    // the row headers down the left
    TABLE_MULTIPLE = 4,      // more than one row may be selected
    TABLE_NEWROW = 8,        // an empty row at the end for adding rows
    TABLE_LINES = 16,        // lines between rows and columns
    TABLE_FILLWIDTH = 32,    // the last column reaches the right edge
    TABLE_HOVERTRACK = 64,   // the pointer moving over a row makes it current
    TABLE_FRAME = 128,       // the white sunken frame
  };

  // Titles, row headers, lines and the frame; single selection; no source.
  QuorTableObj();
  ~QuorTableObj() override;

  void Draw() override;
  bool UpdateInput() override;

  // The source (not owned; it must outlive the table or be replaced first).
  // Reads its row count.
  void SetSource(QuorTableSource *source);
  QuorTableSource *GetSource() const { return source; }
  // Reads the row count again after the rows changed: the selection is
  // dropped, the current row and the scroll position are kept within the
  // rows, and the table is redrawn.
  void RowsChanged();
  int GetRowCount() const { return rowCount; }

  // Columns: appended with a title and a width in pixels.
  int AddColumn(const char *title, int width);
  int GetNumColumns() const { return int(columns.size()); }
  void SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;
  void SetColumnTitle(int column, const char *title);
  const std::string &GetColumnTitle(int column) const;

  void SetOptions(unsigned options);
  unsigned GetOptions() const { return options; }
  void SetOption(unsigned option, bool on) { SetOptions(on ? (options | option) : (options & ~option)); }

  // Row height in pixels (the default is the text's line height + 4, at
  // least 18).
  void SetRowHeight(int height);
  int GetRowHeight() const { return rowHeight; }
  // The style every cell is drawn with (font, size; the colour is the
  // table's own).
  QuorText &GetCellText() { return cell; }

  // The current row, -1 for none. SetCurrentRow selects it alone and brings
  // it into view; no event.
  int GetCurrentRow() const { return currentRow; }
  void SetCurrentRow(int row);
  bool IsSelected(int row) const;
  // No event.
  void SetSelected(int row, bool on);
  void ClearSelection();
  // The selected rows in order.
  std::vector<int> GetSelectedRows() const;
  int GetSelectedCount() const { return selectedCount; }

  // The first row shown, and the columns' horizontal scroll in pixels.
  int GetTopRow() const { return topRow; }
  void SetTopRow(int row);
  int GetScrollX() const { return scrollX; }
  // Scrolls by rows (negative: up), kept within the rows.
  void ScrollRows(int rows);
  // Scrolls so that the row is in full view.
  void ShowRow(int row);
  // Rows that fit wholly in the cell area.
  int GetVisibleRows() const;

  // The row at a root-surface point of the cell area, -1 above or below the
  // rows (the new row counts as GetRowCount()); the column at a point of the
  // title strip or the cells, -1 elsewhere.
  int RowAt(int x, int y) const;
  int ColumnAt(int x) const;

  // Where the parts lie on the root surface, from the corners and the rows.
  struct Layout {
    QuorRect inside;      // within the frame
    QuorRect cells;       // the rows' cells
    QuorRect titles;      // the column titles (empty without them)
    QuorRect vertical;    // the scroll bars (empty when not shown)
    QuorRect horizontal;
    int rowHeaderWidth;
    int contentWidth;     // all columns
    int visibleRows;      // rows wholly in the cells' area
  };
  void GetLayout(Layout &layout) const;

  QuorScrollBarObj &GetVerticalBar() { return vertical; }
  QuorScrollBarObj &GetHorizontalBar() { return horizontal; }

 protected:
  // Reads the row count again after rows were only appended: the selection,
  // the current row and the scroll position stay.
  void RowsAppended();
  // The rows the table counts: the source's, and the new row.
  int TotalRows() const { return rowCount + ((options & TABLE_NEWROW) ? 1 : 0); }
  // Moves the current row as the keys and the mouse do: extend from the
  // anchor, toggle, or select it alone; keepSelection moves it only. Sends
  // EVENT_AFTERUPDATE when the current row or the selection changed; false
  // when a handler deleted the table.
  bool MoveTo(int row, bool extend, bool keepSelection);
  // The column widths the layout uses (the last one may fill the width).
  int ShownColumnWidth(int column, const Layout &layout) const;

 private:
  struct Column {
    std::string title;
    int width;
  };

  static void OnVertical(void *table, QuorEvent &event);
  static void OnHorizontal(void *table, QuorEvent &event);
  // Places the bars and gives them their counts.
  void PlaceBars(const Layout &layout);
  void SetScrollX(int x, const Layout &layout);
  bool HandleKey(int key, const Layout &layout);
  bool HandleMouse(const Layout &layout);
  // The next row after the current one whose first column starts with the
  // folded character, wrapping; -1 when none does.
  int FindByLetter(int folded) const;
  // The column whose title's right edge is within 3 pixels of x, or -1.
  int ColumnEdgeAt(int x, const Layout &layout) const;
  void SelectRange(int from, int to);
  // Sends an event with words 0 and 1; false when the handler deleted the table.
  bool Send(int code, int word0, int word1 = 0);
  void DrawTitles(const Layout &layout);
  void DrawRow(int row, int y, const Layout &layout, bool focus);

  QuorTableSource *source = nullptr;
  std::vector<Column> columns;
  unsigned options = TABLE_TITLES | TABLE_ROWHEADERS | TABLE_LINES | TABLE_FRAME;
  int rowHeight;
  int rowCount = 0;
  int topRow = 0;
  int scrollX = 0;
  int currentRow = -1;
  int anchorRow = -1;
  // The column whose width is being dragged, -1 for none.
  int sizingColumn = -1;
  int selectedCount = 0;
  std::vector<bool> selected;
  QuorText cell;
  // Where a cell's text is read into.
  mutable QuorString scratch;
  QuorScrollBarObj vertical;
  QuorScrollBarObj horizontal;
};

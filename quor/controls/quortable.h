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
// fit, a horizontal one when the columns do not (also with TABLE_FILLWIDTH).
// Titles, row headers, the lines and the new row can each be switched off.
// While the table has the keyboard focus a dotted focus mark rings the current
// row. A disabled table is drawn on the window's face with grey text (selected
// rows in white on grey) and takes no input at all.
//
// The table asks its source only for the rows it draws (and, for a typed
// letter, for the first column of at most kTypeAheadRows rows, unless the
// source finds the row itself), so a table of a million rows draws as fast as
// one of twenty. It keeps no copy of the cells, and its selection is kept as
// runs of rows, so selecting them all costs no more than selecting one. After
// the rows change, the application calls RowsChanged (or RowsInserted,
// RowsRemoved); until then the table reads the source's row count each time it
// draws or takes input, and never asks for a row past it.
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
//   - left and right scroll the columns sideways by 16 pixels;
//   - a typed letter or digit moves to the next row whose first column starts
//     with it (case not counted), wrapping around;
//   - the wheel scrolls 3 rows a notch wherever the pointer is over the table,
//     its titles and scroll bars included (no click first); with shift held it
//     scrolls the columns sideways, 48 pixels a notch; the scroll bars scroll
//     as scroll bars do;
//   - dragging the right edge of a column title (3 pixels either side) sizes
//     the column: its right edge follows the pointer, the width kept from
//     kMinColumnWidth to kMaxColumnWidth;
//   - a press elsewhere on a column title reports the column (to sort by it).
// Each pixel of the table belongs to one part: the titles end where the first
// row begins, the cells where a scroll bar begins.
//
// Events (data words read with QuorEvent::GetDataWord):
//   EVENT_AFTERUPDATE   the user changed the current row or the selection;
//                       word 0 is the current row, or -1 when the current
//                       row is the new row (no row of the source). Sent to
//                       every ancestor first (without data), then to the
//                       table's handler.
//   EVENT_ENTER         return was pressed; word 0 is the current row.
//   EVENT_DOUBLECLICK   a double click on a row; word 0 is the row.
//   EVENT_RIGHTCLICK    the second button went down over a row (which becomes
//                       current, and selected alone unless it was selected);
//                       word 0 is the row, -1 below the last row or on the
//                       new row.
//   EVENT_HEADERCLICK   a press on a column title; word 0 is the column.
//   EVENT_COLUMNSIZED   the user dragged a column's width; word 0 is the
//                       column, word 1 its new width.
//   EVENT_ADDROW        a press on the new row, or return on it; word 0 is
//                       the number of rows. It is the only event a press on
//                       the new row sends (it becomes current, nothing stays
//                       selected). The application adds a row to its source
//                       and calls RowsChanged or RowsInserted.
// Any handler may delete the table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorfont_text.h"
#include "quorobj.h"
#include "quorscrollbar.h"
#include "quorstring.h"
#include "quortable_selection.h"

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
  // For a typed letter: the first row after the row `after` (-1 for before
  // the first row), wrapping round to row 0 and ending with `after` itself,
  // whose first column starts with `letter` (a Latin-1 code in lower case:
  // a-z, 0-9 or 0xE0-0xFE; the first character of the text counted the same
  // way, case not counted), or -1 when no row does. A source that can answer
  // from its own index overrides it; the default, SOURCE_UNANSWERED, makes the
  // table read the first column of the next kTypeAheadRows rows itself.
  virtual int FindRowByLetter(int after, int letter) {
    (void)after;
    (void)letter;
    return SOURCE_UNANSWERED;
  }
  enum : int { SOURCE_UNANSWERED = -2 };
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
  // A column's width in pixels is kept within these.
  static constexpr int kMinColumnWidth = 8;
  static constexpr int kMaxColumnWidth = 1000000;
  // Rows a typed letter searches when the source does not find them itself.
  static constexpr int kTypeAheadRows = 1000;

  // Titles, row headers, lines and the frame; single selection; no source.
  QuorTableObj();
  ~QuorTableObj() override;

  void Draw() override;
  // Within the frame: the table paints every pixel there itself.
  bool Hides(const QuorRect &area) const override;
  bool UpdateInput() override;
  // OBJCONTROL_CANCURRENT: only an enabled table takes the focus.
  void Control(int code, bool &answer) override;

  // A disabled table is greyed and takes no input (no wheel either).
  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled; }

  // The source (not owned; it must outlive the table or be replaced first).
  // Reads its row count.
  void SetSource(QuorTableSource *source);
  QuorTableSource *GetSource() const { return source; }
  // Reads the row count again after the rows changed: the selection is
  // dropped (keepSelection: the selected rows that still exist stay
  // selected), the current row and the scroll position are kept within the
  // rows, and the table is redrawn.
  void RowsChanged(bool keepSelection = false);
  // Reads the row count again after count rows were inserted before row (or
  // appended, row being the old count): the selected rows, the current row
  // and the anchor from row on move down with their rows.
  void RowsInserted(int row, int count = 1);
  // Reads the row count again after the rows from row to row + count - 1
  // were removed: their selection goes and the rows after them move up with
  // theirs. A current row that was removed passes to the next row (the last
  // when none is next), which is selected if the removed one was and nothing
  // else is left selected.
  void RowsRemoved(int row, int count = 1);
  // The rows the table last counted.
  int GetRowCount() const { return rowCount; }

  // Columns: appended with a title and a width in pixels (kept within
  // kMinColumnWidth and kMaxColumnWidth).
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
  std::vector<int> GetSelectedRows() const { return selection.Rows(); }
  // The same as runs of rows, however many rows are selected.
  const std::vector<QuorTableSelection::Range> &GetSelectedRanges() const { return selection.Ranges(); }
  int GetSelectedCount() const { return selection.Count(); }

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

  // The row at a root-surface point of the cell area or the row headers, -1
  // above or below the rows (the new row counts as GetRowCount()); the column
  // at a point of the title strip or the cells, -1 elsewhere.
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
    int contentWidth;     // all columns (at most INT_MAX / 2)
    int visibleRows;      // rows wholly in the cells' area
  };
  void GetLayout(Layout &layout) const;

  QuorScrollBarObj &GetVerticalBar() { return vertical; }
  QuorScrollBarObj &GetHorizontalBar() { return horizontal; }

 protected:
  // The rows the table counts: the source's, and the new row.
  int TotalRows() const { return rowCount + ((options & TABLE_NEWROW) ? 1 : 0); }
  // Moves the current row as the keys and the mouse do: extend from the
  // anchor, toggle, or select it alone; keepSelection moves it only. Sends
  // EVENT_AFTERUPDATE when the current row or the selection changed (unless
  // quiet); false when a handler deleted the table.
  bool MoveTo(int row, bool extend, bool keepSelection, bool quiet = false);
  // Schedules what lies within the frame for redrawing: all a change of the
  // rows, the columns, the selection or the scroll shows, and all the table
  // paints alone (Hides), so the window under it is not drawn again.
  void DirtyInside();
  // The column widths the layout uses (the last one may fill the width).
  int ShownColumnWidth(int column, const Layout &layout) const;

 private:
  struct Column {
    std::string title;
    int width;
  };

  static void OnVertical(void *table, QuorEvent &event);
  static void OnHorizontal(void *table, QuorEvent &event);
  // Takes the source's row count when it differs from the one last read (the
  // application changed its rows and has not called RowsChanged yet), so that
  // no row past the source's end is asked for or reported.
  void SyncRowCount();
  // The current row, the anchor and the first row shown kept within the rows.
  void KeepWithinRows();
  // EVENT_AFTERUPDATE for the current row (-1 on the new row).
  bool SendRowChange();
  // The corners less the frame.
  void GetInside(QuorRect &inside) const;
  // Places the bars and gives them their counts.
  void PlaceBars(const Layout &layout);
  void SetScrollX(int x, const Layout &layout);
  bool HandleKey(int key, const Layout &layout);
  bool HandleMouse(const Layout &layout);
  // What the pointer does over the bars, the titles and the rows.
  bool HandlePress(const Layout &layout, int mx, int my);
  // The next row after the current one whose first column starts with the
  // folded character, wrapping; -1 when none does (or none within
  // kTypeAheadRows rows, when the source does not answer itself).
  int FindByLetter(int folded) const;
  // Scrolls the columns sideways by pixels.
  void ScrollColumns(int pixels, const Layout &layout);
  // The column whose title's right edge is within 3 pixels of x, or -1.
  int ColumnEdgeAt(int x, const Layout &layout) const;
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
  // The column whose width is being dragged, -1 for none, and the pointer's
  // x and the column's width when the drag began.
  int sizingColumn = -1;
  int sizingStartX = 0;
  int sizingStartWidth = 0;
  bool enabled = true;
  QuorTableSelection selection;
  QuorText cell;
  // Where a cell's text is read into.
  mutable QuorString scratch;
  QuorScrollBarObj vertical;
  QuorScrollBarObj horizontal;
};

// quortable_selection.h: QuorTableSelection, the selected rows of a table or a
// list kept as ordered runs of rows, so that selecting every row of a million,
// extending a selection with shift, or inserting and removing rows costs the
// number of runs, not the number of rows.
#pragma once

#include <vector>

class QuorTableSelection {
 public:
  // A run of selected rows: first up to end, end not included.
  struct Range {
    int first;
    int end;
    bool operator==(const Range &other) const { return first == other.first && end == other.end; }
  };

  bool Contains(int row) const;
  // Selects or deselects one row (rows are 0 or more); false when it already
  // was so.
  bool Set(int row, bool on);
  // Selects the rows from one to the other, both included, in either order.
  void Add(int from, int to);
  void Clear();
  bool Empty() const { return ranges.empty(); }
  // The number of selected rows.
  int Count() const { return count; }
  // The last selected row, -1 when none is.
  int Last() const { return ranges.empty() ? -1 : ranges.back().end - 1; }

  // count rows were inserted before row: the rows from row on move down by
  // count, and the inserted rows are not selected.
  void Insert(int row, int count);
  // The rows from row to row + count - 1 were removed: their selection goes,
  // and the rows after them move up by count.
  void Remove(int row, int count);
  // Only rows 0 to rows - 1 remain.
  void Truncate(int rows);

  const std::vector<Range> &Ranges() const { return ranges; }
  // Every selected row in order.
  std::vector<int> Rows() const;

  bool operator==(const QuorTableSelection &other) const { return ranges == other.ranges; }
  bool operator!=(const QuorTableSelection &other) const { return !(*this == other); }

 private:
  // The first run that ends after row (it holds row or lies past it).
  std::vector<Range>::iterator RunFrom(int row);
  std::vector<Range>::const_iterator RunFrom(int row) const;
  // Joins runs that touch (after rows were removed between them) and counts
  // the rows again.
  void Recount();

  // Ordered, apart from each other (never touching) and never empty.
  std::vector<Range> ranges;
  int count = 0;
};

// QuorTableSelection: runs of selected rows, kept ordered, apart and counted.
#include "quortable_selection.h"

#include <algorithm>
#include <climits>

std::vector<QuorTableSelection::Range>::iterator QuorTableSelection::RunFrom(int row) {
  return std::partition_point(ranges.begin(), ranges.end(), [row](const Range &r) { return r.end <= row; });
}

std::vector<QuorTableSelection::Range>::const_iterator QuorTableSelection::RunFrom(int row) const {
  return std::partition_point(ranges.begin(), ranges.end(), [row](const Range &r) { return r.end <= row; });
}

bool QuorTableSelection::Contains(int row) const {
  const auto run = RunFrom(row);
  return run != ranges.end() && run->first <= row;
}

bool QuorTableSelection::Set(int row, bool on) {
  if (row < 0 || row == INT_MAX) return false;
  auto run = RunFrom(row);
  const bool inside = run != ranges.end() && run->first <= row;
  if (inside == on) return false;
  if (on) {
    // run is the first run past the row: the row joins the run before it, the
    // run after it, both, or stands alone between them.
    const bool joinsNext = run != ranges.end() && run->first == row + 1;
    if (run != ranges.begin() && (run - 1)->end == row) {
      Range &before = *(run - 1);
      before.end = row + 1;
      if (joinsNext) {
        before.end = run->end;
        ranges.erase(run);
      }
    } else if (joinsNext) {
      run->first = row;
    } else {
      ranges.insert(run, {row, row + 1});
    }
    count++;
  } else {
    if (run->first == row && run->end == row + 1) {
      ranges.erase(run);
    } else if (run->first == row) {
      run->first++;
    } else if (run->end == row + 1) {
      run->end--;
    } else {
      const Range after = {row + 1, run->end};
      run->end = row;
      ranges.insert(run + 1, after);
    }
    count--;
  }
  return true;
}

void QuorTableSelection::Add(int from, int to) {
  if (from > to) std::swap(from, to);
  from = std::max(from, 0);
  // Rows are below INT_MAX, so a run's end always fits.
  to = std::min(to, INT_MAX - 1);
  if (to < from) return;
  Range merged = {from, to + 1};
  // Every run that overlaps or touches the new one is taken into it.
  const auto first = std::partition_point(ranges.begin(), ranges.end(), [&](const Range &r) { return r.end < merged.first; });
  auto last = first;
  int removed = 0;
  while (last != ranges.end() && last->first <= merged.end) {
    merged.first = std::min(merged.first, last->first);
    merged.end = std::max(merged.end, last->end);
    removed += last->end - last->first;
    ++last;
  }
  const auto at = ranges.erase(first, last);
  ranges.insert(at, merged);
  count += (merged.end - merged.first) - removed;
}

void QuorTableSelection::Clear() {
  ranges.clear();
  count = 0;
}

void QuorTableSelection::Insert(int row, int rows) {
  if (rows <= 0) return;
  row = std::max(row, 0);
  auto run = RunFrom(row);
  // A run the new rows fall into is cut in two round them.
  if (run != ranges.end() && run->first < row) {
    const Range after = {row, run->end};
    run->end = row;
    run = ranges.insert(run + 1, after);
  }
  // Rows pushed past the last row there can be are no longer selected.
  for (auto moved = run; moved != ranges.end(); ++moved) {
    if ((long long)moved->first + rows >= INT_MAX) {
      ranges.erase(moved, ranges.end());
      break;
    }
    moved->first += rows;
    moved->end = int(std::min<long long>((long long)moved->end + rows, INT_MAX));
  }
  Recount();
}

void QuorTableSelection::Remove(int row, int rows) {
  if (rows <= 0 || row < 0) return;
  const long long gone = (long long)row + rows;
  std::vector<Range> kept;
  kept.reserve(ranges.size() + 1);
  for (const Range &r : ranges) {
    if (r.first < row) kept.push_back({r.first, std::min(r.end, row)});
    if (r.end > gone) kept.push_back({int(std::max<long long>(r.first, gone) - rows), r.end - rows});
  }
  ranges.swap(kept);
  Recount();
}

void QuorTableSelection::Truncate(int rows) {
  rows = std::max(rows, 0);
  auto run = RunFrom(rows);
  if (run != ranges.end() && run->first < rows) {
    run->end = rows;
    ++run;
  }
  ranges.erase(run, ranges.end());
  Recount();
}

std::vector<int> QuorTableSelection::Rows() const {
  std::vector<int> rows;
  rows.reserve(size_t(count));
  for (const Range &r : ranges)
    for (int row = r.first; row < r.end; row++) rows.push_back(row);
  return rows;
}

void QuorTableSelection::Recount() {
  count = 0;
  size_t out = 0;
  for (size_t i = 0; i < ranges.size(); i++) {
    if (out > 0 && ranges[out - 1].end >= ranges[i].first)
      ranges[out - 1].end = std::max(ranges[out - 1].end, ranges[i].end);
    else
      ranges[out++] = ranges[i];
  }
  ranges.resize(out);
  for (const Range &r : ranges) count += r.end - r.first;
}

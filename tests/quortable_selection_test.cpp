// The selection as runs of rows: rows set and cleared (joining and cutting
// runs), ranges added over others, rows inserted and removed under it, the
// rows past a new end dropped; always compared with a plain set of rows.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <vector>

#include "quortable_selection.h"

namespace {

using Range = QuorTableSelection::Range;

// Builds the expected runs with an exclusive end; the rows must be ascending and without
// duplicates. For 3, 4, 6 it opens {3, 4}, stretches it to {3, 5} because 4 equals the end, then
// opens {6, 7}.
std::vector<Range> RangesOf(const std::vector<int> &rows) {
  std::vector<Range> ranges;
  for (int row : rows) {
    if (!ranges.empty() && ranges.back().end == row)
      ranges.back().end++;
    else
      ranges.push_back({row, row + 1});
  }
  return ranges;
}

// The runs are the rows' runs, ordered, apart, and counted.
void ExpectRows(const QuorTableSelection &selection, const std::vector<int> &rows) {
  EXPECT_EQ(selection.Rows(), rows);
  EXPECT_EQ(selection.Count(), int(rows.size()));
  const std::vector<Range> expected = RangesOf(rows);
  // This has to be an ASSERT, since the loop below indexes both vectors by the expected size and
  // would run past a shorter one.
  ASSERT_EQ(selection.Ranges().size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(selection.Ranges()[i].first, expected[i].first) << i;
    EXPECT_EQ(selection.Ranges()[i].end, expected[i].end) << i;
  }
  // An empty selection has no last row and reports -1.
  EXPECT_EQ(selection.Last(), rows.empty() ? -1 : rows.back());
}

}  // namespace

// Add takes both ends as included, unlike the exclusive end of a Range: Add(2, 6) selects five
// rows, stored as {2, 7}. Insert and Remove take a first row and a count, and Truncate takes the
// number of rows left, so Truncate(4) keeps row 3 and drops row 4.
TEST(QuorTableSelection, ChangesKeepOrderedSeparateRuns) {
  struct Case {
    const char *what;
    std::function<void(QuorTableSelection &)> change;
    std::vector<int> rows;
  } cases[] = {
      {"one row", [](QuorTableSelection &s) { s.Set(4, true); }, {4}},
      {"a row joins the run before it", [](QuorTableSelection &s) { s.Set(4, true); s.Set(5, true); }, {4, 5}},
      {"a row joins the run after it", [](QuorTableSelection &s) { s.Set(5, true); s.Set(4, true); }, {4, 5}},
      {"a row joins two runs",
       [](QuorTableSelection &s) { s.Set(3, true); s.Set(5, true); s.Set(4, true); },
       {3, 4, 5}},
      {"a row cut from the middle of a run", [](QuorTableSelection &s) { s.Add(2, 6); s.Set(4, false); },
       {2, 3, 5, 6}},
      {"from the start and the end of runs",
       [](QuorTableSelection &s) { s.Add(2, 6); s.Set(2, false); s.Set(6, false); },
       {3, 4, 5}},
      {"a run of one cleared", [](QuorTableSelection &s) { s.Set(7, true); s.Set(7, false); }, {}},
      {"a range given backwards", [](QuorTableSelection &s) { s.Add(9, 7); }, {7, 8, 9}},
      {"a range over two runs and the gap",
       [](QuorTableSelection &s) { s.Set(1, true); s.Add(3, 4); s.Set(9, true); s.Add(2, 6); },
       {1, 2, 3, 4, 5, 6, 9}},
      {"a range inside a run", [](QuorTableSelection &s) { s.Add(0, 9); s.Add(3, 4); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"a range touching a run after it", [](QuorTableSelection &s) { s.Add(5, 6); s.Add(3, 4); }, {3, 4, 5, 6}},
      {"a negative start is left out", [](QuorTableSelection &s) { s.Add(-5, 1); }, {0, 1}},
      {"rows inserted before a run", [](QuorTableSelection &s) { s.Add(3, 4); s.Insert(1, 2); }, {5, 6}},
      {"rows inserted into a run cut it",
       [](QuorTableSelection &s) { s.Add(3, 5); s.Insert(4, 2); },
       {3, 6, 7}},
      {"rows inserted after the runs", [](QuorTableSelection &s) { s.Add(3, 5); s.Insert(6, 2); }, {3, 4, 5}},
      {"rows inserted at a run's start move it", [](QuorTableSelection &s) { s.Add(3, 5); s.Insert(3, 1); },
       {4, 5, 6}},
      {"rows removed before a run", [](QuorTableSelection &s) { s.Add(5, 6); s.Remove(0, 2); }, {3, 4}},
      {"rows removed from a run", [](QuorTableSelection &s) { s.Add(2, 7); s.Remove(3, 2); }, {2, 3, 4, 5}},
      {"the gap removed joins two runs",
       [](QuorTableSelection &s) { s.Add(0, 2); s.Add(5, 6); s.Remove(3, 2); },
       {0, 1, 2, 3, 4}},
      {"a whole run removed", [](QuorTableSelection &s) { s.Add(2, 3); s.Set(8, true); s.Remove(1, 4); }, {4}},
      {"the end cut", [](QuorTableSelection &s) { s.Add(2, 5); s.Set(9, true); s.Truncate(4); }, {2, 3}},
      {"cut at a run's start", [](QuorTableSelection &s) { s.Add(2, 5); s.Truncate(2); }, {}},
      {"rows pushed past the largest row go",
       [](QuorTableSelection &s) { s.Set(3, true); s.Set(INT_MAX - 2, true); s.Insert(10, 5); },
       {3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorTableSelection selection;
    c.change(selection);
    // Comparing runs as well as rows catches neighbours left unjoined. After rows 3 and 4 are
    // removed between 0-2 and 5-6, {0, 3} and {3, 5} would list the right rows but must be the
    // single run {0, 5}.
    ExpectRows(selection, c.rows);
  }
}

TEST(QuorTableSelection, SetSaysWhetherItChangedAnything) {
  QuorTableSelection selection;
  EXPECT_TRUE(selection.Set(3, true));
  EXPECT_FALSE(selection.Set(3, true));
  EXPECT_TRUE(selection.Set(3, false));
  EXPECT_FALSE(selection.Set(3, false));
  EXPECT_FALSE(selection.Set(-1, true));
  // Row 3 was cleared again, so this also shows that the refused row -1 left nothing behind.
  EXPECT_TRUE(selection.Empty());
}

// Many random changes, each checked against a plain set of rows.
TEST(QuorTableSelection, AgreesWithASetOfRows) {
  QuorTableSelection selection;
  std::set<int> rows;
  // The fixed seed makes a failure come back at the same step on each run.
  unsigned seed = 12345;
  auto next = [&seed](int below) {
    // The arithmetic is unsigned because it is meant to wrap; in a signed int the overflow would
    // be undefined.
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so the lowest eight are dropped
    // before the remainder is taken.
    return int((seed >> 8) % unsigned(below));
  };
  for (int step = 0; step < 4000; step++) {
    // Declarators are initialized from left to right, so the three draws keep a fixed order. Two
    // of the six kinds set a row, which keeps the selection from running empty too easily.
    const int kind = next(6), row = next(60), count = 1 + next(5);
    std::set<int> after;
    switch (kind) {
      case 0:
      case 1:
        selection.Set(row, true);
        rows.insert(row);
        break;
      case 2:
        selection.Set(row, false);
        rows.erase(row);
        break;
      case 3:
        selection.Add(row, row + count);
        // The bound is included to match Add, so a count of 1 adds two rows.
        for (int r = row; r <= row + count; r++) rows.insert(r);
        break;
      case 4:
        selection.Insert(row, count);
        // The moved rows go into a second set, because shifting in place could collide with rows
        // not yet moved: with 3 and 5 selected, inserting 2 rows at 3 sends 3 to 5.
        for (int r : rows) after.insert(r >= row ? r + count : r);
        rows.swap(after);
        break;
      default:
        selection.Remove(row, count);
        // Rows inside the removed block vanish and later ones move up: removing 2 rows at 3 drops
        // 3 and 4, and 5 becomes 3.
        for (int r : rows)
          if (r < row || r >= row + count) after.insert(r >= row + count ? r - count : r);
        rows.swap(after);
        break;
    }
    for (int r : rows)
      ASSERT_TRUE(selection.Contains(r)) << "step " << step << " row " << r;
    // The loop above finds missing rows only; an equal count on top of it rules out extra ones. An
    // ASSERT ends the test at the first difference, as later steps would only repeat it.
    ASSERT_EQ(selection.Count(), int(rows.size())) << "step " << step;
    // The full comparison of rows and runs is made at every hundredth step, starting with step 0.
    if (step % 100 == 0) ExpectRows(selection, std::vector<int>(rows.begin(), rows.end()));
  }
}

/*
 * These tests pin down how three array templates grow, shift, zero and refuse bad indexes. Each
 * test builds its own array, usually sets its size and growth step with Init, then checks slot
 * counts, contents and exact fatal messages. The entry count is the number of allocated slots, not
 * of used ones, so insertion is told how many entries are in use. Array and SmallArray are
 * expected to grow on writes and refuse reads past the end, while ObjectArray creates objects, and
 * may grow, on reads.
 */
#include <gtest/gtest.h>

#include "fatal.h"
#include "quorarray.h"

TEST(Array, NewArrayIsEmptyAndReadingIsFatal) {
  Array<int> a;
  EXPECT_EQ(a.GetNumEntries(), 0u);
  EXPECT_FATAL(a.GetEntry(0), "Array::GetEntry(0) (numentries=0) Out of bounds on array!");
  EXPECT_FATAL(a.SetEntry(0, 1), "Array::SetEntry Out of bounds on array!");
  EXPECT_FATAL(a.GetEntryPtr(0), "Array::GetEntryPtr(num) Out of bounds on array!");
  EXPECT_FATAL(a.DeleteEntry(0), "Array::DeleteEntry(num) Out of bounds on array!");
  EXPECT_FATAL(a.DeleteEntry(0, 1), "Array::DeleteEntry(num,numentries) Out of bounds on array!");
  EXPECT_FATAL(a.InsertEntry(0, 0, 1), "Array::InsertEntry(listsize,num,numentries) Out of bounds on array!");
  EXPECT_FATAL(a.Remove(5), "Entry not found!");
}

TEST(Array, GrowthSteps) {
  // Init receives initial and step, one write goes to index, and expected is the slot count
  // afterwards. A step of -n adds the current size shifted right by n: for {16, -2, 16, 20}, 16 >>
  // 2 is 4 and 16 + 4 is 20. With {0, -1, 5, 6} the shift gives 0, which is raised to 1, hence 5 +
  // 1.
  struct Case {
    uint32_t initial;
    int step;
    uint32_t index;
    uint32_t expected;
  } cases[] = {
      {0, 1, 0, 1},     // default step: exactly one slot
      {0, 4, 9, 13},    // index + step
      {16, -1, 16, 24}, // half the current size
      {16, 0, 16, 32},  // doubles
      {16, -2, 16, 20}, // a quarter
      {0, 0, 0, 1},     // from nothing the step is at least one
      {0, -1, 5, 6},
      {16, -33, 16, 24},  // the shift is taken modulo 32
  };
  for (const Case &c : cases) {
    Array<int> a;
    a.Init(c.initial, c.step);
    a.SetEntry(c.index, 7);
    EXPECT_EQ(a.GetNumEntries(), c.expected) << c.initial << " step " << c.step;
    for (uint32_t i = 0; i < a.GetNumEntries(); i++) EXPECT_EQ(a.GetEntry(i), i == c.index ? 7 : 0);
  }
}

// Init gave a step of 4, so writing slot 2 could grow the array; reading it must fail and leave
// both slots as they were.
TEST(Array, ReadingNeverGrows) {
  Array<int> a;
  a.Init(2, 4);
  EXPECT_FATAL(a.GetEntry(2), "Array::GetEntry(2) (numentries=2) Out of bounds on array!");
  EXPECT_EQ(a.GetNumEntries(), 2u);
}

TEST(Array, AllocKeepsOrDiscards) {
  Array<int> a;
  a.Init(4, 1);
  a.SetEntry(1, 5);
  a.Alloc(2, false);  // smaller: nothing changes
  EXPECT_EQ(a.GetNumEntries(), 4u);
  EXPECT_EQ(a.GetEntry(1), 5);
  a.Alloc(8, true);
  EXPECT_EQ(a.GetEntry(1), 5);
  for (uint32_t i = 4; i < 8; i++) EXPECT_EQ(a.GetEntry(i), 0);  // the new slots start empty
  a.Alloc(9, false);
  EXPECT_EQ(a.GetNumEntries(), 9u);
  for (uint32_t i = 0; i < 9; i++) EXPECT_EQ(a.GetEntry(i), 0);
}

TEST(Array, DeleteMovesDownAndZeroesTheTail) {
  Array<int> a;
  a.Init(5, 1);
  for (int i = 0; i < 5; i++) a.SetEntry(uint32_t(i), i + 1);
  a.DeleteEntry(1);
  EXPECT_EQ(a.GetEntry(0), 1);
  EXPECT_EQ(a.GetEntry(1), 3);
  EXPECT_EQ(a.GetEntry(3), 5);
  EXPECT_EQ(a.GetEntry(4), 0);
  a.DeleteEntry(4);  // the last slot: only zeroed
  // The slots hold 1, 3, 4, 5, 0 here; dropping the first two gives 4, 5, 0, 0, 0, and the slot
  // count stays 5.
  a.DeleteEntry(0, 2);
  EXPECT_EQ(a.GetEntry(0), 4);
  EXPECT_EQ(a.GetEntry(1), 5);
  EXPECT_EQ(a.GetEntry(2), 0);
  EXPECT_EQ(a.GetEntry(4), 0);
  // A range reaching past the storage is refused instead of moving outside it.
  EXPECT_FATAL(a.DeleteEntry(3, 3), "Array::DeleteEntry(num,numentries) Out of bounds on array!");
}

TEST(Array, InsertOpensAZeroedGap) {
  Array<int> a;
  a.Init(4, 32);
  for (int i = 0; i < 3; i++) a.SetEntry(uint32_t(i), i + 1);
  a.InsertEntry(3, 1, 1);
  // 3 + 1 >= 4: grows first, leaving a free slot beyond the used entries.
  EXPECT_EQ(a.GetNumEntries(), 35u);
  int expected[] = {1, 0, 2, 3, 0};
  for (int i = 0; i < 5; i++) EXPECT_EQ(a.GetEntry(uint32_t(i)), expected[i]);
  a.InsertEntry(4, 4, 1);  // at the end: nothing moves
  EXPECT_EQ(a.GetEntry(3), 3);
  EXPECT_EQ(a.GetEntry(4), 0);
}

TEST(Array, InsertWithStepNotLargerThanTheGapTerminates) {
  Array<int> a;
  a.Init(2, 1);
  a.SetEntry(0, 9);
  a.SetEntry(1, 8);
  a.InsertEntry(2, 0, 5);
  // Two used entries plus a gap of five need seven slots, and one more must stay free, although
  // the step alone adds just one.
  EXPECT_GE(a.GetNumEntries(), 8u);
  for (int i = 0; i < 5; i++) EXPECT_EQ(a.GetEntry(uint32_t(i)), 0);
  EXPECT_EQ(a.GetEntry(5), 9);
  EXPECT_EQ(a.GetEntry(6), 8);
}

TEST(Array, InsertWithoutGrowthNeedsRoom) {
  Array<int> a;
  a.Alloc(4, true);
  a.InsertEntry(3, 0, 1);  // exactly fills: allowed without growth
  EXPECT_FATAL(a.InsertEntry(4, 0, 1), "Array::InsertEntry(listsize,num,numentries) Out of bounds on array!");
  // There is room here, but position 2 lies beyond the single used entry.
  EXPECT_FATAL(a.InsertEntry(1, 2, 1), "Array::InsertEntry(listsize,num,numentries) Out of bounds on array!");
}

TEST(Array, RemoveDeletesTheFirstEqualRecord) {
  struct Record {
    int a, b, c, d;
  };
  Array<Record> a;
  a.Init(3, 1);
  a.SetEntry(0, {1, 2, 3, 4});
  a.SetEntry(1, {5, 6, 7, 8});
  a.SetEntry(2, {5, 6, 7, 8});
  a.Remove({5, 6, 7, 8});
  // Slot 1 still reads 5 because the duplicate from slot 2 moved down into it; the zeroed last
  // slot shows that only one record went.
  EXPECT_EQ(a.GetEntry(1).a, 5);
  EXPECT_EQ(a.GetEntry(2).a, 0);
  *a.GetEntryPtr(0) = {9, 9, 9, 9};
  EXPECT_EQ(a.GetEntry(0).d, 9);
}

TEST(SmallArray, PacksCountAndStepAndChecksReads) {
  SmallArray<int> a;
  EXPECT_EQ(a.GetNumEntries(), 0u);
  EXPECT_EQ(a.GetGrowSize(), 1);
  EXPECT_FATAL(a.GetEntry(0), "SmallArray::GetEntry(num) Out of bounds on array!");
  a.Init(3, -1);
  EXPECT_EQ(a.GetNumEntries(), 3u);
  EXPECT_EQ(a.GetGrowSize(), -1);
  a.SetGrowSize(100);
  EXPECT_EQ(a.GetNumEntries(), 3u);  // writing the step leaves the count
  a.SetEntry(3, 42);
  EXPECT_EQ(a.GetNumEntries(), 103u);
  EXPECT_EQ(a.GetEntry(3), 42);
  // 32767 sets all of the low fifteen bits, so a count spilling into the packed step would change
  // the 100 checked below.
  a.Alloc(32767, true);
  EXPECT_EQ(a.GetNumEntries(), 32767u);
  EXPECT_EQ(a.GetGrowSize(), 100);
  EXPECT_EQ(a.GetEntry(3), 42);
}

namespace {
// The balance of alive holds only while objects are not copied, since an implicit copy would skip
// the increment but still run the destructor.
struct Counted {
  static int alive;
  int value = 0;
  Counted() { alive++; }
  ~Counted() { alive--; }
};
int Counted::alive = 0;
}  // namespace

TEST(ObjectArray, CreatesOnReadAndDeletesOnPurge) {
  {
    ObjectArray<Counted> a;
    a.Init(2, 4);
    a.GetEntry(0)->value = 3;
    EXPECT_EQ(a.GetEntry(0)->value, 3);  // the same object the second time
    a.GetEntry(5);                       // 5 >= 2: grows to 5 + 4
    EXPECT_EQ(a.GetNumEntries(), 9u);
    // Nine slots but two objects: only slots 0 and 5 were read.
    EXPECT_EQ(Counted::alive, 2);
    a.Purge();
    EXPECT_EQ(Counted::alive, 0);
    // Leaves one live object after the purge, so that the destructor has something to delete when
    // the scope ends.
    a.GetEntry(1);
  }
  EXPECT_EQ(Counted::alive, 0);  // the destructor purged
}

TEST(ObjectArray, NegativeStepDoublesOnceOnly) {
  ObjectArray<Counted> a;
  a.Init(4, -1);
  a.GetEntry(7);
  EXPECT_EQ(a.GetNumEntries(), 8u);
  // The 8 slots double to 16 before the check, and index 16 is still outside.
  EXPECT_FATAL(a.GetEntry(16), "Array::GetEntry(16) (numentries=16) Out of bounds on array!");
  ObjectArray<Counted> empty;
  empty.SetGrowSize(-1);
  empty.SetGrow(true);
  // Doubling zero slots gives zero, so growth cannot help an empty array here.
  EXPECT_FATAL(empty.GetEntry(0), "Array::GetEntry(0) (numentries=0) Out of bounds on array!");
}

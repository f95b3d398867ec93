/*
 * Checks the block allocator through the distances between returned pointers and the number of
 * blocks. The expected values rely on pieces lying back to back within a block and on the order in
 * which blocks are tried.
 */
#include <gtest/gtest.h>

#include "fatal.h"
#include "heap.h"

TEST(Heap, PiecesAreRoundedToFourBytes) {
  Heap heap;
  char *a = static_cast<char *>(heap.Alloc(1));
  char *b = static_cast<char *>(heap.Alloc(1));
  EXPECT_EQ(b - a, 4);
  char *c = static_cast<char *>(heap.Alloc(5));
  EXPECT_EQ(c - b, 4);
  EXPECT_EQ(static_cast<char *>(heap.Alloc(4)) - c, 8);
  EXPECT_EQ(heap.GetNumBlocks(), 1);
}

TEST(Heap, LargeRequestGetsItsOwnBlockAndOlderBlocksStayInUse) {
  Heap heap;
  char *first = static_cast<char *>(heap.Alloc(8));
  heap.Alloc(70000);
  EXPECT_EQ(heap.GetNumBlocks(), 2);
  // The big block is full, so the small piece comes from the first block.
  EXPECT_EQ(static_cast<char *>(heap.Alloc(8)) - first, 8);
  EXPECT_EQ(heap.GetNumBlocks(), 2);
}

TEST(Heap, ResetReusesAndPurgeFrees) {
  Heap heap;
  heap.SetBlockSize(64);
  // Two pieces of 60 cannot share a block of 64, so each opens its own. Reset keeps both blocks,
  // so the same two requests afterwards fit without a third; Purge drops the count to 0.
  void *first = heap.Alloc(60);
  heap.Alloc(60);
  EXPECT_EQ(heap.GetNumBlocks(), 2);
  heap.Reset();
  // Newest block first: the second block's start.
  void *again = heap.Alloc(60);
  EXPECT_NE(again, first);
  EXPECT_EQ(heap.Alloc(60), first);
  EXPECT_EQ(heap.GetNumBlocks(), 2);
  heap.Purge();
  EXPECT_EQ(heap.GetNumBlocks(), 0);
  heap.Alloc(4);
  EXPECT_EQ(heap.GetNumBlocks(), 1);
}

TEST(Heap, ZeroAndNegativeSizesAreFatal) {
  Heap heap;
  EXPECT_FATAL(heap.Alloc(0), "Cannot allocate 0 bytes or negative sizes!");
  EXPECT_FATAL(heap.Alloc(-5), "Cannot allocate 0 bytes or negative sizes!");
}

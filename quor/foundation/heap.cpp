// Heap: newest-first scan for a block with room, otherwise a new block.
#include "heap.h"

#include <cstdlib>

// Starts with 16 block slots and grows by half the current size: storing block number 16 makes 24
// slots.
Heap::Heap() { blocks.Init(16, -1); }

Heap::~Heap() { Purge(); }

void *Heap::Alloc(int size) {
  Quor::Assert(size > 0, "Cannot allocate 0 bytes or negative sizes!");
  uint32_t rounded = (uint32_t(size) + 3) & ~3u;
  for (int i = numblocks - 1; i >= 0; i--) {
    Block *block = blocks.GetEntry(uint32_t(i));
    if (block->free >= rounded) {
      void *piece = block->Data() + block->used;
      block->used += rounded;
      block->free -= rounded;
      return piece;
    }
  }
  // A request larger than blocksize gets a block of exactly its rounded size, which is full at
  // once: 70000 bytes with the 65536 default make a 70000-byte area.
  uint32_t area = blocksize > 0 && uint32_t(blocksize) > rounded ? uint32_t(blocksize) : rounded;
  Block *block = static_cast<Block *>(malloc(sizeof(Block) + area));
  Quor::Assert(block != nullptr, "Heap::Alloc out of memory!");
  block->size = area;
  block->used = rounded;
  block->free = area - rounded;
  blocks.SetEntry(uint32_t(numblocks), block);
  numblocks++;
  return block->Data();
}

void Heap::Reset() {
  for (int i = 0; i < numblocks; i++) {
    Block *block = blocks.GetEntry(uint32_t(i));
    // Pieces handed out earlier now count as free space, so later Alloc calls give the same memory
    // out again.
    block->used = 0;
    block->free = block->size;
  }
}

void Heap::Purge() {
  for (int i = 0; i < numblocks; i++) {
    free(blocks.GetEntry(uint32_t(i)));
    blocks.SetEntry(uint32_t(i), nullptr);
  }
  numblocks = 0;
}

// heap.h: Heap, a bump allocator that carves small pieces out of large blocks and
// frees them only all together (Reset keeps the blocks, Purge frees them).
#pragma once

#include <cstdint>

#include "quorarray.h"

class Heap {
 public:
  Heap();
  Heap(const Heap &) = delete;
  Heap &operator=(const Heap &) = delete;
  ~Heap();

  // Data-area size of the blocks made from now on (65536 after construction).
  void SetBlockSize(int size) { blocksize = size; }
  // A piece of at least size bytes, 4-byte aligned within its block; not cleared.
  void *Alloc(int size);
  // Marks every block empty and keeps it.
  void Reset();
  // Frees every block.
  void Purge();

  int GetNumBlocks() const { return numblocks; }

 private:
  // Aligned so that the data area starts on a 16-byte boundary: pieces whose
  // sizes are multiples of 8 can then hold pointers.
  struct alignas(16) Block {
    uint32_t size;  // bytes in the data area
    uint32_t used;  // bytes handed out
    uint32_t free;  // bytes left
    unsigned char *Data() { return reinterpret_cast<unsigned char *>(this + 1); }
  };

  int blocksize = 65536;
  int numblocks = 0;
  Array<Block *> blocks;
};

#include "quor_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kLargeBuffer = size_t(4) << 20;
}  // namespace

void *QuorAllocPixels(size_t size) {
  if (size < kLargeBuffer) return malloc(size ? size : 1);
  void *block = nullptr;
  if (posix_memalign(&block, kHugePage, size) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
  // Only advice: where huge pages are unavailable the block works as it is.
  madvise(block, (size + 4095) & ~size_t(4095), MADV_HUGEPAGE);
#endif
  return block;
}

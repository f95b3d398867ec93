// The fatal-error landing and the record of blocks allocated while an input
// runs. The record lives in fixed storage, because the allocation hooks run
// inside malloc and free and must not allocate themselves.
#include "fatal_recovery.h"

#include <pthread.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "datahandle.h"
#include "quor.h"
#include "quor_date.h"
#include "quorimage.h"

namespace quor_fuzz {
namespace {

// --- The live blocks of one input: an open-addressing set of addresses ------

constexpr unsigned kSlotBits = 18;
constexpr size_t kSlots = size_t(1) << kSlotBits;
constexpr size_t kMask = kSlots - 1;
// Past this many live blocks the record stops (and a fatal error then cannot be
// recovered from soundly, which is reported rather than guessed at).
constexpr size_t kMostLive = kSlots / 2;

uintptr_t slots[kSlots];  // 0 = empty
size_t liveBlocks = 0;
bool following = false;
bool overflowed = false;
pthread_t follower;

size_t HomeSlot(uintptr_t address) { return size_t((address >> 4) * 0x9E3779B97F4A7C15ull >> (64 - kSlotBits)); }

void Remember(uintptr_t address) {
  if (liveBlocks >= kMostLive) {
    overflowed = true;
    return;
  }
  size_t i = HomeSlot(address);
  while (slots[i]) i = (i + 1) & kMask;
  slots[i] = address;
  liveBlocks++;
}

// Removal with backward shifting, so no lookup ever stops at a hole that a
// removal left in the middle of a run.
void Forget(uintptr_t address) {
  size_t i = HomeSlot(address);
  while (slots[i] != address) {
    if (!slots[i]) return;  // allocated before the input began
    i = (i + 1) & kMask;
  }
  for (size_t j = (i + 1) & kMask; slots[j]; j = (j + 1) & kMask) {
    size_t home = HomeSlot(slots[j]);
    // The entry at j may move into the hole at i unless its home lies
    // cyclically in (i, j].
    bool stays = i < j ? (home > i && home <= j) : (home > i || home <= j);
    if (!stays) {
      slots[i] = slots[j];
      i = j;
    }
  }
  slots[i] = 0;
  liveBlocks--;
}

bool OnFollowedThread() { return following && pthread_equal(pthread_self(), follower); }

void AfterMalloc(const volatile void *block, size_t) {
  if (block && OnFollowedThread()) Remember(reinterpret_cast<uintptr_t>(block));
}

void BeforeFree(const volatile void *block) {
  if (block && OnFollowedThread()) Forget(reinterpret_cast<uintptr_t>(block));
}

// --- Freeing a block with the function that matches its allocation -----------

// AddressSanitizer reports a block allocated by operator new and freed by
// free(). A block's kind shows in the first frame of its allocation stack: a
// fixed place inside the allocating function, learnt here once per function.
// (Nothing in the framework allocates over-aligned objects, whose delete would
// also need their alignment.)
enum BlockKind { KIND_MALLOC, KIND_NEW, KIND_NEW_ARRAY };
struct KnownAllocator {
  void *pc;
  BlockKind kind;
};
KnownAllocator knownAllocators[4];
int knownCount = 0;

void *AllocationSite(void *block) {
  void *trace[1] = {nullptr};
  int thread = 0;
  return __asan_get_alloc_stack(block, trace, 1, &thread) ? trace[0] : nullptr;
}

void Learn(void *block, BlockKind kind) {
  knownAllocators[knownCount++] = {AllocationSite(block), kind};
  if (kind == KIND_NEW)
    ::operator delete(block);
  else
    ::operator delete[](block);
}

void LearnAllocators() {
  Learn(::operator new(1), KIND_NEW);
  Learn(::operator new(1, std::nothrow), KIND_NEW);
  Learn(::operator new[](1), KIND_NEW_ARRAY);
  Learn(::operator new[](1, std::nothrow), KIND_NEW_ARRAY);
}

void Release(void *block) {
  void *site = AllocationSite(block);
  for (int i = 0; i < knownCount; i++) {
    if (knownAllocators[i].pc != site) continue;
    if (knownAllocators[i].kind == KIND_NEW)
      ::operator delete(block);
    else
      ::operator delete[](block);
    return;
  }
  free(block);  // malloc, calloc, realloc, strdup, posix_memalign
}

// --- The landing of a fatal error ---------------------------------------------

jmp_buf *landing = nullptr;
char lastFatal[512];

[[noreturn]] void LandAfterFatal(void *, const char *text) {
  snprintf(lastFatal, sizeof lastFatal, "%s", text);
  longjmp(*landing, 1);
}

char standardOutputBuffer[1 << 16];

}  // namespace

namespace {

// Once per process, before the first input: installs the allocation hooks and
// makes the framework's lazily built state exist, so that none of it is
// allocated (and later taken for abandoned) while an input runs.
void PrepareProcess() {
  // Standard output (where fatal messages are printed) gets a fixed buffer, so
  // the first message of the run does not allocate one.
  setvbuf(stdout, standardOutputBuffer, _IOFBF, sizeof standardOutputBuffer);
  // State the framework and the C library build on first use.
  QuorImage::GetSizeCache();
  QuorImage::InitImageCache(100);
  DataHandle::GetNumArchives();
  Quor::GetTimeZoneOffset();
  QuorDate now;
  now.SetToday();
  now.GMTToLocal();
  Quor::SetClipCount(1);

  LearnAllocators();
  if (!__sanitizer_install_malloc_and_free_hooks(AfterMalloc, BeforeFree)) {
    fprintf(stderr, "fuzz: the allocation hooks cannot be installed\n");
    abort();
  }
}

}  // namespace

void StartFollowing() {
  follower = pthread_self();
  overflowed = false;
  following = true;
}

void EndFollowing(bool freeAbandoned) {
  following = false;  // from here frees must not change the record
  if (freeAbandoned && overflowed) {
    fprintf(stderr, "fuzz: more than %zu live blocks at a fatal error; they cannot all be freed\n", kMostLive);
    abort();
  }
  if (liveBlocks == 0) return;
  for (size_t i = 0; i < kSlots; i++) {
    if (!slots[i]) continue;
    if (freeAbandoned) Release(reinterpret_cast<void *>(slots[i]));
    slots[i] = 0;
  }
  liveBlocks = 0;
}

const char *LastFatalMessage() { return lastFatal; }

void FatalIsAFinding() {
  fprintf(stderr, "broken invariant: a data file ended in a fatal error: %s", lastFatal);
  abort();
}

bool RunOneInput(void (*run)(void *), void (*abandon)(void *), void *object) {
  jmp_buf here;
  landing = &here;
  Quor::SetFatalErrorHandler(nullptr, LandAfterFatal);
  if (setjmp(here)) {
    // Quor::FatalError cleared the handler before calling it.
    landing = nullptr;
    abandon(object);
    return false;
  }
  run(object);
  Quor::SetFatalErrorHandler(nullptr, nullptr);
  landing = nullptr;
  return true;
}

}  // namespace quor_fuzz

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  quor_fuzz::PrepareProcess();
  return 0;
}

// quor_memory.h: allocation of the framework's large pixel buffers (decoded
// frames, surfaces). Buffers of several megabytes are aligned to 2 MiB and
// offered huge pages, which saves the kernel one page fault per 4 KiB on first
// touch; everything is freed with free().
#pragma once

#include <cstddef>

// A block of at least size bytes (uninitialised), or null.
void *QuorAllocPixels(size_t size);

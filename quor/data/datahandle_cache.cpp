// The read cache of data handles: the source cut into equal power-of-two
// blocks, a fixed set of block buffers loaded on demand, least-recently-used
// replacement by use stamp, and the reads and comparisons served from them.
// Buffers are allocated once, when the cache is enabled; reads allocate nothing.
#include <cstdlib>
#include <cstring>

#include "datahandle.h"

namespace {

// Block sizes up to 2^31 bytes keep every in-block offset within 32 bits.
constexpr unsigned kMaxBlockShift = 31;

}  // namespace

void DataHandle::EnableCaching(unsigned blockshift, unsigned numbuffers) {
  Quor::Assert(openRead, "File not open error!");
  Quor::Assert(blockshift <= kMaxBlockShift, "Cache block size is too large!");
  if (cacheOn) PurgeCache();
  cacheOn = true;
  useCounter = 2;
  // Reads may have moved the stream before the cache existed: the first load seeks.
  streamPosition = kStreamUnknown;
  blockShift = blockshift;
  blockSize = 1u << blockshift;
  blockMask = blockSize - 1;

  uint64_t blocks = (length >> blockShift) + ((length & blockMask) != 0);
  Quor::Assert(blocks <= UINT32_MAX, "Too many cache blocks!");
  numCacheBlocks = uint32_t(blocks);
  cacheBlocks.Alloc(numCacheBlocks, false);
  for (uint32_t i = 0; i < numCacheBlocks; i++) {
    CacheBlock *block = cacheBlocks.GetEntryPtr(i);
    block->start = uint64_t(i) << blockShift;
    block->end = block->start + blockSize < length ? block->start + blockSize : length;
    block->buffer = nullptr;
  }

  // A cache needs at least one buffer, and never more than there are blocks.
  if (numbuffers < 1) numbuffers = 1;
  numCacheBuffers = numbuffers < numCacheBlocks ? numbuffers : numCacheBlocks;
  cacheBuffers.Init(numCacheBuffers, 0);
  for (uint32_t i = 0; i < numCacheBuffers; i++) {
    CacheBuffer *buffer = cacheBuffers.GetEntryPtr(i);
    buffer->data = static_cast<unsigned char *>(malloc(blockSize));
    Quor::Assert(buffer->data != nullptr, "Cache buffer out of memory!");
    buffer->start = buffer->end = 0;  // empty: its first use loads it
    buffer->stamp = 0;
    buffer->block = cacheBlocks.GetEntryPtr(i);
    buffer->block->buffer = buffer;
  }

  currentBuffer = nullptr;
  currentStart = currentEnd = 0;
  if (numCacheBuffers > 0) {
    CacheBuffer *first = cacheBuffers.GetEntryPtr(0);
    first->start = first->block->start;
    first->end = first->block->end;
    LoadCacheBuffer(first);
    first->stamp = 1;
    currentBuffer = first;
    currentStart = first->start;
    currentEnd = first->end;
  }
}

void DataHandle::PurgeCache() {
  // Reads go back to the stream, which the cache left wherever its last block
  // load did: put it where the handle stands.
  if (cacheOn && openRead && type == DATASOURCE_FILE && file) fseeko(file, off_t(base + position), SEEK_SET);
  for (uint32_t i = 0; i < numCacheBuffers; i++) {
    CacheBuffer *buffer = cacheBuffers.GetEntryPtr(i);
    free(buffer->data);
    buffer->data = nullptr;
  }
  numCacheBuffers = 0;
  numCacheBlocks = 0;
  currentBuffer = nullptr;
  currentStart = currentEnd = 0;
  cacheOn = false;
}

void DataHandle::GetCacheBlock(unsigned num, uint64_t &start, uint64_t &end, int &buffer) const {
  Quor::Assert(num < numCacheBlocks, "Array::GetEntryPtr(num) Out of bounds on array!");
  const CacheBlock &block = cacheBlocks.GetData()[num];
  start = block.start;
  end = block.end;
  buffer = block.buffer ? int(block.buffer - cacheBuffers.GetData()) : -1;
}

void DataHandle::LoadCacheBuffer(CacheBuffer *buffer) {
  unsigned n = unsigned(buffer->end - buffer->start);
  if (n == 0) return;
  if (type == DATASOURCE_FILE && !cipher) {
    // Sequential blocks follow each other on the stream without a seek.
    if (streamPosition != buffer->start) fseeko(file, off_t(base + buffer->start), SEEK_SET);
    size_t got = fread(buffer->data, 1, n, file);
    // A file that shrank since its size was taken: the missing bytes read as zero.
    if (got < n) {
      memset(buffer->data + got, 0, n - got);
      missingBytes += n - got;
    }
    streamPosition = buffer->end;
    return;
  }
  const unsigned char *source;
  uint64_t available = length;
  if (type == DATASOURCE_FILE) {
    source = memory;  // the deciphered contents
  } else if (memory) {
    source = memory + base;
  } else {
    source = reinterpret_cast<const unsigned char *>(writebuffer.GetData());
    if (available > writebuffer.GetNumEntries()) available = writebuffer.GetNumEntries();
  }
  uint64_t held = buffer->start < available ? available - buffer->start : 0;
  if (held > n) held = n;
  if (held) memcpy(buffer->data, source + buffer->start, size_t(held));
  if (held < n) {
    memset(buffer->data + held, 0, size_t(n - held));
    missingBytes += n - held;
  }
}

DataHandle::CacheBuffer *DataHandle::FindCacheBuffer(uint64_t p, bool makecurrent) {
  CacheBuffer *buffer;
  if (p >= currentStart && p < currentEnd) {
    buffer = currentBuffer;
  } else {
    uint64_t index = p >> blockShift;
    Quor::Assert(index < numCacheBlocks, "Array::GetEntryPtr(num) Out of bounds on array!");
    CacheBlock *block = cacheBlocks.GetEntryPtr(uint32_t(index));
    buffer = block->buffer;
    if (!buffer) {
      // The least recently used buffer; on equal stamps the lowest index.
      buffer = cacheBuffers.GetEntryPtr(0);
      for (uint32_t i = 1; i < numCacheBuffers; i++) {
        CacheBuffer *candidate = cacheBuffers.GetEntryPtr(i);
        if (candidate->stamp < buffer->stamp) buffer = candidate;
      }
      buffer->block->buffer = nullptr;
      buffer->block = block;
      block->buffer = buffer;
      // The current buffer may be the one replaced: its old range must not be
      // served any more.
      if (buffer == currentBuffer) {
        currentBuffer = nullptr;
        currentStart = currentEnd = 0;
      }
    }
    if (buffer->start != block->start || buffer->end != block->end) {
      buffer->start = block->start;
      buffer->end = block->end;
      LoadCacheBuffer(buffer);
    }
  }
  buffer->stamp = useCounter++;
  if (makecurrent) {
    currentBuffer = buffer;
    currentStart = buffer->start;
    currentEnd = buffer->end;
  }
  return buffer;
}

void DataHandle::ReadCached(void *out, uint64_t from, unsigned n) {
  unsigned char *dest = static_cast<unsigned char *>(out);
  for (uint64_t p = from, stop = from + n; p < stop;) {
    CacheBuffer *buffer = FindCacheBuffer(p, true);
    uint64_t chunk = (buffer->end < stop ? buffer->end : stop) - p;
    memcpy(dest, buffer->data + (p - buffer->start), size_t(chunk));
    dest += chunk;
    p += chunk;
  }
}

int DataHandle::CompareAt(const char *text, unsigned n, int offset, bool nocase) {
  Quor::Assert(cacheOn, "This function is only valid if Caching has been enabled!");
  Quor::Assert(openRead, "File not open error!");
  if (n == 0) return 0;
  // A range reaching outside the source compares as a source that ends first.
  uint64_t start = position + uint64_t(int64_t(offset));
  bool wrapped = offset < 0 ? start > position : start < position;
  if (wrapped || start >= length || length - start < n) return -1;
  for (uint64_t p = start, stop = start + n; p < stop;) {
    CacheBuffer *buffer = FindCacheBuffer(p, false);
    size_t chunk = size_t((buffer->end < stop ? buffer->end : stop) - p);
    const char *held = reinterpret_cast<const char *>(buffer->data + (p - buffer->start));
    int result = nocase ? Quor::CompareNoCase(held, text, unsigned(chunk)) : strncmp(held, text, chunk);
    if (result != 0) return result;
    // Both comparisons end at a terminator, as one comparison over n bytes would.
    if (memchr(text, 0, chunk)) return 0;
    text += chunk;
    p += chunk;
  }
  return 0;
}

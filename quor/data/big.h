// big.h: BigFile, the framework's archive: one file or memory block holding many
// named files behind a chained directory ("BIGF" format). Entries are read
// through views (data handles limited to an entry's bytes); a disk archive can
// also be edited: files added, replaced and blanked.
//
// Format, all numbers unsigned 32-bit little-endian:
//   header at 0:   "BIGF", end (archive size), wasted (bytes left by replaced data)
//   directory blocks, the first at 12 (4096 bytes), later ones 65536 bytes:
//     own offset, size S, next block offset (0 = last), entry count n,
//     name area start, then n entries of 20 bytes:
//       name offset in the block (0 = blanked), data offset, length, time, checksum
//     and the NUL-terminated names packed downward from the block's end.
#pragma once

#include <cstdint>

#include "datahandle.h"
#include "hash.h"

// An entry as the index holds it (24 bytes).
struct BigEntry {
  int block;          // index in the blocks held for editing; -1 when none are held
  uint32_t position;  // offset in the archive of the 20-byte directory entry
  uint32_t offset;    // data offset
  uint32_t length;
  uint32_t checksum;
  uint32_t time;
};

class BigFile : public DataHandle {
 public:
  static constexpr uint32_t kHeaderSize = 12;
  static constexpr uint32_t kBlockHeaderSize = 20;
  static constexpr uint32_t kEntrySize = 20;
  static constexpr uint32_t kFirstBlockSize = 4096;
  static constexpr uint32_t kChainedBlockSize = 65536;

  BigFile();
  ~BigFile() override;

  // Reads the header and every directory block into the index; edit keeps the
  // blocks so that files can be added and deleted. A source that does not open
  // leaves the archive empty and missing, a wrong magic empty and bad; a damaged
  // directory (or an entry the source does not hold in full) leaves it empty and
  // bad, with the reason in GetFailure().
  void Load(bool edit);
  const BigEntry *Locate(const char *name);
  // Makes dest a view of [offset, offset + length) of the archive.
  void CopyArea(DataHandle *dest, uint32_t offset, uint32_t length, int time);

  int GetNumEntries() const { return index.GetNum(); }
  HashEntry *GetFirstEntry() const { return index.GetFirst(); }

  // False when the data or (with flush) the directory could not be written, or
  // when the loaded file is not an archive.
  bool AddFile(const char *name, DataHandle *source, bool flush);
  // False when the changed directory could not be written.
  bool DeleteFile(const char *name);
  // Writes the changed directory blocks and the header back. False when a
  // write failed; what failed stays marked for the next Flush.
  bool Flush();
  bool Extract(const char *name, const char *path);
  // True when a file with the same checksum and length is stored already.
  bool FindDuplicate(DataHandle *source);

  bool IsLoaded() const { return flags & kLoaded; }
  bool IsMissing() const { return flags & kMissing; }
  bool IsBad() const { return flags & kBad; }
  // Why the last Load refused the directory, or null.
  const char *GetFailure() const { return failure.GetLen() ? failure.GetString() : nullptr; }
  uint32_t GetEnd() const { return end; }
  uint32_t GetWasted() const { return wasted; }

 private:
  enum : unsigned { kMissing = 1, kBad = 2, kDirty = 4, kLoaded = 8, kEditable = 16 };

  struct BlockHeader {
    uint32_t offset, size, next, count, namestart;
  };
  struct Block {
    bool dirty;
    uint32_t offset;
    unsigned char *buffer;  // the whole block, header included
    uint32_t size;
  };

  // Reads the directory after a sound header; the damage found, or null.
  const char *ReadDirectory(const unsigned char *header, bool edit);
  // Adds the entries of one directory block to the index, checking each against
  // its block, the header's end and the source's size; the damage, or null.
  const char *IndexBlock(const unsigned char *buffer, uint32_t offset, uint32_t size, int blocknumber,
                         uint64_t sourcesize);
  // Rebuilds the index from the blocks held for editing.
  void RebuildIndex();
  void FreeBlocks();
  Block *GetBlock(int number) { return blocks.GetEntryPtr(uint32_t(number)); }
  Block *LastBlock() { return GetBlock(numblocks - 1); }
  void AppendBlock(uint32_t offset, uint32_t size, bool dirty);
  bool WriteArea(uint32_t offset, const void *bytes, uint32_t count, const char *mode);
  // Copies source into the view [offset, offset + count); the checksum of the bytes.
  bool CopyInto(uint32_t offset, uint32_t count, DataHandle *source, unsigned buffersize,
                bool requireSource, uint32_t &checksum);

  unsigned flags = 0;
  uint32_t end = 0;
  uint32_t wasted = 0;
  QuorString failure;
  BlockHeader last = {};
  Hash index;
  int numblocks = 0;
  Array<Block> blocks;
};

// BigFile: loading (with the checks that refuse a damaged directory before it
// can hang the program, read outside its block or promise bytes the source
// does not hold), views, and editing.
//
// AddFile and DeleteFile also bring the in-memory index up to date (it is
// rebuilt from the directory blocks held for editing), so a name is found by
// Locate right after it is added and not after it is deleted.
#include "big.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Assembles the number byte by byte, so the result depends neither on the host's byte order nor on
// the alignment of p: bytes 0C 10 00 00 give 0x100C, that is 4108.
uint32_t GetU32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutU32(unsigned char *p, uint32_t v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
  p[2] = (unsigned char)(v >> 16);
  p[3] = (unsigned char)(v >> 24);
}

// Size of the stack buffer through which CopyInto and FindDuplicate stream a source, so neither
// needs the whole file in memory at once.
constexpr unsigned kChunk = 4096;

}  // namespace

BigFile::BigFile() {
  index.Init(16, sizeof(BigEntry));
  blocks.Alloc(16, true);
  blocks.SetGrowSize(16);
  blocks.SetGrow(true);
}

// Flush has to come first, because it writes from the block buffers that FreeBlocks releases.
BigFile::~BigFile() {
  Flush();
  FreeBlocks();
}

// Releases the directory blocks this object owns. The index is left as it is, so its block numbers
// are stale afterwards and Load has to rebuild or empty it.
void BigFile::FreeBlocks() {
  for (int i = 0; i < numblocks; i++) {
    free(GetBlock(i)->buffer);
    GetBlock(i)->buffer = nullptr;
  }
  numblocks = 0;
}

// The view shares the archive's memory pointer and path rather than the data, so a memory
// archive's block must outlive it. Adding offset to the archive's own base lets an archive that is
// itself an entry of another one work. For a memory archive of 100 bytes, offset 90 and count 20
// give a view of 10 bytes; a disk view keeps the full count, and a shortfall shows up when it is
// read.
void BigFile::CopyArea(DataHandle *dest, uint32_t offset, uint32_t count, int entrytime) {
  Quor::Assert(!dest->openRead && !dest->openWrite, "Last file needs to be closed before starting a new one!");
  dest->type = type;
  dest->path.SetString(&path);
  dest->memory = memory;
  dest->cipher = cipher;
  dest->base = base + offset;
  dest->position = 0;
  dest->time = entrytime;
  // A view of a memory archive never reaches past the archive's block.
  uint64_t view = count;
  if (type == DATASOURCE_MEMORY) {
    uint64_t available = offset < length ? length - offset : 0;
    if (view > available) view = available;
  }
  dest->length = view;
}

void BigFile::Load(bool edit) {
  // Pending edits are written before the blocks that hold them are dropped.
  Flush();
  FreeBlocks();
  flags = (flags & ~(kMissing | kBad | kEditable)) | kLoaded | (edit ? unsigned(kEditable) : 0u);
  index.Init(16, sizeof(BigEntry));
  failure.Clear();
  // Open and OpenWrite assert on a locked handle, so from here on the bytes are reached through
  // separate view handles.
  SetLocked(true);
  last = {};
  // Files added through views since the name was set have grown the archive.
  RefreshFileLength();

  DataHandle view;
  CopyArea(&view, 0, kHeaderSize, 0);
  if (!view.Open()) {
    flags |= kMissing;
    return;
  }
  unsigned char header[kHeaderSize];
  unsigned got = view.Read(header, kHeaderSize);
  view.Close();
  // The test on got comes first so that memcmp never looks at header bytes that were not filled.
  if (got < 4 || memcmp(header, "BIGF", 4) != 0) {
    flags |= kBad;
    return;
  }
  // Only a memory view can come back with fewer than 12 bytes, because CopyArea clips it. A disk
  // file that is too short is padded with zeros by Read and is refused by the first range check in
  // ReadDirectory instead.
  const char *damage = got == kHeaderSize ? ReadDirectory(header, edit) : "Archive header is cut short!";
  if (damage) {
    // Nothing of a damaged directory is kept: the archive reads as empty.
    failure.SetString(damage);
    flags |= kBad;
    FreeBlocks();
    index.Init(16, sizeof(BigEntry));
    last = {};
  }
}

// Follows the chain from offset 12, validating each block before its contents are used. On
// success, last describes the final block, which is where AddFile puts new entries. Blocks kept
// before damage was found are released by Load.
const char *BigFile::ReadDirectory(const unsigned char *header, bool edit) {
  end = GetU32(header + 4);
  wasted = GetU32(header + 8);

  const uint64_t size = length;  // the archive's own bytes bound every block and entry
  DataHandle view;
  uint32_t offset = kHeaderSize;
  for (;;) {
    // The sum is taken in 64 bits, so an offset near 4 GB cannot wrap round and pass.
    if (uint64_t(offset) + kBlockHeaderSize > size) return "Archive directory block is out of range!";
    unsigned char raw[kBlockHeaderSize];
    CopyArea(&view, offset, kBlockHeaderSize, 0);
    if (!view.Open()) return "Archive directory cannot be read!";
    unsigned got = view.Read(raw, kBlockHeaderSize);
    view.Close();
    // Read pads a truncated disk file with zeros and still reports the full count, so HadShortRead
    // is needed to notice missing bytes.
    if (got < kBlockHeaderSize || view.HadShortRead()) return "Archive directory cannot be read!";
    last = {GetU32(raw), GetU32(raw + 4), GetU32(raw + 8), GetU32(raw + 12), GetU32(raw + 16)};
    // The lower limit also keeps last.size - kBlockHeaderSize from wrapping below zero in the
    // reads that follow.
    if (last.size < kBlockHeaderSize || uint64_t(offset) + last.size > size)
      return "Archive directory block is out of range!";
    // A block of 4096 bytes has room for at most 203 entries: 20 + 203 * 20 is 4080, while 204
    // would need 4100. IndexBlock relies on this to stay inside the buffer.
    if (kBlockHeaderSize + uint64_t(last.count) * kEntrySize > last.size)
      return "Archive entry count does not fit its block!";

    unsigned char *buffer = static_cast<unsigned char *>(malloc(last.size));
    if (!buffer) return "Archive directory block is out of range!";
    memcpy(buffer, raw, kBlockHeaderSize);
    CopyArea(&view, offset + kBlockHeaderSize, last.size - kBlockHeaderSize, 0);
    bool read = view.Open();
    if (read) {
      read = view.Read(buffer + kBlockHeaderSize, last.size - kBlockHeaderSize) == last.size - kBlockHeaderSize;
      view.Close();
      read = read && !view.HadShortRead();
    }
    if (!read) {
      free(buffer);
      return "Archive directory cannot be read!";
    }

    // The buffer is handed to blocks before it is indexed, so that Load's FreeBlocks also releases
    // it when IndexBlock reports damage. Without edit it is freed right after indexing.
    if (edit) {
      blocks.SetEntry(uint32_t(numblocks), {false, offset, buffer, last.size});
      numblocks++;
    }
    const char *damage = IndexBlock(buffer, offset, last.size, edit ? numblocks - 1 : -1, size);
    if (!edit) free(buffer);
    if (damage) return damage;

    if (last.next == 0) return nullptr;
    // New blocks are only ever placed at the end, so a sound chain always moves
    // forward; anything else would loop.
    if (last.next <= offset) return "Archive directory chain loops!";
    offset = last.next;
  }
}

// Stops at the first damaged entry, leaving the earlier ones in the index; both Load and
// RebuildIndex empty the index when damage is reported. blocknumber is -1 when the buffer is not
// kept.
const char *BigFile::IndexBlock(const unsigned char *buffer, uint32_t offset, uint32_t size, int blocknumber,
                                uint64_t sourcesize) {
  uint32_t count = GetU32(buffer + 12);
  for (uint32_t i = 0; i < count; i++) {
    const unsigned char *entry = buffer + kBlockHeaderSize + i * kEntrySize;
    uint32_t nameoffset = GetU32(entry);
    // A blanked entry keeps its slot, so it is skipped rather than taken as the end of the list.
    if (nameoffset == 0) continue;
    BigEntry record = {blocknumber, offset + kBlockHeaderSize + i * kEntrySize, GetU32(entry + 4),
                       GetU32(entry + 8), GetU32(entry + 16), GetU32(entry + 12)};
    if (nameoffset < kBlockHeaderSize || nameoffset >= size) return "Name offset error!";
    const char *entryname = reinterpret_cast<const char *>(buffer + nameoffset);
    if (!memchr(entryname, 0, size - nameoffset)) return "Archive entry name is not terminated!";
    if (record.offset > end) return "Data offset is past end of file!";
    // With end at 5000, data at 4990 may be 10 bytes long but not 20.
    if (uint64_t(record.offset) + record.length > end) return "Internal Error!";
    // The header's end can promise more than the source holds (a file cut short).
    if (uint64_t(record.offset) + record.length > sourcesize) return "Archive entry runs past the end of its source!";
    index.Add(entryname, &record);
  }
  return nullptr;
}

// Works from the blocks in memory, so it also sees edits not yet flushed. Damage sets kBad, after
// which AddFile refuses to work until the next Load.
void BigFile::RebuildIndex() {
  index.Init(16, sizeof(BigEntry));
  // The edit that calls this has written through views: the file may have grown.
  RefreshFileLength();
  for (int i = 0; i < numblocks; i++) {
    Block *block = GetBlock(i);
    if (const char *damage = IndexBlock(block->buffer, block->offset, block->size, i, length)) {
      failure.SetString(damage);
      flags |= kBad;
      index.Init(16, sizeof(BigEntry));
      return;
    }
  }
}

// Returns null for an unknown name. Edits and Load rebuild the index, so the result must not be
// kept across them.
const BigEntry *BigFile::Locate(const char *entryname) {
  return static_cast<const BigEntry *>(index.Find(entryname));
}

// Creates the block in memory only. The zeroed buffer already means no next block and no entries,
// and a name area starting at size is empty, ready to grow downward.
void BigFile::AppendBlock(uint32_t offset, uint32_t size, bool dirty) {
  unsigned char *buffer = static_cast<unsigned char *>(calloc(size, 1));
  Quor::Assert(buffer != nullptr, "BigFile out of memory!");
  last = {offset, size, 0, 0, size};
  PutU32(buffer, offset);
  PutU32(buffer + 4, size);
  PutU32(buffer + 16, size);
  blocks.SetEntry(uint32_t(numblocks), {dirty, offset, buffer, size});
  numblocks++;
}

bool BigFile::WriteArea(uint32_t offset, const void *bytes, uint32_t count, const char *mode) {
  DataHandle view;
  CopyArea(&view, offset, count, 0);
  if (!view.OpenWrite(mode, 65536)) return false;
  view.Write(bytes, count);
  // Write only fills the view's buffer; the bytes reach the file in Close, so its result decides
  // success.
  return view.Close();
}

// Stores exactly count bytes: if the source delivers fewer, the rest is zeros, and the checksum
// covers them too.
bool BigFile::CopyInto(uint32_t offset, uint32_t count, DataHandle *source, unsigned buffersize,
                       bool requireSource, uint32_t &checksum) {
  DataHandle view;
  CopyArea(&view, offset, count, 0);
  if (!view.OpenWrite("rb+", buffersize)) return false;
  if (!source->Open() && requireSource) {
    printf("Cannot open input file '%s' for read!\n", source->GetName()->GetString());
    // Aborting discards the view's buffer, so the archive's bytes stay untouched.
    view.Close(true);
    return false;
  }
  unsigned char chunk[kChunk];
  checksum = 0;
  for (uint32_t done = 0; done < count;) {
    unsigned n = count - done < kChunk ? count - done : kChunk;
    unsigned got = source->Read(chunk, n);
    if (got < n) memset(chunk + got, 0, n - got);
    // The running value is carried from chunk to chunk, which gives the same checksum as one pass
    // over the whole data.
    checksum = UpdateChecksum(checksum, chunk, n);
    view.Write(chunk, n);
    done += n;
  }
  source->Close();
  return view.Close();
}

// Writes the data to the archive first and changes the directory entry only once that has
// succeeded. The directory itself goes to disk now with flush, or at a later Flush.
bool BigFile::AddFile(const char *entryname, DataHandle *source, bool flush) {
  uint32_t count = source->GetSizeForLoad();
  uint32_t sourcetime = uint32_t(source->GetTime());
  printf("Adding file '%s\n", source->GetName()->GetString());
  Quor::Assert(flags & kEditable, "BigFile not opened for write, use Load(true)");

  if (flags & kMissing) {
    // A new archive ends at 12 + 4096 = 4108, where the first file's data will go.
    end = kHeaderSize + kFirstBlockSize;
    wasted = 0;
    unsigned char header[kHeaderSize];
    memcpy(header, "BIGF", 4);
    PutU32(header + 4, end);
    PutU32(header + 8, wasted);
    // This write must come first, since "wb" creates the file that the later "rb+" writes need to
    // find.
    if (!WriteArea(0, header, kHeaderSize, "wb")) {
      printf("Error making new file '%s'\n", GetName()->GetString());
      return false;
    }
    AppendBlock(kHeaderSize, kFirstBlockSize, false);
    if (!WriteArea(kHeaderSize, GetBlock(0)->buffer, kBlockHeaderSize, "rb+")) {
      printf("Error making new file '%s'\n", GetName()->GetString());
      return false;
    }
    flags &= ~kMissing;
  }
  if ((flags & kBad) || numblocks == 0) {
    printf("Error: '%s' is not an archive\n", GetName()->GetString());
    return false;
  }

  if (const BigEntry *found = Locate(entryname)) {
    // Copied out of the index, whose storage does not outlive the rebuild at the end.
    BigEntry record = *found;
    Block *block = GetBlock(record.block);
    // Turns an archive offset into a buffer offset: position 52 in the block at 12 is byte 40, the
    // second entry.
    unsigned char *entry = block->buffer + (record.position - block->offset);
    uint32_t dataoffset = GetU32(entry + 4), oldlength = GetU32(entry + 8);
    // The new totals stay in locals until the copy succeeds, so a failure leaves end, wasted and
    // the entry unchanged. With end 10000 and 1000 old bytes: at 9000, 1500 new bytes move end to
    // 10500; at 5000, they go to 10000, end becomes 11500 and wasted grows by 1000; at 5000, 400
    // new bytes stay in place and wasted grows by 600.
    uint32_t newend = end, newwasted = wasted;
    if (uint64_t(dataoffset) + oldlength == end) {
      newend = end - oldlength;  // the last data grows or shrinks where it stands
      Quor::Assert(uint64_t(newend) + count <= 0xFFFFFFFFu, "Archive is full!");
      newend += count;
    } else if (oldlength < count) {
      newwasted += oldlength;
      dataoffset = end;
      Quor::Assert(uint64_t(end) + count <= 0xFFFFFFFFu, "Archive is full!");
      newend = end + count;
    } else {
      newwasted += oldlength - count;
    }
    uint32_t checksum;
    if (!CopyInto(dataoffset, count, source, 65536, true, checksum)) return false;
    end = newend;
    wasted = newwasted;
    PutU32(entry + 4, dataoffset);
    PutU32(entry + 8, count);
    PutU32(entry + 12, sourcetime);
    PutU32(entry + 16, checksum);
    block->dirty = true;
  } else {
    uint32_t namebytes = uint32_t(strlen(entryname)) + 1;
    // The name must fit an empty chained block, or chaining could not help: 65536 - 40 leaves
    // 65496 bytes, terminator included.
    Quor::Assert(kBlockHeaderSize + kEntrySize + uint64_t(namebytes) <= kChainedBlockSize,
                 "Name too long for the archive!");
    uint64_t entryend = kBlockHeaderSize + uint64_t(last.count + 1) * kEntrySize;
    // With 100 entries the table would grow to 20 + 101 * 20 = 2040; if names start at 2050, a
    // name of 12 bytes needs 2052 and a new block is chained.
    if (last.namestart < entryend + namebytes) {
      // The entry and its name do not both fit: chain a new block at the end.
      Block *previous = LastBlock();
      // The link takes the old end, so it must be stored before end moves past the new block and
      // before AppendBlock changes which block is last.
      PutU32(previous->buffer + 8, end);
      previous->dirty = true;
      Quor::Assert(uint64_t(end) + kChainedBlockSize <= 0xFFFFFFFFu, "Archive is full!");
      uint32_t blockoffset = end;
      end += kChainedBlockSize;
      AppendBlock(blockoffset, kChainedBlockSize, true);
    }
    Quor::Assert(end != 0, "Internal error!");
    Quor::Assert(uint64_t(end) + count <= 0xFFFFFFFFu, "Archive is full!");
    uint32_t checksum;
    if (!CopyInto(end, count, source, count, false, checksum)) return false;
    Block *block = LastBlock();
    // Taken before count is raised, so it addresses the first unused slot.
    uint32_t entryposition = kBlockHeaderSize + last.count * kEntrySize;
    last.namestart -= namebytes;
    last.count++;
    PutU32(block->buffer + 12, last.count);
    PutU32(block->buffer + 16, last.namestart);
    unsigned char *entry = block->buffer + entryposition;
    PutU32(entry, last.namestart);
    PutU32(entry + 4, end);
    PutU32(entry + 8, count);
    PutU32(entry + 12, sourcetime);
    PutU32(entry + 16, checksum);
    memcpy(block->buffer + last.namestart, entryname, namebytes);
    block->dirty = true;
    end += count;
  }
  flags |= kDirty;
  bool written = !flush || Flush();
  // Done even if the flush failed, because the blocks in memory already hold the new entry.
  RebuildIndex();
  return written;
}

bool BigFile::DeleteFile(const char *entryname) {
  Quor::Assert(flags & kEditable, "Error: file is not opened for edit, use Load(true)\n");
  const BigEntry *found = Locate(entryname);
  // Deleting a name that is not there counts as success and writes nothing.
  if (!found) return true;
  Block *block = GetBlock(found->block);
  // Zeroing the entry sets its name offset to 0, which marks it blanked. The name and data bytes
  // stay in the archive, count and wasted do not change, and AddFile does not reuse the slot.
  memset(block->buffer + (found->position - block->offset), 0, kEntrySize);
  block->dirty = true;
  flags |= kDirty;
  bool written = Flush();
  RebuildIndex();
  return written;
}

// Tries every dirty block and the header even after a failure. Blocks that were written become
// clean, while kDirty remains until everything has succeeded, so the next call repeats only the
// failed blocks and the header.
bool BigFile::Flush() {
  if (!(flags & kDirty)) return true;
  bool written = true;
  for (int i = 0; i < numblocks; i++) {
    Block *block = GetBlock(i);
    if (!block->dirty) continue;
    // The entries and names go out before the block header whose count makes them reachable.
    bool blockWritten = WriteArea(block->offset + kBlockHeaderSize, block->buffer + kBlockHeaderSize,
                                  block->size - kBlockHeaderSize, "rb+");
    blockWritten = WriteArea(block->offset, block->buffer, kBlockHeaderSize, "rb+") && blockWritten;
    if (blockWritten)
      block->dirty = false;
    else
      written = false;
  }
  unsigned char header[kHeaderSize];
  memcpy(header, "BIGF", 4);
  PutU32(header + 4, end);
  PutU32(header + 8, wasted);
  // WriteArea stands left of && so that the header is written even when a block failed.
  written = WriteArea(0, header, kHeaderSize, "rb+") && written;
  if (written) flags &= ~kDirty;
  return written;
}

bool BigFile::Extract(const char *entryname, const char *outpath) {
  const BigEntry *found = Locate(entryname);
  if (!found) return false;
  DataHandle view;
  CopyArea(&view, found->offset, found->length, int(found->time));
  if (!view.Open()) return false;
  uint32_t remaining = uint32_t(view.GetSize());
  FILE *out = fopen(outpath, "wb");
  if (!out) {
    view.Close();
    return false;
  }
  // An empty entry still asks for 1 byte, because malloc(0) may return null and would look like a
  // failure. An entry of 150000 bytes is copied as 65536, 65536 and 18928.
  size_t buffersize = remaining < 65536 ? (remaining ? remaining : 1) : 65536;
  unsigned char *buffer = static_cast<unsigned char *>(malloc(buffersize));
  bool ok = buffer != nullptr;
  while (ok && remaining) {
    unsigned n = remaining < buffersize ? remaining : unsigned(buffersize);
    ok = view.Read(buffer, n) == n && !view.HadShortRead() && fwrite(buffer, 1, n, out) == n;
    remaining -= n;
  }
  // fclose may be what writes the last buffered bytes, so its failure counts as a failed
  // extraction.
  if (fclose(out) != 0) ok = false;
  view.Close();
  free(buffer);
  return ok;
}

// Compares the 24-bit checksum and the length, not the bytes, so a match makes equal contents
// likely but does not prove them. A source that cannot be opened gives false.
bool BigFile::FindDuplicate(DataHandle *source) {
  if (!source->Open()) return false;
  unsigned char chunk[kChunk];
  unsigned checksum = 0;
  while (unsigned n = source->Read(chunk, kChunk)) checksum = UpdateChecksum(checksum, chunk, n);
  uint64_t size = source->GetSize();
  source->Close();
  for (HashEntry *entry = index.GetFirst(); entry; entry = entry->GetNext()) {
    const BigEntry *record = static_cast<const BigEntry *>(entry->GetValue());
    if (record->checksum == checksum && record->length == size) return true;
  }
  return false;
}

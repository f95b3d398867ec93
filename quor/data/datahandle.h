// datahandle.h: DataHandle, the one byte source and sink of the framework. A
// handle reads a disk file, an entry of a registered archive (found by name as
// if it were a file) or a block of memory, and collects what it writes in a
// memory buffer that is written out in one piece when the handle is closed.
// With a cipher attached, a disk file is deciphered whole when it is opened and
// enciphered whole when a write is closed. An open handle can put a block cache
// in front of its source (datahandle_cache.cpp).
#pragma once

#include <cstdint>
#include <cstdio>

#include "quorarray.h"
#include "quormutex.h"
#include "quorstring.h"

class BigFile;
class QuorProt;

enum DataSourceType {
  DATASOURCE_FILE = 0,
  DATASOURCE_MEMORY = 1,
  DATASOURCE_NONE = 2,
};

class DataHandle {
 public:
  DataHandle();
  DataHandle(const DataHandle &) = delete;
  DataHandle &operator=(const DataHandle &) = delete;
  virtual ~DataHandle();
  // Called after every new source and after a write is closed.
  virtual void SourceChanged() {}

  // An entry of the first registered archive holding name, else the disk file.
  void SetFilename(const char *name);
  // The caller's block, not copied and not owned.
  void SetMemory(const void *data, unsigned length);
  // An empty memory source, to be filled by writing.
  void SetMemory();
  // The cipher (not owned) for the next Open or OpenWrite; null reads plainly.
  void SetEncryption(QuorProt *cipher);
  void SetLocked(bool locked) { this->locked = locked; }

  // Opens for reading; false when the source cannot be opened or the handle is
  // held (by another thread, or already open).
  bool Open();
  // Delivers at most n bytes from the read position; returns the count. Bytes
  // a disk file no longer holds (it shrank since its size was taken) are
  // delivered as zeros and counted as missing.
  unsigned Read(void *buffer, unsigned n);
  // Bytes delivered as zeros since Open because the source ended before its
  // length: a file cut short or shrunk while open. Kept after Close.
  uint64_t GetMissingBytes() const { return missingBytes; }
  bool HadShortRead() const { return missingBytes != 0; }
  void Seek(uint64_t position);
  uint64_t GetOffset() const { return position; }
  uint64_t GetSize() const { return length; }
  // The length as a 32-bit count; fatal when the source is too long for memory.
  unsigned GetSizeForLoad() const;
  bool Eof() const { return position >= length; }
  char ReadChar();
  char PeekChar();
  // The next line without its line end (CR, LF, CR LF, LF CR, or a 0 byte).
  void ReadLine(QuorString &line);
  // Sets out to the next n bytes (fewer at the end); returns the count.
  unsigned ReadString(QuorString &out, unsigned n);
  // The next tag ("<...>") or the text up to the next tag.
  void ReadTagOrText(QuorString &out);
  // Moves just past the next case-insensitive occurrence of text; false when none.
  bool SeekText(const char *text);

  bool OpenWrite(const char *mode, unsigned buffersize);
  void Write(const void *data, unsigned n);
  void WriteFormat(const char *format, ...);
  // Ends reading or writing; a write reaches a disk file here, in one piece.
  bool Close(bool abort = false);
  // The fatal checks of OpenWrite, without opening.
  void CheckWritable();
  FILE *GetFileHandle();

  const QuorString *GetName() const { return &name; }
  int GetTime() const { return time; }
  int GetType() const { return type; }
  bool IsOpenForRead() const { return openRead; }
  bool IsOpenForWrite() const { return openWrite; }

  // Takes other's source (not its stream); a written memory source's bytes are copied.
  void CopyHandle(const DataHandle &other);
  // Makes this handle a memory copy of source; false when source is empty.
  bool CopyContents(DataHandle &source);
  // 24-bit checksum of the whole source: rotate left by 6, then XOR each byte.
  unsigned GetChecksum();
  // Carries a running checksum over more bytes.
  static unsigned UpdateChecksum(unsigned checksum, const void *bytes, unsigned n);

  // The archives whose entries SetFilename finds by name, in registration order.
  static void InitArchiveList();
  static void PurgeArchiveList();
  static void RegisterArchive(BigFile *archive);
  static void UnregisterArchive(BigFile *archive);
  static int GetNumArchives();

  // --- Read cache ---------------------------------------------------------
  // Cuts the source into blocks of 2^blockshift bytes and keeps up to numbuffers
  // of them (at least one, at most one per block); the least recently used
  // buffer is replaced. The handle must be open for reading. Read goes through
  // the cache for a plain disk file; ReadString and CompareAt for any source.
  // The cache stays on across Close and Open; a new source or a closed write
  // drops it, as do PurgeCache and the destructor.
  void EnableCaching(unsigned blockshift, unsigned numbuffers);
  // Compares n bytes at the read position + offset with text (case-insensitively
  // when nocase), without moving the position: 0 when equal. Bytes outside the
  // source never match. Only with the cache on.
  int CompareAt(const char *text, unsigned n, int offset, bool nocase);
  void PurgeCache();
  bool IsCaching() const { return cacheOn; }
  // The cache's layout, for diagnostics and tests: number of blocks and
  // buffers, and for block num its byte range and the index of the buffer
  // holding it (-1 when none does).
  unsigned GetCacheNumBlocks() const { return numCacheBlocks; }
  unsigned GetCacheNumBuffers() const { return numCacheBuffers; }
  void GetCacheBlock(unsigned num, uint64_t &start, uint64_t &end, int &buffer) const;

 protected:
  friend class BigFile;

  struct CacheBuffer;
  // One block of the source: [start, end), and the buffer holding it or null.
  struct CacheBlock {
    uint64_t start;
    uint64_t end;
    CacheBuffer *buffer;
  };
  // One block buffer: the range it holds (0, 0 when empty), its blockSize
  // bytes, the block it is paired with and its last use stamp.
  struct CacheBuffer {
    uint64_t start;
    uint64_t end;
    unsigned char *data;
    CacheBlock *block;
    uint32_t stamp;
  };

  // A whole disk file's length read again from the disk, for a source that has
  // grown through views since its name was set.
  void RefreshFileLength();
  // Reads from the source at the current position without the bounds clamp.
  void ReadSource(void *buffer, unsigned n);
  void ReleaseAfterFailedOpen();
  // True for a disk file with a cipher: while open, memory holds it deciphered.
  bool IsEncipheredFile() const { return cipher != nullptr && type == DATASOURCE_FILE; }
  // Reads the whole enciphered file and deciphers it into memory; closes the
  // stream. False, holding nothing, when the file is shorter than its length.
  bool LoadDeciphered();
  // Writes the write buffer to the stream, enciphered when a cipher is set;
  // true when every byte was accepted.
  bool WriteOutBuffer();

  // Cached reading: n bytes from byte `from` of the source, which the caller
  // keeps within the source.
  void ReadCached(void *buffer, uint64_t from, unsigned n);
  // The buffer holding byte p, loaded and stamped; makecurrent makes it the
  // buffer the next lookup tries first.
  CacheBuffer *FindCacheBuffer(uint64_t p, bool makecurrent);
  // Fills a buffer with its range's bytes, bypassing the cache and the read position.
  void LoadCacheBuffer(CacheBuffer *buffer);

  QuorMutex mutex;
  int type = DATASOURCE_NONE;
  int time = 0;
  bool locked = false;
  bool openRead = false;
  bool openWrite = false;
  bool truncatingWrite = false;  // the open write replaces a whole file
  uint64_t missingBytes = 0;     // read as zeros since Open: the source ended early
  FILE *file = nullptr;
  QuorString path;
  QuorString name;
  const unsigned char *memory = nullptr;
  uint64_t length = 0;
  uint64_t base = 0;
  uint64_t position = 0;
  QuorProt *cipher = nullptr;
  uint64_t written = 0;
  Array<char> writebuffer;

  bool cacheOn = false;
  uint32_t useCounter = 0;
  uint32_t numCacheBlocks = 0;
  Array<CacheBlock> cacheBlocks;
  CacheBuffer *currentBuffer = nullptr;
  uint64_t currentStart = 0;
  uint64_t currentEnd = 0;
  // Where the stream stands after the last block load; kStreamUnknown when it
  // may have moved since (a new Open, or reads before the cache was enabled).
  uint64_t streamPosition = 0;
  Array<CacheBuffer> cacheBuffers;
  unsigned blockShift = 0;
  unsigned blockMask = 0;
  unsigned blockSize = 0;
  unsigned numCacheBuffers = 0;
  static constexpr uint64_t kStreamUnknown = UINT64_MAX;
};

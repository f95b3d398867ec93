// DataHandle: sources, reading, writing through the write buffer, enciphered
// disk files, the archive registry and the core whole-file functions built on
// a temporary handle. The read cache is in datahandle_cache.cpp.
#include "datahandle.h"

#include <sys/stat.h>

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "big.h"
#include "quorfont_random.h"
#include "quorpc.h"
#include "quorprot.h"

namespace {

constexpr unsigned kCopyChunk = 65536;

// The registered archives; usable before Quor::Init sets it up again.
struct ArchiveList {
  Array<BigFile *> archives;
  int count = 0;
  ArchiveList() { Reset(); }
  void Reset() {
    count = 0;
    archives.Alloc(16, true);
    archives.SetGrowSize(1);
    archives.SetGrow(true);
  }
};

ArchiveList &Archives() {
  static ArchiveList list;
  return list;
}

// The size of a regular file; 0 when it is missing or not a regular file (a
// directory or a device reads as empty).
uint64_t RegularFileSize(const char *path) {
  uint64_t size = 0;
  if (path && *path) {
    if (FILE *probe = fopen(path, "rb")) {
      struct stat status;
      Quor::Assert(fstat(fileno(probe), &status) == 0, "Seek error!");
      if (S_ISREG(status.st_mode)) size = uint64_t(status.st_size);
      fclose(probe);
    }
  }
  return size;
}

}  // namespace

DataHandle::DataHandle() = default;

DataHandle::~DataHandle() {
  if (file) {
    fclose(file);
    file = nullptr;
  }
  Quor::Assert(!openRead && !openWrite, "File was left open, aarrgghh!");
  if (cacheOn) PurgeCache();
}

void DataHandle::SetFilename(const char *newname) {
  Quor::Assert(!openRead && !openWrite, "Last file needs to be closed before starting a new one!");
  // Blocks of the previous source must never be served for the new one.
  if (cacheOn) PurgeCache();
  name.SetString(newname);
  ArchiveList &list = Archives();
  for (int i = 0; i < list.count; i++) {
    BigFile *archive = list.archives.GetEntry(uint32_t(i));
    if (const BigEntry *entry = archive->Locate(name.GetString())) {
      archive->CopyArea(this, entry->offset, entry->length, int(entry->time));
      SourceChanged();
      return;
    }
  }
  type = DATASOURCE_FILE;
  path.SetString(newname);
  base = 0;
  QuorSystem *system = Quor::GetSystem();
  time = system && newname ? system->GetFileTime(newname) : 0;
  length = RegularFileSize(newname);
  SourceChanged();
}

void DataHandle::RefreshFileLength() {
  if (type == DATASOURCE_FILE && base == 0) length = RegularFileSize(path.GetString());
}

void DataHandle::SetMemory(const void *data, unsigned newlength) {
  Quor::Assert(!openRead && !openWrite, "Last file needs to be closed before starting a new one!");
  if (cacheOn) PurgeCache();
  type = DATASOURCE_MEMORY;
  memory = static_cast<const unsigned char *>(data);
  base = 0;
  position = 0;
  length = newlength;
  SourceChanged();
}

void DataHandle::SetMemory() { SetMemory(nullptr, 0); }

void DataHandle::SetEncryption(QuorProt *newcipher) {
  Quor::Assert(!openRead && !openWrite, "Encryption needs to be set before opening file!");
  // Cached blocks hold the bytes as the old cipher gave them.
  if (cacheOn && newcipher != cipher) PurgeCache();
  cipher = newcipher;
}

bool DataHandle::Open() {
  if (!mutex.TryLock()) return false;
  Quor::Assert(!locked, "Error: file is locked!");
  missingBytes = 0;
  if (type == DATASOURCE_FILE) {
    position = 0;
    Quor::Assert(!openRead, "Already Open!");
    // An empty name is a file that does not exist, not misuse: Open fails quietly.
    file = path.GetLen() > 0 ? fopen(path.GetString(), "rb") : nullptr;
    if (file) {
      if (base != 0) fseeko(file, off_t(base), SEEK_SET);
      openRead = true;
      // An enciphered file that is shorter than its length cannot be deciphered:
      // it does not open.
      if (cipher && !LoadDeciphered()) {
        fclose(file);
        file = nullptr;
        openRead = false;
      }
    }
  } else if (type == DATASOURCE_MEMORY) {
    openRead = true;
    position = 0;
  }
  // A new stream: the cache must seek before its next block load.
  streamPosition = kStreamUnknown;
  if (!openRead) mutex.Unlock();
  return openRead;
}

bool DataHandle::LoadDeciphered() {
  // The file is deciphered whole, and the cipher counts in int: a longer file
  // cannot be opened.
  if (length > uint64_t(INT_MAX)) return false;
  unsigned n = unsigned(length);
  unsigned char *block = static_cast<unsigned char *>(malloc(n ? n : 1));
  Quor::Assert(block != nullptr, "Error reading data!");
  size_t got = fread(block, 1, n, file);
  if (got != n) {
    missingBytes = n - got;
    free(block);
    return false;
  }
  fclose(file);
  file = nullptr;
  memory = cipher->DecryptBuffer(block, int(n));
  free(block);
  position = 0;
  return true;
}

void DataHandle::ReadSource(void *buffer, unsigned n) {
  if (n == 0) return;
  if (type == DATASOURCE_FILE) {
    size_t got = fread(buffer, 1, n, file);
    // A file that shrank since its size was taken: the missing bytes read as zero.
    if (got < n) {
      memset(static_cast<char *>(buffer) + got, 0, n - got);
      missingBytes += n - got;
    }
  } else {
    const unsigned char *source =
        memory ? memory + base : reinterpret_cast<const unsigned char *>(writebuffer.GetData());
    memcpy(buffer, source + position, n);
  }
}

unsigned DataHandle::Read(void *buffer, unsigned n) {
  Quor::Assert(openRead, "File not open error!");
  uint64_t available = length;
  // A memory source filled by writing never reads past the bytes it holds.
  if (type == DATASOURCE_MEMORY && !memory && available > writebuffer.GetNumEntries())
    available = writebuffer.GetNumEntries();
  // After a Seek past the end nothing is delivered.
  uint64_t remaining = position < available ? available - position : 0;
  if (n > remaining) n = unsigned(remaining);
  if (type == DATASOURCE_FILE && cipher) {
    if (n) memcpy(buffer, memory + position, n);
  } else if (type == DATASOURCE_FILE && cacheOn) {
    ReadCached(buffer, position, n);
  } else {
    ReadSource(buffer, n);
  }
  position += n;
  return n;
}

void DataHandle::Seek(uint64_t newposition) {
  Quor::Assert(openRead, "File not open error!");
  position = newposition;
  // The cache moves the stream itself, and only when a block load needs it.
  if (type == DATASOURCE_FILE && file && !cacheOn) fseeko(file, off_t(base + position), SEEK_SET);
}

unsigned DataHandle::GetSizeForLoad() const {
  Quor::Assert(length <= 0xFFFFFFFFu, "File is too long to be loaded into memory!");
  return unsigned(length);
}

char DataHandle::ReadChar() {
  char c = 0;
  Read(&c, 1);
  return c;
}

char DataHandle::PeekChar() {
  char c = 0;
  if (Read(&c, 1)) Seek(position - 1);
  return c;
}

void DataHandle::ReadLine(QuorString &line) {
  line.Clear();
  char stop = 0;
  bool stopped = false;
  while (!Eof()) {
    char c = ReadChar();
    if (c == '\r' || c == '\n' || c == 0) {
      stop = c;
      stopped = true;
      break;
    }
    line.AppendChar(c);
  }
  if (!stopped || stop == 0 || Eof()) return;
  char next = ReadChar();
  bool pair = (stop == '\r' && next == '\n') || (stop == '\n' && next == '\r');
  if (!pair) Seek(position - 1);
}

unsigned DataHandle::ReadString(QuorString &out, unsigned n) {
  Quor::Assert(openRead, "File not open error!");
  uint64_t remaining = position < length ? length - position : 0;
  if (n > remaining) n = unsigned(remaining);
  if (cacheOn) {
    out.Clear();
    // The chunks go straight from the block buffers into the string.
    for (uint64_t p = position, stop = position + n; p < stop;) {
      CacheBuffer *held = FindCacheBuffer(p, true);
      uint64_t chunk = (held->end < stop ? held->end : stop) - p;
      out.Append(reinterpret_cast<const char *>(held->data + (p - held->start)), unsigned(chunk));
      p += chunk;
    }
    position += n;
    return n;
  }
  char *bytes = static_cast<char *>(malloc(n ? n : 1));
  Quor::Assert(bytes != nullptr, "Error reading data!");
  n = Read(bytes, n);
  out.SetString(bytes, n);
  free(bytes);
  return n;
}

void DataHandle::ReadTagOrText(QuorString &out) {
  out.Clear();
  if (Eof()) return;
  char c = ReadChar();
  out.AppendChar(c);
  if (c == '<') {
    while (!Eof()) {
      c = ReadChar();
      out.AppendChar(c);
      if (c == '>') break;
    }
  } else {
    while (!Eof() && PeekChar() != '<') out.AppendChar(ReadChar());
  }
}

bool DataHandle::SeekText(const char *text) {
  size_t n = strlen(text);
  char window[256];
  char *candidate = n <= sizeof window ? window : static_cast<char *>(malloc(n));
  bool found = false;
  for (uint64_t p = position;; p++) {
    Seek(p);
    if (Read(candidate, unsigned(n)) < n) break;
    if (Quor::CompareNoCase(candidate, text, unsigned(n)) == 0) {
      found = true;
      break;
    }
  }
  if (candidate != window) free(candidate);
  return found;
}

bool DataHandle::OpenWrite(const char *mode, unsigned buffersize) {
  if (!mutex.TryLock()) return false;
  Quor::Assert(!locked, "Error: file is locked!");
  Quor::Assert(!openRead, "File is already open for read!");
  Quor::Assert(!openWrite, "File is already open for write!");
  if (type == DATASOURCE_FILE) {
    file = fopen(path.GetString(), mode);
    if (file) {
      if (base != 0) fseeko(file, off_t(base), SEEK_SET);
      openWrite = true;
      truncatingWrite = mode[0] == 'w';
    }
  } else if (type == DATASOURCE_MEMORY) {
    Quor::Assert(memory == nullptr, "Error, only allocated memory type valid for writing!");
    openWrite = true;
  }
  if (!openWrite) {
    mutex.Unlock();
    return false;
  }
  written = 0;
  writebuffer.Init(buffersize, int(buffersize / 2));
  return true;
}

void DataHandle::Write(const void *data, unsigned n) {
  Quor::Assert(openWrite, "File not open error!");
  uint64_t needed = written + n;
  uint64_t slots = writebuffer.GetNumEntries();
  if (needed > slots) {
    uint64_t target = needed > slots + 65536 ? needed : slots + 65536;
    Quor::Assert(target <= 0xFFFFFFFFu, "File is too long to be loaded into memory!");
    writebuffer.Alloc(uint32_t(target), true);
  }
  if (n) memcpy(writebuffer.GetData() + written, data, n);
  written = needed;
}

void DataHandle::WriteFormat(const char *format, ...) {
  va_list args;
  va_start(args, format);
  QuorString text;
  text.FormatList(format, args);
  va_end(args);
  Write(text.GetString(), text.GetLen());
}

bool DataHandle::Close(bool abort) {
  bool result = true;
  bool wasWrite = openWrite;
  if (openRead) {
    if (file) {
      fclose(file);
      file = nullptr;
    }
    if (IsEncipheredFile()) {
      free(const_cast<unsigned char *>(memory));
      memory = nullptr;
    }
    openRead = false;
  } else if (openWrite) {
    if (type == DATASOURCE_MEMORY) {
      length = abort ? 0 : written;
    } else if (abort) {
      fclose(file);
      file = nullptr;
      length = 0;
    } else {
      result = WriteOutBuffer();
      if (fclose(file) != 0) result = false;
      file = nullptr;
      // A replaced file now holds what was written; one written in place ("rb+")
      // may have grown past its old end.
      if (truncatingWrite)
        length = written;
      else if (written > length)
        length = written;
    }
    openWrite = false;
    // What was cached no longer matches the source.
    if (cacheOn) PurgeCache();
  } else {
    Quor::FatalError("File is not open for either read or write!");
  }
  mutex.Unlock();
  if (wasWrite) SourceChanged();
  return result;
}

bool DataHandle::WriteOutBuffer() {
  const char *bytes = writebuffer.GetData();
  unsigned char *enciphered = nullptr;
  // An empty write is enciphered too, so that a missing key shows here and not
  // only when the file is read back.
  if (cipher) {
    Quor::Assert(written <= uint64_t(INT_MAX), "File is too long to be loaded into memory!");
    enciphered = cipher->EncryptBuffer(reinterpret_cast<const unsigned char *>(bytes), int(written));
    bytes = reinterpret_cast<const char *>(enciphered);
  }
  size_t accepted = written ? fwrite(bytes, 1, size_t(written), file) : 0;
  free(enciphered);
  return accepted == written;
}

void DataHandle::CheckWritable() {
  Quor::Assert(!locked, "Error: file is locked!");
  Quor::Assert(!openRead, "File is already open for read!");
  Quor::Assert(!openWrite, "File is already open for write!");
  if (type == DATASOURCE_FILE) Quor::Assert(path.GetLen() > 0, "Error, filename not set!");
  if (type == DATASOURCE_MEMORY)
    Quor::Assert(memory == nullptr, "Error, only allocated memory type valid for writing!");
}

FILE *DataHandle::GetFileHandle() {
  Quor::Assert(openRead, "File is not open!");
  Quor::Assert(type == DATASOURCE_FILE, "Not a file!");
  Quor::Assert(cipher == nullptr, "Not valid for encrypted file!");
  return file;
}

void DataHandle::CopyHandle(const DataHandle &other) {
  // A handle still open for reading is closed properly, so that its stream and
  // its lock are not left behind.
  if (openRead || openWrite) Close(false);
  if (cacheOn) PurgeCache();
  type = other.type;
  base = other.base;
  time = other.time;
  length = other.length;
  name.SetString(&other.name);
  path.SetString(&other.path);
  memory = other.memory;
  position = 0;
  if (type == DATASOURCE_MEMORY && !memory) {
    uint64_t held = other.length < other.writebuffer.GetNumEntries() ? other.length
                                                                     : other.writebuffer.GetNumEntries();
    writebuffer.Alloc(uint32_t(held), true);
    if (held) memcpy(writebuffer.GetData(), other.writebuffer.GetData(), size_t(held));
    length = held;
  }
}

bool DataHandle::CopyContents(DataHandle &source) {
  position = 0;
  SetMemory();
  if (source.GetSize() == 0 || source.GetSize() > 0xFFFFFFFFu) return false;
  if (!source.Open()) return false;
  unsigned total = source.GetSizeForLoad();
  if (!OpenWrite("wb", total)) {
    source.Close();
    return false;
  }
  char *chunk = static_cast<char *>(malloc(kCopyChunk));
  Quor::Assert(chunk != nullptr, "Error reading data!");
  while (unsigned n = source.Read(chunk, kCopyChunk)) Write(chunk, n);
  free(chunk);
  source.Close();
  // A source that ended before its length is not copied as if it were whole.
  bool whole = !source.HadShortRead();
  return Close(!whole) && whole;
}

unsigned DataHandle::GetChecksum() {
  if (!Open()) return 0;
  unsigned char chunk[4096];
  unsigned r = 0;
  while (unsigned n = Read(chunk, sizeof chunk)) r = UpdateChecksum(r, chunk, n);
  Close();
  return r;
}

unsigned DataHandle::UpdateChecksum(unsigned r, const void *bytes, unsigned n) {
  const unsigned char *p = static_cast<const unsigned char *>(bytes);
  for (unsigned i = 0; i < n; i++) {
    r = ((r << 6) | (r >> 18)) & 0xFFFFFF;
    r ^= p[i];
  }
  return r;
}

void DataHandle::InitArchiveList() { Archives().Reset(); }

void DataHandle::PurgeArchiveList() {
  ArchiveList &list = Archives();
  for (int i = 0; i < list.count; i++) {
    delete list.archives.GetEntry(uint32_t(i));
    list.archives.SetEntry(uint32_t(i), nullptr);
  }
  list.count = 0;
}

void DataHandle::RegisterArchive(BigFile *archive) {
  if (!archive->IsLoaded()) archive->Load(false);
  ArchiveList &list = Archives();
  list.archives.SetEntry(uint32_t(list.count), archive);
  list.count++;
}

void DataHandle::UnregisterArchive(BigFile *archive) {
  ArchiveList &list = Archives();
  list.archives.Remove(archive);
  list.count--;
}

int DataHandle::GetNumArchives() { return Archives().count; }

uint64_t Quor::FileSize(const char *name) {
  DataHandle handle;
  handle.SetFilename(name);
  return handle.GetSize();
}

int Quor::FileTime(const char *name) {
  DataHandle handle;
  handle.SetFilename(name);
  return handle.GetTime();
}

unsigned Quor::FileCRC(const char *name) {
  DataHandle handle;
  handle.SetFilename(name);
  return handle.GetChecksum();
}

char *Quor::LoadFile(const char *name, unsigned *size) {
  if (size) *size = 0;
  if (!name) return nullptr;
  if (QuorRandom *pool = Quor::GetRandomPool()) pool->AddEntropy(name, int(strlen(name)));
  DataHandle handle;
  handle.SetFilename(name);
  // A source too long for memory is one that cannot be loaded, not misuse.
  if (handle.GetSize() > 0xFFFFFFFFu || !handle.Open()) return nullptr;
  unsigned n = handle.GetSizeForLoad();
  char *bytes = static_cast<char *>(malloc(size_t(n) + 1));
  if (!bytes) {
    handle.Close();
    return nullptr;
  }
  n = handle.Read(bytes, n);
  bytes[n] = 0;
  handle.Close();
  // A file cut short while it was read: what arrived is not the file.
  if (handle.HadShortRead()) {
    free(bytes);
    return nullptr;
  }
  if (size) *size = n;
  return bytes;
}

bool Quor::CopyFile(const char *source, const char *destination) {
  unsigned size;
  char *bytes = LoadFile(source, &size);
  if (!bytes) return false;
  bool copied = false;
  if (FILE *out = fopen(destination, "wb")) {
    copied = fwrite(bytes, 1, size, out) == size;
    if (fclose(out) != 0) copied = false;
  }
  free(bytes);
  return copied;
}

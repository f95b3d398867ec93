/*
 * Exercises DataHandle without relying on its cache: opening, clamped reads, writing, text
 * parsing, copying and the fatal errors for wrong use, and then the whole-file functions of Quor.
 * A source is set first, by SetFilename or SetMemory, then opened for read or write, and closed
 * before it is replaced. The size is taken when the source is set and updated when a write is
 * closed, which is why several tests change a file behind the handle's back. Ordinary failures
 * such as a missing file come back as false, null or 0, while wrong call order ends the process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "big.h"
#include "datahandle.h"
#include "fatal.h"
#include "quorfont_random.h"
#include "quorprot.h"
#include "test_files.h"

namespace {

// Counts the SourceChanged calls: setting a source and closing a write each add one, closing a
// read adds none.
class CountingHandle : public DataHandle {
 public:
  int changes = 0;
  void SourceChanged() override { changes++; }
};

}  // namespace

TEST(DataHandle, EmptyNameIsAnUnopenableFile) {
  DataHandle h;
  EXPECT_EQ(h.GetType(), DATASOURCE_NONE);
  EXPECT_FALSE(h.Open());  // nothing set: nothing to open
  h.SetFilename("");
  EXPECT_EQ(h.GetType(), DATASOURCE_FILE);
  EXPECT_EQ(h.GetSize(), 0u);
  EXPECT_FALSE(h.Open());
  h.SetFilename("missing.bin");
  EXPECT_EQ(h.GetSize(), 0u);
  EXPECT_FALSE(h.Open());
  EXPECT_STREQ(h.GetName()->GetString(), "missing.bin");
}

// Ten bytes read in fours come as 4, 4 and 2, then 0. Seeking past the end is allowed; only the
// reads that follow come back empty. ReadChar gives 0 there, the same as for a real 0 byte, so
// only Eof tells them apart.
TEST(DataHandle, ReadsClampToWhatRemains) {
  const char block[] = "0123456789";
  DataHandle h;
  h.SetMemory(block, 10);
  ASSERT_TRUE(h.Open());
  char buf[8];
  EXPECT_EQ(h.Read(buf, 4), 4u);
  EXPECT_EQ(h.Read(buf, 4), 4u);
  EXPECT_EQ(h.Read(buf, 4), 2u);
  EXPECT_EQ(memcmp(buf, "89", 2), 0);
  EXPECT_TRUE(h.Eof());
  EXPECT_EQ(h.Read(buf, 4), 0u);
  h.Seek(1000);  // past the end: nothing is delivered, nothing outside is read
  EXPECT_EQ(h.Read(buf, 4), 0u);
  EXPECT_EQ(h.ReadChar(), 0);
  h.Seek(3);
  EXPECT_EQ(h.PeekChar(), '3');
  EXPECT_EQ(h.GetOffset(), 3u);
  h.Close();
}

TEST(DataHandle, DiskFileReadSeekAndSourceChanges) {
  WriteWholeFile("data.bin", "hello, world");
  CountingHandle h;
  h.SetFilename("data.bin");
  EXPECT_EQ(h.changes, 1);
  EXPECT_EQ(h.GetSize(), 12u);
  EXPECT_EQ(ReadHandle(h), "hello, world");
  ASSERT_TRUE(h.Open());
  // This returns false, whereas opening a handle locked by SetLocked is fatal, as the Misuse test
  // shows.
  EXPECT_FALSE(h.Open());  // held by itself: refused at once
  h.Seek(7);
  char buf[5];
  EXPECT_EQ(h.Read(buf, 5), 5u);
  EXPECT_EQ(std::string(buf, 5), "world");
  EXPECT_NE(h.GetFileHandle(), nullptr);
  h.Close();
  EXPECT_EQ(h.changes, 1);  // closing a read is no change
}

// The size of 8 is fixed by SetFilename, before the file is cut to 2 bytes, and Open does not
// measure again. Read therefore still returns 8 and fills the 6 lost bytes with zeros, so callers
// must ask HadShortRead to learn of the loss.
TEST(DataHandle, ShrunkFileReadsZerosNotStaleBytes) {
  WriteWholeFile("shrinks.bin", "abcdefgh");
  DataHandle h;
  h.SetFilename("shrinks.bin");
  WriteWholeFile("shrinks.bin", "ab");
  ASSERT_TRUE(h.Open());
  char buf[8];
  // Filled with 'x' so that bytes Read left untouched would show.
  memset(buf, 'x', sizeof buf);
  EXPECT_EQ(h.Read(buf, 8), 8u);
  EXPECT_EQ(std::string(buf, 8), std::string("ab\0\0\0\0\0\0", 8));
  h.Close();
  // The zeros are counted as missing, also after Close, until the next Open.
  EXPECT_TRUE(h.HadShortRead());
  EXPECT_EQ(h.GetMissingBytes(), 6u);
  ASSERT_TRUE(h.Open());
  EXPECT_FALSE(h.HadShortRead());
  EXPECT_EQ(h.Read(buf, 2), 2u);
  EXPECT_FALSE(h.HadShortRead());
  h.Close();

  // The read cache counts them too.
  ASSERT_TRUE(h.Open());
  // Blocks of 4 bytes: the first lacks 2 and the second all 4, which makes the same 6.
  h.EnableCaching(2, 2);
  EXPECT_EQ(h.Read(buf, 8), 8u);
  h.Close();
  EXPECT_EQ(h.GetMissingBytes(), 6u);
  // The cache outlasts Close, so it is dropped before the file is written anew.
  h.PurgeCache();

  // Whole-file helpers and copies do not pass a cut-short file off as whole.
  DataHandle copy;
  WriteWholeFile("shrinks.bin", "abcdefgh");
  // Set while the file is whole, so the handle expects 8 bytes when the file is cut again.
  h.SetFilename("shrinks.bin");
  WriteWholeFile("shrinks.bin", "ab");
  EXPECT_FALSE(copy.CopyContents(h));
  EXPECT_EQ(copy.GetSize(), 0u);
}

// After a write in place the size is the larger of the old size and the bytes written: 4 and 10
// give 10, then 10 and 2 stay 10. A "wb" write gives just the bytes written.
TEST(DataHandle, AWriteInPlaceThatGrowsTheFileGrowsItsSize) {
  WriteWholeFile("grows.bin", "abcd");
  DataHandle h;
  h.SetFilename("grows.bin");
  ASSERT_EQ(h.GetSize(), 4u);
  ASSERT_TRUE(h.OpenWrite("rb+", 16));
  h.Write("0123456789", 10);
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(h.GetSize(), 10u);
  EXPECT_EQ(ReadHandle(h), "0123456789");
  // A shorter write in place keeps the rest of the file, and its size.
  ASSERT_TRUE(h.OpenWrite("rb+", 16));
  h.Write("xy", 2);
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(h.GetSize(), 10u);
  EXPECT_EQ(ReadHandle(h), "xy23456789");
  // A replacing write ("wb") makes the file what was written.
  ASSERT_TRUE(h.OpenWrite("wb", 16));
  h.Write("z", 1);
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(h.GetSize(), 1u);
}

TEST(DataHandle, MemoryWriteBecomesTheSource) {
  CountingHandle h;
  h.SetMemory();
  ASSERT_TRUE(h.OpenWrite("wb", 16));
  std::vector<char> bytes(100000);
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = char(i * 7);
  h.Write(bytes.data(), unsigned(bytes.size()));
  h.WriteFormat("|%d|%s", 42, "x");
  EXPECT_TRUE(h.Close());
  // One change from SetMemory and one from closing the write.
  EXPECT_EQ(h.changes, 2);
  EXPECT_EQ(h.GetSize(), 100000u + 5);
  std::string back = ReadHandle(h);
  EXPECT_EQ(back.substr(0, 100000), std::string(bytes.data(), bytes.size()));
  EXPECT_EQ(back.substr(100000), "|42|x");

  ASSERT_TRUE(h.OpenWrite("wb", 16));
  h.Write("abc", 3);
  // Passing true discards the written bytes. The source is then empty; it does not go back to the
  // 100005 bytes it held before.
  h.Close(true);
  EXPECT_EQ(h.GetSize(), 0u);
}

TEST(DataHandle, DiskWriteLandsInOnePieceAndIsReadBack) {
  DataHandle h;
  h.SetFilename("out.bin");
  ASSERT_TRUE(h.OpenWrite("wb", 4));
  h.Write("first ", 6);
  h.Write("second", 6);
  EXPECT_EQ(ReadWholeFile("out.bin"), "");  // nothing reaches the disk before Close
  EXPECT_TRUE(h.Close());
  EXPECT_EQ(ReadWholeFile("out.bin"), "first second");
  EXPECT_EQ(ReadHandle(h), "first second");
}

// "\r\n" and "\n\r" each count as one line end, and a lone '\r', a lone '\n' or a 0 byte is one
// too. The last line needs no end.
TEST(DataHandle, ReadLineHandlesEveryLineEnd) {
  const char text[] = "a\r\nb\n\rc\rd\ne\0f";
  DataHandle h;
  // Takes off only the literal's closing 0; the one between 'e' and 'f' stays in the data.
  h.SetMemory(text, sizeof text - 1);
  ASSERT_TRUE(h.Open());
  QuorString line;
  for (const char *expected : {"a", "b", "c", "d", "e", "f"}) {
    h.ReadLine(line);
    EXPECT_STREQ(line.GetString(), expected);
  }
  EXPECT_TRUE(h.Eof());
  h.Close();
}

// A tag comes back with its brackets and text runs up to the next '<'; an empty piece means the
// end.
TEST(DataHandle, TagsTextAndSearch) {
  const char text[] = "<b>bold</b> and <i>more";
  DataHandle h;
  h.SetMemory(text, sizeof text - 1);
  ASSERT_TRUE(h.Open());
  QuorString piece;
  for (const char *expected : {"<b>", "bold", "</b>", " and ", "<i>", "more", ""}) {
    h.ReadTagOrText(piece);
    EXPECT_STREQ(piece.GetString(), expected);
  }
  h.Seek(0);
  EXPECT_TRUE(h.SeekText("AND"));
  // The search ignores case and stops just behind the match, which covers 12 to 14. It only looks
  // forward, so "bold" at 3 is no longer found.
  EXPECT_EQ(h.GetOffset(), 15u);
  EXPECT_FALSE(h.SeekText("bold"));
  QuorString rest;
  h.Seek(16);
  EXPECT_EQ(h.ReadString(rest, 100), 7u);
  EXPECT_STREQ(rest.GetString(), "<i>more");
  h.Close();
}

// An empty source and a missing file both give 0, so 0 does not tell them apart. Quor::FileCRC
// must give the same number for the same bytes on disk.
TEST(DataHandle, Checksum) {
  DataHandle h;
  h.SetMemory("abc", 3);
  EXPECT_EQ(h.GetChecksum(), 0x0608E3u);
  h.SetMemory("", 0);
  EXPECT_EQ(h.GetChecksum(), 0u);
  h.SetFilename("nothing-here");
  EXPECT_EQ(h.GetChecksum(), 0u);
}

// CopyContents loads the bytes, so its target is a memory source whatever the original was.
// CopyHandle takes over the kind of source instead: twin turns from memory into a file with the
// same name.
TEST(DataHandle, CopyContentsAndCopyHandle) {
  WriteWholeFile("source.bin", "copied bytes");
  DataHandle file, copy, twin;
  file.SetFilename("source.bin");
  EXPECT_TRUE(copy.CopyContents(file));
  EXPECT_EQ(copy.GetType(), DATASOURCE_MEMORY);
  EXPECT_EQ(ReadHandle(copy), "copied bytes");
  twin.CopyHandle(copy);
  EXPECT_EQ(ReadHandle(twin), "copied bytes");
  twin.CopyHandle(file);
  EXPECT_EQ(ReadHandle(twin), "copied bytes");
  EXPECT_STREQ(twin.GetName()->GetString(), "source.bin");

  DataHandle empty;
  empty.SetMemory("", 0);
  // False here means that there was nothing to copy, not that a read failed.
  EXPECT_FALSE(copy.CopyContents(empty));
}

TEST(DataHandle, CopyHandleClosesAnOpenRead) {
  DataHandle a, b;
  a.SetMemory("xy", 2);
  b.SetMemory("zw", 2);
  ASSERT_TRUE(a.Open());
  a.CopyHandle(b);
  EXPECT_EQ(ReadHandle(a), "zw");  // the lock was released: it opens again
}

// The order matters, since the message depends on the handle's state: first closed, then open for
// read, then closed and locked. Memory given by pointer is read-only to the handle; only
// SetMemory() without arguments can be written.
TEST(DataHandle, Misuse) {
  DataHandle h;
  h.SetMemory("abc", 3);
  char buf[4];
  EXPECT_FATAL(h.Read(buf, 1), "File not open error!");
  EXPECT_FATAL(h.Seek(1), "File not open error!");
  EXPECT_FATAL(h.Close(), "File is not open for either read or write!");
  EXPECT_FATAL(h.OpenWrite("wb", 4), "Error, only allocated memory type valid for writing!");
  EXPECT_FATAL(h.CheckWritable(), "Error, only allocated memory type valid for writing!");
  EXPECT_FATAL(h.GetFileHandle(), "File is not open!");
  EXPECT_FATAL(h.Write("x", 1), "File not open error!");
  ASSERT_TRUE(h.Open());
  EXPECT_FATAL(h.SetFilename("x"), "Last file needs to be closed before starting a new one!");
  EXPECT_FATAL(h.SetMemory(), "Last file needs to be closed before starting a new one!");
  EXPECT_FATAL(h.SetEncryption(nullptr), "Encryption needs to be set before opening file!");
  EXPECT_FATAL(h.GetFileHandle(), "Not a file!");
  EXPECT_FATAL(h.CheckWritable(), "File is already open for read!");
  h.Close();
  h.SetLocked(true);
  EXPECT_FATAL(h.Open(), "Error: file is locked!");
  DataHandle unnamed;
  unnamed.SetFilename("");
  EXPECT_FATAL(unnamed.CheckWritable(), "Error, filename not set!");
  EXPECT_FATAL(
      {
        DataHandle *open = new DataHandle;
        open->SetMemory("a", 1);
        open->Open();
        delete open;
      },
      "File was left open, aarrgghh!");
}

// 5 GiB does not fit a 32-bit size. GetSize reports it in 64 bits, but GetSizeForLoad ends the
// process, so code that wants to fail softly must check the length before asking for it.
TEST(DataHandle, TooLongForMemoryIsFatalToAskButNotToLoad) {
  FILE *f = fopen("huge.bin", "wb");
  ASSERT_EQ(ftruncate(fileno(f), off_t(5) << 30), 0);  // sparse: takes no space
  fclose(f);
  DataHandle h;
  h.SetFilename("huge.bin");
  EXPECT_EQ(h.GetSize(), uint64_t(5) << 30);
  EXPECT_FATAL(h.GetSizeForLoad(), "File is too long to be loaded into memory!");
  // The whole-file helpers find such a file cannot be loaded; nothing ends.
  unsigned size = 99;
  EXPECT_EQ(Quor::LoadFile("huge.bin", &size), nullptr);
  EXPECT_EQ(size, 0u);
  DataHandle copy;
  EXPECT_FALSE(copy.CopyContents(h));
  static const unsigned char key[4] = {1, 2, 3, 4};
  QuorProt cipher;
  cipher.SetKey(key, 4, 0, 4);
  h.SetEncryption(&cipher);
  // With a cipher set, opening this file fails by returning false.
  EXPECT_FALSE(h.Open());
}

TEST(CoreFiles, LoadSizeTimeChecksumAndCopy) {
  WriteWholeFile("abc.txt", "abc");
  // Starts at 99 to show that a failed load also writes the size, as 0.
  unsigned size = 99;
  char *bytes = Quor::LoadFile("abc.txt", &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(size, 3u);
  EXPECT_STREQ(bytes, "abc");  // a 0 byte follows the data
  // The caller owns the buffer and releases it with free.
  free(bytes);
  size = 99;
  EXPECT_EQ(Quor::LoadFile("none.txt", &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(Quor::LoadFile(nullptr, &size), nullptr);  // no name: nothing, no crash
  EXPECT_EQ(Quor::FileSize("abc.txt"), 3u);
  EXPECT_EQ(Quor::FileCRC("abc.txt"), 0x0608E3u);
  EXPECT_EQ(Quor::FileCRC("none.txt"), 0u);
  EXPECT_TRUE(Quor::CopyFile("abc.txt", "copy.txt"));
  EXPECT_EQ(ReadWholeFile("copy.txt"), "abc");
  EXPECT_FALSE(Quor::CopyFile("none.txt", "copy2.txt"));
}

TEST(CoreFiles, LoadFileOfAnEntryWhoseArchiveShrankGivesNothing) {
  // An archive of one entry "e" of 3000 bytes, registered, then cut short.
  std::string archive(12 + 64, '\0');
  memcpy(&archive[0], "BIGF", 4);
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) archive[at + i] = char(v >> (8 * i));
  };
  put(12, 12);
  put(16, 64);
  put(24, 1);
  put(28, 62);
  archive[12 + 62] = 'e';
  put(32, 62);
  put(36, 76);
  put(40, 3000);
  archive += std::string(3000, 'q');
  // Comes after the data is appended, because it records the full length.
  put(4, uint32_t(archive.size()));
  WriteWholeFile("arch.big", archive);
  BigFile *big = new BigFile;
  big->SetFilename("arch.big");
  DataHandle::InitArchiveList();
  DataHandle::RegisterArchive(big);
  unsigned size = 0;
  char *whole = Quor::LoadFile("e", &size);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(size, 3000u);
  free(whole);
  // Keeps the directory and 1000 of the 3000 data bytes: the entry is still found but cannot be
  // read whole, so LoadFile must give null instead of a zero-filled buffer.
  ASSERT_EQ(truncate("arch.big", 12 + 64 + 1000), 0);
  size = 99;
  EXPECT_EQ(Quor::LoadFile("e", &size), nullptr);
  EXPECT_EQ(size, 0u);
  DataHandle::PurgeArchiveList();
}

// Both pools start from the same cleared state, so equal output shows that LoadFile added exactly
// the 12 characters of the name, without the closing 0, even though the file does not exist.
TEST(CoreFiles, LoadFileStirsTheFrameworkPoolWithTheName) {
  QuorRandom pool, reference;
  pool.Clear();
  reference.Clear();
  Quor::SetRandomPool(&pool);
  free(Quor::LoadFile("no-such-file", nullptr));
  // The pool is a local object, so it is taken out of use before it goes away.
  Quor::SetRandomPool(nullptr);
  reference.AddEntropy("no-such-file", 12);
  unsigned char a[16], b[16];
  pool.GetRandom(a, 16);
  reference.GetRandom(b, 16);
  EXPECT_EQ(memcmp(a, b, 16), 0);
}

/*
 * Checks DataHandle's block cache over disk files, memory and enciphered files: how a source is
 * cut into blocks, which buffer holds which block, and that cached reads and comparisons deliver
 * the bytes of the source itself. The tests write a known pattern, open a handle, call
 * EnableCaching with a block shift and a buffer count, and compare the results with the pattern.
 * Caching needs an open handle and outlasts Close, until the source, its contents or its cipher
 * changes or PurgeCache is called. The misuse checks run in a forked child, so the handle in the
 * test keeps its state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datahandle.h"
#include "fatal.h"
#include "quorprot.h"
#include "test_files.h"

namespace {

// The i >> 8 term keeps blocks apart. i * 37 alone repeats every 256 bytes, so all full blocks
// would look alike and a wrongly loaded one would pass; with seed 5, byte 0 is 5 but byte 4096 is
// 5 ^ 16 = 21.
std::string Pattern(size_t n, unsigned seed) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; i++) bytes[i] = char((i * 37 + seed) ^ (i >> 8));
  return bytes;
}

// The buffer index holding each block, -1 for none.
std::vector<int> Holders(const DataHandle &h) {
  std::vector<int> holders;
  for (unsigned i = 0; i < h.GetCacheNumBlocks(); i++) {
    uint64_t start, end;
    int buffer;
    h.GetCacheBlock(i, start, end, buffer);
    holders.push_back(buffer);
  }
  return holders;
}

// Leaves the handle's position behind the last byte delivered, and cuts the result to the count
// Read returns, so a read across the end shows as a shorter string.
std::string ReadAt(DataHandle &h, uint64_t at, unsigned n) {
  std::string bytes(n, '\0');
  h.Seek(at);
  bytes.resize(h.Read(&bytes[0], n));
  return bytes;
}

// A 10000-byte file opened with the cache on: blocks of 4096 bytes.
class CachedFile : public ::testing::Test {
 protected:
  // Leaves the handle open but not yet caching; each test picks its own block shift and buffer
  // count.
  void SetUp() override {
    contents = Pattern(10000, 5);
    WriteWholeFile("cached.bin", contents);
    h.SetFilename("cached.bin");
    ASSERT_TRUE(h.Open());
  }
  void TearDown() override {
    // Destroying an open handle ends the process, and so does closing one that is not open, so the
    // state is asked first.
    if (h.IsOpenForRead()) h.Close();
  }
  std::string contents;
  DataHandle h;
};

}  // namespace

// 10000 bytes at shift 12 make two full blocks and one of 1808 bytes. The buffer count is capped
// at the block count, and a request for 0 becomes 1 unless there is no block at all.
TEST(DataHandleCache, BlocksAndBuffersFollowTheSourceLength) {
  struct Case {
    size_t length;
    unsigned shift, buffers;
    unsigned expectedBlocks, expectedBuffers;
  } cases[] = {
      {10000, 12, 8, 3, 3},  // more buffers than blocks
      {10000, 12, 2, 3, 2},
      {8192, 12, 4, 2, 2},   // no short last block
      {10000, 12, 0, 3, 1},  // at least one buffer
      {5, 0, 2, 5, 2},       // one-byte blocks
      {0, 12, 4, 0, 0},      // nothing to cache
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.length);
    WriteWholeFile("sized.bin", Pattern(c.length, 1));
    DataHandle h;
    h.SetFilename("sized.bin");
    ASSERT_TRUE(h.Open());
    h.EnableCaching(c.shift, c.buffers);
    EXPECT_TRUE(h.IsCaching());
    EXPECT_EQ(h.GetCacheNumBlocks(), c.expectedBlocks);
    EXPECT_EQ(h.GetCacheNumBuffers(), c.expectedBuffers);
    h.Close();
  }
}

TEST_F(CachedFile, BlockRangesEndAtTheLength) {
  h.EnableCaching(12, 8);
  const uint64_t ranges[3][2] = {{0, 4096}, {4096, 8192}, {8192, 10000}};
  for (unsigned i = 0; i < 3; i++) {
    uint64_t start, end;
    int buffer;
    h.GetCacheBlock(i, start, end, buffer);
    EXPECT_EQ(start, ranges[i][0]);
    EXPECT_EQ(end, ranges[i][1]);
    EXPECT_EQ(buffer, int(i));  // paired with the buffer of the same index
  }
}

// The first two reads use buffers 0 and 1 in that order, so block 2 takes buffer 0, and block 0
// then takes buffer 1 from block 1. The comparison touches block 2 in buffer 0, which leaves
// buffer 1 as the oldest; if it did not count, block 1 would land in buffer 0 instead.
TEST_F(CachedFile, TheLeastRecentlyUsedBufferIsReplaced) {
  h.EnableCaching(12, 2);
  EXPECT_EQ(Holders(h), (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(ReadAt(h, 0, 10), contents.substr(0, 10));
  EXPECT_EQ(ReadAt(h, 4096, 10), contents.substr(4096, 10));
  EXPECT_EQ(ReadAt(h, 8192, 10), contents.substr(8192, 10));
  EXPECT_EQ(Holders(h), (std::vector<int>{-1, 1, 0}));  // block 0's buffer went to block 2
  EXPECT_EQ(ReadAt(h, 0, 10), contents.substr(0, 10));
  EXPECT_EQ(Holders(h), (std::vector<int>{1, -1, 0}));  // then block 1's to block 0
  // A comparison counts as a use, though it does not make its buffer current.
  h.Seek(0);
  EXPECT_EQ(h.CompareAt(contents.data() + 8192, 4, 8192, false), 0);
  EXPECT_EQ(ReadAt(h, 4096, 10), contents.substr(4096, 10));
  EXPECT_EQ(Holders(h), (std::vector<int>{-1, 1, 0}));
}

TEST_F(CachedFile, SequentialReadsReturnTheFileExactly) {
  // 7 does not divide 4096, so some reads straddle a block edge; 4096 ends exactly on one, 5000
  // always needs more than one block while data lasts, and 20000 asks for more than the file has.
  for (unsigned chunk : {1u, 7u, 4096u, 5000u, 20000u}) {
    SCOPED_TRACE(chunk);
    h.EnableCaching(12, 2);
    h.Seek(0);
    std::string back;
    std::string piece(chunk, '\0');
    while (unsigned n = h.Read(&piece[0], chunk)) back.append(piece, 0, n);
    EXPECT_EQ(back, contents);
    EXPECT_TRUE(h.Eof());
  }
}

TEST_F(CachedFile, RandomOrderReadsReturnTheFileExactly) {
  h.EnableCaching(10, 3);  // 10 blocks of 1024 bytes, 3 buffers
  // A fixed start value gives the same sequence on each run. A read of up to 2999 bytes can touch
  // four blocks (1023 to 4021 covers blocks 0 to 3), so a single read may have to replace a buffer
  // it used itself.
  unsigned state = 12345;
  for (int i = 0; i < 500; i++) {
    state = state * 1103515245u + 12345u;
    uint64_t at = (state >> 8) % 10000;
    unsigned n = (state >> 3) % 3000;
    SCOPED_TRACE(at);
    std::string expected = contents.substr(size_t(at), n);
    if (i % 2) {
      EXPECT_EQ(ReadAt(h, at, n), expected);
    } else {
      QuorString out;
      h.Seek(at);
      EXPECT_EQ(h.ReadString(out, n), expected.size());
      EXPECT_EQ(std::string(out.GetString(), out.GetLen()), expected);
    }
    EXPECT_EQ(h.GetOffset(), at + expected.size());
  }
}

// The third argument of CompareAt is relative to the current position: from 4000, 90 means 4090
// and -10 means 3990.
TEST_F(CachedFile, CompareAtSpansBlocksAndLeavesThePositionAlone) {
  h.EnableCaching(12, 2);
  h.Seek(4000);
  std::string across = contents.substr(4090, 12);  // 6 bytes in block 0, 6 in block 1
  EXPECT_EQ(h.CompareAt(across.c_str(), 12, 90, false), 0);
  EXPECT_EQ(h.GetOffset(), 4000u);
  std::string changed = across;
  changed[10] = char(changed[10] + 1);  // differs only in the second block
  EXPECT_NE(h.CompareAt(changed.c_str(), 12, 90, false), 0);
  EXPECT_EQ(h.CompareAt(contents.c_str() + 3990, 10, -10, false), 0);

  // The range holds a lower case 'd' at offset 4099, so the upper-cased copy differs from the file
  // and matches only because the last argument ignores case.
  std::string upper = across;
  for (char &c : upper) c = Quor::ToUpper(c);
  EXPECT_EQ(h.CompareAt(upper.c_str(), 12, 90, true), 0);
  EXPECT_EQ(h.GetOffset(), 4000u);
  // The next read still comes from where the position stands.
  EXPECT_EQ(ReadAt(h, 4000, 5), contents.substr(4000, 5));

  // Bytes outside the source never match, and nothing outside it is read.
  EXPECT_NE(h.CompareAt(contents.c_str() + 9995, 10, 5995, false), 0);
  // 4000 - 4001 is one byte before the start of the source.
  EXPECT_NE(h.CompareAt("x", 1, -4001, false), 0);
  // Zero bytes match at any position, even one past the end.
  EXPECT_EQ(h.CompareAt("x", 0, 100000, false), 0);
}

TEST_F(CachedFile, ReadsPastTheEndDeliverNothing) {
  h.EnableCaching(12, 2);
  char buf[16];
  EXPECT_EQ(ReadAt(h, 9995, 16), contents.substr(9995));
  h.Seek(20000);
  EXPECT_EQ(h.Read(buf, sizeof buf), 0u);
  // The old text must be gone afterwards: a read that delivers nothing empties the string.
  QuorString out("stale");
  EXPECT_EQ(h.ReadString(out, 10), 0u);
  EXPECT_EQ(out.GetLen(), 0u);
  EXPECT_NE(h.CompareAt("x", 1, 0, false), 0);
  h.Seek(9990);
  EXPECT_EQ(h.ReadString(out, 1000), 10u);  // clamped to what remains
  EXPECT_EQ(std::string(out.GetString(), out.GetLen()), contents.substr(9990));
}

// Loading a block has to seek the stream itself. If it took the stream to be at 0, block 0 would
// receive the bytes from 4096 on.
TEST_F(CachedFile, EnablingAfterReadsLoadsTheRightBytes) {
  char buf[4096];
  ASSERT_EQ(h.Read(buf, 4096), 4096u);  // the stream now stands at 4096
  h.EnableCaching(12, 2);
  EXPECT_EQ(ReadAt(h, 0, 100), contents.substr(0, 100));
  EXPECT_EQ(ReadAt(h, 4096, 100), contents.substr(4096, 100));
}

// Block loads move the stream in whole blocks while the handle's own position is 11, so the purge
// must bring the two together before uncached reading resumes.
TEST_F(CachedFile, PurgingWhileOpenReadsOnFromTheHandlesPosition) {
  h.EnableCaching(12, 2);
  EXPECT_EQ(ReadAt(h, 5000, 10), contents.substr(5000, 10));  // the stream stands at 8192
  EXPECT_EQ(ReadAt(h, 10, 1), contents.substr(10, 1));
  h.PurgeCache();
  char next;
  ASSERT_EQ(h.Read(&next, 1), 1u);
  EXPECT_EQ(next, contents[11]);
}

// The stream position remembered from before Close no longer holds. Were 8192 still believed,
// block 2 would be filled from the start of the file without a seek.
TEST_F(CachedFile, TheCacheSurvivesCloseAndOpenOfTheSameSource) {
  h.EnableCaching(12, 3);
  EXPECT_EQ(ReadAt(h, 0, 8192), contents.substr(0, 8192));  // the stream stands at 8192
  h.Close();
  EXPECT_TRUE(h.IsCaching());
  ASSERT_TRUE(h.Open());  // a new stream, at 0
  EXPECT_EQ(ReadAt(h, 8192, 1808), contents.substr(8192));
}

TEST_F(CachedFile, ANewSourceOrAWriteDropsTheCache) {
  h.EnableCaching(12, 2);
  h.Close();
  WriteWholeFile("other.bin", Pattern(10000, 77));
  h.SetFilename("other.bin");
  EXPECT_FALSE(h.IsCaching());
  ASSERT_TRUE(h.Open());
  h.EnableCaching(12, 2);
  EXPECT_EQ(ReadAt(h, 0, 50), Pattern(10000, 77).substr(0, 50));
  h.Close();

  h.SetMemory("abc", 3);
  EXPECT_FALSE(h.IsCaching());
  ASSERT_TRUE(h.Open());
  h.EnableCaching(1, 1);
  h.Close();

  h.SetFilename("other.bin");
  ASSERT_TRUE(h.Open());
  h.EnableCaching(12, 2);
  h.Close();
  ASSERT_TRUE(h.OpenWrite("wb", 16));
  h.Write("rewritten", 9);
  ASSERT_TRUE(h.Close());
  EXPECT_FALSE(h.IsCaching());
  ASSERT_TRUE(h.Open());
  h.EnableCaching(12, 2);
  EXPECT_EQ(ReadAt(h, 0, 50), "rewritten");
  h.Close();

  // A cipher changes the bytes the source yields.
  const unsigned char key[1] = {7};
  QuorProt prot;
  prot.SetKey(key, 1, 0, 1);
  h.SetEncryption(&prot);
  EXPECT_FALSE(h.IsCaching());
  // The fixture's handle outlives prot, which ends with this body, so the cipher is detached
  // first.
  h.SetEncryption(nullptr);
}

TEST(DataHandleCache, MemoryAndEncipheredSourcesServeStringsAndComparisons) {
  std::string contents = Pattern(5000, 9);
  DataHandle memory;
  memory.SetMemory(contents.data(), unsigned(contents.size()));
  ASSERT_TRUE(memory.Open());
  memory.EnableCaching(8, 2);
  memory.Seek(250);
  QuorString out;
  // Bytes 250 to 849 lie in four 256-byte blocks, 0 to 3, and pass through two buffers.
  EXPECT_EQ(memory.ReadString(out, 600), 600u);
  EXPECT_EQ(std::string(out.GetString(), out.GetLen()), contents.substr(250, 600));
  // ReadString left the position at 850, so 150 further is 1000.
  EXPECT_EQ(memory.CompareAt(contents.c_str() + 1000, 300, 150, false), 0);
  memory.Close();

  const unsigned char key[4] = {1, 2, 3, 4};
  QuorProt prot;
  prot.SetKey(key, 4, 0, 4);
  DataHandle writer;
  writer.SetFilename("sealed.bin");
  writer.SetEncryption(&prot);
  ASSERT_TRUE(writer.OpenWrite("wb", 16));
  writer.Write(contents.data(), unsigned(contents.size()));
  ASSERT_TRUE(writer.Close());
  DataHandle sealed;
  sealed.SetFilename("sealed.bin");
  sealed.SetEncryption(&prot);
  ASSERT_TRUE(sealed.Open());
  sealed.EnableCaching(10, 2);
  sealed.Seek(1000);
  EXPECT_EQ(sealed.ReadString(out, 3000), 3000u);
  EXPECT_EQ(std::string(out.GetString(), out.GetLen()), contents.substr(1000, 3000));
  // Crosses from block 3 into block 4 at 4096.
  EXPECT_EQ(ReadAt(sealed, 4000, 100), contents.substr(4000, 100));
  sealed.Close();
}

TEST(DataHandleCache, Misuse) {
  WriteWholeFile("m.bin", "0123456789");
  DataHandle h;
  h.SetFilename("m.bin");
  EXPECT_FATAL(h.EnableCaching(2, 2), "File not open error!");
  ASSERT_TRUE(h.Open());
  EXPECT_FATAL(h.CompareAt("0", 1, 0, false), "This function is only valid if Caching has been enabled!");
  h.EnableCaching(2, 2);
  h.PurgeCache();
  EXPECT_FALSE(h.IsCaching());
  EXPECT_FATAL(h.CompareAt("0", 1, 0, false), "This function is only valid if Caching has been enabled!");
  h.Close();
}

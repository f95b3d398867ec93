/*
 * Checks the QuorProt cipher by round trips, against a model built here from QuorRandom, and
 * through the files and archives that DataHandle and BigFile encipher. Encrypt and Decrypt wrap
 * the buffer calls, KeyStream exposes the bytes the string cipher draws, and ModelPool with Draws
 * computes the bytes expected. The place where key reading starts depends on the message length,
 * so an expected stream holds for one length only. Both ends need the same key, offset and count;
 * a changed key byte or offset yields garbage, not an error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

typedef std::vector<unsigned char> Bytes;

// Repeatable test data. i * 131 alone would repeat every 256 bytes; the XOR with i >> 7 changes
// every 128 bytes and breaks that period. With seed 7, byte 0 is 7 and byte 1 is 138.
Bytes Pattern(size_t n, unsigned seed) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; i++) bytes[i] = (unsigned char)((i * 131 + seed) ^ (i >> 7));
  return bytes;
}

// Key bytes with the top bit set: they must be fed zero-extended.
const unsigned char kKey[10] = {0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7, 0x08, 0xF9};

// The cipher keeps the length, so the result has plain.size() bytes. The returned buffer belongs
// to the caller and is released with free, not delete.
Bytes Encrypt(QuorProt &prot, const Bytes &plain) {
  unsigned char *out = prot.EncryptBuffer(plain.data(), int(plain.size()));
  Bytes result(out, out + plain.size());
  free(out);
  return result;
}

Bytes Decrypt(QuorProt &prot, const Bytes &cipher) {
  unsigned char *out = prot.DecryptBuffer(cipher.data(), int(cipher.size()));
  Bytes result(out, out + cipher.size());
  free(out);
  return result;
}

// The key stream of an n-byte message: the string cipher adds one drawn byte
// to each text byte, so enciphering zeros shows the draws.
Bytes KeyStream(QuorProt &prot, int n) {
  std::string zeros(size_t(n), '\0');
  char *hex = prot.EncryptString(zeros.data(), n, nullptr);
  Bytes stream;
  for (int i = 0; i < n; i++) stream.push_back((unsigned char)strtoul(std::string(hex + 2 * i, 2).c_str(), nullptr, 16));
  free(hex);
  return stream;
}

// The reference: a pool cleared, fed the given key bytes one word each, and
// drawn from one byte per draw.
QuorRandom ModelPool(const std::vector<int> &keyIndexes) {
  // The order of the indexes matters as well as the set, because the pool is fed in that order.
  // kKey holds unsigned char, so 0x80 goes in as 128 and not as a negative word.
  QuorRandom pool;
  pool.Clear();
  for (int i : keyIndexes) pool.AddWord(kKey[i]);
  return pool;
}

// Drawing advances the pool, so a second call on the same pool continues where the first stopped.
// The reference model relies on this to fill its two tables in turn.
Bytes Draws(QuorRandom &pool, size_t n) {
  Bytes bytes(n);
  for (unsigned char &b : bytes) pool.GetRandom(&b, 1);
  return bytes;
}

// Compares position by position from the given index; b must be at least as long as a.
size_t CountEqual(const Bytes &a, const Bytes &b, size_t from) {
  size_t same = 0;
  for (size_t i = from; i < a.size(); i++) same += a[i] == b[i];
  return same;
}

}  // namespace

TEST(QuorProt, BuffersRoundTripAtTableBoundaries) {
  QuorProt prot;
  prot.SetKey(kKey, 10, 3, 6);
  for (size_t n : {0, 1, 8191, 8192, 8193, 100000}) {
    SCOPED_TRACE(n);
    Bytes plain = Pattern(n, 7);
    Bytes cipher = Encrypt(prot, plain);
    // Unrelated bytes agree about once in 256, roughly 32 times in 8191, well under the limit of
    // 163. The sizes 0 and 1 are left out because a single chance match would already break the
    // limit.
    if (n > 1000) {
      EXPECT_LT(CountEqual(plain, cipher, 0), n / 50);
    }
    EXPECT_EQ(Decrypt(prot, cipher), plain);
  }
}

TEST(QuorProt, KeyReadingStartsAtLengthPlusOffsetAndWraps) {
  // 25-byte message, offset 3, 10-byte key: bytes 8, 9, then 0, 1, 2.
  Bytes expected;
  {
    // Reading starts at (25 + 3) mod 10 = 8 and wraps after byte 9, which gives the five indexes
    // in this order.
    QuorRandom model = ModelPool({8, 9, 0, 1, 2});
    expected = Draws(model, 25);
  }
  WriteWholeFile("key.bin", Bytes(kKey, kKey + 10));
  QuorProt inMemory, fromFile, loaded;
  inMemory.SetKey(kKey, 10, 3, 5);
  EXPECT_TRUE(fromFile.SetKeyFile("key.bin", 3, 5, false));
  EXPECT_TRUE(loaded.SetKeyFile("key.bin", 3, 5, true));
  EXPECT_EQ(KeyStream(inMemory, 25), expected);
  EXPECT_EQ(KeyStream(fromFile, 25), expected);
  EXPECT_EQ(KeyStream(loaded, 25), expected);

  // A negative offset still lands inside the key: (25 - 30) mod 10 = 5.
  QuorProt negative;
  // In C++ (25 - 30) % 10 is -5, so the remainder has to be raised by the key length to become
  // index 5.
  negative.SetKey(kKey, 10, -30, 3);
  QuorRandom model = ModelPool({5, 6, 7});
  EXPECT_EQ(KeyStream(negative, 25), Draws(model, 25));

  // Key count 0 feeds nothing: the stream of a cleared pool.
  QuorProt none;
  none.SetKey(kKey, 10, 3, 0);
  QuorRandom cleared = ModelPool({});
  EXPECT_EQ(KeyStream(none, 25), Draws(cleared, 25));
}

TEST(QuorProt, BufferCipherMatchesAReferenceModel) {
  // Long enough for table B to step twice; the walk through table A follows
  // the plaintext, which a round trip alone would not pin down.
  const size_t n = 2 * 8192 + 5;
  Bytes plain = Pattern(n, 99);
  // n is 16389, so with offset 1 the key start is 16390 mod 10 = 0, and the two bytes fed are 0
  // and 1.
  QuorRandom pool = ModelPool({(int(n) + 1) % 10, (int(n) + 2) % 10});
  // Table A must be drawn before table B, since both come from the one stream.
  Bytes a = Draws(pool, 8192), b = Draws(pool, 1024);
  Bytes expected(n);
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i < n; i++) {
    expected[i] = (unsigned char)(plain[i] + (a[ia] ^ b[ib]));
    // The index moves by the plaintext byte plus one, so a zero byte still advances it. The first
    // byte here is 99, which takes ia from 0 to 100. Deciphering must therefore recover each byte
    // before it can find the next table entry.
    ia = (ia + plain[i] + 1) % 8192;
    // Steps after bytes 8192 and 16384, so the last five bytes use b[2].
    if ((i + 1) % 8192 == 0) ib = (ib + 1) % 1024;
  }
  QuorProt prot;
  prot.SetKey(kKey, 10, 1, 2);
  EXPECT_EQ(Encrypt(prot, plain), expected);
}

TEST(QuorProt, AWrongKeyGarblesEverything) {
  QuorProt right, wrong;
  right.SetKey(kKey, 10, 0, 10);
  unsigned char other[10];
  memcpy(other, kKey, 10);
  // One flipped bit is enough. The count of 10 feeds the whole key, so the changed byte is used
  // wherever reading starts.
  other[4] ^= 1;
  wrong.SetKey(other, 10, 0, 10);
  Bytes plain = Pattern(20000, 3);
  Bytes cipher = Encrypt(right, plain);
  // Chance alone makes about 1 byte in 256 come out right.
  EXPECT_LT(CountEqual(Decrypt(wrong, cipher), plain, 1), 200u);
}

TEST(QuorProt, StringsBecomeLowercaseHexAndBack) {
  QuorProt prot;
  prot.SetKey(kKey, 10, 2, 4);
  int hexlength = 0;
  // The text holds a zero byte and a byte with the top bit set, so the length must come from the
  // argument and not from a terminator.
  char *hex = prot.EncryptString("a\0\xff", 3, &hexlength);
  EXPECT_EQ(hexlength, 6);
  ASSERT_EQ(strlen(hex), 6u);
  for (int i = 0; i < 6; i++) EXPECT_NE(strchr("0123456789abcdef", hex[i]), nullptr) << hex;
  int length = 0;
  char *text = prot.DecryptString(hex, 6, &length);
  EXPECT_EQ(length, 3);
  // Four bytes are compared to include the zero that DecryptString puts after the three bytes of
  // text.
  EXPECT_EQ(std::string(text, 4), std::string("a\0\xff\0", 4));
  free(text);

  // An odd digit at the end is not part of any byte.
  text = prot.DecryptString(hex, 5, &length);
  EXPECT_EQ(length, 2);
  free(text);
  free(hex);

  hex = prot.EncryptString("", 0, &hexlength);
  EXPECT_EQ(hexlength, 0);
  EXPECT_STREQ(hex, "");
  free(hex);

  // The first case has a bad second digit, the other a bad first one: A is refused because only
  // lowercase hex is accepted.
  EXPECT_FATAL(prot.DecryptString("0G", 2, nullptr), "invalid character in encrypted string!");
  EXPECT_FATAL(prot.DecryptString("A0", 2, nullptr), "invalid character in encrypted string!");
}

TEST(QuorProt, AMissingOrEmptyKeyIsFatal) {
  WriteWholeFile("empty.key", Bytes());
  const unsigned char byte = 1;
  QuorProt noKey, missingFile, emptyKey, emptyFile;
  missingFile.SetKeyFile("no-such.key", 0, 4, false);
  emptyKey.SetKey(&byte, 0, 0, 4);
  // An empty key file loads successfully; the failure comes only when the key is used, with a
  // different message from a missing one.
  EXPECT_TRUE(emptyFile.SetKeyFile("empty.key", 0, 4, true));
  struct Case {
    QuorProt *prot;
    const char *message;
  } cases[] = {{&noKey, "Encryption key is missing!"},
               {&missingFile, "Encryption key is missing!"},
               {&emptyKey, "Encryption key is empty!"},
               {&emptyFile, "Encryption key is empty!"}};
  for (const Case &c : cases) {
    EXPECT_FATAL(free(c.prot->EncryptBuffer(&byte, 1)), c.message);
    EXPECT_FATAL(free(c.prot->DecryptString("00", 2, nullptr)), c.message);
  }
  // Count 0 still needs a key.
  QuorProt countZero;
  EXPECT_FATAL(free(countZero.EncryptString("x", 1, nullptr)), "Encryption key is missing!");

  QuorProt unreadable;
  EXPECT_FALSE(unreadable.SetKeyFile("no-such.key", 0, 4, true));
}

TEST(QuorProt, EncipheredFileWrittenByOneHandleReadsBackThroughAnother) {
  Bytes plain = Pattern(30000, 11);
  QuorProt writerKey, readerKey;
  writerKey.SetKey(kKey, 10, 5, 8);
  readerKey.SetKey(kKey, 10, 5, 8);

  DataHandle writer;
  writer.SetFilename("secret.bin");
  writer.SetEncryption(&writerKey);
  ASSERT_TRUE(writer.OpenWrite("wb", 1024));
  writer.Write(plain.data(), 10000);
  writer.Write(plain.data() + 10000, 20000);
  EXPECT_TRUE(writer.Close());
  std::string disk = ReadWholeFile("secret.bin");
  // The two writes must produce the same bytes as enciphering all 30000 at once: the cipher
  // neither restarts with each Write nor takes its key start from a partial length.
  EXPECT_EQ(Bytes(disk.begin(), disk.end()), Encrypt(writerKey, plain));

  DataHandle reader;
  reader.SetFilename("secret.bin");
  reader.SetEncryption(&readerKey);
  ASSERT_TRUE(reader.Open());
  EXPECT_FATAL(reader.GetFileHandle(), "Not valid for encrypted file!");
  Bytes back(plain.size());
  EXPECT_EQ(reader.Read(back.data(), 20000), 20000u);
  // Only 10000 of the 30000 bytes remain, so the larger request returns a short count.
  EXPECT_EQ(reader.Read(back.data() + 20000, 50000), 10000u);
  EXPECT_EQ(back, plain);
  reader.Seek(12345);
  EXPECT_EQ((unsigned char)reader.ReadChar(), plain[12345]);
  reader.Seek(40000);
  EXPECT_EQ(reader.Read(back.data(), 4), 0u);
  EXPECT_TRUE(reader.Close());

  DataHandle plainCopy;
  plainCopy.SetMemory(plain.data(), unsigned(plain.size()));
  // The checksum is taken over the deciphered content, so it equals that of the plain bytes in
  // memory.
  EXPECT_EQ(reader.GetChecksum(), plainCopy.GetChecksum());  // opens and closes again

  QuorProt wrongKey;
  // Only the offset differs. Key reading starts at 30006 mod 10 = 6 instead of 5, which changes
  // the whole stream.
  wrongKey.SetKey(kKey, 10, 6, 8);
  DataHandle garbled;
  garbled.SetFilename("secret.bin");
  garbled.SetEncryption(&wrongKey);
  ASSERT_TRUE(garbled.Open());
  garbled.Read(back.data(), unsigned(back.size()));
  garbled.Close();
  EXPECT_LT(CountEqual(back, plain, 1), 300u);
}

TEST(QuorProt, EncipheredFileCutShortDoesNotOpen) {
  WriteWholeFile("short.bin", Pattern(100, 1));
  QuorProt prot;
  prot.SetKey(kKey, 10, 0, 4);
  DataHandle h;
  h.SetFilename("short.bin");
  h.SetEncryption(&prot);
  // The handle is set up while the file has 100 bytes, and the cut must come after that: the 40
  // missing bytes are the difference from the length it expects.
  WriteWholeFile("short.bin", Pattern(60, 1));
  EXPECT_FALSE(h.Open());
  EXPECT_FALSE(h.IsOpenForRead());
  EXPECT_EQ(h.GetMissingBytes(), 40u);
  WriteWholeFile("short.bin", Pattern(100, 1));  // whole again: it opens
  ASSERT_TRUE(h.Open());
  h.Close();
}

TEST(QuorProt, ArchiveViewsCarryTheArchivesCipher) {
  QuorProt prot;
  prot.SetKey(kKey, 10, 9, 7);
  WriteWholeFile("one.bin", Pattern(5000, 2));
  WriteWholeFile("two.bin", Pattern(17, 3));
  {
    BigFile archive;
    archive.SetFilename("sealed.big");
    archive.SetEncryption(&prot);
    archive.Load(true);
    for (const char *name : {"one.bin", "two.bin"}) {
      DataHandle source;
      source.SetFilename(name);
      ASSERT_TRUE(archive.AddFile(name, &source, true));
    }
  }
  // The archive's header is enciphered too, so loading without the cipher finds no signature and
  // marks the archive bad.
  EXPECT_NE(ReadWholeFile("sealed.big").substr(0, 4), "BIGF");

  BigFile plain;
  plain.SetFilename("sealed.big");
  plain.Load(false);
  EXPECT_TRUE(plain.IsBad());

  BigFile sealed;
  sealed.SetFilename("sealed.big");
  sealed.SetEncryption(&prot);
  sealed.Load(false);
  ASSERT_EQ(sealed.GetNumEntries(), 2);
  const BigEntry *entry = sealed.Locate("one.bin");
  ASSERT_NE(entry, nullptr);
  DataHandle view;
  // The view is given no cipher of its own, yet it reads plain bytes: CopyArea passes on the
  // archive's. Offset and length refer to the archive as a whole.
  sealed.CopyArea(&view, entry->offset, entry->length, 0);
  ASSERT_TRUE(view.Open());
  Bytes back(entry->length);
  EXPECT_EQ(view.Read(back.data(), entry->length), 5000u);
  view.Close();
  EXPECT_EQ(back, Pattern(5000, 2));
  EXPECT_EQ(entry->checksum, view.GetChecksum());
}

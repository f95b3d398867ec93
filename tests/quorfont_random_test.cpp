// The MD5 compression function (through a full MD5 built on it) and the random
// pool, checked against a reference model of the pool written here on its own
// terms: loop-form MD5 with the sine-derived constants, modulo arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fatal.h"
#include "quor.h"
#include "quor_md5.h"
#include "quorfont_random.h"

namespace {

// Shared by QuorMD5Transform and ReferenceCompress, so that Md5Hex can put either one through the
// same padding and digest code. The state is updated in place from one block of sixteen words.
typedef void (*Compression)(uint32_t state[4], const uint32_t block[16]);

// --- Reference model -----------------------------------------------------

uint32_t Rol(uint32_t x, unsigned n) {
  // A rotation by 0 is handled apart because x >> 32 on a 32-bit value is undefined, and the
  // reduction turns 32 into that same case.
  n %= 32;
  return n == 0 ? x : (x << n) | (x >> (32 - n));
}

void ReferenceCompress(uint32_t state[4], const uint32_t words[16]) {
  static const unsigned shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (unsigned i = 0; i < 64; i++) {
    uint32_t f;
    unsigned g;
    switch (i / 16) {
      case 0: f = (b & c) | (~b & d); g = i; break;
      // g walks the block in steps of 5 starting at word 1: i = 16 gives 81 % 16 = 1 and i = 17
      // gives 86 % 16 = 6. Each round of sixteen steps still reads each word once.
      case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
    }
    // Step i takes the first 32 fraction bits of |sin(i + 1)|, in radians; i = 0 gives 0xD76AA478.
    // The sine never reaches 1 here, so the product fits in 32 bits.
    uint32_t constant = uint32_t(std::floor(std::fabs(std::sin(double(i + 1))) * 4294967296.0));
    uint32_t rotated = Rol(a + f + constant + words[g], shifts[i / 16][i % 4]);
    // The four values move round by one place. The order matters: each assignment overwrites a
    // value the line before has already copied, and b comes last because c needs the old one.
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  // The incoming state is added back in, which chains one block to the next.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

// A ring of 128 words filled downwards from the index. AddWord folds older words into each new
// one, and GetRandom hashes the whole ring and feeds the hash back through AddWord.
struct ReferencePool {
  uint32_t words[128] = {};
  unsigned index = 0, rotation = 0;

  void AddWord(uint32_t w) {
    // Uses the rotation left by the previous word, so the first word into a new pool goes in
    // unrotated.
    w = Rol(w, rotation);
    // Adding 127 steps back by one without going below zero: 0 becomes 127.
    index = (index + 127) % 128;
    // A full pass adds 127 * 7 + 14 = 903, which is 7 modulo 32, so each pass meets the same slots
    // with a rotation 7 further on.
    rotation = (rotation + (index == 0 ? 14 : 7)) % 32;
    // Tap 0 is the slot about to be overwritten. It has to be read before the store below, or its
    // old content would be lost instead of mixed in.
    for (unsigned tap : {99u, 59u, 31u, 9u, 7u, 0u}) w ^= words[(index + tap) % 128];
    words[index] = Rol(w, 1);
  }

  std::vector<unsigned char> GetRandom(int length) {
    std::vector<unsigned char> out;
    while (length > 0) {
      // The state starts afresh for each 16 bytes; one round influences the next only through the
      // words it adds to the pool.
      uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
      for (int block = 0; block < 8; block++) ReferenceCompress(state, words + 16 * block);
      for (uint32_t w : state) AddWord(w);
      // The output is one compression further on than the four words just mixed in, so the bytes
      // handed out are not the words the pool received.
      ReferenceCompress(state, words);
      // Low byte of each word first: byte 5 is bits 8 to 15 of state[1]. A short last round stops
      // early here, after the pool has been stirred in full.
      for (int i = 0; i < 16 && i < length; i++) out.push_back((unsigned char)(state[i / 4] >> (8 * (i % 4))));
      length -= 16;
    }
    return out;
  }
};

::testing::AssertionResult SameState(const QuorRandom &pool, const ReferencePool &model) {
  if (pool.GetIndex() != int(model.index))
    return ::testing::AssertionFailure() << "index " << pool.GetIndex() << ", expected " << model.index;
  if (pool.GetRotation() != int(model.rotation))
    return ::testing::AssertionFailure() << "rotation " << pool.GetRotation() << ", expected " << model.rotation;
  for (int i = 0; i < 128; i++)
    if (pool.GetPoolWord(i) != model.words[i])
      return ::testing::AssertionFailure() << "word " << i << " is " << pool.GetPoolWord(i) << ", expected "
                                           << model.words[i];
  return ::testing::AssertionSuccess();
}

std::string Hex(const unsigned char *bytes, size_t count) {
  std::string text;
  char two[3];
  for (size_t i = 0; i < count; i++) {
    snprintf(two, sizeof two, "%02x", bytes[i]);
    text += two;
  }
  return text;
}

// A whole MD5 on one compression function: padding with 0x80 and zeros to 56
// bytes modulo 64, then the bit length as a 64-bit little-endian number.
std::string Md5Hex(Compression compress, const std::string &message) {
  // The 0x80 byte is added even when the length already fits: a 56-byte message grows to 57, is
  // filled to 120 and ends as two blocks.
  std::string padded = message + '\x80';
  while (padded.size() % 64 != 56) padded += '\0';
  uint64_t bits = uint64_t(message.size()) * 8;
  for (int i = 0; i < 8; i++) padded += char((bits >> (8 * i)) & 0xFF);
  uint32_t state[4] = {QUORMD5_INIT_A, QUORMD5_INIT_B, QUORMD5_INIT_C, QUORMD5_INIT_D};
  for (size_t at = 0; at < padded.size(); at += 64) {
    uint32_t block[16];
    for (int w = 0; w < 16; w++) {
      // Read as unsigned, since a plain char above 0x7F could be negative and spill ones into the
      // higher bytes. Building words byte by byte also keeps the result independent of the
      // machine's byte order.
      const unsigned char *b = reinterpret_cast<const unsigned char *>(padded.data()) + at + 4 * w;
      block[w] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    compress(state, block);
  }
  unsigned char digest[16];
  for (int i = 0; i < 16; i++) digest[i] = (unsigned char)(state[i / 4] >> (8 * (i % 4)));
  return Hex(digest, 16);
}

// --- MD5 -----------------------------------------------------------------

TEST(QuorMD5, Rfc1321TestSuite) {
  // The messages of 62 and 80 characters pad to 128 bytes, so they also check that the state
  // carries over from one block to the next.
  struct Case {
    const char *message;
    const char *digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // The reference model's own compression must pass too, or it proves nothing below.
  for (Compression compress : {&QuorMD5Transform, &ReferenceCompress})
    for (const Case &c : cases) EXPECT_EQ(Md5Hex(compress, c.message), c.digest) << '"' << c.message << '"';
}

// --- Mixing ----------------------------------------------------------------

TEST(QuorRandom, NewAndClearedPoolsAreAllZero) {
  QuorRandom pool;
  EXPECT_TRUE(SameState(pool, ReferencePool()));
  // 300 words leave the index at 84 and the rotation at 2 (300 * 7 plus 7 for each of two wraps is
  // 2114), so Clear has both to reset as well as the words.
  for (unsigned w = 0; w < 300; w++) pool.AddWord(w * 2654435761u);
  pool.Clear();
  EXPECT_TRUE(SameState(pool, ReferencePool()));
}

TEST(QuorRandom, FirstWordAfterClear) {
  QuorRandom pool;
  // Every tap reads zero and the rotation is still 0, so the stored word is just 1 rotated left by
  // one, which is 2.
  pool.AddWord(1);
  EXPECT_EQ(pool.GetIndex(), 127);
  EXPECT_EQ(pool.GetRotation(), 7);
  EXPECT_EQ(pool.GetPoolWord(127), 2u);
  for (int i = 0; i < 127; i++) EXPECT_EQ(pool.GetPoolWord(i), 0u) << i;
}

// Three passes round the pool cover the wrap of the index to 0 (the double
// rotation step), all rotations and every tap reading filled words.
TEST(QuorRandom, AddWordMatchesReferenceOverSeveralPasses) {
  QuorRandom pool;
  ReferencePool model;
  uint32_t w = 0x9E3779B9;
  for (int i = 0; i < 3 * 128 + 5; i++) {
    w = w * 1664525u + 1013904223u;
    pool.AddWord(w);
    model.AddWord(w);
    ASSERT_TRUE(SameState(pool, model)) << "after word " << i;
  }
}

TEST(QuorRandom, AddEntropySplitsIntoWordsAndSignedBytes) {
  // A little-endian word is taken only while more than four bytes remain; the last one to four go
  // in singly, sign-extended. So four bytes make four mixes, five make a word and a byte, and
  // eight make a word and four bytes.
  struct Case {
    std::vector<unsigned char> bytes;
    std::vector<uint32_t> words;  // the mixes the bytes must amount to
  } cases[] = {
      {{}, {}},
      {{0x80}, {0xFFFFFF80}},
      {{0x01, 0x80, 0x7F, 0xFF}, {0x00000001, 0xFFFFFF80, 0x0000007F, 0xFFFFFFFF}},
      {{0x01, 0x02, 0x03, 0x84, 0x85}, {0x84030201, 0xFFFFFF85}},
      {{0x11, 0x22, 0x33, 0x44, 0x90, 0x01, 0xA0, 0x7E},
       {0x44332211, 0xFFFFFF90, 0x00000001, 0xFFFFFFA0, 0x0000007E}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 0xF9}, {0x04030201, 0x08070605, 0xFFFFFFF9}},
  };
  for (const Case &c : cases) {
    QuorRandom pool;
    ReferencePool model;
    pool.AddWord(0x12345678);  // a non-zero start, so that every mix shows
    model.AddWord(0x12345678);
    pool.AddEntropy(c.bytes.data(), int(c.bytes.size()));
    for (uint32_t w : c.words) model.AddWord(w);
    EXPECT_TRUE(SameState(pool, model)) << c.bytes.size() << " bytes";
  }
}

TEST(QuorRandom, NegativeLengthsDoNothing) {
  QuorRandom pool;
  ReferencePool model;
  pool.AddWord(7);
  model.AddWord(7);
  pool.AddEntropy(nullptr, -1);
  pool.AddEntropy("abc", -3);
  unsigned char buffer[16];
  memset(buffer, 0xAA, sizeof buffer);
  pool.GetRandom(buffer, -16);
  // An empty draw must not stir the pool either: the model makes no draw, so four extra words
  // would show in the comparison below.
  pool.GetRandom(nullptr, 0);
  EXPECT_TRUE(SameState(pool, model));
  for (unsigned char b : buffer) EXPECT_EQ(b, 0xAA);
}

// --- Drawing ---------------------------------------------------------------

TEST(QuorRandom, GetRandomMatchesReference) {
  // 15, 16 and 17 lie round the 16-byte step of a draw; 100 takes seven rounds, the last giving 4
  // bytes.
  for (int length : {1, 4, 15, 16, 17, 32, 100}) {
    QuorRandom pool;
    ReferencePool model;
    // Enough words to fill every block of the pool before the draw.
    uint32_t w = 0xDEADBEEF;
    for (int i = 0; i < 200; i++) {
      w = w * 1664525u + 1013904223u;
      pool.AddWord(w);
      model.AddWord(w);
    }
    std::vector<unsigned char> bytes(length);
    pool.GetRandom(bytes.data(), length);
    EXPECT_EQ(bytes, model.GetRandom(length)) << length << " bytes";
    // Must follow the comparison above, because that is where the model makes its own draw and
    // stirs its pool.
    EXPECT_TRUE(SameState(pool, model)) << length << " bytes";
  }
}

// Worked out by tests/data/random_known_answer.py, a reference apart from this code.
TEST(QuorRandom, KnownAnswer) {
  unsigned char entropy[602];  // more than a pass round the pool, ending in two signed bytes
  // The last two bytes come out as 195 and 232, both above 0x7F, so sign extension has an effect
  // on the result.
  for (int i = 0; i < 602; i++) entropy[i] = (unsigned char)((37 * i + 11) % 256);
  QuorRandom pool;
  pool.AddEntropy(entropy, 602);
  unsigned char bytes[40];
  pool.GetRandom(bytes, 40);
  EXPECT_EQ(Hex(bytes, 40),
            "ed83ab1a96c85b4101e45b54baab56e2dd2463b4861eb61bf875c35430a9b16f8531df15848f207a");
}

TEST(QuorRandom, DrawOfFourBytesStirsAsMuchAsSixteen) {
  QuorRandom four, sixteen;
  unsigned char a[4], b[16];
  four.GetRandom(a, 4);
  sixteen.GetRandom(b, 16);
  EXPECT_EQ(Hex(a, 4), Hex(b, 4));
  for (int i = 0; i < 128; i++) EXPECT_EQ(four.GetPoolWord(i), sixteen.GetPoolWord(i)) << i;
}

TEST(QuorRandom, GetRandomWritesAtMost32768Bytes) {
  QuorRandom pool;
  ReferencePool model;
  pool.AddEntropy("cap", 3);
  // Three bytes are too few for a word, so each character is a mix of its own.
  for (char ch : std::string("cap")) model.AddWord(uint32_t(ch));
  std::vector<unsigned char> buffer(40000, 0xAA);
  pool.GetRandom(buffer.data(), 40000);
  std::vector<unsigned char> expected = model.GetRandom(QuorRandom::MAX_RANDOM_BYTES);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
  for (size_t i = QuorRandom::MAX_RANDOM_BYTES; i < buffer.size(); i++) ASSERT_EQ(buffer[i], 0xAA) << i;
}

TEST(QuorRandom, PoolsFedAlikeGiveTheSameBytes) {
  auto feed = [](QuorRandom &pool, const char *date) {
    pool.Clear();
    unsigned char dropped[4];
    for (int round = 0; round < 25; round++) {
      pool.AddEntropy(date, int(strlen(date)));
      pool.AddEntropy("12:34:56", 8);
      // The bytes are thrown away, but the draw still mixes four words into the pool. With four
      // mixes from the date and five from the time, a round makes 13 and 25 rounds make 325, over
      // two passes.
      pool.GetRandom(dropped, 4);
    }
  };
  QuorRandom first, second, other;
  first.AddWord(99);  // whatever came before Clear does not matter
  feed(first, "2024-05-06");
  feed(second, "2024-05-06");
  feed(other, "2024-05-07");
  unsigned char a[64], b[64], c[64];
  first.GetRandom(a, 64);
  second.GetRandom(b, 64);
  other.GetRandom(c, 64);
  EXPECT_EQ(Hex(a, 64), Hex(b, 64));
  EXPECT_NE(Hex(a, 64), Hex(c, 64));
}

TEST(QuorRandom, PoolWordOutOfRangeIsFatal) {
  QuorRandom pool;
  EXPECT_FATAL(pool.GetPoolWord(128), "QuorRandom::GetPoolWord(128) out of bounds!");
  EXPECT_FATAL(pool.GetPoolWord(-1), "QuorRandom::GetPoolWord(-1) out of bounds!");
}

TEST(QuorRandom, FrameworkPoolIsAPlainPointer) {
  EXPECT_EQ(Quor::GetRandomPool(), nullptr);
  QuorRandom pool;
  Quor::SetRandomPool(&pool);
  EXPECT_EQ(Quor::GetRandomPool(), &pool);
  // The pool is a local variable, so the pointer has to be taken back before it goes out of scope;
  // a later test would otherwise start with a dangling pointer.
  Quor::SetRandomPool(nullptr);
  EXPECT_EQ(Quor::GetRandomPool(), nullptr);
}

}  // namespace

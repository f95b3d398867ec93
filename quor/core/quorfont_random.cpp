// The random pool: mixing words and bytes in, drawing bytes out through MD5;
// also the framework-wide pointer to the framework's own pool.
#include "quorfont_random.h"

#include "quor.h"
#include "quor_md5.h"

namespace {

QuorRandom *frameworkPool = nullptr;

inline uint32_t RotateLeft(uint32_t x, int bits) {
  bits &= 31;
  return bits ? (x << bits) | (x >> (32 - bits)) : x;
}

}  // namespace

QuorRandom *Quor::GetRandomPool() { return frameworkPool; }

void Quor::SetRandomPool(QuorRandom *pool) { frameworkPool = pool; }

void QuorRandom::Clear() {
  index = 0;
  rotation = 0;
  for (uint32_t &word : pool) word = 0;
}

void QuorRandom::AddWord(unsigned int w) {
  w = RotateLeft(w, rotation);
  index = (index - 1) & (POOL_WORDS - 1);
  // 128 steps of 7 are whole turns; the double step at each wrap keeps one pass
  // over the pool from repeating the previous pass's rotations.
  rotation = (rotation + (index ? 7 : 14)) & 31;
  w ^= pool[(index + 99) & (POOL_WORDS - 1)] ^ pool[(index + 59) & (POOL_WORDS - 1)] ^
       pool[(index + 31) & (POOL_WORDS - 1)] ^ pool[(index + 9) & (POOL_WORDS - 1)] ^
       pool[(index + 7) & (POOL_WORDS - 1)] ^ pool[index];
  pool[index] = RotateLeft(w, 1);
}

void QuorRandom::AddEntropy(const void *data, int length) {
  if (length <= 0) return;
  const unsigned char *bytes = static_cast<const unsigned char *>(data);
  // Strictly more than 4: a tail of exactly 4 bytes goes in byte by byte.
  while (length > 4) {
    AddWord(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
            uint32_t(bytes[3]) << 24);
    bytes += 4;
    length -= 4;
  }
  for (; length > 0; bytes++, length--) {
    uint32_t widened = bytes[0];
    if (widened & 0x80) widened |= 0xFFFFFF00u;  // taken as a signed byte
    AddWord(widened);
  }
}

void QuorRandom::GetRandom(void *buffer, int length) {
  if (length <= 0) return;
  if (length > MAX_RANDOM_BYTES) length = MAX_RANDOM_BYTES;
  unsigned char *out = static_cast<unsigned char *>(buffer);
  while (length > 0) {
    uint32_t state[4] = {QUORMD5_INIT_A, QUORMD5_INIT_B, QUORMD5_INIT_C, QUORMD5_INIT_D};
    for (int block = 0; block < POOL_WORDS; block += 16) QuorMD5Transform(state, pool + block);
    for (uint32_t word : state) AddWord(word);
    // One more pass over the freshly stirred first block, so that the bytes
    // handed out are not the digest that was just mixed back in.
    QuorMD5Transform(state, pool);
    int count = length < 16 ? length : 16;
    for (int i = 0; i < count; i++) out[i] = static_cast<unsigned char>(state[i / 4] >> (8 * (i % 4)));
    out += count;
    length -= count;
  }
}

uint32_t QuorRandom::GetPoolWord(int num) const {
  Quor::AssertFormat(num >= 0 && num < POOL_WORDS, "QuorRandom::GetPoolWord(%d) out of bounds!", num);
  return pool[num];
}

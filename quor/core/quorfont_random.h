// quorfont_random.h: QuorRandom, the framework's random pool. Events are stirred
// into 128 words of state; bytes are drawn from it through the MD5 compression
// function, and every draw stirs the pool again. The pool is deterministic: two
// pools cleared and fed alike give the same bytes. It has no lock of its own.
#pragma once

#include <cstdint>

class QuorRandom {
 public:
  static constexpr int POOL_WORDS = 128;
  // The most bytes one GetRandom call writes; the rest of a longer buffer is left alone.
  static constexpr int MAX_RANDOM_BYTES = 32768;

  // A new pool is cleared.
  QuorRandom() { Clear(); }

  // Index, rotation and all 128 words := 0.
  void Clear();
  // Mixes one word into the pool.
  void AddWord(unsigned int w);
  // Mixes length bytes in: little-endian words while more than 4 bytes remain,
  // then the last 1 to 4 bytes one by one, each sign-extended. Nothing when length <= 0.
  void AddEntropy(const void *data, int length);
  // Writes min(length, MAX_RANDOM_BYTES) random bytes; nothing when length <= 0.
  void GetRandom(void *buffer, int length);

  // Read-only view of the state, for diagnostics and tests.
  int GetIndex() const { return index; }
  int GetRotation() const { return rotation; }
  // Word num (0-127) of the pool; a bad number is fatal.
  uint32_t GetPoolWord(int num) const;

 private:
  int index;     // the word the next mix writes, 0-127
  int rotation;  // left rotation applied to the next incoming word, 0-31
  uint32_t pool[POOL_WORDS];
};

#include <gtest/gtest.h>

#include "quorimage_bitstream.h"

TEST(BitStream, FlagCombinations) {
  const unsigned char bytes[] = {0xB4, 0x0F};  // 1011 0100, 0000 1111
  struct Case {
    bool msbfirst, bigendian;
    int n;
    uint32_t first, second;
  } cases[] = {
      // Low bit first, k-th bit at k: nibbles come out low one first.
      {false, false, 4, 0x4, 0xB},
      // High bit first, appended: the bits in buffer order.
      {true, true, 4, 0xB, 0x4},
      // High bit first, k-th bit at k: each nibble mirrored.
      {true, false, 4, 0xD, 0x2},
      {false, true, 4, 0x2, 0xD},
      // Across the byte boundary.
      {true, true, 12, 0xB40, 0xF},
  };
  for (const Case &c : cases) {
    BitStream bits;
    if (c.msbfirst) bits.SetMSBFirst();
    if (c.bigendian) bits.SetBigEndian();
    bits.Start(bytes, sizeof bytes);
    EXPECT_EQ(bits.ReadBits(c.n), c.first) << c.msbfirst << c.bigendian << c.n;
    EXPECT_EQ(bits.ReadBits(4), c.second) << c.msbfirst << c.bigendian << c.n;
  }
}

TEST(BitStream, ReversedReadsAndTheEnd) {
  const unsigned char bytes[] = {0xC0};
  BitStream bits;
  bits.SetMSBFirst();
  bits.Start(bytes, 1);
  // msbfirst without bigendian: reversed gives the bits in buffer order.
  EXPECT_EQ(bits.ReadBitsReversed(3), 0x6u);
  EXPECT_EQ(bits.ReadBitsReversed(1), 0u);
  EXPECT_EQ(bits.ReadBits(32), 0u);  // past the end: zeros, nothing read outside
  bits.SeekByte(0);
  EXPECT_EQ(bits.ReadBitsReversed(2), 3u);
}

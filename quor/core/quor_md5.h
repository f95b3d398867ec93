// quor_md5.h: the MD5 compression function (RFC 1321) on its own: one 64-byte
// block, given as 16 words already read little-endian, folded into a 4-word
// state. Padding and the length block are the caller's business; the random
// pool feeds its own words straight in.
#pragma once

#include <cstdint>

// The state every MD5 computation starts from.
constexpr uint32_t QUORMD5_INIT_A = 0x67452301u;
constexpr uint32_t QUORMD5_INIT_B = 0xefcdab89u;
constexpr uint32_t QUORMD5_INIT_C = 0x98badcfeu;
constexpr uint32_t QUORMD5_INIT_D = 0x10325476u;

// Applies the 64 MD5 steps of one block to state and adds the result into it.
void QuorMD5Transform(uint32_t state[4], const uint32_t block[16]);

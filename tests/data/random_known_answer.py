#!/usr/bin/env python3
# Computes the known answer of tests/quorfont_random_test.cpp (KnownAnswer) with
# a reference of the random pool written apart from the C++ code: the pool is
# cleared, 602 bytes (byte i = (37 i + 11) mod 256) are stirred in, which takes
# the index round the pool more than once, and 40 bytes are drawn.
# The MD5 compression here is checked against hashlib before it is used.
import hashlib
import math
import struct

MASK = 0xFFFFFFFF
K = [int(abs(math.sin(i + 1)) * 2**32) & MASK for i in range(64)]
S = [7, 12, 17, 22] * 4 + [5, 9, 14, 20] * 4 + [4, 11, 16, 23] * 4 + [6, 10, 15, 21] * 4
MD5_START = [0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476]


def rol(x, n):
    n %= 32
    return ((x << n) | (x >> (32 - n))) & MASK if n else x


def compress(state, words):
    a, b, c, d = state
    for i in range(64):
        if i < 16:
            f, g = (b & c) | (~b & d), i
        elif i < 32:
            f, g = (d & b) | (~d & c), (5 * i + 1) % 16
        elif i < 48:
            f, g = b ^ c ^ d, (3 * i + 5) % 16
        else:
            f, g = c ^ (b | (~d & MASK)), (7 * i) % 16
        a, d, c, b = d, c, b, (b + rol((a + (f & MASK) + K[i] + words[g]) & MASK, S[i])) & MASK
    return [(x + y) & MASK for x, y in zip(state, (a, b, c, d))]


class Pool:
    def __init__(self):
        self.words, self.index, self.rotation = [0] * 128, 0, 0

    def add_word(self, w):
        w = rol(w, self.rotation)
        self.index = (self.index - 1) % 128
        self.rotation = (self.rotation + (7 if self.index else 14)) % 32
        for tap in (99, 59, 31, 9, 7, 0):
            w ^= self.words[(self.index + tap) % 128]
        self.words[self.index] = rol(w, 1)

    def add_entropy(self, data):
        at = 0
        while len(data) - at > 4:
            self.add_word(struct.unpack_from("<I", data, at)[0])
            at += 4
        for byte in data[at:]:
            self.add_word(byte | 0xFFFFFF00 if byte & 0x80 else byte)

    def get_random(self, length):
        out = b""
        while length > 0:
            state = list(MD5_START)
            for block in range(0, 128, 16):
                state = compress(state, self.words[block:block + 16])
            for w in state:
                self.add_word(w)
            state = compress(state, self.words[0:16])
            out += struct.pack("<4I", *state)[:min(16, length)]
            length -= 16
        return out


padded = b"abc" + b"\x80" + b"\0" * 52 + struct.pack("<Q", 24)
digest = struct.pack("<4I", *compress(MD5_START, list(struct.unpack("<16I", padded))))
assert digest == hashlib.md5(b"abc").digest()

pool = Pool()
pool.add_entropy(bytes((37 * i + 11) % 256 for i in range(602)))
print(pool.get_random(40).hex())

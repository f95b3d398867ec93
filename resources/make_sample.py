#!/usr/bin/env python3
"""Writes sample.png, the small picture the README's first command converts: a
24 x 16 RGBA badge with a colour ramp, a white border and transparent corners."""
import os
import struct
import zlib

WIDTH, HEIGHT = 24, 16


def pixel(x, y):
    corner = (x in (0, WIDTH - 1)) and (y in (0, HEIGHT - 1))
    if corner:
        return (0, 0, 0, 0)
    if x in (0, WIDTH - 1) or y in (0, HEIGHT - 1):
        return (255, 255, 255, 255)
    red = 255 * x // (WIDTH - 1)
    green = 255 * y // (HEIGHT - 1)
    blue = 255 - red
    alpha = 128 if (x + y) % 7 == 0 else 255
    return (red, green, blue, alpha)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    rows = b"".join(b"\0" + bytes(c for x in range(WIDTH) for c in pixel(x, y)) for y in range(HEIGHT))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample.png"), "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes bitmap_realworld_expected.txt: what loading each BMP and ICO file of
external/realworld/ must give, worked out here from the files' bytes by a
decoder of its own (plain Python, no image library), so that the C++ decoder
is checked against an independent reading rather than against itself.

Columns, separated by tabs:
  file      path below external/realworld/
  result    decoded | refused | fatal | png
  width, height
            decoded: the picture's size; refused: the size the decoder leaves
            set (0 0 when none); fatal: -; png: the size in the PNG header
  detail    decoded: FNV-1a (32 bits) of the R, G, B, A bytes, top row first;
            refused: the reason recorded; fatal: the message; png: -

Run from this folder:  python3 make_bitmap_expected.py > bitmap_realworld_expected.txt
"""
import glob
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "external", "realworld")
SUPPORTED_DEPTHS = (1, 2, 4, 8, 16, 24, 32)


def fnv1a(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def field(data, offset, fmt):
    """A little-endian field; bytes beyond the end of the file count as zero."""
    size = struct.calcsize(fmt)
    chunk = data[offset:offset + size] if offset < len(data) else b""
    return struct.unpack(fmt, chunk.ljust(size, b"\0"))[0]


def block(data, offset, size):
    chunk = data[offset:offset + size] if offset < len(data) else b""
    return chunk.ljust(size, b"\0")


def palette_of(data, offset, count):
    table = [(0, 0, 0, 255)] * 256
    raw = block(data, offset, count * 4)
    for i in range(count):
        b, g, r = raw[4 * i], raw[4 * i + 1], raw[4 * i + 2]
        table[i] = (r, g, b, 255)
    return table


def stride_of(width, bits):
    return (width * bits + 31) // 32 * 4


def pixel_of(row, x, bits, table):
    """R, G, B, A of pixel x of one stored row."""
    if bits <= 8:
        bitpos = x * bits
        byte = row[bitpos // 8]
        index = (byte >> (8 - bits - bitpos % 8)) & ((1 << bits) - 1)
        return table[index]
    if bits == 16:
        v = row[2 * x] | row[2 * x + 1] << 8
        return (((v >> 10) & 31) * 8, ((v >> 5) & 31) * 8, (v & 31) * 8, 255)
    if bits == 24:
        b, g, r = row[3 * x:3 * x + 3]
        return (r, g, b, 255)
    b, g, r, a = row[4 * x:4 * x + 4]
    return (r, g, b, a)


def expect_bmp(data):
    if data[:2] != b"BM":
        return ("refused", 0, 0, "")
    infosize = field(data, 14, "<I")
    if infosize < 40:
        return ("refused", 0, 0, "OS/2 bitmaps (headers shorter than 40 bytes) are not supported")
    width = field(data, 18, "<I")
    height = field(data, 22, "<i")
    topdown = height < 0
    height = abs(height)
    bits = field(data, 28, "<H")
    compression = field(data, 30, "<I")
    colours = field(data, 46, "<I")
    if colours == 0 and bits in (1, 2, 4, 8):
        colours = 1 << bits
    if colours > 256:
        return ("fatal", None, None, "Too many colors in the palette!")
    if compression in (1, 2):
        return ("refused", width, height, "run-length compressed BMP files are not supported")
    if compression != 0:
        return ("refused", width, height, "BMP compression type %d is not supported" % compression)
    if bits not in SUPPORTED_DEPTHS:
        return ("refused", width, height, "BMP files of %d bits per pixel are not supported" % bits)
    if width == 0 or height == 0:
        return ("refused", width, height, "the picture has no pixels (its width or height is 0)")
    if width * height > 1 << 28:
        raise SystemExit("%d x %d: larger than the decoder's limit, not worked out here" % (width, height))
    table = palette_of(data, 14 + infosize, colours)
    stride = stride_of(width, bits)
    dataoffset = field(data, 10, "<I")
    rows = [block(data, dataoffset + k * stride, stride) for k in range(height)]
    if not topdown:
        rows.reverse()
    pixels = [pixel_of(row, x, bits, table) for row in rows for x in range(width)]
    if bits == 32 and all(p[3] == 0 for p in pixels):
        pixels = [(r, g, b, 255) for (r, g, b, _) in pixels]
    return ("decoded", width, height, "%08x" % fnv1a(bytes(v for p in pixels for v in p)))


def expect_ico(data):
    if field(data, 0, "<H") != 0 or field(data, 2, "<H") != 1:
        return ("refused", 0, 0, "")
    count = min(field(data, 4, "<H"), max(len(data) - 6, 0) // 16)
    if count == 0:
        return ("refused", 0, 0, "the icon file holds no pictures")
    chosen, best = 0, (0, 0)
    for i in range(count):
        w, h = data[6 + 16 * i], data[7 + 16 * i]
        if w >= best[0] and h >= best[1]:
            chosen, best = i, (w, h)
    entry = data[6 + 16 * chosen:22 + 16 * chosen]
    offset = field(entry, 12, "<I")
    if offset > len(data):
        return ("refused", 0, 0, "the icon's picture lies beyond the end of the file")
    if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n":
        return ("png", field(data, offset + 16, ">I"), field(data, offset + 20, ">I"), "")
    width, height, colourbyte = entry[0], entry[1], entry[2]
    bits = field(data, offset + 14, "<H")
    if width == 0 or height == 0:
        return ("refused", 0, 0, "icon pictures of 256 pixels (a size byte of 0) are not supported")
    if bits not in SUPPORTED_DEPTHS:
        return ("refused", 0, 0, "icon pictures of %d bits per pixel are not supported" % bits)
    at = offset + max(40, field(data, offset, "<I"))
    table = [(0, 0, 0, 255)] * 256
    if bits <= 8:
        colours = colourbyte or (1 << bits)
        table = palette_of(data, at, colours)
        at += 4 * colours
    stride, maskstride = stride_of(width, bits), stride_of(width, 1)
    image = []
    for k in range(height):
        row = block(data, at + k * stride, stride)
        mask = block(data, at + height * stride + k * maskstride, maskstride)
        line = []
        for x in range(width):
            if bits != 32 and (mask[x // 8] >> (7 - x % 8)) & 1:
                line.append((0, 0, 0, 0))
            else:
                line.append(pixel_of(row, x, bits, table))
        image.insert(0, line)
    flat = bytes(v for line in image for p in line for v in p)
    return ("decoded", width, height, "%08x" % fnv1a(flat))


def main():
    files = sorted(glob.glob(os.path.join(ROOT, "bmp", "*.bmp")) + glob.glob(os.path.join(ROOT, "bmp", "lenient", "*.bmp")))
    files += sorted(glob.glob(os.path.join(ROOT, "ico", "*.ico")))
    out = sys.stdout
    out.write("# Expected results of loading the BMP and ICO files of external/realworld/.\n")
    out.write("# Made by make_bitmap_expected.py; columns: file result width height detail\n")
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        result, width, height, detail = expect_ico(data) if path.endswith(".ico") else expect_bmp(data)
        size = ("-", "-") if width is None else (str(width), str(height))
        out.write("\t".join([os.path.relpath(path, ROOT), result, size[0], size[1], detail or "-"]) + "\n")


if __name__ == "__main__":
    main()

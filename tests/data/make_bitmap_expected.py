#!/usr/bin/env python3
"""Writes bitmap_realworld_expected.txt: what loading each BMP and ICO file of
external/realworld/ must give, worked out here from the files' bytes by a
decoder of its own (plain Python, no image library: the headers of every
family, bit fields, run-length data), so that the C++ decoder is checked
against an independent reading rather than against itself. (Pillow checks the
files it can decode too: pillow_decode.py.)

Columns, separated by tabs:
  file      path below external/realworld/
  result    decoded | refused | png
  width, height
            decoded: the picture's size; refused: the size the decoder leaves
            set (0 0 when none); png: the size in the PNG header
  detail    decoded: FNV-1a (32 bits) of the R, G, B, A bytes, top row first;
            refused: the reason recorded; png: -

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


def palette_of(data, offset, count, entrybytes=4):
    table = [(0, 0, 0, 255)] * 256
    raw = block(data, offset, count * entrybytes)
    for i in range(count):
        b, g, r = raw[entrybytes * i:entrybytes * i + 3]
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


def scale(value, maximum):
    """A channel of a bit-field pixel as 8 bits, rounded to nearest."""
    return (value * 255 + maximum // 2) // maximum


def mask_run(mask):
    """(shift, maximum) of a mask that is one run of bits; None for 0."""
    if mask == 0:
        return None
    shift = (mask & -mask).bit_length() - 1
    run = mask >> shift
    if run & (run + 1):
        raise ValueError("the mask 0x%08X is not one run of bits" % mask)
    return shift, run


def bitfield_pixels(rows, width, bits, masks):
    pixelbits = (1 << bits) - 1
    runs = [mask_run(m & pixelbits) for m in masks]
    size = bits // 8
    pixels = []
    for row in rows:
        for x in range(width):
            v = int.from_bytes(row[size * x:size * x + size], "little")
            channel = [scale((v >> r[0]) & r[1], r[1]) if r else None for r in runs]
            pixels.append((channel[0] or 0, channel[1] or 0, channel[2] or 0,
                           255 if channel[3] is None else channel[3]))
    if runs[3] and all(p[3] == 0 for p in pixels):
        pixels = [(r, g, b, 255) for (r, g, b, _) in pixels]
    return pixels


def rle_pixels(data, offset, width, height, bits, table, topdown):
    """Run-length compressed indices; pixels no run writes are (0, 0, 0, 0)."""
    image = [[(0, 0, 0, 0)] * width for _ in range(height)]
    at = offset

    def byte():
        nonlocal at
        if at >= len(data):
            return None
        at += 1
        return data[at - 1]

    def put(x, y, index):
        if x < width and y < height:
            image[y][x] = table[index]

    x = y = 0
    while y < height:
        count, value = byte(), byte()
        if count is None or value is None:
            break
        if count:
            for i in range(count):
                if bits == 4:
                    put(x + i, y, value & 15 if i % 2 else value >> 4)
                else:
                    put(x + i, y, value)
            x += count
        elif value == 0:
            x, y = 0, y + 1
        elif value == 1:
            break
        elif value == 2:
            right, up = byte(), byte()
            if right is None or up is None:
                break
            x, y = x + right, y + up
        else:
            nbytes = (value + 1) // 2 if bits == 4 else value
            indices = []
            ended = False
            for _ in range(nbytes):
                b = byte()
                if b is None:
                    ended = True
                    break
                indices += [b >> 4, b & 15] if bits == 4 else [b]
            for i, index in enumerate(indices[:value]):
                put(x + i, y, index)
            if ended:
                break
            x += value
            if nbytes % 2:
                byte()
    if not topdown:
        image.reverse()
    return [p for row in image for p in row]


def compression_refusal(family, compression, bits):
    if compression == 0:
        if bits in SUPPORTED_DEPTHS:
            return None
        return "BMP files of %d bits per pixel are not supported" % bits
    if compression in (1, 2):
        needed = 8 if compression == 1 else 4
        if bits == needed:
            return None
        return "BMP run-length compression type %d is for %d-bit pixels, not %d-bit ones" % (compression, needed, bits)
    if compression == 3 and family == "os2":
        return "Huffman-compressed OS/2 BMP files are not supported"
    if compression in (3, 6):
        if family == "windows" and bits in (16, 24, 32):
            return None
        return "BMP bit fields are for 16-, 24- or 32-bit pixels, not %d-bit ones" % bits
    if compression == 4:
        if family == "os2":
            return "24-bit run-length compressed OS/2 BMP files are not supported"
        return "BMP files holding a JPEG picture are not supported"
    if compression == 5 and family == "windows":
        return "BMP files holding a PNG picture are not supported"
    return "BMP compression type %d is not supported" % compression


def expect_bmp(data):
    if data[:2] != b"BM":
        return ("refused", 0, 0, "")
    infosize = field(data, 14, "<I")
    dataoffset = field(data, 10, "<I")
    tableoffset = 14 + infosize

    def info(offset, fmt):
        """A field of the info header; 0 when the header is too short to hold it."""
        return field(data, offset, fmt) if offset + struct.calcsize(fmt) <= 14 + infosize else 0

    masks = [0, 0, 0, 0]
    if infosize == 12:
        family = "core"
        width, height, bits = field(data, 18, "<H"), field(data, 20, "<H"), field(data, 24, "<H")
        topdown, compression, entrybytes = False, 0, 3
        colours = (1 << bits) if bits in (1, 2, 4, 8) else 0
        if dataoffset >= tableoffset:
            colours = min(colours, (dataoffset - tableoffset) // 3)
    elif infosize in (16, 64) or infosize >= 40:
        family = "os2" if infosize in (16, 64) else "windows"
        width = field(data, 18, "<I")
        height = field(data, 22, "<i")
        topdown = height < 0
        height = abs(height)
        bits = info(28, "<H")
        compression = info(30, "<I")
        colours = info(46, "<I")
        entrybytes = 4
        if colours == 0 and bits in (1, 2, 4, 8):
            colours = 1 << bits
        if family == "windows" and compression in (3, 6):
            masks = [field(data, 54 + 4 * i, "<I") for i in range(4)]
            if infosize < 56 and compression == 3:
                masks[3] = 0
    else:
        return ("refused", 0, 0, "BMP info headers of %d bytes are not supported" % infosize)
    if colours > 256:
        return ("refused", 0, 0, "the BMP's colour table announces %d colours; at most 256 are possible" % colours)
    refusal = compression_refusal(family, compression, bits)
    if refusal:
        return ("refused", width, height, refusal)
    if width == 0 or height == 0:
        return ("refused", width, height, "the picture has no pixels (its width or height is 0)")
    if width * height > 1 << 28:
        raise SystemExit("%d x %d: larger than the decoder's limit, not worked out here" % (width, height))
    if compression in (3, 6):
        fault = mask_fault(masks, bits)
        if fault:
            return ("refused", width, height, fault)
    table = palette_of(data, tableoffset, colours, entrybytes)
    if compression in (1, 2):
        pixels = rle_pixels(data, dataoffset, width, height, bits, table, topdown)
    else:
        stride = stride_of(width, bits)
        rows = [block(data, dataoffset + k * stride, stride) for k in range(height)]
        if not topdown:
            rows.reverse()
        if compression in (3, 6):
            pixels = bitfield_pixels(rows, width, bits, masks)
        else:
            pixels = [pixel_of(row, x, bits, table) for row in rows for x in range(width)]
            if bits == 32 and all(p[3] == 0 for p in pixels):
                pixels = [(r, g, b, 255) for (r, g, b, _) in pixels]
    return ("decoded", width, height, "%08x" % fnv1a(bytes(v for p in pixels for v in p)))


def mask_fault(masks, bits):
    """Why bit-field masks cannot be used (each checked in turn against those
    before it), or None."""
    names = ("red", "green", "blue", "alpha")
    pixelbits = (1 << bits) - 1
    for i, mask in enumerate(masks):
        mask &= pixelbits
        try:
            mask_run(mask)
        except ValueError:
            return "the BMP's %s mask (0x%08X) is not one run of bits" % (names[i], mask)
        for j in range(i):
            if masks[j] & pixelbits & mask:
                return "the BMP's %s and %s masks overlap (0x%08X and 0x%08X)" % (
                    names[j], names[i], masks[j] & pixelbits, mask)
    return None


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

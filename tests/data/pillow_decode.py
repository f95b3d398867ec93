#!/usr/bin/python3
"""Decodes BMP files with Pillow (Debian's python3-pil), as an independent
reference for the bitmap decoder's tests.

    pillow_decode.py OUTDIR FILE...

For each file one line goes to OUTDIR/listing.txt, fields separated by tabs:

    FILE  refused  MESSAGE
    FILE  decoded  WIDTH  HEIGHT  COMPARE  PIXELS  MASK

PIXELS names a file in OUTDIR holding WIDTH x HEIGHT x 4 bytes R, G, B, A, top
row first; MASK one of WIDTH x HEIGHT bytes, 0 for a pixel whose colour Pillow
makes up (an index beyond the colour table: black for the decoder under test),
1 for the others. COMPARE says which bytes are comparable with that decoder:
  rgba     all four
  rgb      red, green and blue (Pillow drops a 32-bit file's fourth byte)
  written  red, green and blue of the pixels a run-length file writes (Pillow
           gives the pixels no run writes colour 0; they stay transparent there)
  skipped: WHY
           nothing: the file uses what this Pillow (9.4) misreads. Its run-length
           decoder takes two bytes too many at a delta escape and a byte too few
           for an absolute run of an odd number of 4-bit indices.

Pillow scales 5- and 6-bit channels by truncation (v * 255 // max). The decoder
under test rounds them (bit fields) or shifts them left by three (16-bit files
without masks), so each such channel is turned back into v and scaled that way:
the comparison is then exact.
"""
import os
import sys

from PIL import Image


def unscale_table(bits):
    """Pillow's truncated value of each v of a bits-wide channel, back to v."""
    top = (1 << bits) - 1
    return {v * 255 // top: v for v in range(top + 1)}


def rescale(pixels, widths, convert):
    """Each channel c of width widths[c] (None: untouched) mapped through convert(v, top)."""
    tables = [unscale_table(w) if w else None for w in widths]
    out = bytearray(pixels)
    for i in range(0, len(out), 4):
        for c in range(3):
            if tables[c]:
                out[i + c] = convert(tables[c][out[i + c]], (1 << widths[c]) - 1)
    return bytes(out)


def pillow_misreads(path, offset, rle4):
    """What a run-length stream holds that this Pillow misreads, or None."""
    with open(path, "rb") as f:
        f.seek(offset)
        data = f.read()
    at = 0
    while at + 2 <= len(data):
        count, value = data[at], data[at + 1]
        at += 2
        if count:
            continue
        if value == 1:
            return None
        if value == 2:
            return "a delta escape"
        if value > 2:
            if rle4 and value % 2:
                return "an odd absolute run of 4-bit indices"
            nbytes = (value + 1) // 2 if rle4 else value
            at += nbytes + nbytes % 2
    return None


def decode(path):
    image = Image.open(path)
    decoder, _, offset, args = image.tile[0]
    rawmode = args[0]
    compression = image.info.get("compression", 0)
    image.load()
    pixels = image.convert("RGBA").tobytes()
    mask = bytes([1]) * (image.width * image.height)
    if image.mode == "P":
        entries = len(image.getpalette()) // 3
        mask = bytes(1 if index < entries else 0 for index in image.tobytes())
    compare = "rgba"
    if decoder == "bmp_rle":
        compare = "written"
        misread = pillow_misreads(path, offset, args[1])
        if misread:
            compare = "skipped: it holds " + misread
    elif image.mode == "RGB":
        compare = "rgb"
    widths = {"BGR;15": (5, 5, 5), "BGR;16": (5, 6, 5)}.get(rawmode)
    if widths:
        if compression == 0:
            pixels = rescale(pixels, widths, lambda v, top: v << 3)
        else:
            pixels = rescale(pixels, widths, lambda v, top: (v * 255 + top // 2) // top)
    if compare == "rgba" and all(pixels[i] == 0 for i in range(3, len(pixels), 4)):
        # An alpha channel that is 0 everywhere is taken for padding: opaque.
        pixels = bytes(255 if i % 4 == 3 else b for i, b in enumerate(pixels))
    return image.size, compare, pixels, mask


def main():
    outdir, files = sys.argv[1], sys.argv[2:]
    lines = []
    for number, path in enumerate(files):
        try:
            (width, height), compare, pixels, mask = decode(path)
        except Exception as refusal:  # Pillow refuses with many kinds of error
            lines.append("%s\trefused\t%s" % (path, str(refusal).replace("\t", " ").replace("\n", " ")))
            continue
        name = "%d.rgba" % number
        with open(os.path.join(outdir, name), "wb") as out:
            out.write(pixels)
        with open(os.path.join(outdir, name + ".mask"), "wb") as out:
            out.write(mask)
        lines.append("%s\tdecoded\t%d\t%d\t%s\t%s\t%s" % (path, width, height, compare, name, name + ".mask"))
    with open(os.path.join(outdir, "listing.txt"), "w") as listing:
        listing.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# Writes the GIF fixtures of tests/quorimage_gif_test.cpp into tests/data/gif/,
# and tests/data/gif/realworld.txt, the expected results for the GIF files
# under tests/data/external/realworld/gif/.
#
# The fixtures come from a small GIF writer with its own LZW encoder. Streams
# that a normal encoder never writes (codes after the last pixel, no clear code
# for 16128 entries, a data stream cut short) are given as explicit code lists;
# the code widths are worked out the way a reader sees them.
#
# realworld.txt is computed here, apart from the C++ decoder: the blocks are
# walked by their sizes, each frame's delay comes from the graphic control
# extensions before it, and the pixels of every frame come from a reference
# LZW decoder written for this script, composited by the same rules the
# framework uses (first frame from transparent black, later frames on a copy of
# the frame that disposal names, non-opaque pixels of later frames skipped).
#
# Run from anywhere: python3 tests/data/make_gif_fixtures.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "gif")
REALWORLD = os.path.join(HERE, "external", "realworld", "gif")

TABLE_SIZE = 16385

# Four colours used by most fixtures; the tests name them by index.
P4 = [(200, 30, 40), (20, 180, 60), (30, 60, 220), (250, 240, 10)]


def palette(count):
    """count distinct colours: entry i is (i*7+1, 255-i*5, i*3)."""
    return [((i * 7 + 1) & 255, (255 - i * 5) & 255, (i * 3) & 255) for i in range(count)]


# --- LZW -------------------------------------------------------------------

def pack_codes(codes, min_code_size):
    """Packs codes least significant bit first, each with the width a reader
    has when it reaches it: min_code_size + 1 after a clear, one more bit once
    the entry numbered 2**width - 1 has been made, never more than 12 bits."""
    clear = 1 << min_code_size
    width = min_code_size + 1
    nxt = clear + 2
    previous = None
    bits = 0
    count = 0
    out = bytearray()
    for code in codes:
        assert code < (1 << width), (code, width)
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 255)
            bits >>= 8
            count -= 8
        if code == clear:
            width, nxt, previous = min_code_size + 1, clear + 2, None
            continue
        if code == clear + 1:
            break
        if previous is not None:
            if nxt == (1 << width) - 1 and width < 12:
                width += 1
            nxt += 1
        previous = code
    if count:
        out.append(bits & 255)
    return bytes(out)


def packed_bits(codes, min_code_size):
    """The number of bits pack_codes uses for codes (without the padding)."""
    clear = 1 << min_code_size
    width, nxt, previous, total = min_code_size + 1, clear + 2, None, 0
    for code in codes:
        total += width
        if code == clear:
            width, nxt, previous = min_code_size + 1, clear + 2, None
            continue
        if previous is not None:
            if nxt == (1 << width) - 1 and width < 12:
                width += 1
            nxt += 1
        previous = code
    return total


def lzw_codes(indices, min_code_size):
    """A normal encoder: clear first, a clear whenever the 4096 entries are used
    up, the end code last."""
    clear = 1 << min_code_size
    end = clear + 1

    def fresh():
        return {bytes([i]): i for i in range(clear)}, clear + 2

    table, nxt = fresh()
    codes = [clear]
    current = b""
    for index in indices:
        candidate = current + bytes([index])
        if candidate in table:
            current = candidate
            continue
        codes.append(table[current])
        table[candidate] = nxt
        nxt += 1
        if nxt == 4096:
            codes.append(clear)
            table, nxt = fresh()
        current = bytes([index])
    if current:
        codes.append(table[current])
    codes.append(end)
    return codes


def sub_blocks(data, terminate=True):
    out = bytearray()
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        out.append(len(chunk))
        out += chunk
    if terminate:
        out.append(0)
    return bytes(out)


# --- GIF writing -----------------------------------------------------------

def u16(value):
    return bytes([value & 255, value >> 8])


def table_bytes(colours):
    """A colour table padded to a power of two; returns (size field, bytes)."""
    size_field = 0
    while (2 << size_field) < len(colours):
        size_field += 1
    padded = list(colours) + [(0, 0, 0)] * ((2 << size_field) - len(colours))
    return size_field, b"".join(bytes(rgb) for rgb in padded)


def graphic_control(disposal=0, delay=0, transparent=None):
    flags = (disposal << 2) | (1 if transparent is not None else 0)
    return b"\x21\xF9\x04" + bytes([flags]) + u16(delay) + bytes([transparent or 0]) + b"\x00"


def frame(width, height, indices=None, left=0, top=0, local=None, interlaced=False, min_code_size=2,
          codes=None, data=None, gce=None):
    """One image: optional graphic control extension, descriptor, optional
    local table, then the data. The data is, by preference: raw sub-block
    bytes (data), an explicit code list (codes), or the encoded indices."""
    out = bytearray(gce or b"")
    flags = 0x40 if interlaced else 0
    table = b""
    if local is not None:
        size_field, table = table_bytes(local)
        flags |= 0x80 | size_field
    out += b"\x2C" + u16(left) + u16(top) + u16(width) + u16(height) + bytes([flags]) + table
    out.append(min_code_size)
    if data is None:
        if codes is None:
            codes = lzw_codes(indices, min_code_size)
        data = sub_blocks(pack_codes(codes, min_code_size))
    out += data
    return bytes(out)


def gif(width, height, frames, colours=None, version=b"GIF89a", trailer=True):
    out = bytearray(version + u16(width) + u16(height))
    if colours is not None:
        size_field, table = table_bytes(colours)
        out += bytes([0x80 | size_field, 0, 0]) + table
    else:
        out += b"\x00\x00\x00"
    for image in frames:
        out += image
    if trailer:
        out.append(0x3B)
    return bytes(out)


def grid(width, height, rule):
    return [rule(x, y) for y in range(height) for x in range(width)]


# --- The fixtures ----------------------------------------------------------

def fixtures():
    files = {}

    plain = [frame(7, 5, grid(7, 5, lambda x, y: (x + 2 * y) % 4))]
    files["plain89a.gif"] = gif(7, 5, plain, P4)
    files["plain87a.gif"] = gif(7, 5, plain, P4, version=b"GIF87a")
    files["badversion.gif"] = gif(7, 5, plain, P4, version=b"GIF88a")

    files["transparent.gif"] = gif(6, 4, [frame(6, 4, grid(6, 4, lambda x, y: (x + y) % 4),
                                                gce=graphic_control(transparent=2))], P4)

    files["placed.gif"] = gif(40, 30, [frame(5, 4, grid(5, 4, lambda x, y: (x + y) % 4), left=10, top=10)], P4)

    # Disposal: the left half of the second frame is transparent (index 3), the
    # right half is index 2, so its left half shows the start content.
    full0 = [0] * 8
    halves = grid(4, 2, lambda x, y: 3 if x < 2 else 2)
    see_through = [3] * 8
    for disposal in (1, 2, 3):
        files["disposal%d.gif" % disposal] = gif(4, 2, [
            frame(4, 2, full0, gce=graphic_control(disposal=disposal)),
            frame(4, 2, halves, gce=graphic_control(transparent=3)),
        ], P4)
    # Disposal 3 after disposal 1: the third frame starts from the first, not the second.
    files["disposal3after1.gif"] = gif(4, 2, [
        frame(4, 2, full0, gce=graphic_control(disposal=1)),
        frame(4, 2, halves, gce=graphic_control(disposal=3, transparent=3)),
        frame(4, 2, see_through, gce=graphic_control(transparent=3)),
    ], P4)

    files["delays.gif"] = gif(2, 2, [frame(2, 2, [i] * 4, gce=graphic_control(delay=d))
                                     for i, d in ((0, 10), (1, 0), (2, 5))], P4)

    files["larger_frame.gif"] = gif(4, 3, [frame(6, 5, grid(6, 5, lambda x, y: (x + y) % 4))], P4)
    files["zero_screen.gif"] = gif(0, 0, [frame(3, 2, [0, 1, 2, 3, 2, 1])], P4)

    files["moved_frame.gif"] = gif(100, 4, [frame(20, 2, [1] * 40, left=90, top=3)], P4)

    # Interlaced: the k-th row in the file has colour k.
    files["interlaced.gif"] = gif(3, 9, [frame(3, 9, grid(3, 9, lambda x, y: y), interlaced=True,
                                               min_code_size=4)], palette(16))

    # Codes after the frame's last pixel, whose bytes include block starts.
    # The first frame (4 x 2) is given 8 pixels, 6 more and the end code, then
    # bytes 0x21 0x2C 0x3B in the same sub-block and a second sub-block of them.
    extra = [1, 2, 3, 1, 2, 3, 0, 0, 3, 3, 2, 2, 1, 1]
    codes = [4] + extra + [5]
    data = pack_codes(codes, 2) + b"\x21\xF9\x2C\x3B"
    first = frame(4, 2, data=bytes([len(data)]) + data + b"\x03\x3B\x2C\x21\x00")
    files["codes_after_last_row.gif"] = gif(4, 2, [first, frame(4, 2, [2] * 8)], P4)

    # Minimum code size 5: the end code is 33 = 0x21, and after clear and 11
    # literals (72 bits) it stands alone in a byte. The frame takes 8 pixels.
    codes = [32] + list(range(1, 12)) + [33]
    assert packed_bits(codes[:-1], 5) == 72
    data = pack_codes(codes, 5)
    assert data[-1] == 0x21
    files["mincode5.gif"] = gif(4, 2, [frame(4, 2, codes=codes, min_code_size=5),
                                       frame(4, 2, list(range(20, 28)), min_code_size=5)], palette(32))

    # Data that runs out: clear and four literals fill exactly two bytes.
    codes = [4, 1, 2, 3, 1]
    assert packed_bits(codes, 2) == 16
    data = pack_codes(codes, 2)
    # ... at a zero-length sub-block, with a second frame after it,
    files["early_terminator.gif"] = gif(4, 4, [frame(4, 4, data=sub_blocks(data)),
                                               frame(4, 4, [2] * 16)], P4)
    # ... and at the end of the file, inside a sub-block announced as 10 bytes long.
    files["truncated.gif"] = gif(4, 4, [frame(4, 4, data=bytes([10]) + data)], P4, trailer=False)

    # Colours no table defines are black; the transparent index keeps alpha 0.
    files["no_colour_table.gif"] = gif(3, 1, [frame(3, 1, [0, 1, 2], gce=graphic_control(transparent=2))])
    files["short_local_table.gif"] = gif(3, 1, [frame(3, 1, [0, 1, 3], local=P4[:2])])

    # Code table at its limit: with minimum code size 8, entries 258 to 16384
    # (16127) are made by 16128 literal codes without a clear; one more code
    # would need entry 16385.
    side = 128
    filler = frame(side, side, [1] * (side * side), min_code_size=8)
    files["table_full.gif"] = gif(side, side, [frame(side, side, codes=[0] * 16128 + [257], min_code_size=8)],
                                  palette(256))
    files["table_overflow.gif"] = gif(side, side, [filler, frame(side, side, codes=[0] * 16129 + [257],
                                                                 min_code_size=8)], palette(256))

    files["code_size_15.gif"] = gif(4, 2, [frame(4, 2, data=b"\x02\x00\x00\x00", min_code_size=15)], P4)
    files["frame_too_large.gif"] = gif(4, 2, [frame(4, 2, [1] * 8), frame(5, 2, [2] * 10)], P4)
    # The first frame enlarges the picture to 6 x 5; the second does not fit even that.
    files["enlarged_then_too_large.gif"] = gif(4, 3, [frame(6, 5, grid(6, 5, lambda x, y: (x + y) % 4)),
                                                      frame(7, 5, [2] * 35)], P4)
    files["no_frames.gif"] = gif(4, 2, [], P4)

    # Frames without pixels between two ordinary ones.
    files["empty_frames.gif"] = gif(4, 2, [frame(4, 2, [1] * 8), frame(0, 2, [2] * 4, left=1),
                                           frame(3, 0, [2] * 4), frame(2, 2, [2] * 4, left=2)], P4)

    # Picture sizes at and beyond what the framework allocates.
    files["huge_screen.gif"] = gif(65535, 65535, [frame(1, 1, [1])], P4)
    files["max_screen.gif"] = gif(16384, 16384, [frame(1, 1, [1])], P4)
    return files


# --- Reference reading of the files made elsewhere --------------------------

def reference_lzw(data, min_code_size, count):
    """Up to count colour indices from one frame's LZW data (sub-blocks joined)."""
    clear = 1 << min_code_size
    bitpos = 0
    out = bytearray()
    table = width = previous = None

    def reset():
        return [bytes([i]) for i in range(clear)] + [b"", b""], min_code_size + 1, None

    table, width, previous = reset()
    while len(out) < count:
        if bitpos + width > len(data) * 8:
            break
        code = (int.from_bytes(data[bitpos // 8:bitpos // 8 + 3], "little") >> (bitpos % 8)) & ((1 << width) - 1)
        bitpos += width
        if code == clear:
            table, width, previous = reset()
            continue
        if code == clear + 1:
            break
        if previous is None:
            entry = table[code]
        else:
            if code < len(table):
                entry = table[code]
                table.append(previous + entry[:1])
            elif code == len(table):
                entry = previous + previous[:1]
                table.append(entry)
            else:
                raise ValueError("code beyond the table")
            assert len(table) <= TABLE_SIZE
            if len(table) == (1 << width) and width < 12:
                width += 1
        out += entry
        previous = entry
    return bytes(out[:count])


def interlaced_rows(height):
    return [r for first, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for r in range(first, height, step)]


def fnv1a(data, value=0x811C9DC5):
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return value


def read_realworld(data):
    """Screen size, decoded size, delays (ms) and the frames' pixels of a GIF."""
    screen_w, screen_h = data[6] | data[7] << 8, data[8] | data[9] << 8
    width, height = screen_w, screen_h
    at = 13
    global_table = bytearray(768)
    if data[10] & 0x80:
        n = 2 << (data[10] & 7)
        global_table[:3 * n] = data[at:at + 3 * n]
        at += 3 * n
    alpha_of = None  # (transparent index) or None
    disposal = 0
    total_hundredths = 0
    assigned = 0
    delays, frames = [], []
    restore = None
    frame_table = bytearray(768)

    def blocks(at):
        joined = bytearray()
        while at < len(data) and data[at]:
            joined += data[at + 1:at + 1 + data[at]]
            at += 1 + data[at]
        return bytes(joined), at + 1

    while at < len(data):
        kind = data[at]
        at += 1
        if kind == 0x21:
            label = data[at]
            payload, at = blocks(at + 1)
            if label == 0xF9:
                alpha_of = payload[3] if payload[0] & 1 else None
                disposal = (payload[0] >> 2) & 3
                total_hundredths += payload[1] | payload[2] << 8
            continue
        if kind != 0x2C:
            break
        left, top, fw, fh = (data[at + i] | data[at + i + 1] << 8 for i in (0, 2, 4, 6))
        flags = data[at + 8]
        at += 9
        if not frames:
            width, height = max(width, fw), max(height, fh)
        assert fw <= width and fh <= height, "a later frame larger than the picture"
        total_ms = total_hundredths * 1000 // 100
        delay = max(1, total_ms - assigned)
        assigned += delay
        delays.append(delay)
        canvas = bytearray(width * height * 4) if restore is None else bytearray(frames[restore])
        left, top = min(left, width - fw), min(top, height - fh)
        if disposal <= 1:
            restore = len(frames)
        elif disposal == 2:
            restore = None
        if flags & 0x80:
            n = 2 << (flags & 7)
            frame_table[:3 * n] = data[at:at + 3 * n]
            at += 3 * n
        else:
            frame_table[:] = global_table
        min_code_size = data[at]
        payload, at = blocks(at + 1)
        indices = reference_lzw(payload, min_code_size, fw * fh)
        rows = interlaced_rows(fh) if flags & 0x40 else list(range(fh))
        for k, index in enumerate(indices):
            opaque = index != alpha_of
            if frames and not opaque:
                continue
            p = ((top + rows[k // fw]) * width + left + k % fw) * 4
            canvas[p:p + 3] = frame_table[3 * index:3 * index + 3]
            canvas[p + 3] = 255 if opaque else 0
        frames.append(bytes(canvas))
    return (screen_w, screen_h), (width, height), delays, frames


def realworld_table():
    lines = ["# Expected results for tests/data/external/realworld/gif/, made by make_gif_fixtures.py.",
             "# file  screen-width screen-height  width height  frames  fnv1a-of-all-frames  delays (ms)..."]
    for folder in sorted(os.listdir(REALWORLD)):
        for name in sorted(os.listdir(os.path.join(REALWORLD, folder))):
            with open(os.path.join(REALWORLD, folder, name), "rb") as handle:
                screen, size, delays, frames = read_realworld(handle.read())
            checksum = 0x811C9DC5
            for pixels in frames:
                checksum = fnv1a(pixels, checksum)
            lines.append("%s/%s %d %d %d %d %d 0x%08x %s" % (folder, name, screen[0], screen[1], size[0], size[1],
                                                           len(frames), checksum, " ".join(map(str, delays))))
    return "\n".join(lines) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, content in sorted(fixtures().items()):
        with open(os.path.join(OUT, name), "wb") as handle:
            handle.write(content)
    with open(os.path.join(OUT, "realworld.txt"), "w") as handle:
        handle.write(realworld_table())
    return 0


if __name__ == "__main__":
    sys.exit(main())

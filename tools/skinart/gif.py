"""GIF89a writer for the skin artwork, with its own LZW encoder, and a small
reader that walks the written files back the way the framework's decoder does,
so that every file the tool writes is proved to decode to what was drawn.

An image is a list of frames; a frame is a list of rows of colour indices into
one global colour table. A transparent index, when given, goes into a graphic
control extension before every frame, with the frame's delay and disposal.
"""

MAX_CODES = 4096  # the 12-bit code space of GIF's LZW


def _min_code_size(colours):
    """Bits per index of a table of that many colours (GIF allows no fewer than 2)."""
    bits = 2
    while (1 << bits) < colours:
        bits += 1
    return bits


class _BitPacker:
    """Packs codes least significant bit first."""

    def __init__(self):
        self.out = bytearray()
        self.bits = 0
        self.count = 0

    def put(self, code, width):
        self.bits |= code << self.count
        self.count += width
        while self.count >= 8:
            self.out.append(self.bits & 255)
            self.bits >>= 8
            self.count -= 8

    def finish(self):
        if self.count:
            self.out.append(self.bits & 255)
        return bytes(self.out)


def lzw_encode(indices, min_code_size):
    """The LZW code stream of a sequence of colour indices, packed into bytes.

    A reader widens its codes by one bit once it has made the entry numbered
    2**width - 1, and it makes its entries one code later than the writer (it
    needs the next code's first byte). So a code goes out in the smallest width
    whose range holds every entry the writer has made so far except the last.
    When the 12-bit table is full, a clear code starts a new one."""
    clear = 1 << min_code_size
    end = clear + 1
    first_width = min_code_size + 1
    packer = _BitPacker()

    def width_for(next_code):
        width = first_width
        while (1 << width) < next_code and width < 12:
            width += 1
        return width

    packer.put(clear, first_width)
    table = {}
    next_code = clear + 2
    prefix = None
    for index in indices:
        if prefix is None:
            prefix = index
            continue
        key = (prefix, index)
        if key in table:
            prefix = table[key]
            continue
        packer.put(prefix, width_for(next_code))
        if next_code < MAX_CODES:
            table[key] = next_code
            next_code += 1
        else:
            packer.put(clear, 12)
            table = {}
            next_code = clear + 2
        prefix = index
    if prefix is not None:
        packer.put(prefix, width_for(next_code))
        next_code += 1
    packer.put(end, width_for(next_code))
    return packer.finish()


def _sub_blocks(data):
    out = bytearray()
    for start in range(0, len(data), 255):
        chunk = data[start:start + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def _u16(value):
    return bytes((value & 255, value >> 8))


def write_gif(width, height, colours, frames, transparent=None, delays=None, disposal=0, loop=False):
    """The bytes of a GIF89a file.

    colours: list of (r, g, b), at most 256; frames: list of frames, each a list
    of height rows of width indices; transparent: the index that shows through,
    or None; delays: one delay per frame in hundredths of a second, or None;
    disposal: what a frame leaves for the next (2 = transparent again); loop:
    an application extension that repeats the animation for ever."""
    assert 0 < len(colours) <= 256
    bits = _min_code_size(len(colours))
    table = list(colours) + [(0, 0, 0)] * ((1 << bits) - len(colours))
    out = bytearray(b"GIF89a")
    # Global colour table present, 8 bits of colour resolution, its size.
    out += _u16(width) + _u16(height) + bytes((0x80 | 0x70 | (bits - 1), 0, 0))
    for r, g, b in table:
        out += bytes((r, g, b))
    if loop:
        out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + _u16(0) + b"\x00"
    for number, frame in enumerate(frames):
        assert len(frame) == height and all(len(row) == width for row in frame)
        delay = delays[number] if delays else 0
        if transparent is not None or delays or disposal:
            flags = (disposal << 2) | (1 if transparent is not None else 0)
            out += b"\x21\xf9\x04" + bytes((flags,)) + _u16(delay)
            out += bytes((transparent or 0, 0))
        out += b"\x2c" + _u16(0) + _u16(0) + _u16(width) + _u16(height) + b"\x00"
        out.append(bits)
        out += _sub_blocks(lzw_encode([i for row in frame for i in row], bits))
    out.append(0x3B)
    return bytes(out)


# --- Reading back -------------------------------------------------------------

def read_gif(data):
    """Decodes a file written by write_gif: (width, height, frames, delays),
    each frame a list of height rows of (r, g, b, a), composited as the
    framework does it (first frame on transparent black; a later frame starts
    from the frame its predecessor's disposal names and keeps those pixels
    where its own are transparent). Delays are in milliseconds."""
    assert data[:6] in (b"GIF89a", b"GIF87a"), "not a GIF"
    pos = 6
    width = data[pos] | data[pos + 1] << 8
    height = data[pos + 2] | data[pos + 3] << 8
    flags = data[pos + 4]
    pos += 7
    table = []
    if flags & 0x80:
        count = 1 << ((flags & 7) + 1)
        table = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(count)]
        pos += 3 * count
    transparent = None
    disposal = 0
    total_delay = 0
    assigned = 0
    restore = None
    frames = []
    delays = []
    while pos < len(data):
        byte = data[pos]
        pos += 1
        if byte == 0x21:
            label = data[pos]
            pos += 1
            while data[pos]:
                size = data[pos]
                block = data[pos + 1:pos + 1 + size]
                if label == 0xF9:
                    transparent = block[3] if block[0] & 1 else None
                    disposal = (block[0] >> 2) & 3
                    total_delay += block[1] | block[2] << 8
                pos += 1 + size
            pos += 1
            continue
        if byte != 0x2C:
            break
        left, top, fw, fh = (data[pos + 2 * i] | data[pos + 2 * i + 1] << 8 for i in range(4))
        frame_flags = data[pos + 8]
        pos += 9
        assert (left, top, fw, fh) == (0, 0, width, height) and not frame_flags & 0xC0
        start = frames[restore] if restore is not None else [[(0, 0, 0, 0)] * width for _ in range(height)]
        milliseconds = total_delay * 1000 // 100 - assigned
        milliseconds = max(milliseconds, 1)
        assigned += milliseconds
        delays.append(milliseconds)
        if disposal in (0, 1):
            restore = len(frames)
        elif disposal == 2:
            restore = None
        min_code_size = data[pos]
        pos += 1
        stream = bytearray()
        while data[pos]:
            stream += data[pos + 1:pos + 1 + data[pos]]
            pos += 1 + data[pos]
        pos += 1
        indices = lzw_decode(bytes(stream), min_code_size, width * height)
        frame = []
        for y in range(height):
            row = []
            for x in range(width):
                index = indices[y * width + x]
                if index == transparent:
                    row.append(start[y][x] if frames else table[index] + (0,))
                else:
                    row.append(table[index] + (255,))
            frame.append(row)
        frames.append(frame)
    return width, height, frames, delays


def lzw_decode(stream, min_code_size, count):
    """The first count indices of an LZW stream, read with the widths a GIF
    reader uses (one bit more after making entry 2**width - 1, at most 12)."""
    clear = 1 << min_code_size
    end = clear + 1
    prefixes = {}
    out = []
    bits = 0
    have = 0
    pos = 0
    width = min_code_size + 1
    next_code = clear + 2
    previous = None

    def string(code):
        chars = []
        while code >= clear + 2:
            code, char = prefixes[code]
            chars.append(char)
        chars.append(code)
        return chars[::-1]

    while len(out) < count:
        while have < width:
            assert pos < len(stream), "LZW stream ends early"
            bits |= stream[pos] << have
            pos += 1
            have += 8
        code = bits & ((1 << width) - 1)
        bits >>= width
        have -= width
        if code == clear:
            width, next_code, previous, prefixes = min_code_size + 1, clear + 2, None, {}
            continue
        if code == end:
            break
        if previous is None:
            out.append(code)
            previous = code
            continue
        if code < next_code:
            chars = string(code)
            prefixes[next_code] = (previous, chars[0])
        else:
            chars = string(previous)
            chars.append(chars[0])
            prefixes[next_code] = (previous, chars[0])
        if next_code == (1 << width) - 1 and width < 12:
            width += 1
        next_code += 1
        out.extend(chars)
        previous = code
    assert len(out) >= count, "too few pixels"
    return out[:count]

// quorimage_gif.cpp: the GIF decoder. Reads GIF87a and GIF89a files, single
// pictures and animations, into full-size R, G, B, A frames with the animation
// already composited, so that any frame can be drawn on its own, and records
// each frame's display time in milliseconds.
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "quorimage.h"

namespace {

// LZW entries. GIF codes reach 4095, but an encoder may defer its clear code:
// entries go on being created (unreachable by any code) until this table is full.
constexpr unsigned kCodeTableSize = 16385;
constexpr unsigned kWidestMask = 4095;  // codes stop growing at 12 bits

constexpr int kExtensionIntroducer = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int kGraphicControlLabel = 0xF9;

constexpr const char *kOverflow = "damaged GIF data: the code table overflowed";

// The source's bytes through a small buffer. At the end of the data Next()
// gives -1: nothing is repeated or invented.
class ByteReader {
 public:
  explicit ByteReader(DataHandle &source) : source(source) {}

  int Next() {
    if (at == count && !Refill()) return -1;
    return buffer[at++];
  }

  // Fills out with n bytes; those the data lacks are 0. Returns how many were read.
  unsigned ReadInto(unsigned char *out, unsigned n) {
    unsigned got = 0;
    while (got < n && (at < count || Refill())) {
      unsigned take = count - at < n - got ? count - at : n - got;
      memcpy(out + got, buffer + at, take);
      at += take;
      got += take;
    }
    memset(out + got, 0, n - got);
    return got;
  }

  void Skip(unsigned n) {
    while (n > 0 && (at < count || Refill())) {
      unsigned take = count - at < n ? count - at : n;
      at += take;
      n -= take;
    }
  }

  // Little-endian; missing bytes count as 0.
  unsigned Read16() {
    unsigned char bytes[2];
    ReadInto(bytes, 2);
    return unsigned(bytes[0]) | unsigned(bytes[1]) << 8;
  }

 private:
  bool Refill() {
    if (ended) return false;
    at = 0;
    count = source.Read(buffer, sizeof buffer);
    ended = count == 0;
    return !ended;
  }

  DataHandle &source;
  unsigned char buffer[4096];
  unsigned at = 0;
  unsigned count = 0;
  bool ended = false;
};

// The data sub-blocks of one frame read as one stream of bytes, which ends at
// the zero-length terminator or at the end of the file.
class SubBlockReader {
 public:
  explicit SubBlockReader(ByteReader &input) : input(input) {}

  int Next() {
    while (left == 0) {
      if (finished) return -1;
      int size = input.Next();
      if (size <= 0) {
        finished = true;
        return -1;
      }
      left = unsigned(size);
    }
    int byte = input.Next();
    if (byte < 0) {
      finished = true;
      return -1;
    }
    left--;
    return byte;
  }

  // Passes over what is left of the frame's data by the sub-block sizes, so
  // that no data byte is ever taken for the start of the next block.
  void SkipRest() {
    if (finished) return;
    input.Skip(left);
    left = 0;
    for (int size = input.Next(); size > 0; size = input.Next()) input.Skip(unsigned(size));
    finished = true;
  }

 private:
  ByteReader &input;
  unsigned left = 0;
  bool finished = false;
};

// Where one frame's decoded pixels go, row by row in the order the file holds
// them: top to bottom, or the four interlace passes.
class FrameRows {
 public:
  FrameRows(unsigned char *pixels, unsigned imageWidth, unsigned left, unsigned top, unsigned frameWidth,
            unsigned frameHeight, bool interlaced)
      : pixels(pixels), imageWidth(imageWidth), left(left), top(top), frameWidth(frameWidth),
        frameHeight(frameHeight), passes(interlaced ? kInterlaced : kSequential),
        passCount(interlaced ? 4 : 1) {}

  size_t RowBytes() const { return size_t(frameWidth) * 4; }

  // The first row, or null when the frame has no pixels.
  unsigned char *First() {
    if (frameWidth == 0 || frameHeight == 0) return nullptr;
    pass = 0;
    row = passes[0].first;
    return Settle();
  }

  // The row after the current one, or null when the last row is full.
  unsigned char *Next() {
    row += passes[pass].step;
    return Settle();
  }

 private:
  struct Pass {
    unsigned first, step;
  };
  static constexpr Pass kSequential[1] = {{0, 1}};
  static constexpr Pass kInterlaced[4] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

  unsigned char *Settle() {
    while (row >= frameHeight) {
      if (++pass == passCount) return nullptr;
      row = passes[pass].first;
    }
    return pixels + ((size_t(top) + row) * imageWidth + left) * 4;
  }

  unsigned char *pixels;
  size_t imageWidth;
  unsigned left, top, frameWidth, frameHeight;
  const Pass *passes;
  unsigned passCount;
  unsigned pass = 0;
  unsigned row = 0;
};

// Everything one call of the decoder keeps between blocks. It is allocated
// once per call: the code table is too large for the stack.
struct GifState {
  unsigned char globalColours[3 * 256] = {};
  unsigned char frameColours[3 * 256] = {};
  unsigned char alpha[256];  // 255 opaque, 0 for the transparent index
  bool transparencyActive = false;
  unsigned char transparentIndex = 0;
  unsigned disposal = 0;
  int64_t totalDelay = 0;     // hundredths of a second, every delay seen
  int64_t assignedDelay = 0;  // milliseconds, given to frames so far
  long restoreFrame = -1;     // the frame whose pixels start the next one; -1 = none

  int16_t prefix[kCodeTableSize];  // -1 ends a string
  unsigned char suffix[kCodeTableSize];
  unsigned char stack[kCodeTableSize];  // one string, last byte first

  GifState() { memset(alpha, 255, sizeof alpha); }

  void ApplyGraphicControl(const unsigned char *data) {
    if (transparencyActive) {
      alpha[transparentIndex] = 255;
      transparencyActive = false;
    }
    if (data[0] & 1) {
      transparencyActive = true;
      transparentIndex = data[3];
      alpha[transparentIndex] = 0;
    }
    disposal = (data[0] >> 2) & 3;
    totalDelay += data[1] | data[2] << 8;
  }

  // The frame's display time: the delays summed so far, in milliseconds, less
  // what earlier frames were given, at least 1 ms. Rounding down each total
  // rather than each delay keeps the sum of the frames' times exact.
  int NextFrameDelay() {
    int64_t totalMs = totalDelay * 1000 / 100;
    int64_t delay = totalMs - assignedDelay;
    if (delay < 1) delay = 1;
    assignedDelay += delay;
    return delay > INT_MAX ? INT_MAX : int(delay);
  }

  // Lays the string of code on the stack (last byte first); returns its length.
  // Every entry's prefix is a smaller code, so the walk ends within the table.
  unsigned BuildString(unsigned code) {
    unsigned length = 0;
    for (int at = int(code); at >= 0; at = prefix[at]) stack[length++] = suffix[at];
    return length;
  }
};

// Decodes one frame's LZW data into its rows. Data that runs out, or a code
// that no entry can stand for, ends the frame with what it has; the frame also
// ends as soon as its last row is full. Returns null, or why the data cannot be
// used at all.
const char *DecodeFrameData(GifState &state, ByteReader &input, SubBlockReader &data, FrameRows &rows,
                            bool firstFrame) {
  int minimumCodeSize = input.Next();
  if (minimumCodeSize < 0) return nullptr;
  const unsigned clear = 1u << (minimumCodeSize > 15 ? 15 : minimumCodeSize);
  if (clear >= kCodeTableSize) return "damaged GIF data: the minimum code size is out of range";
  const unsigned end = clear + 1;
  const unsigned startWidth = unsigned(minimumCodeSize) + 1;

  unsigned char *at = rows.First();
  if (!at) return nullptr;
  const size_t rowBytes = rows.RowBytes();
  unsigned char *rowEnd = at + rowBytes;

  const unsigned char *colours = state.frameColours;
  const unsigned char *alpha = state.alpha;
  // Writes one pixel; false once the frame is full. Later frames let their
  // start content show through pixels that are not opaque.
  auto emit = [&](unsigned index) {
    if (firstFrame || alpha[index] == 255) {
      const unsigned char *rgb = colours + 3 * index;
      at[0] = rgb[0];
      at[1] = rgb[1];
      at[2] = rgb[2];
      at[3] = alpha[index];
    }
    at += 4;
    if (at != rowEnd) return true;
    at = rows.Next();
    if (!at) return false;
    rowEnd = at + rowBytes;
    return true;
  };

  for (unsigned i = 0; i < clear; i++) {
    state.prefix[i] = -1;
    state.suffix[i] = (unsigned char)i;
  }
  unsigned codeWidth = startWidth;
  unsigned mask = (1u << codeWidth) - 1;
  unsigned next = clear + 2;
  int previous = -1;
  uint32_t bits = 0;
  unsigned bitCount = 0;

  auto addEntry = [&](unsigned char firstByte) {
    if (next >= kCodeTableSize) return false;
    state.prefix[next] = int16_t(previous);
    state.suffix[next] = firstByte;
    if (next == mask && mask != kWidestMask) {
      codeWidth++;
      mask = (1u << codeWidth) - 1;
    }
    next++;
    return true;
  };
  for (;;) {
    while (bitCount < codeWidth) {
      int byte = data.Next();
      if (byte < 0) return nullptr;
      bits |= uint32_t(byte) << bitCount;
      bitCount += 8;
    }
    const unsigned code = bits & mask;
    bits >>= codeWidth;
    bitCount -= codeWidth;

    if (code == clear) {
      codeWidth = startWidth;
      mask = (1u << codeWidth) - 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) return nullptr;
    if (previous < 0) {
      if (code >= clear) return nullptr;  // no entry exists yet
      if (!emit(state.suffix[code])) return nullptr;
      previous = int(code);
      continue;
    }
    if (code < next) {
      unsigned length = state.BuildString(code);
      unsigned char firstByte = state.stack[length - 1];
      while (length > 0)
        if (!emit(state.stack[--length])) return nullptr;
      if (!addEntry(firstByte)) return kOverflow;
    } else if (code == next) {
      // The code being defined: the previous string followed by its own first byte.
      unsigned length = state.BuildString(unsigned(previous));
      unsigned char firstByte = state.stack[length - 1];
      if (!addEntry(firstByte)) return kOverflow;
      while (length > 0)
        if (!emit(state.stack[--length])) return nullptr;
      if (!emit(firstByte)) return nullptr;
    } else {
      return nullptr;  // beyond every entry: the rest of the data cannot be trusted
    }
    previous = int(code);
  }
}

}  // namespace

bool QuorImage::LoadGIF(bool justsize) {
  if (!Open()) return false;
  ByteReader input(*this);

  unsigned char signature[6];
  input.ReadInto(signature, 6);
  if (memcmp(signature, "GIF89a", 6) != 0 && memcmp(signature, "GIF87a", 6) != 0) {
    // Other files starting "GIF8" reach no other decoder, so say why they fail.
    if (memcmp(signature, "GIF8", 4) == 0) SetFailure("the GIF version is neither 87a nor 89a");
    Close();
    return false;
  }
  format = IMAGEFORMAT_GIF;
  width = input.Read16();
  height = input.Read16();
  bytesperpixel = 4;
  if (justsize) {
    Close();
    return true;
  }

  std::unique_ptr<GifState> state(new GifState);
  unsigned char screen[3];  // flags, background colour, aspect ratio
  input.ReadInto(screen, 3);
  if (screen[0] & 0x80) input.ReadInto(state->globalColours, 3u << ((screen[0] & 7) + 1));

  const unsigned firstFrame = numframes;
  bool failed = false;
  bool skipStrayBytes = false;  // only between a frame's data and the next block
  for (;;) {
    int introducer = input.Next();
    if (introducer == kExtensionIntroducer) {
      int label = input.Next();
      unsigned char block[255];
      for (int size = input.Next(); size > 0; size = input.Next()) {
        input.ReadInto(block, unsigned(size));
        if (size < 4) memset(block + size, 0, 4 - size);  // a short block's missing fields are 0
        if (label == kGraphicControlLabel) state->ApplyGraphicControl(block);
      }
      skipStrayBytes = false;
      continue;
    }
    if (introducer != kImageSeparator) {
      if (introducer < 0 || introducer == kTrailer || !skipStrayBytes) break;
      continue;
    }

    unsigned char descriptor[9];
    if (input.ReadInto(descriptor, 9) < 9) break;  // the file ends inside the descriptor
    unsigned left = descriptor[0] | descriptor[1] << 8;
    unsigned top = descriptor[2] | descriptor[3] << 8;
    const unsigned frameWidth = descriptor[4] | descriptor[5] << 8;
    const unsigned frameHeight = descriptor[6] | descriptor[7] << 8;
    const unsigned frameFlags = descriptor[8];

    // The first frame may enlarge the picture; a later one must fit in it.
    if (numframes == 0) {
      if (frameWidth > width) width = frameWidth;
      if (frameHeight > height) height = frameHeight;
    }
    if (frameWidth > width || frameHeight > height) {
      SetFailure("damaged GIF data: a frame is larger than the picture");
      failed = true;
      break;
    }
    // Every frame is a whole picture in memory, so a few bytes per frame could
    // otherwise ask for gigabytes: the frames together may hold no more pixels
    // than one picture may. Those decoded so far stay.
    if (numframes > 0 && uint64_t(width) * height * (numframes + 1) > GetMaxPixels()) {
      QuorString reason;
      reason.Format("the animation is too large (its frames hold more than %d pixels)", int(GetMaxPixels()));
      SetFailure(reason.GetString());
      failed = true;
      break;
    }
    unsigned char *pixels = NewFrameBuffer(width, height, 4);
    if (!pixels) {
      failed = true;
      break;
    }
    const unsigned frame = numframes;
    const size_t frameBytes = size_t(width) * height * 4;
    delays.SetEntry(frame, state->NextFrameDelay());
    if (state->restoreFrame < 0)
      memset(pixels, 0, frameBytes);
    else
      memcpy(pixels, frames.GetEntry(unsigned(state->restoreFrame)), frameBytes);
    // A frame reaching past the right or bottom edge is moved back inside.
    if (left + frameWidth > width) left = width - frameWidth;
    if (top + frameHeight > height) top = height - frameHeight;
    if (state->disposal <= 1)
      state->restoreFrame = long(frame);
    else if (state->disposal == 2)
      state->restoreFrame = -1;
    StoreFrame(frame, pixels);

    if (frameFlags & 0x80) {
      unsigned entries = 1u << ((frameFlags & 7) + 1);
      input.ReadInto(state->frameColours, 3 * entries);
      memset(state->alpha, 255, entries);
    } else {
      memcpy(state->frameColours, state->globalColours, sizeof state->frameColours);
      memset(state->alpha, 255, sizeof state->alpha);
    }
    if (state->transparencyActive) state->alpha[state->transparentIndex] = 0;

    FrameRows rows(pixels, width, left, top, frameWidth, frameHeight, (frameFlags & 0x40) != 0);
    SubBlockReader data(input);
    // The first frame has nothing beneath it: it keeps the colours of its
    // transparent pixels too.
    if (const char *damage = DecodeFrameData(*state, input, data, rows, frame == firstFrame)) {
      SetFailure(damage);
      failed = true;
      break;
    }
    data.SkipRest();
    skipStrayBytes = true;
  }

  Close();
  bool decoded = numframes > firstFrame;
  if (!decoded && !failed) SetFailure("the GIF holds no picture");
  return decoded && !failed;
}

// The array printer packs the pixels a strip of columns at a time (reading rows
// contiguously instead of striding down each column), formats into a large
// buffer through a local cursor and writes it in blocks: a big picture prints
// millions of values, far too many for one printf each.
#include "c_array.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "quor_surface.h"

#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "PutCommaValue assembles its text as a little-endian word"
#endif

namespace {

constexpr size_t kBufferSize = 1 << 16;
// Room kept free at the end of the buffer: one value stores 8 bytes, then "\n".
constexpr size_t kValueRoom = 16;
// Columns packed together; keeps the strip buffer small enough to stay in cache.
constexpr int kStripColumns = 16;

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Stores ",value" for value in 0..65535 at `at` and returns the end. Eight bytes
// are stored and fewer kept: all five digits are assembled in a register and the
// leading zeros shifted out, with no branch on the length (varied pixel values
// would mispredict it) and no byte-wise staging (which stalls the wide store).
inline char *PutCommaValue(char *at, unsigned value) {
  unsigned high = value / 100, low = value % 100;
  uint16_t highPair, lowPair;
  memcpy(&highPair, kTwoDigits + (high % 100) * 2, 2);
  memcpy(&lowPair, kTwoDigits + low * 2, 2);
  // Bytes in memory order: ten-thousands, thousands, hundreds, tens, ones.
  uint64_t digitsText = uint64_t('0' + high / 100) | uint64_t(highPair) << 8 | uint64_t(lowPair) << 24;
  int digits = 1 + (value >= 10) + (value >= 100) + (value >= 1000) + (value >= 10000);
  uint64_t text = ',' | (digitsText >> (8 * (5 - digits))) << 8;
  memcpy(at, &text, 8);
  return at + digits + 1;
}

// Hands its blocks to a stream, or appends them to a text.
class BlockWriter {
 public:
  explicit BlockWriter(FILE *stream) : out(stream), buffer(kBufferSize) {}
  explicit BlockWriter(std::string &text) : collected(&text), buffer(kBufferSize) {}

  char *Begin() { return buffer.data(); }
  // The cursor may run up to here before it must be flushed.
  char *Limit() { return buffer.data() + kBufferSize - kValueRoom; }
  // Writes what lies before the cursor; returns the cursor's new place.
  char *Flush(char *cursor) {
    Write(buffer.data(), size_t(cursor - buffer.data()));
    return buffer.data();
  }
  char *Text(char *cursor, const char *text) {
    size_t n = strlen(text);
    if (n > kBufferSize - kValueRoom) {
      cursor = Flush(cursor);
      Write(text, n);
      return cursor;
    }
    if (cursor + n > Limit()) cursor = Flush(cursor);
    memcpy(cursor, text, n);
    return cursor + n;
  }
  bool Failed() const { return failed; }

 private:
  void Write(const char *bytes, size_t n) {
    if (!n) return;
    if (collected)
      collected->append(bytes, n);
    else if (fwrite(bytes, 1, n, out) != n)
      failed = true;
  }

  FILE *out = nullptr;
  std::string *collected = nullptr;
  std::vector<char> buffer;
  bool failed = false;
};

// Writes the whole text through the writer; the writer says whether it was taken.
void WriteCArray(BlockWriter &writer, const char *name, const QuorDrawSurface &surface) {
  int width = surface.GetWidth(), height = surface.GetHeight();

  char header[40];
  snprintf(header, sizeof header, "[]={%d,%d", width, height);
  char *cursor = writer.Begin();
  cursor = writer.Text(cursor, "const u16 ");
  cursor = writer.Text(cursor, name);
  cursor = writer.Text(cursor, header);

  // strip[c * height + l] is the value of column (x + c), l rows up from the bottom.
  // Every slot is written before it is read, so the strip is left uninitialised;
  // a narrow picture needs fewer than kStripColumns columns of it.
  size_t stripColumns = width < kStripColumns ? size_t(width) : size_t(kStripColumns);
  std::unique_ptr<uint16_t[]> strip(
      width > 0 && height > 0 ? new uint16_t[stripColumns * size_t(height)] : nullptr);
  char *limit = writer.Limit();
  int sinceBreak = 0;  // runs on across columns: a break after every 32nd value
  for (int x = 0; x < width; x += kStripColumns) {
    int columns = width - x < kStripColumns ? width - x : kStripColumns;
    for (int l = 0; l < height; l++) {
      const QuorColor *row = surface.GetSurfacePtr(x, height - 1 - l);
      for (int c = 0; c < columns; c++) strip[size_t(c) * size_t(height) + size_t(l)] = PackPixel(row[c]);
    }
    const uint16_t *value = strip.get();
    const uint16_t *end = value + size_t(columns) * size_t(height);
    for (; value != end; value++) {
      if (cursor > limit) cursor = writer.Flush(cursor);
      cursor = PutCommaValue(cursor, *value);
      if (++sinceBreak == 32) {
        sinceBreak = 0;
        *cursor++ = '\n';
      }
    }
  }
  cursor = writer.Text(cursor, "};\n\n");
  writer.Flush(cursor);
}

}  // namespace

bool PrintCArray(FILE *out, const char *name, const QuorDrawSurface &surface) {
  BlockWriter writer(out);
  WriteCArray(writer, name, surface);
  if (fflush(out) != 0) return false;
  return !writer.Failed() && !ferror(out);
}

void AppendCArray(std::string &text, const char *name, const QuorDrawSurface &surface) {
  BlockWriter writer(text);
  WriteCArray(writer, name, surface);
}

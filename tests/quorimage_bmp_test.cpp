// The BMP decoder: every depth, row order and stride, colour tables, refusals,
// short files and sizes that do not fit; the shared size helpers at their limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "fatal.h"
#include "quorimage.h"
#include "quorimage_winbitmap.h"

namespace {

// Loads bytes held in memory (no name: the signature selects the decoder).
void LoadBytes(QuorImage &image, const Bytes &bytes) { image.SetMemory(bytes.data(), unsigned(bytes.size())); }

std::string FailureOf(const QuorImage &image) { return image.GetFailure() ? image.GetFailure() : ""; }

}  // namespace

TEST(QuorImageBmp, SizeHelpersRefuseWhatDoesNotFitIn64Bits) {
  using namespace quor_bitmap;
  uint64_t result = 0;
  EXPECT_TRUE(CheckedMultiply(uint64_t(1) << 32, (uint64_t(1) << 32) - 1, result));
  EXPECT_EQ(result, 0xFFFFFFFF00000000u);
  EXPECT_FALSE(CheckedMultiply(uint64_t(1) << 32, uint64_t(1) << 32, result));
  EXPECT_TRUE(CheckedAdd(UINT64_MAX - 1, 1, result));
  EXPECT_EQ(result, UINT64_MAX);
  EXPECT_FALSE(CheckedAdd(UINT64_MAX, 1, result));

  struct {
    uint64_t width;
    unsigned bits;
    uint64_t stride;
  } strides[] = {{1, 1, 4}, {32, 1, 4}, {33, 1, 8}, {3, 4, 4}, {9, 4, 8}, {3, 24, 12}, {4, 24, 12},
                 {5, 16, 12}, {0xFFFFFFFF, 32, uint64_t(0xFFFFFFFF) * 4}};
  for (const auto &row : strides) {
    uint64_t stride = 0;
    EXPECT_TRUE(RowStride(row.width, row.bits, stride));
    EXPECT_EQ(stride, row.stride) << row.width << " pixels of " << row.bits << " bits";
  }
  uint64_t stride = 0;
  EXPECT_FALSE(RowStride(UINT64_MAX / 32 + 1, 32, stride));
  EXPECT_FALSE(RowStride(UINT64_MAX / 8, 8, stride));  // the rounding up overflows
}

TEST(QuorImageBmp, TwentyFourBitRowsArePaddedAndStoredBottomFirst) {
  // Width 3: 9 bytes of pixels and 3 of padding per row. The padding bytes are
  // not zero, so a wrong stride shows.
  BmpLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE,  // bottom row
               11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE};
  Bytes file = BuildBmp(layout);
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(image.GetFormat(), IMAGEFORMAT_RGBA);
  EXPECT_EQ(image.GetBytesPerPixel(), 4);
  EXPECT_EQ(image.GetImageWidth(), 3u);
  EXPECT_EQ(image.GetImageHeight(), 2u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x0D0C0BFFu);  // first pixel of the last stored row
  EXPECT_EQ(PixelAt(image, 2, 0), 0x131211FFu);
  EXPECT_EQ(PixelAt(image, 0, 1), 0x030201FFu);
  EXPECT_EQ(PixelAt(image, 2, 1), 0x090807FFu);
}

TEST(QuorImageBmp, EveryDepthConvertsToRgba) {
  const std::vector<uint32_t> palette4 = {0x000000, 0x102030, 0x405060, 0x708090};
  std::vector<uint32_t> palette16;
  for (uint32_t i = 0; i < 16; i++) palette16.push_back(i * 0x010101);
  struct Case {
    const char *what;
    uint32_t width;
    unsigned bits;
    uint32_t coloursused;
    std::vector<uint32_t> palette;
    Bytes row;
    std::vector<uint32_t> expected;  // 0xRRGGBBAA from the left
  } cases[] = {
      {"1 bit crosses a byte, leftmost pixel in the high bit", 10, 1, 0, {0x0000FF, 0xFFFF00},
       {0xA0, 0x40, 0, 0},
       {0xFFFF00FF, 0x0000FFFF, 0xFFFF00FF, 0x0000FFFF, 0x0000FFFF, 0x0000FFFF, 0x0000FFFF, 0x0000FFFF,
        0x0000FFFF, 0xFFFF00FF}},
      {"2 bits", 5, 2, 0, palette4, {0x1B, 0x80, 0, 0},
       {0x000000FF, 0x102030FF, 0x405060FF, 0x708090FF, 0x405060FF}},
      {"4 bits, odd width: the third pixel is the high nibble of the second byte", 3, 4, 0, palette16,
       {0x12, 0x3F, 0, 0}, {0x010101FF, 0x020202FF, 0x030303FF}},
      {"8 bits; an index beyond the colours used is opaque black", 3, 8, 2, {0x112233, 0x445566},
       {1, 0, 200, 0}, {0x445566FF, 0x112233FF, 0x000000FF}},
      {"16 bits: x R5 G5 B5, the top bit ignored", 4, 16, 0, {},
       {0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x83, 0x1F, 0x00},
       {0xF8F8F8FF, 0xF80000FF, 0x00F800FF, 0x0000F8FF}},
      {"24 bits: blue, green, red", 1, 24, 0, {}, {10, 20, 30, 0}, {0x1E140AFF}},
      {"32 bits: blue, green, red, alpha", 2, 32, 0, {}, {10, 20, 30, 40, 1, 2, 3, 0},
       {0x1E140A28, 0x03020100}},
      {"32 bits without any alpha: opaque", 2, 32, 0, {}, {10, 20, 30, 0, 1, 2, 3, 0},
       {0x1E140AFF, 0x030201FF}},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    BmpLayout layout;
    layout.width = test.width;
    layout.height = 1;
    layout.bits = test.bits;
    layout.coloursused = test.coloursused;
    layout.palette = test.palette;
    layout.rows = test.row;
    Bytes file = BuildBmp(layout);
    QuorImage image;
    LoadBytes(image, file);
    ASSERT_EQ(image.GetNumFrames(), 1u);
    ASSERT_EQ(image.GetImageWidth(), test.width);
    for (uint32_t x = 0; x < test.width; x++) EXPECT_EQ(PixelAt(image, x, 0), test.expected[x]) << "pixel " << x;
  }
}

TEST(QuorImageBmp, ColoursUsedZeroReadsAFullTable) {
  // The colour table of 256 (8 bits) or 16 (4 bits) entries is followed
  // directly by the pixels: reading fewer entries would miss the last colour.
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 256; i++) palette.push_back(0x010000 * i + 0x000100 * (255 - i) + 7);
  BmpLayout layout;
  layout.width = 2;
  layout.bits = 8;
  layout.palette = palette;
  layout.rows = {255, 0, 0, 0};
  Bytes file = BuildBmp(layout);
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0xFF0007FFu);
  EXPECT_EQ(PixelAt(image, 1, 0), 0x00FF07FFu);

  layout.bits = 4;
  layout.palette.resize(16);
  layout.rows = {0xF0, 0, 0, 0};
  file = BuildBmp(layout);
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x0FF007FFu);
  EXPECT_EQ(PixelAt(image, 1, 0), 0x00FF07FFu);
}

TEST(QuorImageBmp, NegativeHeightStoresTheTopRowFirst) {
  BmpLayout layout;
  layout.width = 1;
  layout.height = -2;
  layout.bits = 24;
  layout.rows = {1, 2, 3, 0, 4, 5, 6, 0};
  Bytes file = BuildBmp(layout);
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(image.GetImageHeight(), 2u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x030201FFu);
  EXPECT_EQ(PixelAt(image, 0, 1), 0x060504FFu);
}

TEST(QuorImageBmp, RefusedFilesStoreNoFrameAndSayWhy) {
  struct Case {
    const char *what;
    uint32_t width;
    int32_t height;
    unsigned bits;
    uint32_t compression;
    uint32_t infosize;
    bool valid;  // width and height known although no pixels come
    const char *failure;
  } cases[] = {
      {"run-length, 8 bits", 2, 2, 8, 1, 40, true, "run-length compressed BMP files are not supported"},
      {"run-length, 4 bits", 2, 2, 4, 2, 40, true, "run-length compressed BMP files are not supported"},
      {"bit fields", 2, 2, 16, 3, 40, true, "BMP compression type 3 is not supported"},
      {"embedded JPEG", 2, 2, 0, 4, 40, true, "BMP compression type 4 is not supported"},
      {"3 bits per pixel", 2, 2, 3, 0, 40, true, "BMP files of 3 bits per pixel are not supported"},
      {"0 bits per pixel", 2, 2, 0, 0, 40, true, "BMP files of 0 bits per pixel are not supported"},
      {"64 bits per pixel", 2, 2, 64, 0, 40, true, "BMP files of 64 bits per pixel are not supported"},
      {"width 0", 0, 2, 24, 0, 40, false, "the picture has no pixels (its width or height is 0)"},
      {"height 0", 2, 0, 24, 0, 40, false, "the picture has no pixels (its width or height is 0)"},
      {"OS/2 header", 2, 2, 24, 0, 12, false, "OS/2 bitmaps (headers shorter than 40 bytes) are not supported"},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    BmpLayout layout;
    layout.width = test.width;
    layout.height = test.height;
    layout.bits = test.bits;
    layout.compression = test.compression;
    layout.infosize = test.infosize;
    layout.rows = Bytes(64, 0x33);
    Bytes file = BuildBmp(layout);
    QuorImage image;
    LoadBytes(image, file);
    EXPECT_EQ(image.GetNumFrames(), 0u);
    EXPECT_EQ(image.IsValid(), test.valid);
    if (test.valid) {
      EXPECT_EQ(image.GetImageWidth(), test.width);
      EXPECT_EQ(image.GetImageHeight(), unsigned(test.height));
    }
    EXPECT_EQ(FailureOf(image), test.failure);
    EXPECT_FALSE(image.LoadPixels());
  }
}

TEST(QuorImageBmp, MoreThan256ColoursIsFatalAtEveryDepth) {
  for (unsigned bits : {8u, 24u}) {
    BmpLayout layout;
    layout.bits = bits;
    layout.coloursused = 257;
    layout.rows = Bytes(4, 0);
    Bytes file = BuildBmp(layout);
    QuorImage image;
    EXPECT_FATAL(LoadBytes(image, file), "Too many colors in the palette!");
  }
  BmpLayout layout;  // exactly 256 is fine
  layout.bits = 8;
  layout.coloursused = 256;
  layout.rows = Bytes(4, 0);
  Bytes file = BuildBmp(layout);
  QuorImage image;
  LoadBytes(image, file);
  EXPECT_EQ(image.GetNumFrames(), 1u);
}

TEST(QuorImageBmp, ShortFilesReadTheMissingBytesAsZero) {
  // Two rows announced, the file ends in the middle of the second stored row:
  // its missing pixels are black.
  BmpLayout layout;
  layout.width = 2;
  layout.height = 2;
  layout.rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9};
  Bytes file = BuildBmp(layout);
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 1), 0x030201FFu);
  EXPECT_EQ(PixelAt(image, 1, 1), 0x060504FFu);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x090807FFu);
  EXPECT_EQ(PixelAt(image, 1, 0), 0x000000FFu);

  // The file ends inside the colour table: the missing entries are black.
  layout.bits = 8;
  layout.rows.clear();
  layout.coloursused = 2;
  layout.palette = {0x123456, 0x654321};
  Bytes table = BuildBmp(layout);
  table.resize(table.size() - 4);
  LoadBytes(image, table);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x123456FFu);  // index 0 of the missing pixels

  // The file ends inside the header: every field beyond it reads as 0, so the
  // height is 0 and there are no pixels; nothing is read outside the 20 bytes.
  Bytes header = BuildBmp(layout);
  header.resize(20);
  LoadBytes(image, header);
  EXPECT_EQ(image.GetNumFrames(), 0u);
  EXPECT_FALSE(image.IsValid());
}

TEST(QuorImageBmp, OffsetsAndSizesFromTheHeaderNeverOverflow) {
  struct Case {
    const char *what;
    uint32_t width;
    int32_t height;
    uint32_t dataoffset;
    uint32_t infosize;
    unsigned frames;
  } cases[] = {
      {"2^31 - 1 square", 0x7FFFFFFF, 0x7FFFFFFF, 0, 40, 0},
      {"width 2^32 - 1", 0xFFFFFFFF, 1, 0, 40, 0},
      {"height -2^31", 1, INT32_MIN, 0, 40, 0},
      {"pixels just above the limit", 1 << 14, (1 << 14) + 1, 0, 40, 0},
      {"data offset at the end of the 32-bit range", 2, 2, 0xFFFFFFFF, 40, 1},
      {"info header reaching past the 32-bit range", 2, 2, 0, 0xFFFFFFF0, 1},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    BmpLayout layout;
    layout.width = test.width;
    layout.height = test.height;
    layout.bits = 8;
    layout.coloursused = 2;
    layout.palette = {0x010203, 0x040506};
    layout.rows = Bytes(16, 1);
    Bytes file = BuildBmp(layout);
    if (test.dataoffset) PutLE32(file, 10, test.dataoffset);
    if (test.infosize != 40) PutLE32(file, 14, test.infosize);
    QuorImage image;
    LoadBytes(image, file);
    EXPECT_EQ(image.GetNumFrames(), test.frames);
    if (test.frames) {
      EXPECT_EQ(PixelAt(image, 1, 1), test.dataoffset ? 0x010203FFu : 0x000000FFu);
    } else {
      EXPECT_NE(FailureOf(image).find("too large"), std::string::npos) << FailureOf(image);
    }
  }
}

TEST(QuorImageBmp, AFrameThatCannotBeAllocatedIsFatal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves memory beyond any address-space limit";
#else
  // 2^28 pixels are allowed, but not within an address space held to what the
  // process uses now plus 256 MiB.
  BmpLayout layout;
  layout.width = 1 << 14;
  layout.height = 1 << 14;
  layout.rows = Bytes(4, 0);
  Bytes file = BuildBmp(layout);
  auto loadWithLittleMemory = [&] {
    LimitAddressSpaceTo256MBMore();
    QuorImage image;
    LoadBytes(image, file);
  };
  EXPECT_FATAL(loadWithLittleMemory(), "Error: unable to allocate space for BMP image!");
#endif
}

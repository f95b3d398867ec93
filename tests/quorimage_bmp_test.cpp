// The BMP decoder: every depth, row order and stride, colour tables, bit fields,
// run-length escapes, the core and OS/2 headers, refusals, short files and
// sizes that do not fit; the shared size helpers at their limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "fatal.h"
#include "quorimage.h"
#include "quorimage_bmp_bitfields.h"
#include "quorimage_winbitmap.h"

namespace {

// Loads bytes held in memory (no name: the signature selects the decoder).
void LoadBytes(QuorImage &image, const Bytes &bytes) { image.SetMemory(bytes.data(), unsigned(bytes.size())); }

// GetFailure gives a null pointer while nothing has failed, and building a std::string from null
// is undefined. Null becomes the empty text here, so the result can be compared or streamed at any
// point.
std::string FailureOf(const QuorImage &image) { return image.GetFailure() ? image.GetFailure() : ""; }

}  // namespace

TEST(QuorImageBmp, SizeHelpersRefuseWhatDoesNotFitIn64Bits) {
  using namespace quor_bitmap;
  uint64_t result = 0;
  // 2^32 * (2^32 - 1) is 2^64 - 2^32, which still fits. The refused product of 2^32 * 2^32 is
  // exactly 2^64, the first value that does not.
  EXPECT_TRUE(CheckedMultiply(uint64_t(1) << 32, (uint64_t(1) << 32) - 1, result));
  EXPECT_EQ(result, 0xFFFFFFFF00000000u);
  EXPECT_FALSE(CheckedMultiply(uint64_t(1) << 32, uint64_t(1) << 32, result));
  EXPECT_TRUE(CheckedAdd(UINT64_MAX - 1, 1, result));
  EXPECT_EQ(result, UINT64_MAX);
  EXPECT_FALSE(CheckedAdd(UINT64_MAX, 1, result));

  // A stride is the row's bits rounded up to whole 32-bit words, in bytes: 33 pixels of 1 bit need
  // two words, so 8 bytes, and 5 pixels of 16 bits are 80 bits, rounded up to 96, so 12 bytes. The
  // last entry has a stride that needs more than 32 bits.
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
  // UINT64_MAX / 32 + 1 is 2^59, and 2^59 * 32 is 2^64, so the product itself is what does not
  // fit.
  EXPECT_FALSE(RowStride(UINT64_MAX / 32 + 1, 32, stride));
  // Here the product still fits: (2^61 - 1) * 8 is 2^64 - 8. The next multiple of 32 is 2^64, so
  // the addition before the division has to be checked as well as the multiplication.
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
  // The stored bytes 11, 12, 13 are blue, green and red, so red 0x0D comes first in 0xRRGGBBAA.
  // With a stride of 9 instead of 12 this pixel would come from the 0xEE padding.
  EXPECT_EQ(PixelAt(image, 0, 0), 0x0D0C0BFFu);  // first pixel of the last stored row
  EXPECT_EQ(PixelAt(image, 2, 0), 0x131211FFu);
  EXPECT_EQ(PixelAt(image, 0, 1), 0x030201FFu);
  EXPECT_EQ(PixelAt(image, 2, 1), 0x090807FFu);
}

TEST(QuorImageBmp, EveryDepthConvertsToRgba) {
  const std::vector<uint32_t> palette4 = {0x000000, 0x102030, 0x405060, 0x708090};
  std::vector<uint32_t> palette16;
  // Entry i is the grey i * 0x010101, so an expected colour shows its index directly: 0x030303 is
  // index 3. The unused last nibble of the row is F, which would show as 0x0F0F0F if the nibbles
  // were taken in the wrong order.
  for (uint32_t i = 0; i < 16; i++) palette16.push_back(i * 0x010101);
  // In the 1-bit row 0xA0 is 10100000 and 0x40 starts with 01, so pixels 0, 2 and 9 have index 1.
  // In the 2-bit row 0x1B is 00 01 10 11, the indices 0 to 3 in order. Plain 16-bit pixels turn a
  // channel of 31 into 0xF8, not the 0xFF that bit fields give for the same value, so the two
  // conversions cannot share their scaling.
  struct Case {
    const char *what;
    uint32_t width;
    unsigned bits;
    uint32_t coloursused;
    std::vector<uint32_t> palette;
    // The single row as stored, including the padding up to a multiple of 4 bytes.
    Bytes row;
    // The alpha byte of 32-bit pixels is judged over the whole picture: a pixel with alpha 0 stays
    // transparent when another has a nonzero alpha (0x03020100 beside alpha 0x28), but if every
    // alpha is 0 all pixels become opaque.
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
    // Zero stands for as many colours as the depth has indices. The 8-bit case sets 2, so its
    // index 200 lies beyond the table although the depth allows it.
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
  // Red rises and green falls with the index while blue stays 7, so each entry is distinct: entry
  // 255 is 0xFF0007 and entry 0 is 0x00FF07.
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
  // Keeps the first 16 entries, the last of which is 15: red 0x0F, green 0xF0, blue 7. The byte
  // 0xF0 below then selects entry 15 and after it entry 0.
  layout.palette.resize(16);
  layout.rows = {0xF0, 0, 0, 0};
  file = BuildBmp(layout);
  LoadBytes(image, file);
  // The same image object has been loaded a second time, so a count of one also shows that the new
  // picture replaces the old frame instead of being added to it.
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x0FF007FFu);
  EXPECT_EQ(PixelAt(image, 1, 0), 0x00FF07FFu);
}

TEST(QuorImageBmp, NegativeHeightStoresTheTopRowFirst) {
  BmpLayout layout;
  layout.width = 1;
  // The sign only selects the row order; the height reported below is the magnitude, 2. The bytes
  // 1, 2, 3 therefore belong to y = 0, where a positive height would put them at y = 1.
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
    // The header size decides what a compression number means. Type 3 is bit fields with a 40-byte
    // header but Huffman with the 64-byte OS/2 one, and type 4 is a JPEG picture or 24-bit
    // run-length data in the same way.
    uint32_t infosize;
    bool valid;  // width and height known although no pixels come
    const char *failure;
  } cases[] = {
      {"run-length 8 on 4-bit pixels", 2, 2, 4, 1, 40, true,
       "BMP run-length compression type 1 is for 8-bit pixels, not 4-bit ones"},
      {"run-length 4 on 8-bit pixels", 2, 2, 8, 2, 40, true,
       "BMP run-length compression type 2 is for 4-bit pixels, not 8-bit ones"},
      {"bit fields on 8-bit pixels", 2, 2, 8, 3, 40, true,
       "BMP bit fields are for 16-, 24- or 32-bit pixels, not 8-bit ones"},
      {"alpha bit fields on 1-bit pixels", 2, 2, 1, 6, 40, true,
       "BMP bit fields are for 16-, 24- or 32-bit pixels, not 1-bit ones"},
      {"embedded JPEG", 2, 2, 0, 4, 40, true, "BMP files holding a JPEG picture are not supported"},
      {"embedded PNG", 2, 2, 0, 5, 108, true, "BMP files holding a PNG picture are not supported"},
      {"compression 7", 2, 2, 24, 7, 124, true, "BMP compression type 7 is not supported"},
      {"OS/2 Huffman", 2, 2, 1, 3, 64, true, "Huffman-compressed OS/2 BMP files are not supported"},
      {"OS/2 24-bit run-length", 2, 2, 24, 4, 64, true,
       "24-bit run-length compressed OS/2 BMP files are not supported"},
      {"3 bits per pixel", 2, 2, 3, 0, 40, true, "BMP files of 3 bits per pixel are not supported"},
      {"0 bits per pixel", 2, 2, 0, 0, 40, true, "BMP files of 0 bits per pixel are not supported"},
      {"64 bits per pixel", 2, 2, 64, 0, 40, true, "BMP files of 64 bits per pixel are not supported"},
      {"width 0", 0, 2, 24, 0, 40, false, "the picture has no pixels (its width or height is 0)"},
      {"height 0", 2, 0, 24, 0, 40, false, "the picture has no pixels (its width or height is 0)"},
      {"a 20-byte info header", 2, 2, 24, 0, 20, false, "BMP info headers of 20 bytes are not supported"},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    BmpLayout layout;
    layout.width = test.width;
    layout.height = test.height;
    layout.bits = test.bits;
    layout.compression = test.compression;
    layout.infosize = test.infosize;
    // Enough bytes for the largest picture in the table (2 x 2 pixels of 64 bits take 32), so no
    // refusal can be put down to missing pixel data.
    layout.rows = Bytes(64, 0x33);
    Bytes file = BuildBmp(layout);
    QuorImage image;
    LoadBytes(image, file);
    EXPECT_EQ(image.GetNumFrames(), 0u);
    // Validity and the frame count are separate answers: an unsupported compression or depth is
    // found after the size is known, whereas a zero size or an unknown header leaves no size to
    // report.
    EXPECT_EQ(image.IsValid(), test.valid);
    if (test.valid) {
      EXPECT_EQ(image.GetImageWidth(), test.width);
      EXPECT_EQ(image.GetImageHeight(), unsigned(test.height));
    }
    EXPECT_EQ(FailureOf(image), test.failure);
    // Asking for the pixels explicitly must fail too, not only the load that already recorded the
    // reason.
    EXPECT_FALSE(image.LoadPixels());
  }
}

TEST(QuorImageBmp, MoreThan256ColoursIsRefusedAtEveryDepth) {
  for (unsigned bits : {8u, 24u}) {
    BmpLayout layout;
    layout.bits = bits;
    // One more than 256. The limit also holds at 24 bits, where the pixels carry their own colours
    // and need no table.
    layout.coloursused = 257;
    layout.rows = Bytes(4, 0);
    Bytes file = BuildBmp(layout);
    QuorImage image;
    LoadBytes(image, file);
    EXPECT_EQ(image.GetNumFrames(), 0u);
    EXPECT_FALSE(image.IsValid());  // refused before the size is taken
    EXPECT_EQ(FailureOf(image), "the BMP's colour table announces 257 colours; at most 256 are possible");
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

TEST(QuorImageBmp, BitFieldChannelsOfAnyWidthScaleToEightBitsRounded) {
  using quor_bitmap::BitFields;
  // v * 255 / max, rounded to nearest, for every value of widths 1 to 16, and
  // at the top of the 32-bit range.
  for (uint32_t width = 1; width <= 16; width++) {
    // The largest value of a channel of this width. It is odd for each width, so v * 255 / max
    // never lies exactly halfway between two integers and the rounding has no ties to settle. The
    // expected value adds a half in integers: for v = 16 and max = 31, (8160 + 31) / 62 is 132.
    uint32_t max = (1u << width) - 1;
    for (uint32_t v = 0; v <= max; v++)
      ASSERT_EQ(BitFields::Scale(v, max), (v * 255 * 2 + max) / (2 * max)) << width << " bits, " << v;
  }
  // At this width v * 255 takes up to 40 bits, so a 32-bit product would wrap. The next two values
  // lie just below and just above 127.5, which a result of too little precision would round the
  // same way.
  EXPECT_EQ(BitFields::Scale(0xFFFFFFFFu, 0xFFFFFFFFu), 255);
  EXPECT_EQ(BitFields::Scale(0x7FFFFFFFu, 0xFFFFFFFFu), 127);
  EXPECT_EQ(BitFields::Scale(0x80000000u, 0xFFFFFFFFu), 128);
  EXPECT_EQ(BitFields::Scale(1, 3), 85);
  EXPECT_EQ(BitFields::Scale(16, 31), 132);  // 131.6
  EXPECT_EQ(BitFields::Scale(15, 31), 123);  // 123.4
}

TEST(QuorImageBmp, BitFieldsReadEveryMaskLayoutFromEveryHeader) {
  struct Case {
    const char *what;
    unsigned bits;
    // Type 3 brings three masks after a 40-byte header and type 6 brings four. In headers of 56
    // bytes or more the alpha mask is part of the header, so type 3 has one there as well.
    uint32_t compression;
    uint32_t infosize;
    std::vector<uint32_t> masks;  // as written at offset 54
    // The pixel is little-endian: 0x10, 0x84 is 0x8410, which in 5-6-5 is red 16, green 32 and
    // blue 16. Scaled by 255 / 31 and 255 / 63 these round to 132, 130 and 132, the expected
    // 0x848284. In the 4-4-4-4 case 0x835A gives alpha 8, red 3, green 5 and blue 10, each
    // multiplied by 17.
    Bytes pixel;                  // one stored pixel
    uint32_t expected;            // 0xRRGGBBAA
  } cases[] = {
      {"5-6-5 after a 40-byte header", 16, 3, 40, {0xF800, 0x07E0, 0x001F}, {0x1F, 0xF8}, 0xFF00FFFF},
      {"5-6-5, mid values rounded", 16, 3, 40, {0xF800, 0x07E0, 0x001F}, {0x10, 0x84}, 0x848284FF},
      {"5-5-5 inside a 52-byte header", 16, 3, 52, {0x7C00, 0x03E0, 0x001F}, {0xFF, 0x7F}, 0xFFFFFFFF},
      {"1-5-5-5 with its alpha bit set, 56-byte header", 16, 3, 56, {0x7C00, 0x03E0, 0x001F, 0x8000},
       {0x00, 0xFC}, 0xFF0000FF},
      {"4-4-4-4, V4 header", 16, 3, 108, {0x0F00, 0x00F0, 0x000F, 0xF000}, {0x5A, 0x83}, 0x3355AA88},
      {"10-10-10, V5 header", 32, 3, 124, {0x3FF00000, 0x000FFC00, 0x000003FF, 0},
       {0xFF, 0x03, 0x00, 0x20}, 0x8000FFFF},
      {"8-8-8-8 as R G B A from the low byte", 32, 3, 124, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
       {1, 2, 3, 4}, 0x01020304},
      {"alpha bit fields (type 6): four masks after a 40-byte header", 32, 6, 40,
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {1, 2, 3, 4}, 0x03020104},
      {"type 3 with a 40-byte header has no alpha mask: what follows is not one", 32, 3, 40,
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {1, 2, 3, 4}, 0x030201FF},
      {"a mask of 0 leaves its colour out", 16, 3, 40, {0xFF00, 0x00FF, 0}, {0x40, 0x80}, 0x804000FF},
      {"24-bit pixels", 24, 3, 40, {0x0000FF, 0x00FF00, 0xFF0000}, {1, 2, 3}, 0x010203FF},
      {"mask bits beyond a 16-bit pixel are dropped", 16, 3, 56, {0xF800, 0x07E0, 0x001F, 0xFFFF0000},
       {0xFF, 0xFF}, 0xFFFFFFFF},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    BmpLayout layout;
    layout.bits = test.bits;
    layout.compression = test.compression;
    layout.infosize = test.infosize;
    layout.masks = test.masks;
    layout.rows = test.pixel;
    // Pixels of 2 or 3 bytes are padded with zeros to the 4 bytes that a row of one pixel
    // occupies.
    layout.rows.resize(4, 0);
    Bytes file = BuildBmp(layout);
    QuorImage image;
    LoadBytes(image, file);
    ASSERT_EQ(image.GetNumFrames(), 1u) << FailureOf(image);
    EXPECT_EQ(PixelAt(image, 0, 0), test.expected);
  }
}

TEST(QuorImageBmp, BitFieldMasksThatAreNotRunsOrThatOverlapAreRefused) {
  struct Case {
    // Red, green, blue, alpha. 0xF0F0 has a gap between two runs, and 0x8001 has one bit at each
    // end. 0xF800 and 0x0FE0 are each a proper run but share bit 11, so runs and overlaps need
    // separate checks.
    std::vector<uint32_t> masks;
    const char *failure;
  } cases[] = {
      {{0xF0F0, 0x0F00, 0x000F, 0}, "the BMP's red mask (0x0000F0F0) is not one run of bits"},
      {{0x7C00, 0x03E0, 0x001F, 0x8001}, "the BMP's alpha mask (0x00008001) is not one run of bits"},
      {{0xF800, 0x0FE0, 0x001F, 0}, "the BMP's red and green masks overlap (0x0000F800 and 0x00000FE0)"},
      {{0xF800, 0x07E0, 0x001F, 0x0001}, "the BMP's blue and alpha masks overlap (0x0000001F and 0x00000001)"},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.failure);
    BmpLayout layout;
    layout.bits = 16;
    layout.compression = 3;
    // A header of 56 bytes holds all four masks, so the alpha mask is checked as well.
    layout.infosize = 56;
    layout.masks = test.masks;
    layout.rows = Bytes(4, 0);
    Bytes file = BuildBmp(layout);
    QuorImage image;
    LoadBytes(image, file);
    EXPECT_EQ(image.GetNumFrames(), 0u);
    // Unlike a colour count above 256, bad masks are found after the size has been taken, so the
    // size stays known.
    EXPECT_TRUE(image.IsValid());
    EXPECT_EQ(FailureOf(image), test.failure);
  }
}

TEST(QuorImageBmp, AnAlphaMaskThatIsZeroEverywhereMeansOpaque) {
  BmpLayout layout;
  layout.width = 2;
  layout.bits = 16;
  layout.compression = 3;
  layout.infosize = 56;
  layout.masks = {0x7C00, 0x03E0, 0x001F, 0x8000};
  layout.rows = {0x00, 0x7C, 0x1F, 0x00};  // red and blue, alpha bit clear in both
  Bytes file = BuildBmp(layout);
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(image, 1, 0), 0x0000FFFFu);
  // One pixel with its alpha bit set: the other is transparent, as stored.
  layout.rows = {0x00, 0xFC, 0x1F, 0x00};
  // The first pixel is now 0xFC00, the red of 0x7C00 plus the alpha bit 0x8000. Whether zero alpha
  // means opaque can be settled only once all pixels have been seen, because one set bit anywhere
  // changes the result for the others.
  file = BuildBmp(layout);
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0xFF0000FFu);
  // The transparent pixel keeps its stored blue; only its alpha is 0.
  EXPECT_EQ(PixelAt(image, 1, 0), 0x0000FF00u);
}

namespace {

// A 4 x 3 run-length bitmap from its data; palette index i is colour i * 0x111111.
Bytes RunLengthBmp(unsigned bits, const Bytes &data, int32_t height = 3) {
  BmpLayout layout;
  layout.width = 4;
  layout.height = height;
  layout.bits = bits;
  // Compression type 1 goes with 8-bit pixels and type 2 with 4-bit ones; the decoder refuses them
  // the other way round. Only 8 and 4 may be passed as bits.
  layout.compression = bits == 8 ? 1 : 2;
  for (uint32_t i = 0; i < 16; i++) layout.palette.push_back(i * 0x111111);
  // Stated explicitly because 0 would announce a table of 256 entries at 8 bits, and only 16 are
  // given. Test data must therefore keep to indices below 16.
  layout.coloursused = 16;
  layout.rows = data;
  return BuildBmp(layout);
}

// The picture's pixels as rows of text, top row first: each pixel its palette
// index in hex, or '.' where nothing was written (transparent black).
std::vector<std::string> IndexRows(const QuorImage &image) {
  std::vector<std::string> rows;
  for (unsigned y = 0; y < image.GetImageHeight(); y++) {
    std::string row;
    for (unsigned x = 0; x < image.GetImageWidth(); x++) {
      // Palette index 0 is opaque black, 0x000000FF, and so differs from an unwritten pixel, which
      // is 0 throughout. A pixel such as 0x555555FF gives 0x555555 / 0x111111 = 5. Any other
      // colour or alpha becomes a question mark, so it shows up in the comparison.
      uint32_t pixel = PixelAt(image, x, y);
      if (pixel == 0)
        row += '.';
      else if ((pixel & 0xFF) == 0xFF && (pixel >> 8) % 0x111111 == 0 && (pixel >> 8) / 0x111111 < 16)
        row += "0123456789ABCDEF"[(pixel >> 8) / 0x111111];
      else
        row += '?';
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(QuorImageBmp, RunLengthEscapesAndRuns) {
  using Rows = std::vector<std::string>;
  struct Case {
    const char *what;
    unsigned bits;
    // Byte pairs of count and value. A count of 0 is an escape: 0 ends the line, 1 ends the
    // bitmap, 2 is followed by a step right and a step up, and 3 or more is that number of literal
    // pixels, padded to an even number of bytes. In the delta case one pixel of 9 leaves the
    // position at x = 1; the step of 2 and 1 leads to x = 3 one row up, where the A appears.
    Bytes data;
    Rows expected;  // top row first
    // With -3 the first decoded row is the top one and each end of line moves down instead of up.
    int32_t height;
  } cases[] = {
      {"RLE8 encoded runs and end of line; rows bottom up", 8, {4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 4, 5, 0, 1},
       {"5555", "2233", "1111"}, 3},
      {"RLE8 absolute run of 3, padded to 16 bits", 8, {0, 3, 7, 8, 9, 0xEE, 1, 4, 0, 1}, {"....", "....", "7894"}, 3},
      {"RLE8 absolute run of 4, no padding", 8, {0, 4, 1, 2, 3, 4, 0, 0, 1, 5, 0, 1}, {"....", "5...", "1234"}, 3},
      {"end of bitmap leaves the rest unwritten", 8, {2, 6, 0, 1, 4, 7}, {"....", "....", "66.."}, 3},
      {"delta moves right and up", 8, {1, 9, 0, 2, 2, 1, 1, 10, 0, 1}, {"....", "...A", "9..."}, 3},
      {"a run past the row's end is cut there", 8, {6, 3, 0, 0, 1, 4, 0, 1}, {"....", "4...", "3333"}, 3},
      {"a run after the row's end writes nothing", 8, {4, 3, 2, 5, 1, 6, 0, 1}, {"....", "....", "3333"}, 3},
      {"rows past the last one are dropped", 8, {0, 2, 0, 2, 4, 8, 0, 0, 4, 9, 0, 1}, {"8888", "....", "...."}, 3},
      {"data ending early keeps what was decoded", 8, {4, 1, 0, 0, 2, 2, 0}, {"....", "22..", "1111"}, 3},
      {"data ending inside an absolute run", 8, {0, 4, 1, 2}, {"....", "....", "12.."}, 3},
      {"top-down: the first stored row is the top one", 8, {4, 1, 0, 0, 4, 2, 0, 1}, {"1111", "2222", "...."},
       -3},
      {"RLE4 encoded runs alternate the two nibbles, high first", 4, {4, 0x12, 0, 0, 3, 0x34, 0, 1},
       {"....", "343.", "1212"}, 3},
      {"RLE4 absolute run of 3 (two bytes, no padding)", 4, {0, 3, 0x56, 0x70, 1, 0x80, 0, 1},
       {"....", "....", "5678"}, 3},
      {"RLE4 absolute run of 5 (three bytes and a pad)", 4, {0, 5, 0x12, 0x34, 0x5F, 0xEE, 0, 0, 1, 0x60, 0, 1},
       {"....", "6...", "1234"}, 3},
      {"RLE4 run cut at the row's end", 4, {7, 0xAB, 0, 1}, {"....", "....", "ABAB"}, 3},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    Bytes file = RunLengthBmp(test.bits, test.data, test.height);
    QuorImage image;
    LoadBytes(image, file);
    // Data that breaks off or runs past the edges still yields a frame. Runs never wrap into the
    // next row: after a run of 6 on a width of 4, one end of line leads to the very next row.
    ASSERT_EQ(image.GetNumFrames(), 1u) << FailureOf(image);
    EXPECT_EQ(IndexRows(image), test.expected);
  }
}

TEST(QuorImageBmp, CoreAndOs2HeadersAreRead) {
  // The 12-byte core header: 16-bit sizes, 3-byte colour table entries, as many
  // as the depth has indices (only those before the pixels).
  BmpLayout core;
  core.infosize = 12;
  core.width = 3;
  core.height = 2;
  core.bits = 4;
  core.palette = {0x000000, 0x112233, 0x445566};  // 3 of 16 entries before the pixels
  // The lower row holds the indices 1, 2, 0 and the upper one 2, 1, 15. Index 15 is possible at 4
  // bits but has no entry, so it must come out black instead of taking its colour from the pixel
  // bytes that follow the table.
  core.rows = {0x12, 0x00, 0, 0, 0x21, 0xF0, 0, 0};
  Bytes file = BuildBmp(core);
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u) << FailureOf(image);
  EXPECT_EQ(image.GetImageWidth(), 3u);
  EXPECT_EQ(image.GetImageHeight(), 2u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x445566FFu);
  EXPECT_EQ(PixelAt(image, 1, 0), 0x112233FFu);
  EXPECT_EQ(PixelAt(image, 2, 0), 0x000000FFu);  // index 15: beyond the table
  EXPECT_EQ(PixelAt(image, 0, 1), 0x112233FFu);

  // A core header's sizes are unsigned 16-bit: 40000 rows is not top-down.
  core.bits = 24;
  core.width = 1;
  // Read as a signed 16-bit number this would be -25536, which would change both the height and
  // the row order.
  core.height = 40000;
  core.palette.clear();
  // Only the first of the 40000 rows is supplied. It is the bottom one, so its pixel is looked for
  // at y = 39999.
  core.rows = {1, 2, 3, 0};
  file = BuildBmp(core);
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u) << FailureOf(image);
  EXPECT_EQ(image.GetImageHeight(), 40000u);
  EXPECT_EQ(PixelAt(image, 0, 39999), 0x030201FFu);

  // OS/2 2.x headers of 16 bytes (no compression or colour count field) and 64.
  for (uint32_t infosize : {16u, 64u}) {
    SCOPED_TRACE(infosize);
    BmpLayout os2;
    os2.infosize = infosize;
    os2.width = 2;
    os2.bits = 8;
    os2.palette = {0x0000FF, 0x00FF00};
    // The 16-byte header cannot state a colour count, so the table has to have all 256 entries for
    // the pixels to follow where they are expected.
    os2.palette.resize(256);
    os2.rows = {1, 0, 0, 0};
    file = BuildBmp(os2);
    LoadBytes(image, file);
    ASSERT_EQ(image.GetNumFrames(), 1u) << FailureOf(image);
    EXPECT_EQ(PixelAt(image, 0, 0), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(image, 1, 0), 0x0000FFFFu);
  }
}

TEST(QuorImageBmp, ShortFilesReadTheMissingBytesAsZero) {
  // Two rows announced, the file ends in the middle of the second stored row:
  // its missing pixels are black.
  BmpLayout layout;
  layout.width = 2;
  layout.height = 2;
  // A row is 6 bytes of pixels and 2 of padding, so the second one has 3 of its 8 bytes: the first
  // pixel is complete and the second is missing entirely.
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
  // With no pixel rows the file ends with the colour table, so this removes exactly its second
  // 4-byte entry and leaves the first.
  table.resize(table.size() - 4);
  LoadBytes(image, table);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x123456FFu);  // index 0 of the missing pixels

  // The file ends inside the header: every field beyond it reads as 0, so the
  // height is 0 and there are no pixels; nothing is read outside the 20 bytes.
  Bytes header = BuildBmp(layout);
  // These are the 14 bytes of the file header, the 4-byte info header size and the lower half of
  // the width. The height would start at offset 22.
  header.resize(20);
  LoadBytes(image, header);
  EXPECT_EQ(image.GetNumFrames(), 0u);
  EXPECT_FALSE(image.IsValid());
}

TEST(QuorImageBmp, OffsetsAndSizesFromTheHeaderNeverOverflow) {
  // The first case has nearly 2^62 pixels, far too many although the product fits in 64 bits.
  // -2^31 has no positive counterpart in 32 bits, so its magnitude needs a wider or unsigned type.
  // 2^14 * (2^14 + 1) exceeds the allowed 2^28 pixels by a single row.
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
    // Offset 10 holds the position of the pixels and offset 14 the info header size. They are
    // patched after building, so the rest of the file keeps its normal 40-byte layout.
    if (test.dataoffset) PutLE32(file, 10, test.dataoffset);
    if (test.infosize != 40) PutLE32(file, 14, test.infosize);
    QuorImage image;
    LoadBytes(image, file);
    EXPECT_EQ(image.GetNumFrames(), test.frames);
    if (test.frames) {
      // With the far data offset every pixel byte is missing and reads as index 0, the first
      // colour. With the huge header the pixels are still found and have index 1, but the colour
      // table lies beyond the file, so the entry is black. An offset wrapped to 32 bits would pick
      // up bytes from the start of the file instead.
      EXPECT_EQ(PixelAt(image, 1, 1), test.dataoffset ? 0x010203FFu : 0x000000FFu);
    } else {
      EXPECT_NE(FailureOf(image).find("too large"), std::string::npos) << FailureOf(image);
    }
  }
}

TEST(QuorImageBmp, AFrameThatCannotBeAllocatedIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves memory beyond any address-space limit";
#else
  // 2^28 pixels are allowed, but not within an address space held to what the
  // process uses now plus 256 MiB. The child process says how it went.
  BmpLayout layout;
  layout.width = 1 << 14;
  layout.height = 1 << 14;
  // Four bytes are enough, since missing pixel data counts as zero and is no reason to refuse.
  // What remains to fail is the frame: 2^28 pixels of 4 bytes are 1 GiB, against 256 MiB of extra
  // room.
  layout.rows = Bytes(4, 0);
  Bytes file = BuildBmp(layout);
  // Runs only in the child process that EXPECT_EXIT starts, so the limit does not affect later
  // tests. The file is built beforehand and so does not count against the extra memory.
  auto loadWithLittleMemory = [&] {
    LimitAddressSpaceTo256MBMore();
    QuorImage image;
    LoadBytes(image, file);
    // EXPECT_EXIT matches its pattern against the child's standard error, so the message has to be
    // written there.
    fprintf(stderr, "%s\n", FailureOf(image).c_str());
    // Code 0 requires that no frame was stored and that the size is still known. A crash or an
    // uncaught allocation failure would end the child without this code and fail the test.
    exit(image.GetNumFrames() == 0 && image.IsValid() ? 0 : 1);
  };
  EXPECT_EXIT(loadWithLittleMemory(), ::testing::ExitedWithCode(0),
              "^there is not enough memory for the picture \\(16384 x 16384 pixels\\)");
#endif
}

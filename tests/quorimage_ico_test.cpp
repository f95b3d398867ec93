// The ICO decoder: which picture of an icon is taken, every depth with its
// transparency mask, colour tables, PNG pictures, and directories or data that
// the file does not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "quorimage.h"

namespace {

void LoadBytes(QuorImage &image, const Bytes &bytes) { image.SetMemory(bytes.data(), unsigned(bytes.size())); }

std::string FailureOf(const QuorImage &image) { return image.GetFailure() ? image.GetFailure() : ""; }

// A 32-bit picture of one colour (blue, green, red, alpha bytes).
IconPicture SolidPicture(uint8_t width, uint8_t height, uint8_t shade) {
  IconPicture picture;
  picture.width = width;
  picture.height = height;
  picture.bits = 32;
  for (int i = 0; i < width * height; i++) picture.rows.insert(picture.rows.end(), {shade, shade, shade, 255});
  return picture;
}

}  // namespace

TEST(QuorImageIco, TheLargestPictureIsTakenTheLastOfEqualSize) {
  struct Case {
    std::vector<uint8_t> sizes;
    size_t chosen;
  } cases[] = {
      {{16, 32, 32}, 2},
      {{48, 32}, 0},
      {{32, 16, 48, 24}, 2},
      {{16}, 0},
  };
  for (const Case &test : cases) {
    std::vector<IconPicture> pictures;
    for (size_t i = 0; i < test.sizes.size(); i++)
      pictures.push_back(SolidPicture(test.sizes[i], test.sizes[i], uint8_t(10 * (i + 1))));
    Bytes file = BuildIco(pictures);
    QuorImage image;
    LoadBytes(image, file);
    ASSERT_EQ(image.GetNumFrames(), 1u);
    EXPECT_EQ(image.GetFormat(), IMAGEFORMAT_RGBA);
    EXPECT_EQ(image.GetImageWidth(), test.sizes[test.chosen]);
    uint32_t shade = 10 * uint32_t(test.chosen + 1);
    EXPECT_EQ(PixelAt(image, 0, 0), shade << 24 | shade << 16 | shade << 8 | 0xFF) << "chosen " << test.chosen;
    EXPECT_FALSE(image.IsOpenForRead());
  }
}

TEST(QuorImageIco, EveryDepthWithItsMask) {
  std::vector<uint32_t> palette16;
  for (uint32_t i = 0; i < 16; i++) palette16.push_back(0x111111 * (i % 16));
  struct Case {
    const char *what;
    uint8_t width;
    unsigned bits;
    uint8_t colourcount;
    std::vector<uint32_t> palette;
    Bytes row;   // one stored row, padded
    Bytes mask;  // one mask row, padded
    std::vector<uint32_t> expected;
  } cases[] = {
      {"1 bit", 3, 1, 2, {0xFF0000, 0x00FF00}, {0x40, 0, 0, 0}, {0x20, 0, 0, 0},
       {0xFF0000FF, 0x00FF00FF, 0x00000000}},
      {"4 bits, odd width; a set mask bit is transparent black", 3, 4, 16, palette16, {0x12, 0xF0, 0, 0},
       {0x80, 0, 0, 0}, {0x00000000, 0x222222FF, 0xFFFFFFFF}},
      {"8 bits; an index beyond the colour count is opaque black", 3, 8, 2, {0xABCDEF, 0x123456}, {1, 0, 2, 0},
       {0, 0, 0, 0}, {0x123456FF, 0xABCDEFFF, 0x000000FF}},
      {"16 bits", 2, 16, 0, {}, {0xFF, 0x7F, 0x1F, 0x00}, {0x40, 0, 0, 0}, {0xF8F8F8FF, 0x00000000}},
      {"24 bits", 1, 24, 0, {}, {10, 20, 30, 0}, {0, 0, 0, 0}, {0x1E140AFF}},
      {"32 bits: alpha from the pixels, no mask", 2, 32, 0, {}, {10, 20, 30, 40, 1, 2, 3, 0}, {},
       {0x1E140A28, 0x03020100}},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    IconPicture picture;
    picture.width = test.width;
    picture.height = 1;
    picture.bits = test.bits;
    picture.colourcount = test.colourcount;
    picture.palette = test.palette;
    picture.rows = test.row;
    picture.mask = test.mask;
    Bytes file = BuildIco({picture});
    QuorImage image;
    LoadBytes(image, file);
    ASSERT_EQ(image.GetNumFrames(), 1u);
    ASSERT_EQ(image.GetImageWidth(), test.width);
    for (unsigned x = 0; x < test.width; x++) EXPECT_EQ(PixelAt(image, x, 0), test.expected[x]) << "pixel " << x;
  }
}

TEST(QuorImageIco, RowsAndMaskAreStoredBottomFirst) {
  IconPicture picture;
  picture.width = 1;
  picture.height = 2;
  picture.bits = 24;
  picture.rows = {1, 2, 3, 0, 4, 5, 6, 0};
  picture.mask = {0x80, 0, 0, 0, 0, 0, 0, 0};  // the bottom pixel is transparent
  Bytes file = BuildIco({picture});
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x060504FFu);
  EXPECT_EQ(PixelAt(image, 0, 1), 0x00000000u);
}

TEST(QuorImageIco, ColourCountZeroReadsAFullTable) {
  // 8 bits: 256 entries, 4 bits: 16, then the rows. Reading another number of
  // entries would shift the rows and the mask.
  for (unsigned bits : {8u, 4u}) {
    SCOPED_TRACE(bits);
    unsigned entries = 1u << bits;
    IconPicture picture;
    picture.width = 2;
    picture.height = 1;
    picture.bits = bits;
    for (unsigned i = 0; i < entries; i++) picture.palette.push_back(i == entries - 1 ? 0x00FF00 : 0x0000FF);
    picture.rows = bits == 8 ? Bytes{uint8_t(entries - 1), 0, 0, 0} : Bytes{0xF0, 0, 0, 0};
    picture.mask = {0x40, 0, 0, 0};
    Bytes file = BuildIco({picture});
    QuorImage image;
    LoadBytes(image, file);
    ASSERT_EQ(image.GetNumFrames(), 1u);
    EXPECT_EQ(PixelAt(image, 0, 0), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(image, 1, 0), 0x00000000u);
  }
}

TEST(QuorImageIco, ALongerInfoHeaderIsSkippedWhole) {
  IconPicture picture;
  picture.width = 1;
  picture.height = 1;
  picture.bits = 8;
  picture.colourcount = 1;
  Bytes data(124, 0);  // a version 5 header
  PutLE32(data, 0, 124);
  PutLE16(data, 14, 8);
  AppendPalette(data, {0x102030});
  data.insert(data.end(), {0, 0, 0, 0, 0, 0, 0, 0});  // one row, one mask row
  picture.data = data;
  Bytes file = BuildIco({picture});
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x102030FFu);
}

TEST(QuorImageIco, APngPictureIsNotReadAsABitmap) {
  // The data starts with the PNG signature; read as a bitmap header it would
  // announce 32 bits per pixel and give a frame.
  IconPicture picture;
  picture.width = 2;
  picture.height = 2;
  picture.data = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 0, 0, 32, 0};
  picture.data.resize(64, 0x77);
  Bytes file = BuildIco({picture});
  QuorImage image;
  LoadBytes(image, file);
  EXPECT_EQ(image.GetNumFrames(), 0u);
  EXPECT_NE(image.GetFailure(), nullptr);
  EXPECT_FALSE(image.IsOpenForRead());
}

TEST(QuorImageIco, RefusedIconsStoreNoFrameAndSayWhy) {
  IconPicture good = SolidPicture(2, 2, 9);
  struct Case {
    const char *what;
    Bytes file;
    const char *failure;  // null: not an icon at all, a file of no known kind
  };
  std::vector<Case> cases;
  Bytes file = BuildIco({good});
  file[0] = 1;
  cases.push_back({"reserved field not 0", file, nullptr});
  file = BuildIco({good});
  file[2] = 2;
  cases.push_back({"a cursor file", file, nullptr});
  file = BuildIco({good});
  PutLE16(file, 4, 0);
  cases.push_back({"no entries", file, "the icon file holds no pictures"});
  file = BuildIco({});
  PutLE16(file, 4, 3);
  cases.push_back({"entries announced but not held", file, "the icon file holds no pictures"});
  file = BuildIco({good});
  PutLE32(file, 6 + 12, uint32_t(file.size() + 1));
  cases.push_back({"data beyond the end", file, "the icon's picture lies beyond the end of the file"});
  file = BuildIco({SolidPicture(0, 2, 9)});
  cases.push_back({"width byte 0", file, "icon pictures of 256 pixels (a size byte of 0) are not supported"});
  file = BuildIco({SolidPicture(2, 0, 9)});
  cases.push_back({"height byte 0", file, "icon pictures of 256 pixels (a size byte of 0) are not supported"});
  IconPicture odd = good;
  odd.bits = 12;
  cases.push_back({"12 bits", BuildIco({odd}), "icon pictures of 12 bits per pixel are not supported"});
  odd.bits = 0;
  cases.push_back({"0 bits", BuildIco({odd}), "icon pictures of 0 bits per pixel are not supported"});

  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    QuorImage image;
    LoadBytes(image, test.file);
    EXPECT_EQ(image.GetNumFrames(), 0u);
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(image.IsOpenForRead());
    EXPECT_EQ(FailureOf(image), test.failure ? test.failure : "not a GIF, JPEG, PNG, BMP or ICO picture");
  }
}

TEST(QuorImageIco, OnlyWhatTheFileHoldsIsRead) {
  // A directory announcing 65535 entries in a file that holds one: only the
  // 16-byte slices the file holds are taken as entries. Past the real one they
  // are the picture's own bytes, which here announce smaller pictures.
  Bytes file = BuildIco({SolidPicture(2, 2, 1)});
  PutLE16(file, 4, 0xFFFF);
  QuorImage image;
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 1, 1), 0x010101FFu);

  // An entry whose data offset is exactly the end of the file: the header reads
  // as zeros (0 bits per pixel) and is refused.
  file = BuildIco({SolidPicture(2, 2, 9)});
  PutLE32(file, 6 + 12, uint32_t(file.size()));
  LoadBytes(image, file);
  EXPECT_EQ(image.GetNumFrames(), 0u);

  // Rows cut short: the bottom stored row arrives, the rest is black and the
  // missing mask keeps every pixel opaque.
  IconPicture picture;
  picture.width = 2;
  picture.height = 2;
  picture.bits = 24;
  picture.rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  picture.mask = {0xC0, 0, 0, 0, 0xC0, 0, 0, 0};
  file = BuildIco({picture});
  file.resize(file.size() - 8 - 8);
  LoadBytes(image, file);
  ASSERT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(PixelAt(image, 0, 1), 0x030201FFu);
  EXPECT_EQ(PixelAt(image, 1, 1), 0x060504FFu);
  EXPECT_EQ(PixelAt(image, 0, 0), 0x000000FFu);
}

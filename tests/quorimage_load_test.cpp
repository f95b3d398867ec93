// Loading pictures by name: recognition by extension and signature, the size
// cache, the limit on pictures holding pixels, and every BMP and ICO file made
// by other programs (external/realworld/) against results worked out from
// their bytes independently (data/bitmap_realworld_expected.txt, written by
// data/make_bitmap_expected.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "picture_writers.h"
#include "test_files.h"
#include "quorimage.h"

namespace {

// A picture whose source time stamp the test chooses, and that can stand for
// a draw by moving itself to the front of the drawn list.
class TestImage : public QuorImage {
 public:
  int stamp = 0;
  void SourceChanged() override {
    time = stamp;
    QuorImage::SourceChanged();
  }
  void MarkDrawn() { MoveToFrontOfDrawnList(); }
};

Bytes SolidBmp(uint32_t width, int32_t height, uint8_t blue) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  uint32_t stride = (width * 3 + 3) / 4 * 4;
  for (int32_t y = 0; y < (height < 0 ? -height : height); y++)
    for (uint32_t x = 0; x < stride; x++) layout.rows.push_back(x < width * 3 && x % 3 == 0 ? blue : 0);
  return BuildBmp(layout);
}

Bytes SolidIco(uint8_t size) {
  IconPicture picture;
  picture.width = picture.height = size;
  for (int i = 0; i < size * size; i++) picture.rows.insert(picture.rows.end(), {7, 7, 7, 255});
  return BuildIco({picture});
}

uint32_t Fnv1a(const unsigned char *bytes, size_t count) {
  uint32_t hash = 0x811C9DC5u;
  for (size_t i = 0; i < count; i++) hash = (hash ^ bytes[i]) * 0x01000193u;
  return hash;
}

const std::string kRealWorld = QUOR_TEST_DATA_DIR "/external/realworld/";

}  // namespace

TEST(QuorImageLoad, RecognisedByExtensionAnywhereInTheNameThenBySignature) {
  struct Case {
    const char *name;
    Bytes content;
    unsigned width;  // 0: nothing loads
  } cases[] = {
      {"plain.bmp", SolidBmp(3, 2, 200), 3},
      {"SHOUTING.BMP", SolidBmp(3, 2, 200), 3},
      {"picture.bmp.backup", SolidBmp(3, 2, 200), 3},
      {"picture.png", SolidBmp(3, 2, 200), 3},      // the PNG decoder refuses it; 'BM' is found
      {"picture.gif.bmp", SolidBmp(3, 2, 200), 3},  // GIF tried first
      {"picture.ico.bmp", SolidBmp(3, 2, 200), 3},  // the icon decoder refuses it
      {"picture.dat", SolidBmp(3, 2, 200), 3},
      {"icon.ico", SolidIco(5), 5},
      {"icon.bmp", SolidIco(5), 5},
      {"icon.jpeg.ico", SolidIco(5), 5},
      {"icon", SolidIco(5), 5},
      {"tiny.dat", {'B', 'M', 0}, 0},  // too short for a signature
      {"tiny.bmp", {'B', 'M', 0}, 0},  // the header reads as zeros: no pixels
      {"notes.txt", {'h', 'e', 'l', 'l', 'o'}, 0},
      {"empty.bmp", {}, 0},
      {"missing.bmp", {}, 0},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.name);
    if (std::string(test.name) != "missing.bmp") WriteWholeFile(test.name, test.content);
    QuorImage image;
    image.SetFilename(test.name);
    EXPECT_EQ(image.GetImageWidth(), test.width);
    EXPECT_EQ(image.IsValid(), test.width != 0);
    EXPECT_EQ(image.GetNumFrames(), test.width ? 1u : 0u);
    EXPECT_FALSE(image.IsOpenForRead());
  }
}

// A picture with nothing to show says why, in the words rastify prints.
TEST(QuorImageLoad, AnUnreadableOrUnknownSourceGivesItsReason) {
  std::filesystem::create_directory("folder.png");
  WriteWholeFile("empty.gif", std::string());
  WriteWholeFile("notes.txt", std::string("plain words, no picture"));
  WriteWholeFile("fine.bmp", SolidBmp(2, 2, 9));
  struct Case {
    const char *name;
    const char *reason;  // null: no failure
  } cases[] = {
      {"missing.png", "no such file"},
      {"folder.png", "it is a directory"},
      {"empty.gif", "the file is empty"},
      {"notes.txt", "not a GIF, JPEG, PNG, BMP or ICO picture"},
      {"fine.bmp", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QuorImage picture;
    picture.SetFilename(c.name);
    EXPECT_EQ(picture.IsValid(), c.reason == nullptr);
    if (c.reason) {
      EXPECT_STREQ(picture.GetFailure(), c.reason);
    } else {
      EXPECT_EQ(picture.GetFailure(), nullptr);
    }
  }
  // Bytes in memory of no known kind.
  const char junk[] = "neither GIF nor PNG";
  QuorImage memory;
  memory.SetMemory(junk, sizeof junk);
  EXPECT_STREQ(memory.GetFailure(), "not a GIF, JPEG, PNG, BMP or ICO picture");
}

TEST(QuorImageLoad, ACachedSizeWithAnUnchangedTimeStampReadsNothingUntilDrawn) {
  const char *name = "size-cache-stamp.bmp";
  WriteWholeFile(name, SolidBmp(2, 1, 10));
  TestImage first;
  first.stamp = 5;
  first.SetFilename(name);
  ASSERT_EQ(first.GetNumFrames(), 1u);

  // The file changes, its time stamp does not: the cached size stands and no
  // pixels are read.
  WriteWholeFile(name, SolidBmp(3, 2, 250));
  TestImage again;
  again.stamp = 5;
  again.SetFilename(name);
  EXPECT_EQ(again.GetImageWidth(), 2u);
  EXPECT_EQ(again.GetImageHeight(), 1u);
  EXPECT_TRUE(again.IsValid());
  EXPECT_EQ(again.GetNumFrames(), 0u);
  first.SetFilename(name);  // the same image, set again
  EXPECT_EQ(first.GetImageWidth(), 2u);
  EXPECT_EQ(first.GetNumFrames(), 0u);

  // The first draw reads the file as it is now.
  ASSERT_TRUE(again.LoadPixels());
  EXPECT_EQ(again.GetImageWidth(), 3u);
  EXPECT_EQ(again.GetImageHeight(), 2u);
  EXPECT_EQ(PixelAt(again, 0, 0), 0x0000FAFFu);

  // A new time stamp reads the file at once.
  TestImage changed;
  changed.stamp = 6;
  changed.SetFilename(name);
  EXPECT_EQ(changed.GetNumFrames(), 1u);
  EXPECT_EQ(changed.GetImageWidth(), 3u);
}

TEST(QuorImageLoad, AtTheLimitLoadingPixelsPurgesTheLeastRecentlyDrawn) {
  const char *names[] = {"limit-a.bmp", "limit-b.bmp", "limit-c.bmp"};
  for (const char *name : names) WriteWholeFile(name, SolidBmp(2, 2, 30));
  QuorImage::InitImageCache(2);
  {
    QuorImage warm;  // leaves the size of c in the cache
    warm.SetFilename(names[2]);
  }
  EXPECT_EQ(QuorImage::GetLoadedCount(), 0);

  TestImage a, b, c;
  a.SetFilename(names[0]);
  b.SetFilename(names[1]);
  EXPECT_EQ(QuorImage::GetLoadedCount(), 2);
  a.MarkDrawn();
  b.MarkDrawn();
  c.SetFilename(names[2]);  // sized from the cache, no pixels
  ASSERT_EQ(c.GetNumFrames(), 0u);
  EXPECT_EQ(QuorImage::GetLoadedCount(), 2);

  ASSERT_TRUE(c.LoadPixels());
  EXPECT_EQ(a.GetNumFrames(), 0u);  // drawn before b
  EXPECT_FALSE(a.IsValid());
  EXPECT_EQ(b.GetNumFrames(), 1u);
  EXPECT_EQ(QuorImage::GetLoadedCount(), 2);

  // Now c is drawn after b: b goes when a comes back.
  c.MarkDrawn();
  ASSERT_TRUE(a.LoadPixels());
  EXPECT_EQ(a.GetImageWidth(), 2u);
  EXPECT_EQ(b.GetNumFrames(), 0u);
  EXPECT_EQ(c.GetNumFrames(), 1u);
  EXPECT_EQ(QuorImage::GetLoadedCount(), 2);

  // An image that holds its pixels purges nothing.
  EXPECT_TRUE(c.LoadPixels());
  EXPECT_EQ(a.GetNumFrames(), 1u);
}

TEST(QuorImageLoad, PicturesDecodedOnLoadPastTheLimitAreFreedWhenNextNeeded) {
  // Bitmaps hold their pixels as soon as they are named, so four of them take
  // the count past a limit of 2; the next picture that needs pixels frees the
  // least recently drawn until the count is below the limit again.
  const char *names[] = {"over-a.bmp", "over-b.bmp", "over-c.bmp", "over-d.bmp"};
  for (const char *name : names) WriteWholeFile(name, SolidBmp(2, 2, 40));
  QuorImage::InitImageCache(2);
  TestImage images[4];
  for (int i = 0; i < 4; i++) {
    images[i].SetFilename(names[i]);
    images[i].MarkDrawn();
  }
  EXPECT_EQ(QuorImage::GetLoadedCount(), 4);

  TestImage cached;  // sized from the size cache: no pixels yet
  cached.SetFilename(names[0]);
  ASSERT_EQ(cached.GetNumFrames(), 0u);
  ASSERT_TRUE(cached.LoadPixels());
  EXPECT_EQ(QuorImage::GetLoadedCount(), 2);
  for (int i = 0; i < 3; i++) EXPECT_EQ(images[i].GetNumFrames(), 0u) << i;
  EXPECT_EQ(images[3].GetNumFrames(), 1u);
  QuorImage::InitImageCache(0);
}

TEST(QuorImageLoad, EveryRealWorldBitmapAndIconDecodesOrIsRefused) {
  struct Expected {
    std::string result, width, height, detail;
  };
  std::map<std::string, Expected> table;
  std::ifstream listing(QUOR_TEST_DATA_DIR "/bitmap_realworld_expected.txt");
  ASSERT_TRUE(listing.good());
  for (std::string line; std::getline(listing, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string file;
    Expected expected;
    std::getline(fields, file, '\t');
    std::getline(fields, expected.result, '\t');
    std::getline(fields, expected.width, '\t');
    std::getline(fields, expected.height, '\t');
    std::getline(fields, expected.detail, '\t');
    table[file] = expected;
  }

  // Every file present is listed, so a new one cannot go untested.
  std::vector<std::string> files;
  for (const char *folder : {"bmp", "bmp/lenient", "ico"})
    for (const auto &entry : std::filesystem::directory_iterator(kRealWorld + folder))
      if (entry.is_regular_file()) files.push_back(std::string(folder) + "/" + entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files.size(), table.size());

  int decoded = 0, refused = 0;
  for (const std::string &file : files) {
    SCOPED_TRACE(file);
    auto found = table.find(file);
    ASSERT_NE(found, table.end()) << "not in bitmap_realworld_expected.txt";
    const Expected &expected = found->second;
    std::string path = kRealWorld + file;
    QuorImage image;
    image.SetFilename(path.c_str());
    image.LoadPixels();  // a file loaded before in this process is sized from the cache
    std::string failure = image.GetFailure() ? image.GetFailure() : "";
    std::string size = std::to_string(image.GetImageWidth()) + "x" + std::to_string(image.GetImageHeight());
    if (image.GetNumFrames()) {
      decoded++;
      printf("%-52s decoded %s\n", file.c_str(), size.c_str());
    } else {
      refused++;
      printf("%-52s refused (%s)\n", file.c_str(), failure.c_str());
    }
    if (expected.result == "png") {
      // The PNG stream goes to the PNG reader: pixels of its size, or its refusal.
      if (image.GetNumFrames())
        EXPECT_EQ(size, expected.width + "x" + expected.height);
      else
        EXPECT_NE(failure, "");
      continue;
    }
    EXPECT_EQ(std::to_string(image.GetImageWidth()), expected.width);
    EXPECT_EQ(std::to_string(image.GetImageHeight()), expected.height);
    if (expected.result == "decoded") {
      ASSERT_EQ(image.GetNumFrames(), 1u);
      char checksum[9];
      snprintf(checksum, sizeof checksum, "%08x",
               Fnv1a(image.GetFrame(0), size_t(image.GetImageWidth()) * image.GetImageHeight() * 4));
      EXPECT_EQ(checksum, expected.detail);
    } else {
      EXPECT_EQ(expected.result, "refused");
      EXPECT_EQ(image.GetNumFrames(), 0u);
      EXPECT_EQ(failure, expected.detail == "-" ? "" : expected.detail);
    }
  }
  printf("%d decoded, %d refused\n", decoded, refused);
}

namespace {

// Pixel (x, y), top row 0, of an uncompressed BMP file with a 40-byte or
// longer info header, read straight from its bytes as 0xRRGGBBAA.
uint32_t BmpPixelFromBytes(const Bytes &file, unsigned x, unsigned y) {
  auto u32 = [&](size_t at) {
    return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
           uint32_t(file[at + 3]) << 24;
  };
  uint32_t dataoffset = u32(10), infosize = u32(14), width = u32(18);
  int32_t height = int32_t(u32(22));
  unsigned bits = file[28];
  unsigned rows = unsigned(height < 0 ? -height : height);
  unsigned stored = height < 0 ? y : rows - 1 - y;
  size_t row = dataoffset + size_t(stored) * ((width * bits + 31) / 32 * 4);
  if (bits <= 8) {
    unsigned bit = x * bits;
    unsigned index = (file[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    size_t entry = 14 + infosize + 4 * index;
    return uint32_t(file[entry + 2]) << 24 | uint32_t(file[entry + 1]) << 16 | uint32_t(file[entry]) << 8 | 0xFF;
  }
  size_t at = row + size_t(x) * (bits / 8);
  uint32_t alpha = bits == 32 ? file[at + 3] : 0xFF;
  return uint32_t(file[at + 2]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at]) << 8 | alpha;
}

}  // namespace

TEST(QuorImageLoad, RealWorldPixelsMatchTheirStoredBytes) {
  // Files of each plain kind: 1, 2, 4, 8 bits through the colour table, 24 and
  // 32 bits, bottom-up and top-down, info headers of 40, 108 and 124 bytes.
  const char *files[] = {"bmp/Info_1_Bit_Top_Down.bmp", "bmp/pal2color.bmp", "bmp/Info_4_Bit.bmp",
                         "bmp/pal8v4.bmp",              "bmp/rgb24.bmp",
                         "bmp/V5_24_Bit.bmp",           "bmp/V5_A8_R8_G8_B8_Rgb.bmp"};
  for (const char *file : files) {
    SCOPED_TRACE(file);
    std::string path = kRealWorld + file;
    Bytes bytes = ReadFileBytes(path);
    QuorImage image;
    image.SetFilename(path.c_str());
    ASSERT_TRUE(image.LoadPixels());  // the size may come from the cache
    unsigned w = image.GetImageWidth(), h = image.GetImageHeight();
    const unsigned points[][2] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}, {w / 3, h / 4}};
    for (const auto &point : points)
      EXPECT_EQ(PixelAt(image, point[0], point[1]), BmpPixelFromBytes(bytes, point[0], point[1]))
          << point[0] << "," << point[1];
  }

  // The 48 x 48 32-bit picture, the sixth of nine, is the one an icon gives.
  std::string path = kRealWorld + "ico/multiple_entries_with_different_bit_depth.ico";
  Bytes bytes = ReadFileBytes(path);
  QuorImage icon;
  icon.SetFilename(path.c_str());
  ASSERT_TRUE(icon.LoadPixels());
  ASSERT_EQ(icon.GetImageWidth(), 48u);
  size_t entry = 6 + 16 * 5;
  size_t rows = (size_t(bytes[entry + 12]) | size_t(bytes[entry + 13]) << 8) + 40;
  for (unsigned y : {0u, 20u, 47u}) {
    for (unsigned x : {0u, 24u, 47u}) {
      size_t at = rows + (size_t(47 - y) * 48 + x) * 4;
      uint32_t stored = uint32_t(bytes[at + 2]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at]) << 8 |
                        bytes[at + 3];
      EXPECT_EQ(PixelAt(icon, x, y), stored) << x << "," << y;
    }
  }
}

// A program that only needs small pictures may lower the pixel limit: every
// reader then refuses a picture past it before decoding, and takes one at it.
TEST(QuorImageLoad, ALoweredPixelLimitHoldsForEveryReader) {
  const TestPicture picture = MakeTestPicture(20, 10, false, 7);
  const std::pair<const char *, std::string> files[] = {
      {"BMP", WriteBmp32(picture)}, {"ICO", WriteIco32(picture)}, {"PNG", WritePng(picture)},
      {"GIF", WriteGif(picture)},   {"JPEG", WriteJpeg(picture, 90)},
  };
  for (const auto &[format, bytes] : files) {
    SCOPED_TRACE(format);
    for (uint64_t limit : {uint64_t(199), uint64_t(200)}) {
      QuorImage::SetMaxPixels(limit);
      QuorImage image;
      image.SetMemory(reinterpret_cast<const unsigned char *>(bytes.data()), unsigned(bytes.size()));
      const bool decoded = image.LoadPixels();
      EXPECT_EQ(decoded, limit == 200);
      if (!decoded) {
        ASSERT_NE(image.GetFailure(), nullptr);
        EXPECT_NE(std::string(image.GetFailure()).find("too large"), std::string::npos) << image.GetFailure();
      }
    }
  }
  // The limit stays within 1 .. kMaxPixels.
  QuorImage::SetMaxPixels(0);
  EXPECT_EQ(QuorImage::GetMaxPixels(), 1u);
  QuorImage::SetMaxPixels(QuorImage::kMaxPixels * 4);
  EXPECT_EQ(QuorImage::GetMaxPixels(), QuorImage::kMaxPixels);
}

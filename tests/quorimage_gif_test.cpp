// The GIF decoder: versions, colour tables and transparency, frame placement,
// disposal and delays, interlacing, the LZW stream and its limits, damaged and
// truncated data, and the GIF files made elsewhere. The fixtures come from
// tests/data/make_gif_fixtures.py.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fatal.h"
#include "test_files.h"
#include "quorimage.h"

namespace {

typedef std::array<int, 4> Rgba;

// The four colours most fixtures use, by index.
const Rgba kP4[4] = {{200, 30, 40, 255}, {20, 180, 60, 255}, {30, 60, 220, 255}, {250, 240, 10, 255}};
const Rgba kClear = {0, 0, 0, 0};

// Entry i of the script's longer colour tables.
Rgba PaletteColour(int i) { return {(i * 7 + 1) & 255, (255 - i * 5) & 255, (i * 3) & 255, 255}; }

std::string Fixture(const std::string &name) { return std::string(QUOR_TEST_DATA_DIR "/gif/") + name; }

// Reaches the decoder directly, so that a false result is seen as it is.
class GifProbe : public QuorImage {
 public:
  using QuorImage::LoadGIF;
};

Rgba Pixel(const QuorImage &image, unsigned frame, unsigned x, unsigned y) {
  const unsigned char *p = image.GetFrame(frame) + (size_t(y) * image.GetImageWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Checks every pixel of a frame against expected(x, y).
template <typename Expected>
void ExpectFrame(const QuorImage &image, unsigned frame, Expected expected) {
  ASSERT_NE(image.GetFrame(frame), nullptr) << "frame " << frame;
  for (unsigned y = 0; y < image.GetImageHeight(); y++)
    for (unsigned x = 0; x < image.GetImageWidth(); x++)
      ASSERT_EQ(Pixel(image, frame, x, y), expected(x, y)) << "frame " << frame << " at " << x << ", " << y;
}

size_t FrameBytes(const QuorImage &image) { return size_t(image.GetImageWidth()) * image.GetImageHeight() * 4; }

}  // namespace

TEST(GifDecoder, SizeFirstThenPixelsInBothVersions) {
  QuorImage gif89, gif87;
  gif89.SetFilename(Fixture("plain89a.gif").c_str());
  EXPECT_TRUE(gif89.IsValid());
  EXPECT_EQ(gif89.GetImageWidth(), 7u);
  EXPECT_EQ(gif89.GetImageHeight(), 5u);
  EXPECT_EQ(gif89.GetNumFrames(), 0u);
  ASSERT_TRUE(gif89.LoadPixels());
  EXPECT_EQ(gif89.GetNumFrames(), 1u);
  EXPECT_EQ(gif89.GetFormat(), IMAGEFORMAT_GIF);
  EXPECT_EQ(gif89.GetBytesPerPixel(), 4);
  ExpectFrame(gif89, 0, [](unsigned x, unsigned y) { return kP4[(x + 2 * y) % 4]; });

  gif87.SetFilename(Fixture("plain87a.gif").c_str());
  ASSERT_TRUE(gif87.LoadPixels());
  ASSERT_EQ(gif87.GetImageWidth(), 7u);
  ASSERT_EQ(gif87.GetImageHeight(), 5u);
  EXPECT_EQ(memcmp(gif87.GetFrame(0), gif89.GetFrame(0), FrameBytes(gif89)), 0);

  // A memory source without a name is recognised by its signature.
  std::string bytes = ReadWholeFile(Fixture("plain89a.gif"));
  QuorImage inMemory;
  inMemory.SetMemory(bytes.data(), unsigned(bytes.size()));
  ASSERT_TRUE(inMemory.LoadPixels());
  EXPECT_EQ(memcmp(inMemory.GetFrame(0), gif89.GetFrame(0), FrameBytes(gif89)), 0);
}

TEST(GifDecoder, TransparentIndexKeepsItsColourWithAlphaZero) {
  QuorImage image;
  image.SetFilename(Fixture("transparent.gif").c_str());
  ASSERT_TRUE(image.LoadPixels());
  ExpectFrame(image, 0, [](unsigned x, unsigned y) {
    Rgba colour = kP4[(x + y) % 4];
    if ((x + y) % 4 == 2) colour[3] = 0;
    return colour;
  });
}

TEST(GifDecoder, FramesArePlacedAndKeptInsideThePicture) {
  QuorImage placed;
  placed.SetFilename(Fixture("placed.gif").c_str());
  ASSERT_TRUE(placed.LoadPixels());
  ASSERT_EQ(placed.GetImageWidth(), 40u);
  ExpectFrame(placed, 0, [](unsigned x, unsigned y) {
    bool inside = x >= 10 && x < 15 && y >= 10 && y < 14;
    return inside ? kP4[(x - 10 + y - 10) % 4] : kClear;
  });

  // A 20 x 2 frame at (90, 3) on a 100 x 4 picture moves to (80, 2).
  QuorImage moved;
  moved.SetFilename(Fixture("moved_frame.gif").c_str());
  ASSERT_TRUE(moved.LoadPixels());
  ASSERT_EQ(moved.GetImageWidth(), 100u);
  ExpectFrame(moved, 0, [](unsigned x, unsigned y) { return x >= 80 && y >= 2 ? kP4[1] : kClear; });
}

TEST(GifDecoder, DisposalChoosesTheNextFramesStart) {
  // The first frame is all colour 0; in the frame checked the left half is
  // transparent, so it shows that frame's start content.
  const struct {
    const char *file;
    unsigned frame;
    Rgba left, right;
  } cases[] = {
      {"disposal1.gif", 1, kP4[0], kP4[2]},        // starts as a copy of frame 0
      {"disposal2.gif", 1, kClear, kP4[2]},        // starts from transparent black
      {"disposal3.gif", 1, kClear, kP4[2]},        // the start content frame 0 had
      {"disposal3after1.gif", 1, kP4[0], kP4[2]},  // disposal 1 before it: a copy of frame 0
      {"disposal3after1.gif", 2, kP4[0], kP4[0]},  // frame 1 is thrown away: frame 0 again
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    QuorImage image;
    image.SetFilename(Fixture(c.file).c_str());
    ASSERT_TRUE(image.LoadPixels());
    ExpectFrame(image, 0, [](unsigned, unsigned) { return kP4[0]; });
    ExpectFrame(image, c.frame, [&](unsigned x, unsigned) { return x < 2 ? c.left : c.right; });
  }
}

TEST(GifDecoder, DelaysAddUpInMilliseconds) {
  // 10, 0 and 5 hundredths: totals 100, 100 and 150 ms against 0, 100 and 101 given.
  QuorImage image;
  image.SetFilename(Fixture("delays.gif").c_str());
  ASSERT_TRUE(image.LoadPixels());
  ASSERT_EQ(image.GetNumFrames(), 3u);
  EXPECT_EQ(image.GetFrameDelay(0), 100);
  EXPECT_EQ(image.GetFrameDelay(1), 1);
  EXPECT_EQ(image.GetFrameDelay(2), 49);
}

TEST(GifDecoder, FirstFrameLargerThanTheScreenEnlargesThePicture) {
  const struct {
    const char *file;
    unsigned screenWidth, screenHeight, width, height;
  } cases[] = {
      {"larger_frame.gif", 4, 3, 6, 5},
      {"zero_screen.gif", 0, 0, 3, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    QuorImage image;
    image.SetFilename(Fixture(c.file).c_str());
    EXPECT_EQ(image.GetImageWidth(), c.screenWidth);
    EXPECT_EQ(image.GetImageHeight(), c.screenHeight);
    ASSERT_TRUE(image.LoadPixels());
    EXPECT_EQ(image.GetImageWidth(), c.width);
    EXPECT_EQ(image.GetImageHeight(), c.height);
  }
  QuorImage image;
  image.SetFilename(Fixture("larger_frame.gif").c_str());
  ASSERT_TRUE(image.LoadPixels());
  ExpectFrame(image, 0, [](unsigned x, unsigned y) { return kP4[(x + y) % 4]; });
}

TEST(GifDecoder, AFailedLoadKeepsItsFramesOnceAndAtTheirOwnSize) {
  // Loaded by name, a GIF that fails after its first frame is not decoded a
  // second time by its signature: that run would add the frame again, and
  // describe the enlarged first frame with the smaller screen size.
  {
    QuorImage image;
    image.SetFilename(Fixture("enlarged_then_too_large.gif").c_str());
    EXPECT_EQ(image.GetImageWidth(), 4u);
    EXPECT_TRUE(image.LoadPixels());  // the first frame is kept and drawn
    EXPECT_EQ(image.GetNumFrames(), 1u);
    EXPECT_EQ(image.GetImageWidth(), 6u);
    EXPECT_EQ(image.GetImageHeight(), 5u);
    EXPECT_STREQ(image.GetFailure(), "damaged GIF data: a frame is larger than the picture");
    ExpectFrame(image, 0, [](unsigned x, unsigned y) { return kP4[(x + y) % 4]; });
  }
  QuorImage image;
  image.SetFilename(Fixture("frame_too_large.gif").c_str());
  EXPECT_TRUE(image.LoadPixels());
  EXPECT_EQ(image.GetNumFrames(), 1u);
  EXPECT_EQ(image.GetImageWidth(), 4u);
  ExpectFrame(image, 0, [](unsigned, unsigned) { return kP4[1]; });
}

TEST(GifDecoder, InterlacedRowsArriveInPassOrder) {
  // The k-th row in the file has colour k.
  const unsigned order[9] = {0, 8, 4, 2, 6, 1, 3, 5, 7};
  QuorImage image;
  image.SetFilename(Fixture("interlaced.gif").c_str());
  ASSERT_TRUE(image.LoadPixels());
  ASSERT_EQ(image.GetImageHeight(), 9u);
  for (unsigned k = 0; k < 9; k++)
    for (unsigned x = 0; x < 3; x++) EXPECT_EQ(Pixel(image, 0, x, order[k]), PaletteColour(int(k))) << k;
}

TEST(GifDecoder, DataAfterTheLastPixelIsPassedOverByItsSizes) {
  // The first frame's data goes on after its last row is full, with bytes
  // 0x21, 0x2C and 0x3B among what is left (and, with minimum code size 5, an
  // end code that is itself 0x21). The second frame must still be found.
  const struct {
    const char *file;
    bool longTable;
    std::vector<int> first, second;
  } cases[] = {
      {"codes_after_last_row.gif", false, {1, 2, 3, 1, 2, 3, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2}},
      {"mincode5.gif", true, {1, 2, 3, 4, 5, 6, 7, 8}, {20, 21, 22, 23, 24, 25, 26, 27}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    QuorImage image;
    image.SetFilename(Fixture(c.file).c_str());
    ASSERT_TRUE(image.LoadPixels());
    ASSERT_EQ(image.GetNumFrames(), 2u);
    auto colour = [&](int index) { return c.longTable ? PaletteColour(index) : kP4[index]; };
    ExpectFrame(image, 0, [&](unsigned x, unsigned y) { return colour(c.first[y * 4 + x]); });
    ExpectFrame(image, 1, [&](unsigned x, unsigned y) { return colour(c.second[y * 4 + x]); });
  }
}

TEST(GifDecoder, DataThatRunsOutEndsTheFrame) {
  // Four pixels of a 4 x 4 frame, then a zero-length sub-block or the end of the file.
  const struct {
    const char *file;
    unsigned frames;
  } cases[] = {{"early_terminator.gif", 2}, {"truncated.gif", 1}};
  const int decoded[4] = {1, 2, 3, 1};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    QuorImage image;
    image.SetFilename(Fixture(c.file).c_str());
    ASSERT_TRUE(image.LoadPixels());
    ASSERT_EQ(image.GetNumFrames(), c.frames);
    ExpectFrame(image, 0, [&](unsigned x, unsigned y) { return y == 0 ? kP4[decoded[x]] : kClear; });
    if (c.frames == 2) ExpectFrame(image, 1, [](unsigned, unsigned) { return kP4[2]; });
  }
}

TEST(GifDecoder, ColoursNoTableDefinesAreBlack) {
  const Rgba black = {0, 0, 0, 255};
  const struct {
    const char *file;
    Rgba pixels[3];
  } cases[] = {
      {"no_colour_table.gif", {black, black, {0, 0, 0, 0}}},  // index 2 is the transparent one
      {"short_local_table.gif", {kP4[0], kP4[1], black}},     // index 3 beyond a 2-entry table
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    QuorImage image;
    image.SetFilename(Fixture(c.file).c_str());
    ASSERT_TRUE(image.LoadPixels());
    ExpectFrame(image, 0, [&](unsigned x, unsigned) { return c.pixels[x]; });
  }
}

TEST(GifDecoder, FramesWithoutPixelsAreKeptAndHarmless) {
  // 4 x 2 of colour 1, then frames 0 x 2 and 3 x 0, then 2 x 2 of colour 2 at the right.
  QuorImage image;
  image.SetFilename(Fixture("empty_frames.gif").c_str());
  ASSERT_TRUE(image.LoadPixels());
  ASSERT_EQ(image.GetNumFrames(), 4u);
  for (unsigned frame = 0; frame < 3; frame++) ExpectFrame(image, frame, [](unsigned, unsigned) { return kP4[1]; });
  ExpectFrame(image, 3, [](unsigned x, unsigned) { return x < 2 ? kP4[1] : kP4[2]; });
}

TEST(GifDecoder, CodeTableHoldsEntriesUpTo16384) {
  // Minimum code size 8 and no clear code: 16128 literal codes make entries
  // 258 to 16384; one more code would need entry 16385.
  GifProbe full;
  full.SetFilename(Fixture("table_full.gif").c_str());
  ASSERT_TRUE(full.LoadGIF(false));
  EXPECT_EQ(full.GetFailure(), nullptr);
  EXPECT_EQ(Pixel(full, 0, 16127 % 128, 16127 / 128), PaletteColour(0));
  EXPECT_EQ(Pixel(full, 0, 16128 % 128, 16128 / 128), kClear);

  // The second frame needs entry 16385: the call fails, the first frame stays whole.
  GifProbe overflow;
  overflow.SetFilename(Fixture("table_overflow.gif").c_str());
  EXPECT_FALSE(overflow.LoadGIF(false));
  ASSERT_EQ(overflow.GetNumFrames(), 2u);
  ExpectFrame(overflow, 0, [](unsigned, unsigned) { return PaletteColour(1); });
  ASSERT_NE(overflow.GetFailure(), nullptr);
  EXPECT_STREQ(overflow.GetFailure(), "damaged GIF data: the code table overflowed");
}

TEST(GifDecoder, RefusalsSayWhy) {
  const struct {
    const char *file;
    unsigned frames;  // kept from before the fault
    const char *reason;
  } cases[] = {
      {"badversion.gif", 0, "the GIF version is neither 87a nor 89a"},
      {"no_frames.gif", 0, "the GIF holds no picture"},
      {"code_size_15.gif", 1, "damaged GIF data: the minimum code size is out of range"},
      {"frame_too_large.gif", 1, "damaged GIF data: a frame is larger than the picture"},
      {"huge_screen.gif", 0, "the picture is too large (65535 x 65535 pixels; at most 268435456)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    GifProbe image;
    image.SetFilename(Fixture(c.file).c_str());
    EXPECT_FALSE(image.LoadGIF(false));
    EXPECT_EQ(image.GetNumFrames(), c.frames);
    ASSERT_NE(image.GetFailure(), nullptr);
    EXPECT_STREQ(image.GetFailure(), c.reason);
  }
  // The size of a picture too large to decode is still known.
  QuorImage huge;
  huge.SetFilename(Fixture("huge_screen.gif").c_str());
  EXPECT_EQ(huge.GetImageWidth(), 65535u);
  EXPECT_FALSE(huge.LoadPixels());
}

TEST(GifDecoder, FrameThatCannotBeAllocatedIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer does not let an allocation fail quietly";
#else
  // 16384 x 16384 pixels is within the limit; with only 256 MB more address
  // space the frame's 1 GB cannot be had. The child process says how it went.
  auto loadWithLittleMemory = [] {
    LimitAddressSpaceTo256MBMore();
    QuorImage image;
    image.SetFilename(Fixture("max_screen.gif").c_str());
    bool loaded = image.LoadPixels();
    fprintf(stderr, "%s\n", image.GetFailure() ? image.GetFailure() : "no failure");
    exit(loaded ? 1 : 0);
  };
  EXPECT_EXIT(loadWithLittleMemory(), ::testing::ExitedWithCode(0),
              "^there is not enough memory for the picture \\(16384 x 16384 pixels\\)");
#endif
}

TEST(GifDecoder, FilesMadeElsewhere) {
  // realworld.txt holds what an independent reading of each file gives: the
  // screen and picture sizes, the frame count, a checksum (FNV-1a) of every
  // frame's pixels and the frames' delays.
  struct Expected {
    unsigned screenWidth, screenHeight, width, height, frames;
    uint32_t checksum;
    std::vector<int> delays;
  };
  std::map<std::string, Expected> table;
  std::ifstream list(Fixture("realworld.txt"));
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, checksum;
    Expected e;
    fields >> name >> e.screenWidth >> e.screenHeight >> e.width >> e.height >> e.frames >> checksum;
    e.checksum = uint32_t(std::stoul(checksum, nullptr, 16));
    for (int delay; fields >> delay;) e.delays.push_back(delay);
    table[name] = e;
  }
  ASSERT_FALSE(table.empty());

  const std::filesystem::path root = QUOR_TEST_DATA_DIR "/external/realworld/gif";
  unsigned seen = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string name = std::filesystem::relative(entry.path(), root).generic_string();
    SCOPED_TRACE(name);
    auto found = table.find(name);
    ASSERT_NE(found, table.end()) << "not in realworld.txt: run make_gif_fixtures.py";
    const Expected &e = found->second;
    seen++;

    QuorImage image;
    image.SetFilename(entry.path().string().c_str());
    EXPECT_EQ(image.GetImageWidth(), e.screenWidth);
    EXPECT_EQ(image.GetImageHeight(), e.screenHeight);
    ASSERT_TRUE(image.LoadPixels()) << (image.GetFailure() ? image.GetFailure() : "");
    EXPECT_EQ(image.GetImageWidth(), e.width);
    EXPECT_EQ(image.GetImageHeight(), e.height);
    ASSERT_EQ(image.GetNumFrames(), e.frames);
    uint32_t checksum = 0x811C9DC5;
    for (unsigned frame = 0; frame < e.frames; frame++) {
      EXPECT_EQ(image.GetFrameDelay(frame), e.delays[frame]) << "frame " << frame;
      const unsigned char *pixels = image.GetFrame(frame);
      for (size_t i = 0, n = FrameBytes(image); i < n; i++) checksum = (checksum ^ pixels[i]) * 0x01000193u;
    }
    EXPECT_EQ(checksum, e.checksum);
  }
  EXPECT_EQ(seen, table.size());
}

// Drawing pictures: scaled averages, compositing, clipping, DrawAlpha, the
// tiled draw, the band stretch, fast draw, the listener, and the draws that
// must draw nothing. Expected pixels are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fatal.h"
#include "quorimage_draw_util.h"
#include "test_print_job.h"

namespace {

constexpr QuorColor kBackground = 0x00102030;  // bits 24-31 clear: every write sets them

// 4 x 4 pixels: red 10x + 40y + 1, green 255 - red, blue 17xy; the alpha of
// the top-left pixel of each 2 x 2 block is 255, 0, 128, 255, all others 9.
std::vector<Rgba> BlockPicture() {
  std::vector<Rgba> pixels;
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) {
      unsigned char red = (unsigned char)(10 * x + 40 * y + 1);
      unsigned char alpha = 9;
      if (x == 0 && y == 0) alpha = 255;
      if (x == 2 && y == 0) alpha = 0;
      if (x == 0 && y == 2) alpha = 128;
      if (x == 2 && y == 2) alpha = 255;
      pixels.push_back({red, (unsigned char)(255 - red), (unsigned char)(17 * x * y), alpha});
    }
  return pixels;
}

// A print job that records the bands of picture draws.
class RecordingPrintJob : public TestPrintJob {
 public:
  void PrintSurfaceBand(int lx, int rx, int ty, int by) override { bands.push_back({lx, ty, rx, by}); }
  std::vector<QuorRect> bands;
};

class ImageDrawTest : public DrawSurfaceTest {};

// --- Scaling -------------------------------------------------------------

// Half size: each destination pixel is the truncated mean of its 2 x 2 block
// (block sums of red 104, 184, 424, 504; green 916, 836, 596, 516; blue 17, 85,
// 85, 425). With alpha, the block's top-left pixel decides: opaque, untouched,
// half over the background ((106 x 128 + 0x10 x 127) >> 8 = 60 and so on), opaque.
// RGB pictures take the top-left pixel instead of the mean.
TEST_F(ImageDrawTest, HalfScaleAveragesEachBlock) {
  struct Case {
    int format;
    std::vector<QuorColor> topRow, bottomRow;  // the 2 x 2 drawn pixels
  };
  const std::vector<Case> cases = {
      {IMAGEFORMAT_RGBA, {0xFF1AE504, kBackground}, {0xFF3C5A22, 0xFF7E816A}},
      {IMAGEFORMAT_GIF, {0xFF1AE504, kBackground}, {0xFF3C5A22, 0xFF7E816A}},
      {IMAGEFORMAT_JPG, {0xFF1AE504, 0xFF2ED115}, {0xFF6A9515, 0xFF7E816A}},
      {IMAGEFORMAT_QUORCOLOR, {0xFF1AE504, 0xFF2ED115}, {0xFF6A9515, 0xFF7E816A}},
      {IMAGEFORMAT_RGB, {0xFF01FE00, 0xFF15EA00}, {0xFF51AE00, 0xFF659A44}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(FormatName(c.format));
    UseSurface(3, 3, kBackground);
    QuorImage image;
    SetPicture(image, c.format, 4, 4, BlockPicture());
    image.SetScale(0.5, 0.5);
    EXPECT_TRUE(image.Draw(0, 0, 0));
    EXPECT_TRUE(SurfaceIs(surface, {c.topRow[0], c.topRow[1], kBackground,        //
                                    c.bottomRow[0], c.bottomRow[1], kBackground,  //
                                    kBackground, kBackground, kBackground}));
  }
}

// Double size: every box lies inside one source pixel, so each destination
// pixel is its source pixel (weight 0.25 x 4 is exact), written opaque.
TEST_F(ImageDrawTest, DoubleScaleRepeatsEachPixel) {
  const std::vector<Rgba> pixels = {{200, 10, 0, 255}, {1, 2, 3, 255}, {255, 255, 255, 255}, {0, 99, 250, 255}};
  for (int format = IMAGEFORMAT_RGB; format <= IMAGEFORMAT_QUORCOLOR; format++) {
    SCOPED_TRACE(FormatName(format));
    UseSurface(4, 4, kBackground);
    QuorImage image;
    SetPicture(image, format, 2, 2, pixels);
    image.SetScale(2, 2);
    EXPECT_TRUE(image.Draw(0, 0, 0));
    std::vector<QuorColor> expected;
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) {
        const Rgba &p = pixels[size_t(y / 2 * 2 + x / 2)];
        expected.push_back(QuorRGB(p.r, p.g, p.b));
      }
    EXPECT_TRUE(SurfaceIs(surface, expected));
  }
}

// Scale (1, 0.5) runs the scaled loop with whole-pixel steps across: each
// destination pixel averages two source pixels of one column, one above the
// other (10 + 21 -> 15, 30 + 41 -> 35, 100 + 200 -> 150, 7 + 8 -> 7).
TEST_F(ImageDrawTest, HalfHeightAveragesPairsOfRows) {
  UseSurface(2, 2, kBackground);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_JPG, 2, 4,
             {{10, 0, 0, 0},
              {100, 0, 0, 0},
              {21, 0, 0, 0},
              {200, 0, 0, 0},  //
              {30, 0, 0, 0},
              {7, 0, 0, 0},
              {41, 1, 0, 0},
              {8, 0, 3, 0}});
  image.SetScale(1, 0.5);
  EXPECT_TRUE(image.Draw(0, 0, 0));
  EXPECT_TRUE(SurfaceIs(surface, {QuorRGB(15, 0, 0), QuorRGB(150, 0, 0), QuorRGB(35, 0, 0), QuorRGB(7, 0, 1)}));
}

// --- Compositing ---------------------------------------------------------

// One pixel of colour (200, 100, 50) with alpha A over the background
// (0x10, 0x20, 0x30), unscaled and at double size: each channel becomes
// (source x A + background x (255 - A)) >> 8, except at A = 255 (written as it
// is) and A = 0 (untouched).
TEST_F(ImageDrawTest, CompositesThroughAlpha) {
  struct Case {
    unsigned char alpha;
    QuorColor over, expected;
  };
  const std::vector<Case> cases = {
      {0, kBackground, kBackground},
      {255, kBackground, 0xFFC86432},
      {1, kBackground, 0xFF10202F},    // (200 + 16 x 254) >> 8 = 16, 32, 47
      {254, kBackground, 0xFFC66331},  // (200 x 254 + 16) >> 8 = 198, 99, 49
  };
  for (int format : {IMAGEFORMAT_RGBA, IMAGEFORMAT_GIF})
    for (double scale : {1.0, 2.0})
      for (const Case &c : cases) {
        SCOPED_TRACE(std::string(FormatName(format)) + " scale " + std::to_string(scale) + " alpha " +
                     std::to_string(c.alpha));
        UseSurface(2, 2, c.over);
        QuorImage image;
        SetPicture(image, format, 1, 1, {{200, 100, 50, c.alpha}});
        image.SetScale(scale, scale);
        EXPECT_TRUE(image.Draw(0, 0, 0));
        QuorColor second = scale == 2.0 ? c.expected : c.over;
        EXPECT_TRUE(SurfaceIs(surface, {c.expected, second, second, second}));
      }
}

TEST_F(ImageDrawTest, HalfAlphaWhiteOverBlackGivesHalfGrey) {
  UseSurface(1, 1, 0xFF000000);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_RGBA, 1, 1, {{255, 255, 255, 128}});
  EXPECT_TRUE(image.Draw(0, 0, 0));
  EXPECT_TRUE(SurfaceIs(surface, {0xFF7F7F7F}));
}

// --- Clipping ------------------------------------------------------------

// A picture drawn five pixels before the clip's edge: the first five
// destination pixels' worth of source is skipped (whole pixels unscaled, five
// steps scaled, the part of a pixel carried as a fraction), and what is left
// lands from the edge on. Source red values are listed; -1 marks pixels left alone.
TEST_F(ImageDrawTest, DrawingBeforeTheClipSkipsTheCutOffSource) {
  struct Case {
    const char *name;
    std::vector<int> sourceRed;
    bool vertical;  // the picture is a column drawn at y = -5, else a row at x = -5
    double scale;
    std::vector<int> expectedRed;  // the 4 pixels of the surface's row (or column)
  };
  const std::vector<Case> cases = {
      // Covers -5..2: source pixels 5, 6, 7.
      {"unscaled", {0, 10, 20, 30, 40, 50, 60, 70}, false, 1.0, {50, 60, 70, -1}},
      {"unscaled, vertical", {0, 10, 20, 30, 40, 50, 60, 70}, true, 1.0, {50, 60, 70, -1}},
      // Step 0.5: 2.5 pixels skipped; boxes [2.5, 3), [3, 3.5), [3.5, 4).
      {"double", {1, 11, 21, 31}, false, 2.0, {21, 31, 31, -1}},
      {"double, vertical", {1, 11, 21, 31}, true, 2.0, {21, 31, 31, -1}},
      // Step 2: 10 pixels skipped; boxes [10, 12), [12, 14), [14, 16).
      {"half", {0, 11, 22, 30, 41, 52, 60, 71, 82, 90, 101, 112, 120, 131, 142, 150}, false, 0.5, {106, 125, 146, -1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Rgba> pixels;
    for (int red : c.sourceRed) pixels.push_back({(unsigned char)red, 0, 0, 255});
    unsigned length = unsigned(pixels.size());
    QuorImage image;
    std::vector<QuorColor> expected;
    for (int red : c.expectedRed) expected.push_back(red < 0 ? kBackground : QuorRGB(unsigned(red), 0, 0));
    if (c.vertical) {
      UseSurface(1, 4, kBackground);
      SetPicture(image, IMAGEFORMAT_JPG, 1, length, pixels);
      image.SetScale(1.0, c.scale);
      EXPECT_TRUE(image.Draw(0, 0, -5));
    } else {
      UseSurface(4, 1, kBackground);
      SetPicture(image, IMAGEFORMAT_JPG, length, 1, pixels);
      image.SetScale(c.scale, 1.0);
      EXPECT_TRUE(image.Draw(0, -5, 0));
    }
    EXPECT_TRUE(SurfaceIs(surface, expected));
  }
}

TEST_F(ImageDrawTest, StaysInsideAnInnerClip) {
  UseSurface(4, 4, kBackground);
  ClipTo(1, 1, 3, 3);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_QUORCOLOR, 4, 4, BlockPicture());
  EXPECT_TRUE(image.Draw(0, 0, 0));
  std::vector<QuorColor> expected(16, kBackground);
  std::vector<unsigned char> bytes = PixelBytes(IMAGEFORMAT_QUORCOLOR, BlockPicture());
  for (int y = 1; y < 3; y++)
    for (int x = 1; x < 3; x++) memcpy(&expected[size_t(y * 4 + x)], &bytes[size_t(y * 4 + x) * 4], 4);
  EXPECT_TRUE(SurfaceIs(surface, expected));
}

// Offsets move drawing coordinates within the buffer; whatever they push
// beyond the buffer is not drawn. The listener hears of the buffer rectangle.
TEST_F(ImageDrawTest, SurfaceOffsetsShiftTheDrawAndTheListenersBand) {
  struct Case {
    int ox, oy;
    QuorRect band;  // in buffer coordinates
  };
  for (const Case &c : std::vector<Case>{{2, 1, {2, 1, 4, 4}}, {-1, -2, {0, 0, 3, 2}}}) {
    SCOPED_TRACE(std::to_string(c.ox) + ", " + std::to_string(c.oy));
    UseSurface(4, 4, kBackground);
    surface.SetOffsets(c.ox, c.oy);
    RecordingPrintJob job;
    surface.SetRectListener(&job);
    QuorImage image;
    SetPicture(image, IMAGEFORMAT_JPG, 4, 4, BlockPicture());
    EXPECT_TRUE(image.Draw(0, 0, 0));
    std::vector<QuorColor> expected;
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) {
        int sx = x - c.ox, sy = y - c.oy;
        bool inside = x >= c.band.lx && x < c.band.rx && y >= c.band.ty && y < c.band.by;
        const Rgba p = inside ? BlockPicture()[size_t(sy * 4 + sx)] : Rgba{};
        expected.push_back(inside ? QuorRGB(p.r, p.g, p.b) : kBackground);
      }
    EXPECT_TRUE(SurfaceIs(surface, expected));
    ASSERT_EQ(job.bands.size(), 1u);
    EXPECT_EQ(job.bands[0].lx, c.band.lx);
    EXPECT_EQ(job.bands[0].ty, c.band.ty);
    EXPECT_EQ(job.bands[0].rx, c.band.rx);
    EXPECT_EQ(job.bands[0].by, c.band.by);
  }
}

// The listener hears (lx, rx, ty, by) of the clipped area, and nothing of a
// draw that draws nothing.
TEST_F(ImageDrawTest, ListenerHearsTheClippedBand) {
  UseSurface(8, 8, kBackground);
  ClipTo(1, 2, 7, 6);
  RecordingPrintJob job;
  surface.SetRectListener(&job);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_RGBA, 4, 4, BlockPicture());
  image.SetScale(0.5, 2);  // covers 2 x 8 pixels
  EXPECT_TRUE(image.Draw(0, 0, 3));
  EXPECT_FALSE(image.Draw(0, 7, 3));
  EXPECT_FALSE(image.DrawAlpha(0, 2, 2, 0.001));
  ASSERT_EQ(job.bands.size(), 1u);
  EXPECT_EQ(job.bands[0].lx, 1);
  EXPECT_EQ(job.bands[0].rx, 2);
  EXPECT_EQ(job.bands[0].ty, 3);
  EXPECT_EQ(job.bands[0].by, 6);
}

// --- DrawAlpha -----------------------------------------------------------

// One pixel of (200, 100, 50) over (0x10, 0x20, 0x30). The opacity is
// trunc(alpha x 255) for pixels without alpha, trunc(alpha x A) for those with
// it; the blend (source x o + background x (255 - o)) >> 8 applies even at
// 255. Pixels of QuorColor values are copied as they are.
TEST_F(ImageDrawTest, DrawAlphaBlendsWithTheOpacity) {
  struct Case {
    const char *name;
    int format;
    unsigned char alpha;  // of the pixel
    double opacity;
    bool drawn;
    QuorColor expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"half", IMAGEFORMAT_RGB, 255, 0.5, true, 0xFF6B4130},           // o = 127: 107, 65, 48
      {"full", IMAGEFORMAT_JPG, 255, 1.0, true, 0xFFC76331},           // o = 255: 199, 99, 49
      {"beyond full", IMAGEFORMAT_JPG, 255, 7.0, true, 0xFFC76331},    // taken as 1.0
      {"too faint", IMAGEFORMAT_RGB, 255, 0.003, false, kBackground},  // trunc(0.765) = 0
      {"negative", IMAGEFORMAT_RGB, 255, -0.5, false, kBackground},
      {"not a number", IMAGEFORMAT_RGB, 255, nan, false, kBackground},
      {"pixel alpha 200", IMAGEFORMAT_RGBA, 200, 0.5, true, 0xFF573A30},  // o = 100: 87, 58, 48
      {"pixel alpha 255", IMAGEFORMAT_GIF, 255, 0.5, true, 0xFF6B4130},   // o = 127, as without alpha
      {"pixel alpha 3", IMAGEFORMAT_RGBA, 3, 0.7, true, 0xFF11202F},      // o = trunc(2.1) = 2: 17, 32, 47
      {"pixel alpha 1", IMAGEFORMAT_RGBA, 1, 0.5, true, kBackground},     // o = trunc(0.5) = 0
      {"colour values", IMAGEFORMAT_QUORCOLOR, 0x12, 0.5, true, 0x12C86432},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    UseSurface(2, 1, kBackground);
    QuorImage image;
    SetPicture(image, c.format, 1, 1, {{200, 100, 50, c.alpha}});
    EXPECT_EQ(image.DrawAlpha(0, 0, 0, c.opacity), c.drawn);
    EXPECT_TRUE(SurfaceIs(surface, {c.expected, kBackground}));
  }
}

// Scaled, DrawAlpha draws exactly as Draw does: the opacity does not apply.
TEST_F(ImageDrawTest, ScaledDrawAlphaDrawsAsDraw) {
  for (int format : {IMAGEFORMAT_JPG, IMAGEFORMAT_RGBA, IMAGEFORMAT_QUORCOLOR}) {
    SCOPED_TRACE(FormatName(format));
    QuorImage image;
    SetPicture(image, format, 4, 4, BlockPicture());
    image.SetScale(0.75, 1.5);
    UseSurface(4, 7, kBackground);
    EXPECT_TRUE(image.Draw(0, 0, 0));
    std::vector<QuorColor> drawn = SurfacePixels(surface);
    UseSurface(4, 7, kBackground);
    EXPECT_TRUE(image.DrawAlpha(0, 0, 0, 0.5));
    EXPECT_TRUE(SurfaceIs(surface, drawn));
  }
}

// --- Draws that draw nothing ---------------------------------------------

// Every entry point leaves the surface and the clip stack alone and reports
// false for a picture without drawable pixels or a frame it does not have.
TEST_F(ImageDrawTest, NothingIsDrawnWithoutDrawablePixels) {
  struct Case {
    const char *name;
    std::function<void(QuorImage &)> setUp;
    int frame;
  };
  const std::vector<Rgba> four(4, Rgba{1, 2, 3, 255});
  const std::vector<Case> cases = {
      {"never given pixels", [](QuorImage &) {}, 0},
      {"file that does not exist", [](QuorImage &image) { image.SetFilename("missing.png"); }, 0},
      {"frame past the last", [&](QuorImage &image) { SetPicture(image, IMAGEFORMAT_RGBA, 2, 2, four); }, 1},
      {"negative frame", [&](QuorImage &image) { SetPicture(image, IMAGEFORMAT_RGBA, 2, 2, four); }, -1},
      {"frame without a buffer", [](QuorImage &image) { image.SetMemImage(0, IMAGEFORMAT_RGBA, 2, 2, 4, nullptr); }, 0},
      {"frame never set", [&](QuorImage &image) { SetPicture(image, IMAGEFORMAT_RGBA, 2, 2, four, 2); }, 1},
      {"format none", [&](QuorImage &image) { SetPicture(image, IMAGEFORMAT_NONE, 2, 2, four); }, 0},
      {"format 7", [&](QuorImage &image) { SetPicture(image, 7, 2, 2, four); }, 0},
      {"RGBA with 3 bytes a pixel",
       [](QuorImage &image) {
         unsigned char bytes[12] = {};
         image.SetMemImageCopy(0, IMAGEFORMAT_RGBA, 2, 2, 3, bytes);
       },
       0},
      {"no width", [](QuorImage &image) { image.SetMemImageCopy(0, IMAGEFORMAT_RGBA, 0, 2, 4, nullptr); }, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    UseSurface(4, 4, kBackground);
    QuorImage image;
    c.setUp(image);
    EXPECT_FALSE(image.Draw(c.frame, 0, 0));
    EXPECT_FALSE(image.DrawAlpha(c.frame, 0, 0, 1.0));
    EXPECT_FALSE(image.TileDraw(c.frame, 0, 0, 4, 4));
    image.DrawStretchBands(c.frame, 0, 0, 4, 4, true);
    image.DrawStretchBands(c.frame, 0, 0, 4, 4, false);
    EXPECT_EQ(Quor::GetClipCount(), 1);
    EXPECT_TRUE(SurfaceIs(surface, std::vector<QuorColor>(16, kBackground)));
  }
}

// Scales whose steps cannot be walked (zero, negative, infinite, not a number,
// or so large in both directions that the box area vanishes) and scales so
// small that the picture covers no pixel draw nothing and touch nothing.
TEST_F(ImageDrawTest, DegenerateScalesDrawNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::pair<double, double>> scales = {
      {0, 1},   {1, 0},   {0, 0},   {-1, 1},        {1, -2},     {inf, 1},
      {1, inf}, {nan, 1}, {1, nan}, {1e200, 1e200}, {1e-300, 1}, {0.2, 1},  // 4 / 5 pixels covers none
  };
  for (const auto &scale : scales) {
    SCOPED_TRACE(std::to_string(scale.first) + " x " + std::to_string(scale.second));
    UseSurface(4, 4, kBackground);
    QuorImage image;
    SetPicture(image, IMAGEFORMAT_RGBA, 4, 4, BlockPicture());
    image.SetScale(scale.first, scale.second);
    for (int x : {0, -3, INT_MIN, INT_MAX}) {
      EXPECT_FALSE(image.Draw(0, x, 0));
      EXPECT_FALSE(image.DrawAlpha(0, 0, x, 0.5));
    }
    EXPECT_TRUE(SurfaceIs(surface, std::vector<QuorColor>(16, kBackground)));
  }
}

// Positions at the ends of the int range neither overflow nor draw.
TEST_F(ImageDrawTest, FarPositionsDrawNothing) {
  UseSurface(4, 4, kBackground);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_RGBA, 4, 4, BlockPicture());
  for (double scale : {1.0, 0.5, 3.0})
    for (int x : {INT_MIN, INT_MIN + 1, INT_MAX - 2, INT_MAX})
      for (int y : {0, INT_MIN, INT_MAX}) {
        image.SetScale(scale, scale);
        EXPECT_FALSE(image.Draw(0, x, y));
        EXPECT_FALSE(image.Draw(0, y, x));
      }
  EXPECT_TRUE(SurfaceIs(surface, std::vector<QuorColor>(16, kBackground)));
}

TEST_F(ImageDrawTest, DrawsTheFrameItIsGiven) {
  UseSurface(2, 1, kBackground);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_RGB, 2, 1, {{1, 1, 1, 0}, {2, 2, 2, 0}});
  SetPicture(image, IMAGEFORMAT_RGB, 2, 1, {{7, 8, 9, 0}, {4, 5, 6, 0}}, 1);
  EXPECT_TRUE(image.Draw(1, 0, 0));
  EXPECT_TRUE(SurfaceIs(surface, {QuorRGB(7, 8, 9), QuorRGB(4, 5, 6)}));
}

// --- Fast draw -----------------------------------------------------------

// With fast draw on, scaled pixels are the top-left pixels of their boxes:
// colour values are copied with their top byte, alpha pixels composited by
// their own alpha ((81 x 128 + 0x10 x 127) >> 8 = 48 and so on).
TEST_F(ImageDrawTest, FastDrawPointSamples) {
  struct Case {
    int format;
    std::vector<QuorColor> drawn;  // the 2 x 2 pixels
  };
  const std::vector<Case> cases = {
      {IMAGEFORMAT_RGB, {0xFF01FE00, 0xFF15EA00, 0xFF51AE00, 0xFF659A44}},
      {IMAGEFORMAT_JPG, {0xFF01FE00, 0xFF15EA00, 0xFF51AE00, 0xFF659A44}},
      {IMAGEFORMAT_QUORCOLOR, {0xFF01FE00, 0x0015EA00, 0x8051AE00, 0xFF659A44}},
      {IMAGEFORMAT_RGBA, {0xFF01FE00, kBackground, 0xFF306617, 0xFF659A44}},
      {IMAGEFORMAT_GIF, {0xFF01FE00, kBackground, 0xFF306617, 0xFF659A44}},
  };
  QuorImage::SetFastDraw(true);
  for (const Case &c : cases) {
    SCOPED_TRACE(FormatName(c.format));
    UseSurface(2, 2, kBackground);
    QuorImage image;
    SetPicture(image, c.format, 4, 4, BlockPicture());
    image.SetScale(0.5, 0.5);
    EXPECT_TRUE(image.Draw(0, 0, 0));
    EXPECT_TRUE(SurfaceIs(surface, c.drawn));
  }
}

// --- TileDraw ------------------------------------------------------------

TEST_F(ImageDrawTest, TileDrawOfAScaledPictureIsFatal) {
  UseSurface(4, 4, kBackground);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_RGB, 2, 2, std::vector<Rgba>(4, Rgba{1, 2, 3, 0}));
  image.SetScale(1, 0.5);
  EXPECT_FATAL(image.TileDraw(0, 0, 0, 4, 4), "This is an unscaled tiledraw only!");
}

// A single pixel fills the rectangle opaque, whatever its alpha.
TEST_F(ImageDrawTest, TileDrawOfOnePixelFillsOpaque) {
  for (int format = IMAGEFORMAT_RGB; format <= IMAGEFORMAT_QUORCOLOR; format++) {
    SCOPED_TRACE(FormatName(format));
    UseSurface(4, 4, kBackground);
    ClipTo(0, 0, 4, 3);
    QuorImage image;
    SetPicture(image, format, 1, 1, {{200, 100, 50, 0}});
    EXPECT_TRUE(image.TileDraw(0, 1, 1, 3, 9));
    std::vector<QuorColor> expected(16, kBackground);
    for (int y = 1; y < 3; y++)
      for (int x = 1; x < 3; x++) expected[size_t(y * 4 + x)] = 0xFFC86432;
    EXPECT_TRUE(SurfaceIs(surface, expected));
    EXPECT_EQ(Quor::GetClipCount(), 1);
    EXPECT_EQ(Quor::GetClip().by, 3);
  }
}

// Tiles start at the rectangle's corner and repeat in steps of the picture's
// size; the rectangle and the clip trim the last ones. However far before the
// clip the rectangle starts, the pattern stays anchored to its corner.
TEST_F(ImageDrawTest, TileDrawRepeatsThePictureFromTheCorner) {
  struct Case {
    const char *name;
    int lx, ty, rx, by;
  };
  const std::vector<Case> cases = {
      {"inside", 1, 1, 6, 4},
      {"before the surface", -7, -4, 5, 5},
      {"far before the surface", -1000001, -7, 5, 3},
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {"empty", 3, 3, 3, 5},
      {"outside", 9, 0, 12, 4},
  };
  const std::vector<Rgba> pixels = {{10, 0, 0, 255}, {20, 0, 0, 0},   {30, 0, 0, 255},
                                    {40, 0, 0, 255}, {50, 0, 0, 255}, {60, 0, 0, 128}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    UseSurface(8, 6, kBackground);
    QuorImage image;
    SetPicture(image, IMAGEFORMAT_JPG, 3, 2, pixels);
    bool visible = std::max(c.lx, 0) < std::min(c.rx, 8) && std::max(c.ty, 0) < std::min(c.by, 6);
    EXPECT_EQ(image.TileDraw(0, c.lx, c.ty, c.rx, c.by), visible);
    std::vector<QuorColor> expected;
    for (int y = 0; y < 6; y++)
      for (int x = 0; x < 8; x++) {
        bool inside = x >= c.lx && x < c.rx && y >= c.ty && y < c.by;
        long long column = ((long long)x - c.lx) % 3, row = ((long long)y - c.ty) % 2;
        const Rgba &p = pixels[size_t(row * 3 + column)];
        expected.push_back(inside ? QuorRGB(p.r, p.g, p.b) : kBackground);
      }
    EXPECT_TRUE(SurfaceIs(surface, expected));
    EXPECT_EQ(Quor::GetClipCount(), 1);
    EXPECT_EQ(Quor::GetClip().rx, 8);
  }
}

// --- DrawStretchBands ----------------------------------------------------

// The frame's pixels, in memory order, are shared out over the bands: four
// pixels over two rows give each row the mean of two; three pixels over two
// columns give 1.5 each: (90 + 61 x 0.5) x (1 / 1.5) = 80.33 -> 80, then
// (61 x 0.5 + 33) x (1 / 1.5) = 42.33 -> 42, and so on per channel.
TEST_F(ImageDrawTest, StretchBandsShareThePixelsOut) {
  struct Case {
    const char *name;
    int format;
    unsigned width, height;
    std::vector<Rgba> pixels;
    QuorRect area;
    bool horizontal;
    std::vector<QuorColor> expected;  // 3 x 3 surface
  };
  const QuorColor o = kBackground;
  const std::vector<Case> cases = {
      {"rows",
       IMAGEFORMAT_RGBA,
       2,
       2,
       {{10, 0, 0, 0}, {21, 2, 0, 0}, {100, 50, 9, 0}, {200, 51, 0, 0}},
       {0, 0, 3, 2},
       true,
       {QuorRGB(15, 1, 0), QuorRGB(15, 1, 0), QuorRGB(15, 1, 0),  //
        QuorRGB(150, 50, 4), QuorRGB(150, 50, 4), QuorRGB(150, 50, 4), o, o, o}},
      {"columns",
       IMAGEFORMAT_RGB,
       3,
       1,
       {{90, 0, 5, 0}, {61, 0, 200, 0}, {33, 255, 17, 0}},
       {1, 0, 3, 2},
       false,
       {o, QuorRGB(80, 0, 70), QuorRGB(42, 170, 78),  //
        o, QuorRGB(80, 0, 70), QuorRGB(42, 170, 78), o, o, o}},
      {"colour values",
       IMAGEFORMAT_QUORCOLOR,
       1,
       3,
       {{90, 0, 5, 7}, {61, 0, 200, 7}, {33, 255, 17, 7}},
       {0, 1, 2, 3},
       true,
       {o, o, o, QuorRGB(80, 0, 70), QuorRGB(80, 0, 70), o, QuorRGB(42, 170, 78), QuorRGB(42, 170, 78), o}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    UseSurface(3, 3, kBackground);
    QuorImage image;
    SetPicture(image, c.format, c.width, c.height, c.pixels);
    image.DrawStretchBands(0, c.area.lx, c.area.ty, c.area.rx, c.area.by, c.horizontal);
    EXPECT_TRUE(SurfaceIs(surface, c.expected));
  }
}

// Bands cut off by the clip still take their share: the visible ones show the
// pixels they would show unclipped.
TEST_F(ImageDrawTest, StretchBandsKeepTheirShareUnderTheClip) {
  UseSurface(2, 4, kBackground);
  ClipTo(0, 2, 1, 4);
  QuorImage image;
  SetPicture(image, IMAGEFORMAT_JPG, 4, 1, {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});
  image.DrawStretchBands(0, 0, 0, 2, 4, true);
  EXPECT_TRUE(SurfaceIs(surface, {kBackground, kBackground, kBackground, kBackground,  //
                                  QuorRGB(3, 0, 0), kBackground, QuorRGB(4, 0, 0), kBackground}));
}

}  // namespace

// Drawing pictures against the reference (reference_draw.h), compared bit for
// bit over tables of scales, formats, positions and clips. Also checks that the
// scaled loop's shortcuts give exactly the bits of its general path.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "quorimage_draw_util.h"
#include "reference_draw.h"

namespace {

// Pixels of assorted colours; about a third opaque, a third transparent and a
// third translucent.
std::vector<Rgba> Noise(unsigned width, unsigned height, uint32_t seed) {
  std::vector<Rgba> pixels;
  uint32_t state = seed;
  for (unsigned i = 0; i < width * height; i++) {
    state = state * 1103515245u + 12345u;
    unsigned char alpha = (unsigned char)(state >> 8);
    unsigned kind = (state >> 20) % 3;
    pixels.push_back({(unsigned char)(state >> 24), (unsigned char)(state >> 16), (unsigned char)(state >> 4),
                      kind == 0   ? (unsigned char)255
                      : kind == 1 ? (unsigned char)0
                                  : alpha});
  }
  return pixels;
}

// A background that shows every blend.
std::vector<QuorColor> Background(int width, int height) {
  std::vector<QuorColor> pixels;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      pixels.push_back(QuorRGB(unsigned(x * 37) & 0xFF, unsigned(y * 23) & 0xFF, unsigned(x * y) & 0xFF));
  return pixels;
}

class DrawReferenceTest : public DrawSurfaceTest {
 protected:
  // Draws the picture on a fresh surface of the given size and clip, and the
  // same through the reference; compares results and pixels.
  ::testing::AssertionResult DrawsAsReference(const Picture &picture, double scalex, double scaley, int x, int y,
                                              int surfaceWidth, int surfaceHeight, const QuorRect &clip, bool fast) {
    Canvas canvas = {surfaceWidth, surfaceHeight, clip, Background(surfaceWidth, surfaceHeight)};
    bool expected = ReferenceDraw(picture, scalex, scaley, fast).Draw(x, y, canvas);

    UseSurface(surfaceWidth, surfaceHeight, 0);
    memcpy(surface.GetRawPtr(0, 0), Background(surfaceWidth, surfaceHeight).data(),
           sizeof(QuorColor) * size_t(surfaceWidth) * size_t(surfaceHeight));
    ClipTo(clip.lx, clip.ty, clip.rx, clip.by);
    QuorImage image;
    SetPicture(image, picture.format, picture.width, picture.height, picture.pixels);
    image.SetScale(scalex, scaley);
    QuorImage::SetFastDraw(fast);
    bool drawn = image.Draw(0, x, y);
    QuorImage::SetFastDraw(false);
    if (drawn != expected) return ::testing::AssertionFailure() << "Draw returned " << drawn;
    return SurfaceIs(surface, canvas.pixels);
  }
};

// Every layout at scales whose boxes are whole pixels, lie inside one pixel or
// straddle pixels, placed inside the surface, before its edges and on an inner
// clip, averaged and point-sampled.
TEST_F(DrawReferenceTest, MatchesTheReference) {
  const std::vector<std::pair<double, double>> scales = {
      {1, 1},   {0.5, 0.5}, {2, 2},     {0.25, 0.25}, {0.3, 0.3}, {2.2, 2.2}, {3.0 / 11, 3.0 / 11},
      {1, 0.5}, {0.5, 1},   {2.2, 0.3}, {0.7, 1.3},   {3.7, 3.7}, {0.1, 0.1}, {1, 2.2},
  };
  const std::vector<std::pair<int, int>> positions = {{0, 0}, {-5, -3}, {3, 2}, {-5, 4}};
  const std::vector<QuorRect> clips = {{0, 0, 24, 20}, {2, 1, 13, 11}};
  for (int format = IMAGEFORMAT_RGB; format <= IMAGEFORMAT_QUORCOLOR; format++) {
    const Picture picture = {format, 11, 9, Noise(11, 9, 7u + unsigned(format))};
    for (const auto &scale : scales)
      for (const auto &position : positions)
        for (const QuorRect &clip : clips)
          for (bool fast : {false, true}) {
            ::testing::AssertionResult same = DrawsAsReference(picture, scale.first, scale.second, position.first,
                                                               position.second, 24, 20, clip, fast);
            if (!same) {
              ADD_FAILURE() << FormatName(format) << " at scale " << scale.first << " x " << scale.second
                            << ", position (" << position.first << ", " << position.second << "), clip " << clip.lx
                            << "," << clip.ty << "," << clip.rx << "," << clip.by << (fast ? ", fast" : "") << ": "
                            << same.message();
              return;
            }
          }
  }
}

// Random scales from a twentieth to twenty times, positions around and beyond
// the surface's edges and clips inside it, in every layout, averaged and
// point-sampled. The pictures sit in buffers of exactly their size.
TEST_F(DrawReferenceTest, MatchesTheReferenceAtRandomScalesAndPlacements) {
  uint32_t state = 2024;
  auto next = [&state](uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  for (int trial = 0; trial < 400; trial++) {
    int format = int(next(5));
    unsigned width = 1 + next(17), height = 1 + next(13);
    const Picture picture = {format, width, height, Noise(width, height, state)};
    // Factors spread evenly in logarithm between 1/20 and 20.
    double scalex = std::pow(20.0, (double(next(2001)) - 1000.0) / 1000.0);
    double scaley = next(4) == 0 ? scalex : std::pow(20.0, (double(next(2001)) - 1000.0) / 1000.0);
    int surfaceWidth = 1 + int(next(40)), surfaceHeight = 1 + int(next(30));
    int x = int(next(60)) - 30, y = int(next(50)) - 25;
    int lx = int(next(uint32_t(surfaceWidth))), ty = int(next(uint32_t(surfaceHeight)));
    QuorRect clip = {lx, ty, lx + 1 + int(next(uint32_t(surfaceWidth - lx))),
                     ty + 1 + int(next(uint32_t(surfaceHeight - ty)))};
    bool fast = next(4) == 0;
    ::testing::AssertionResult same =
        DrawsAsReference(picture, scalex, scaley, x, y, surfaceWidth, surfaceHeight, clip, fast);
    if (!same) {
      ADD_FAILURE() << "trial " << trial << ": " << FormatName(format) << " " << width << " x " << height
                    << " at scale " << scalex << " x " << scaley << ", position (" << x << ", " << y << "), clip "
                    << clip.lx << "," << clip.ty << "," << clip.rx << "," << clip.by << (fast ? ", fast" : "") << ": "
                    << same.message();
      return;
    }
  }
}

// An 11-pixel picture at scale 3/11 covers only 2 pixels each way, since
// 11 / (1 / (3 / 11)) is just below 3 in doubles: the third row and column of
// a 3 x 3 surface keep what they held.
TEST_F(DrawReferenceTest, ElevenPixelsAtThreeEleventhsCoverTwo) {
  ASSERT_EQ(std::trunc(11 / (1 / (3.0 / 11))), 2.0);
  const Picture picture = {IMAGEFORMAT_JPG, 11, 11, Noise(11, 11, 3)};
  EXPECT_TRUE(DrawsAsReference(picture, 3.0 / 11, 3.0 / 11, 0, 0, 3, 3, {0, 0, 3, 3}, false));
  std::vector<QuorColor> background = Background(3, 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(*surface.GetRawPtr(2, i), background[size_t(i * 3 + 2)]);
    EXPECT_EQ(*surface.GetRawPtr(i, 2), background[size_t(2 * 3 + i)]);
  }
  EXPECT_NE(*surface.GetRawPtr(1, 1), background[4]);
}

// Extreme scales and positions: boxes far narrower than a pixel, reached from
// the far end of the int range.
TEST_F(DrawReferenceTest, ExtremeScalesAndPositionsMatchTheReference) {
  struct Case {
    double scalex, scaley;
    int x, y;
  };
  const std::vector<Case> cases = {
      {1e9, 1e9, INT_MIN, INT_MIN}, {1e300, 1, 0, 0},   {1e300, 1, -5, 0},          {1, 1e300, 0, INT_MIN},
      {4096, 0.5, -100000, -3},     {0.01, 0.01, 0, 0}, {0.3, 7, INT_MIN + 40, -9},
  };
  for (int format : {IMAGEFORMAT_JPG, IMAGEFORMAT_RGBA, IMAGEFORMAT_QUORCOLOR}) {
    const Picture picture = {format, 11, 9, Noise(11, 9, 99)};
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(FormatName(format)) + " " + std::to_string(c.scalex) + " x " + std::to_string(c.scaley) +
                   " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
      EXPECT_TRUE(DrawsAsReference(picture, c.scalex, c.scaley, c.x, c.y, 7, 5, {0, 0, 7, 5}, false));
    }
  }
}

// At scales whose steps are exact in binary, the clipped-off source is carried
// without rounding, so a redraw of part of the surface gives exactly the
// pixels of the full draw there.
TEST_F(DrawReferenceTest, PartialRedrawAtBinaryScalesGivesTheFullDrawsPixels) {
  const Picture picture = {IMAGEFORMAT_RGBA, 13, 10, Noise(13, 10, 5)};
  const QuorRect part = {5, 4, 17, 9};
  for (double scale : {1.0, 0.5, 2.0, 0.25, 4.0, 8.0}) {
    SCOPED_TRACE(scale);
    QuorImage image;
    SetPicture(image, picture.format, picture.width, picture.height, picture.pixels);
    image.SetScale(scale, scale);
    UseSurface(30, 30, 0xFF336699);
    image.Draw(0, -3, -2);
    std::vector<QuorColor> expected = SurfacePixels(surface);
    for (int y = 0; y < 30; y++)
      for (int x = 0; x < 30; x++)
        if (x < part.lx || x >= part.rx || y < part.ty || y >= part.by) expected[size_t(y * 30 + x)] = 0xFF336699;
    UseSurface(30, 30, 0xFF336699);
    ClipTo(part.lx, part.ty, part.rx, part.by);
    image.Draw(0, -3, -2);
    EXPECT_TRUE(SurfaceIs(surface, expected));
  }
}

// The shortcuts of the scaled loop (boxes of whole pixels summed in integers,
// boxes inside one pixel looked up in a table) against its general path, over
// many scales, both axes and partial boxes at the clip's edges.
TEST_F(DrawReferenceTest, ShortcutsGiveTheGeneralPathsBits) {
  std::vector<double> factors;
  for (int k = 1; k <= 32; k++) factors.push_back(k / 8.0);
  for (int k = 3; k <= 16; k++) factors.push_back(1.0 / k);
  for (double odd : {0.3, 2.2, 3.0 / 11, 0.999, 1.001, 2.0 / 3, 5.0 / 3, 0.1, 7.3}) factors.push_back(odd);
  const Picture base = {IMAGEFORMAT_RGBA, 37, 29, Noise(37, 29, 11)};
  for (int format : {IMAGEFORMAT_RGBA, IMAGEFORMAT_JPG, IMAGEFORMAT_QUORCOLOR}) {
    Picture picture = base;
    picture.format = format;
    QuorImage image;
    SetPicture(image, format, picture.width, picture.height, picture.pixels);
    for (double factor : factors)
      for (int axes = 0; axes < 3; axes++)
        for (int placement = 0; placement < 2; placement++) {
          double scalex = axes == 2 ? 1.0 : factor, scaley = axes == 1 ? 1.0 : factor;
          if (scalex == 1.0 && scaley == 1.0) continue;
          int width = std::min(120, int(37 * scalex) + 3), height = std::min(100, int(29 * scaley) + 3);
          int x = placement ? -5 : 1, y = placement ? -3 : 0;
          image.SetScale(scalex, scaley);
          std::vector<QuorColor> results[2];
          for (bool shortcuts : {false, true}) {
            QuorSetDrawShortcuts(shortcuts);
            UseSurface(width, height, 0xFF204060);
            image.Draw(0, x, y);
            results[shortcuts] = SurfacePixels(surface);
          }
          QuorSetDrawShortcuts(true);
          ::testing::AssertionResult same = SamePixels(results[1], results[0], width);
          if (same) same = DrawsAsReference(picture, scalex, scaley, x, y, width, height, {0, 0, width, height}, false);
          if (!same) {
            ADD_FAILURE() << FormatName(format) << " at scale " << scalex << " x " << scaley << ", position (" << x
                          << ", " << y << "): " << same.message();
            return;
          }
        }
  }
}

}  // namespace

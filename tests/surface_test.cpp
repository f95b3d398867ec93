/*
 * Checks colour packing, the pixel layout and offsets of a draw surface, the transposed copy, the
 * clip reset and the HSV and HSL conversions against values worked out by hand. Surfaces are local
 * to each test, but the current surface and the clip stack belong to Quor and outlive a test.
 */
#include <gtest/gtest.h>

#include "fatal.h"
#include "quor.h"
#include "quor_surface.h"

TEST(Colour, RGBBuildsOpaqueWords) {
  EXPECT_EQ(QuorRGB(255, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(QuorRGB(0x12, 0x34, 0x56), 0xFF123456u);
}

TEST(Surface, InitClearsReplacesAndResetsOffsets) {
  QuorDrawSurface s;
  EXPECT_EQ(s.GetWidth(), 0);
  s.Init(0, 0);
  s.Clear(0xFFFFFFFF);  // no pixels: writes nothing
  s.Init(3, 2);
  // Init hands out zeroed pixels.
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 3; x++) EXPECT_EQ(*s.GetSurfacePtr(x, y), 0u);
  s.Clear(0xFF010203);
  s.SetOffsets(1, 1);
  // Offsets shift GetSurfacePtr but not GetRawPtr, so (0, 0) now means raw (1, 1).
  EXPECT_EQ(s.GetSurfacePtr(0, 0), s.GetRawPtr(1, 1));
  s.Init(4, 5);
  EXPECT_EQ(s.GetOffsetX(), 0);
  EXPECT_EQ(s.GetOffsetY(), 0);
  EXPECT_EQ(*s.GetSurfacePtr(3, 4), 0u);
  // Rows lie one after another without padding: row 2 of a 4 wide surface plus column 1 is 9
  // pixels on.
  EXPECT_EQ(s.GetSurfacePtr(1, 2) - s.GetSurfacePtr(0, 0), 2 * 4 + 1);
}

TEST(Surface, CopyTransposedExchangesRowsAndColumns) {
  QuorDrawSurface source, target;
  source.Init(6, 5);
  // Each value names its own place, so 33 can only come from column 3, row 3.
  for (int y = 0; y < 5; y++)
    for (int x = 0; x < 6; x++) *source.GetRawPtr(x, y) = QuorColor(y * 10 + x);
  // Width and height are those of the 3 x 2 block exchanged.
  target.Init(2, 3);
  target.CopyTransposed(source, 1, 4, 2, 4);  // a 3 x 2 block at (1, 2)
  for (int x = 1; x < 4; x++)
    for (int y = 2; y < 4; y++) EXPECT_EQ(*target.GetRawPtr(y - 2, x - 1), QuorColor(y * 10 + x));
  EXPECT_EQ(*target.GetRawPtr(1, 2), QuorColor(3 * 10 + 3));  // source (lx + 2, ty + 1)
}

TEST(Surface, ResetClipCoversTheCurrentSurface) {
  EXPECT_FATAL(
      {
        Quor::SetClipCount(0);
        Quor::ResetClip();
      },
      "Should never be zero!");
  QuorDrawSurface s;
  s.Init(7, 9);
  Quor::SetCurrentSurface(&s);
  // ResetClip writes the top clip, so there must be one.
  Quor::SetClipCount(1);
  Quor::ResetClip();
  EXPECT_EQ(Quor::GetCurrentSurface(), &s);
  const QuorRect &clip = Quor::GetClip();
  EXPECT_EQ(clip.lx, 0);
  EXPECT_EQ(clip.ty, 0);
  EXPECT_EQ(clip.rx, 7);
  EXPECT_EQ(clip.by, 9);
  double lx, ty, rx, by;
  Quor::GetClip(lx, ty, rx, by);
  EXPECT_EQ(rx, 7.0);
  EXPECT_EQ(by, 9.0);
  float fr, fb, fl, ft;
  Quor::GetClip(fl, ft, fr, fb);
  EXPECT_EQ(fb, 9.0f);
  // The surface is about to go out of scope, and Quor must not keep a pointer to it.
  Quor::SetCurrentSurface(nullptr);
}

TEST(Colour, HSVRoundTripsAndKnownValues) {
  double h, s, v;
  Quor::RGBToHSV(255, 0, 0, h, s, v);
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(v, 1.0);
  Quor::RGBToHSV(0, 0, 255, h, s, v);
  EXPECT_DOUBLE_EQ(h, 4 * 0.16666666666666666);
  // The hue is -128 / 255 / 6, about -0.084, which becomes 0.916 once 1 is added.
  Quor::RGBToHSV(255, 0, 128, h, s, v);  // magenta side: the hue wraps past 1
  EXPECT_GT(h, 0.9);
  EXPECT_LT(h, 1.0);
  unsigned char r, g, b;
  Quor::HSVToRGB(0, 0, 0.5, r, g, b);
  // Half of 255 is 127.5, and the fraction is dropped.
  EXPECT_EQ(r, 127);
  EXPECT_EQ(g, 127);
  EXPECT_EQ(b, 127);
  Quor::HSVToRGB(1.0 / 3, 1, 1, r, g, b);  // i = 2 (one third lands on 2 exactly)
  EXPECT_EQ(g, 255);
  EXPECT_EQ(r, 0);
}

TEST(Colour, HSLSextantsAndOutOfRangeHue) {
  unsigned char r = 1, g = 2, b = 3;
  Quor::HSLToRGB(0, 1, 0.5, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  Quor::HSLToRGB(0.5, 1, 0.5, r, g, b);  // sextant 3: cyan
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  Quor::HSLToRGB(0.5, 0.5, 0, r, g, b);  // m2 = 0: black
  EXPECT_EQ(r + g + b, 0);
  // Recognisable values, so that an untouched output can be told from a written one.
  r = 9, g = 8, b = 7;
  Quor::HSLToRGB(1.0, 1, 0.5, r, g, b);  // sextant 6: unchanged
  EXPECT_EQ(r, 9);
  EXPECT_EQ(g, 8);
  EXPECT_EQ(b, 7);
}

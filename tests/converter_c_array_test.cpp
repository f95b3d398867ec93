/*
 * Checks how a surface is written out as the text of a C array. PackPixel is tested by itself on
 * chosen colours; the other tests fill a surface and mostly compare the complete text, which Print
 * sends through a file and reads back. They fix the order of the values, the line breaks, the
 * empty case and the report of a failed write.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "c_array.h"
#include "fatal.h"
#include "quor_surface.h"

namespace {

std::string Print(const char *name, const QuorDrawSurface &surface) {
  FILE *out = fopen("array.c", "wb");
  EXPECT_TRUE(PrintCArray(out, name, surface));
  // Closing flushes the buffered text, so it has to come before the file is read back.
  fclose(out);
  return ReadWholeFile("array.c");
}

}  // namespace

// Red's five bits and green's high three form the low byte, green's next three and blue's five the
// high byte. Full green is thus 7 + (0xE0 << 8) = 57351.
TEST(PackPixel, ByteSwappedRGB565) {
  struct Case {
    QuorColor pixel;
    unsigned packed;
  } cases[] = {
      {QuorRGB(255, 0, 0), 248},     {QuorRGB(0, 255, 0), 57351}, {QuorRGB(0, 0, 255), 7936},
      {QuorRGB(255, 255, 255), 65535}, {0xFF000000, 0},          {0x00FFFFFF, 65535},  // top byte ignored
      {QuorRGB(0x07, 0x03, 0x07), 0},  // bits below the kept ones vanish
      {QuorRGB(0, 0x24, 0), 0x2001},   // green 001001xx: high three bits low, low three high
  };
  for (const Case &c : cases) EXPECT_EQ(PackPixel(c.pixel), c.packed) << std::hex << c.pixel;
}

TEST(PrintCArray, TwoByTwoColumnsFromTheBottomUp) {
  QuorDrawSurface s;
  s.Init(2, 2);
  *s.GetSurfacePtr(0, 0) = QuorRGB(255, 0, 0);
  *s.GetSurfacePtr(1, 0) = QuorRGB(0, 255, 0);
  *s.GetSurfacePtr(0, 1) = QuorRGB(0, 0, 255);
  *s.GetSurfacePtr(1, 1) = QuorRGB(255, 255, 255);
  // Width and height come first, then column 0 from the bottom (blue 7936, red 248), then column 1
  // (white 65535, green 57351).
  EXPECT_EQ(Print("shape1", s), "const u16 shape1[]={2,2,7936,248,65535,57351};\n\n");
}

TEST(PrintCArray, LineBreakAfterEvery32ndValueAcrossColumns) {
  QuorDrawSurface s;
  std::string values32;
  for (int i = 0; i < 32; i++) values32 += ",0";

  s.Init(32, 1);
  // The break follows the 32nd value even when it is the last; width and height are not counted.
  EXPECT_EQ(Print("a", s), "const u16 a[]={32,1" + values32 + "\n};\n\n");

  s.Init(33, 1);
  EXPECT_EQ(Print("a", s), "const u16 a[]={33,1" + values32 + "\n,0};\n\n");

  // 3 x 11 = 33 values: the count runs on across the columns.
  s.Init(3, 11);
  EXPECT_EQ(Print("a", s), "const u16 a[]={3,11" + values32 + "\n,0};\n\n");
}

TEST(PrintCArray, EmptySurfacePrintsHeaderAndClose) {
  QuorDrawSurface s;
  s.Init(0, 3);
  // The name is printed as given, even where C would not accept it.
  EXPECT_EQ(Print("name.with-odd chars", s), "const u16 name.with-odd chars[]={0,3};\n\n");
}

TEST(PrintCArray, LargeSurfaceMatchesASimplePrintfReference) {
  QuorDrawSurface s;
  // 300 x 257 is 77100 values: 2409 full lines and 12 over. As 257 is 8 * 32 + 1, the break falls
  // one row further along in each column.
  s.Init(300, 257);
  for (int y = 0; y < 257; y++)
    for (int x = 0; x < 300; x++) *s.GetSurfacePtr(x, y) = QuorColor(x * 2654435761u ^ y * 40503u);
  std::string expected = "const u16 big[]={300,257";
  char value[16];
  int count = 0;
  for (int x = 0; x < 300; x++)
    for (int l = 0; l < 257; l++) {
      QuorColor p = *s.GetSurfacePtr(x, 257 - 1 - l);
      unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      snprintf(value, sizeof value, ",%u", (r & 0xF8) | ((b & 0xF8) << 5) | ((g & 0x1C) << 11) | (g >> 5));
      expected += value;
      if (++count == 32) {
        count = 0;
        expected += "\n";
      }
    }
  expected += "};\n\n";
  EXPECT_EQ(Print("big", s), expected);
}

TEST(PrintCArray, ReportsAStreamThatRefusesTheText) {
  QuorDrawSurface s;
  s.Init(64, 64);
  // On Linux this device opens normally but fails every write for lack of space.
  FILE *full = fopen("/dev/full", "wb");
  if (!full) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(PrintCArray(full, "x", s));
  fclose(full);
}

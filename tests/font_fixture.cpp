/*
 * Runs the font engine around each test and saves what was drawn as a PNG. SetUp must load the two
 * fonts in this order, since it requires their indices to be 0 and 1. Saved pixels get alpha 255
 * whatever the surface holds.
 */
#include "font_fixture.h"

#include "picture_writers.h"
#include "test_files.h"

void FontTest::SetUp() {
  SKIP_WITHOUT_VERA_FONTS();
  ASSERT_TRUE(InitFontEngine());
  oblique = LoadFont(VeraFont("VeraMoIt.ttf").c_str());
  bold = LoadFont(VeraFont("VeraMoBd.ttf").c_str());
  ASSERT_EQ(oblique, 0);
  ASSERT_EQ(bold, 1);
  UseSurface(1, 1, 0xFFFFFFFF);
}

void FontTest::TearDown() {
  CloseFontEngine();
  Quor::SetClipCount(1);
  // The surface is a member that dies with the fixture, so it must stop being current first.
  Quor::SetCurrentSurface(nullptr);
}

void FontTest::UseSurface(int width, int height, QuorColor fill) {
  surface.Init(width, height);
  surface.Clear(fill);
  Quor::SetCurrentSurface(&surface);
  Quor::SetClipCount(1);
  Quor::ResetClip();
}

std::string FontTest::SavePng(const std::string &name) const {
  return SavePngZoomed(name, 0, 0, surface.GetWidth(), surface.GetHeight(), 1);
}

std::string FontTest::SavePngZoomed(const std::string &name, int lx, int ty, int rx, int by, int zoom) const {
  TestPicture picture;
  picture.width = (rx - lx) * zoom;
  picture.height = (by - ty) * zoom;
  for (int y = 0; y < picture.height; y++) {
    for (int x = 0; x < picture.width; x++) {
      // With lx 10 and zoom 3, x from 6 to 8 reads column 12.
      QuorColor pixel = *surface.GetRawPtr(lx + x / zoom, ty + y / zoom);
      picture.rgba.insert(picture.rgba.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255});
    }
  }
  std::string path = std::string(QUOR_TEST_OUTPUT_DIR) + "/" + name;
  WriteWholeFile(path, WritePng(picture));
  return path;
}

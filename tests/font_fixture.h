// font_fixture.h: a test fixture with the font engine running, the two Vera
// fonts loaded (index 0 the oblique, 1 the bold) and a surface of its own made
// current, and helpers to look at what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "font_files.h"
#include "quor.h"
#include "quor_surface.h"
#include "quorfont.h"

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A width x height surface of one colour, current and wholly clipped.
  void UseSurface(int width, int height, QuorColor fill);
  // Writes the surface as a PNG into the test build folder and returns its path.
  std::string SavePng(const std::string &name) const;
  // The same for the rectangle (lx, ty, rx, by) enlarged zoom times, pixel by pixel.
  std::string SavePngZoomed(const std::string &name, int lx, int ty, int rx, int by, int zoom) const;

  int oblique = -1;  // VeraMoIt.ttf
  int bold = -1;     // VeraMoBd.ttf
  QuorDrawSurface surface;
};

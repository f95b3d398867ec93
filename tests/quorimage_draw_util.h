// quorimage_draw_util.h: helpers shared by the quorimage_draw_*_test.cpp files:
// pictures built in every pixel layout, a current surface with a full clip, and
// surface comparisons that print both pictures as grids when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "quor.h"
#include "quor_surface.h"
#include "quorimage.h"
#include "quorimage_draw.h"

struct Rgba {
  unsigned char r, g, b, a;
};

inline int BytesPerPixel(int format) { return format == IMAGEFORMAT_RGB || format == IMAGEFORMAT_JPG ? 3 : 4; }

// The pixels laid out as the format stores them; QuorColor pixels carry the
// alpha in bits 24-31, where a copy keeps it and an average does not.
inline std::vector<unsigned char> PixelBytes(int format, const std::vector<Rgba> &pixels) {
  std::vector<unsigned char> bytes;
  for (const Rgba &p : pixels) {
    if (format == IMAGEFORMAT_QUORCOLOR) {
      uint32_t value = uint32_t(p.a) << 24 | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
      unsigned char word[4];
      memcpy(word, &value, 4);
      bytes.insert(bytes.end(), word, word + 4);
    } else {
      bytes.insert(bytes.end(), {p.r, p.g, p.b});
      if (BytesPerPixel(format) == 4) bytes.push_back(p.a);
    }
  }
  return bytes;
}

// Gives the image one frame (or the given one) holding the pixels, in a buffer
// of exactly their size that lives to the end of the tests, so that the
// sanitizers see any read past its end.
inline void SetPicture(QuorImage &image, int format, unsigned width, unsigned height, const std::vector<Rgba> &pixels,
                       int frame = 0) {
  static std::list<std::vector<unsigned char>> buffers;
  buffers.push_back(PixelBytes(format, pixels));
  image.SetMemImage(frame, format, width, height, BytesPerPixel(format), buffers.back().data());
}

inline const char *FormatName(int format) {
  static const char *const names[] = {"RGB", "GIF", "JPG", "RGBA", "QUORCOLOR"};
  return format >= 0 && format <= 4 ? names[format] : "other";
}

inline std::vector<QuorColor> SurfacePixels(const QuorDrawSurface &surface) {
  std::vector<QuorColor> pixels;
  for (int y = 0; y < surface.GetHeight(); y++)
    for (int x = 0; x < surface.GetWidth(); x++) pixels.push_back(*surface.GetRawPtr(x, y));
  return pixels;
}

// Rows of 8-digit hexadecimal pixels.
inline std::string Grid(const std::vector<QuorColor> &pixels, int width) {
  std::string text;
  char cell[16];
  for (size_t i = 0; i < pixels.size(); i++) {
    snprintf(cell, sizeof cell, "%08X%c", unsigned(pixels[i]), (i + 1) % size_t(width) ? ' ' : '\n');
    text += cell;
  }
  return text;
}

// Compares two pictures of the given width; on a difference, shows both.
inline ::testing::AssertionResult SamePixels(const std::vector<QuorColor> &actual,
                                             const std::vector<QuorColor> &expected, int width) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t first = 0;
  while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) first++;
  return ::testing::AssertionFailure() << "first difference at (" << first % size_t(width) << ", "
                                       << first / size_t(width) << ")\nactual:\n"
                                       << Grid(actual, width) << "expected:\n"
                                       << Grid(expected, width);
}

inline ::testing::AssertionResult SurfaceIs(const QuorDrawSurface &surface, const std::vector<QuorColor> &expected) {
  return SamePixels(SurfacePixels(surface), expected, surface.GetWidth());
}

// A current surface filled with one colour and clipped to its whole area. The
// framework-wide drawing switches are back at their defaults afterwards.
class DrawSurfaceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    QuorImage::SetFastDraw(false);
    QuorSetDrawShortcuts(true);
    Quor::SetClipCount(1);
    Quor::SetCurrentSurface(nullptr);
  }
  void UseSurface(int width, int height, QuorColor background) {
    surface.Init(width, height);
    surface.Clear(background);
    Quor::SetCurrentSurface(&surface);
    Quor::SetClipCount(1);
    Quor::ResetClip();
  }
  // The clip: the whole surface cut to a rectangle.
  void ClipTo(int lx, int ty, int rx, int by) {
    Quor::ResetClip();
    Quor::ShrinkClip(lx, ty, rx, by);
  }

  QuorDrawSurface surface;
};

// reference_draw.h: a plain transcription of the picture drawing arithmetic,
// written apart from the code under test (fractions carried one pixel at a
// time, every box walked part by part), for tests to compare the framework's
// drawing and the converter's output with, bit for bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "quorimage_draw_util.h"

// Draws a picture onto a canvas by a slow, literal walk over its source pixels, giving tests exact
// values to expect. The constructor lays the pixels out as bytes of their format and turns the
// scales into steps. Draw clips, finds the source position for each target pixel and copies it or
// hands it to Scaled, which averages and blends. Blending reads what the canvas already holds, so
// its starting colours are part of the result.
struct Picture {
  int format;
  unsigned width, height;
  std::vector<Rgba> pixels;
};

// The pixels of a drawing target, its clip and its size.
struct Canvas {
  // Pixels lie row by row from the top. The clip takes in lx and ty but not rx and by, and has to
  // lie within the canvas, since Draw indexes the pixels unchecked.
  int width, height;
  QuorRect clip;
  std::vector<QuorColor> pixels;
};

// The reference. A picture's bytes are read through at(), so that a box
// reaching outside the frame would throw instead of reading on.
class ReferenceDraw {
 public:
  // A step is the number of source pixels per target pixel: scale 0.5 gives step 2. A scale of 0
  // gives an infinite step and a drawn size of 0, and Draw then returns false.
  ReferenceDraw(const Picture &picture, double scalex, double scaley, bool fast)
      : format(picture.format),
        width(picture.width),
        height(picture.height),
        bytes(PixelBytes(picture.format, picture.pixels)),
        bpp(BytesPerPixel(picture.format)),
        stride(size_t(bpp) * picture.width),
        stepx(1.0 / scalex),
        stepy(1.0 / scaley),
        fast(fast) {}

  // Draws at (x, y); true when a non-empty area was drawn.
  bool Draw(int x, int y, Canvas &canvas) {
    double right = x + (stepx != 1.0 ? std::trunc(width / stepx) : double(width));
    double bottom = y + (stepy != 1.0 ? std::trunc(height / stepy) : double(height));
    const QuorRect &clip = canvas.clip;
    if (x >= clip.rx || right <= clip.lx || y >= clip.by || bottom <= clip.ty) return false;
    size_t src = 0;
    double xf = 0.0, yf = 0.0;
    long long lx = x, ty = y;
    if (lx < clip.lx) {
      if (stepx == 1.0) {
        src += size_t(bpp) * size_t(clip.lx - lx);
      } else {
        // With step 0.5 and 3 columns cut off, xf becomes 1.5: one source pixel is skipped and 0.5
        // is carried on.
        xf = double(clip.lx - lx) * stepx + xf;
        while (xf >= 1.0) src += bpp, xf -= 1.0;
      }
      lx = clip.lx;
    }
    long long rx = (long long)std::min(right, double(clip.rx));
    if (ty < clip.ty) {
      if (stepy == 1.0) {
        src += stride * size_t(clip.ty - ty);
      } else {
        yf = double(clip.ty - ty) * stepy + yf;
        while (yf >= 1.0) src += stride, yf -= 1.0;
      }
      ty = clip.ty;
    }
    long long by = (long long)std::min(bottom, double(clip.by));
    if (ty >= by || lx >= rx) return false;

    if (stepx != 1.0 || stepy != 1.0) {
      double start = xf;
      double weight = 1.0 / (stepx * stepy);
      for (long long row = ty; row < by; row++) {
        // The inner loop moves src along the row, so the row's start is kept apart for stepping
        // down to the next one.
        size_t rowSource = src;
        xf = start;
        for (long long column = lx; column < rx; column++) {
          Scaled(src, xf, yf, weight, canvas.pixels[size_t(row * canvas.width + column)]);
          xf += stepx;
          while (xf >= 1.0) src += bpp, xf -= 1.0;
        }
        yf += stepy;
        while (yf >= 1.0) rowSource += stride, yf -= 1.0;
        src = rowSource;
      }
    } else {
      for (long long row = ty; row < by; row++, src += stride)
        for (long long column = lx; column < rx; column++) {
          size_t at = src + size_t(column - lx) * size_t(bpp);
          QuorColor &d = canvas.pixels[size_t(row * canvas.width + column)];
          if (format == IMAGEFORMAT_QUORCOLOR)
            d = Word(at);
          else if (bpp == 3)
            d = QuorRGB(bytes.at(at), bytes.at(at + 1), bytes.at(at + 2));
          else
            Composite(bytes.at(at), bytes.at(at + 1), bytes.at(at + 2), bytes.at(at + 3), d);
        }
    }
    return true;
  }

 private:
  QuorColor Word(size_t at) const {
    bytes.at(at + 3);
    QuorColor value;
    memcpy(&value, &bytes[at], 4);
    return value;
  }

  void Channels(size_t at, double &r, double &g, double &b) const {
    if (format == IMAGEFORMAT_QUORCOLOR) {
      QuorColor value = Word(at);
      r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
    } else {
      r = bytes.at(at), g = bytes.at(at + 1), b = bytes.at(at + 2);
    }
  }

  // The box average, part by part.
  void Average(size_t src, double xf, double yf, double weight, unsigned &r, unsigned &g, unsigned &b) const {
    double sumR = 0.0, sumG = 0.0, sumB = 0.0;
    size_t rowPointer = src;
    double yLeft = stepy;
    // The first part reaches at most to the next source pixel's edge, later ones are at most 1
    // long. Across, step 2.5 from xf 0.5 gives widths 0.5, 1 and 1.
    double rowHeight = (stepy > 1.0 - yf) ? 1.0 - yf : stepy;
    do {
      double xLeft = stepx;
      double columnWidth = (stepx > 1.0 - xf) ? 1.0 - xf : stepx;
      size_t p = rowPointer;
      do {
        double red, green, blue;
        Channels(p, red, green, blue);
        if (columnWidth == 1.0 && rowHeight == 1.0) {
          sumR += red, sumG += green, sumB += blue;
        } else {
          double w = columnWidth * rowHeight;
          sumR += red * w, sumG += green * w, sumB += blue * w;
        }
        p += bpp;
        // A remainder of about 0.001 or less is dropped as rounding residue; otherwise the walk
        // could read one pixel beyond the box, and at the picture's end beyond its bytes.
        xLeft -= columnWidth;
        columnWidth = (1.0 < xLeft) ? 1.0 : xLeft;
      } while (xLeft > double(0.001f));
      yLeft -= rowHeight;
      rowHeight = (1.0 < yLeft) ? 1.0 : yLeft;
      rowPointer += stride;
    } while (yLeft > double(0.0001f));
    r = unsigned(sumR * weight), g = unsigned(sumG * weight), b = unsigned(sumB * weight);
  }

  static void Composite(unsigned r, unsigned g, unsigned b, unsigned a, QuorColor &d) {
    // Full opacity needs its own branch because the blend divides by 256, not 255: 255 * 255 >> 8
    // is 254, so white would darken. Alpha 0 leaves the target untouched.
    if (a == 255) {
      d = QuorRGB(r, g, b);
    } else if (a > 0) {
      unsigned dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      d = QuorRGB((r * a + dr * (255 - a)) >> 8, (g * a + dg * (255 - a)) >> 8, (b * a + db * (255 - a)) >> 8);
    }
  }

  void Scaled(size_t src, double xf, double yf, double weight, QuorColor &d) const {
    // RGB pictures are not averaged even when fast is off: they take the pixel at the box's start.
    bool average = !fast && format != IMAGEFORMAT_RGB;
    if (format == IMAGEFORMAT_QUORCOLOR && fast) {
      d = Word(src);
      return;
    }
    unsigned r, g, b;
    if (average) {
      Average(src, xf, yf, weight, r, g, b);
    } else {
      r = bytes.at(src), g = bytes.at(src + 1), b = bytes.at(src + 2);
    }
    // Only the colours are averaged; alpha comes from the box's first pixel.
    if (format == IMAGEFORMAT_GIF || format == IMAGEFORMAT_RGBA)
      Composite(r, g, b, bytes.at(src + 3), d);
    else
      d = QuorRGB(r, g, b);
  }

  // Members are initialised in this order, whatever the order of the constructor's list: stride
  // needs bpp before it.
  int format;
  unsigned width, height;
  std::vector<unsigned char> bytes;
  int bpp;
  size_t stride;
  double stepx, stepy;
  bool fast;
};

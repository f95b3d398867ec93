// Conversions between RGB bytes and the HSV and HSL colour spaces. Results are
// scaled by 255 and truncated toward zero, as the grey-out and colour pickers expect.
#include <cmath>

#include "quor.h"

namespace {
// The cast drops the fraction, so 1.0 gives 255 and 0.5 gives 127, not 128.
unsigned char ToByte(double unit) { return static_cast<unsigned char>(int(unit * 255)); }
}  // namespace

void Quor::RGBToHSV(int r, int g, int b, double &h, double &s, double &v) {
  double red = r / 255.0, green = g / 255.0, blue = b / 255.0;
  double max = red > green ? (red > blue ? red : blue) : (green > blue ? green : blue);
  double min = red < green ? (red < blue ? red : blue) : (green < blue ? green : blue);
  v = max;
  // Black has max 0; the test avoids 0 / 0 and gives it saturation 0.
  s = max == 0 ? 0 : (max - min) / max;
  // Saturation 0 means max equals min: a grey has no hue, and d below would be a zero divisor.
  if (s == 0) {
    h = 0;
    return;
  }
  double d = max - min;
  // max is a copy of one channel, so exact comparison works. Each branch yields a hue in sixths of
  // the circle, centred on red 0, green 2 or blue 4.
  if (red == max)
    h = (green - blue) / d;
  else if (green == max)
    h = (blue - red) / d + 2;
  else
    h = (red - green) / d + 4;
  h = h * 0.16666666666666666;
  // Only the red branch goes negative, when blue exceeds green: (255, 0, 255) gives -1, then -1/6,
  // wrapped to 5/6.
  if (h < 0) h += 1.0;
}

void Quor::HSVToRGB(double h, double s, double v, unsigned char &r, unsigned char &g,
                    unsigned char &b) {
  if (s == 0) {
    r = g = b = ToByte(v);
    return;
  }
  double i = floor(h * 6);
  // f is the position within the sixth: q falls from v to p as it grows, t rises from p to v. With
  // h 0.25, s 1, v 1: i = 1, f = 0.5, q = 0.5, giving (127, 255, 0).
  double f = h * 6 - i;
  double p = v * (1 - s);
  double q = v * (1 - s * f);
  double t = v * (1 - s * (1 - f));
  double red, green, blue;
  switch (int(i)) {
    case 0: red = v, green = t, blue = p; break;
    case 1: red = q, green = v, blue = p; break;
    case 2: red = p, green = v, blue = t; break;
    case 3: red = p, green = q, blue = v; break;
    case 4: red = t, green = p, blue = v; break;
    default: red = v, green = p, blue = q; break;
  }
  r = ToByte(red);
  g = ToByte(green);
  b = ToByte(blue);
}

void Quor::HSLToRGB(double h, double s, double l, unsigned char &r, unsigned char &g,
                    unsigned char &b) {
  // m2 is the largest channel and m1, below, the smallest; their mean is l.
  double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  // Black leaves here, which also keeps the division by m2 below from meeting zero.
  if (m2 <= 0) {
    r = g = b = 0;
    return;
  }
  double m1 = 2 * l - m2;
  int sextant = int(h * 6);
  double fraction = h * 6 - sextant;
  double step = m2 * ((m2 - m1) / m2) * fraction;
  double up = m1 + step, down = m2 - step;
  double red, green, blue;
  switch (sextant) {
    case 0: red = m2, green = up, blue = m1; break;
    case 1: red = down, green = m2, blue = m1; break;
    case 2: red = m1, green = m2, blue = up; break;
    case 3: red = m1, green = down, blue = m2; break;
    case 4: red = up, green = m1, blue = m2; break;
    case 5: red = m2, green = m1, blue = down; break;
    default: return;  // h outside 0..1: the outputs stay as they were
  }
  r = ToByte(red);
  g = ToByte(green);
  b = ToByte(blue);
}

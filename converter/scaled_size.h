// scaled_size.h: the output size for a picture and a scale factor.
#pragma once

struct ScaledSize {
  int width = 0;
  int height = 0;
  // The scaled size divided by the picture's: what the drawing is given, so that
  // the drawn picture covers exactly the scaled size.
  double scaleX = 0;
  double scaleY = 0;
};

// width x scaleX and height x scaleY in double precision, truncated toward zero.
// False when a product does not fit in an int (the picture is then far too large
// to print). The picture's width and height must be positive.
bool ComputeScaledSize(int width, int height, double scaleX, double scaleY, ScaledSize &size);

#include "scaled_size.h"

#include <climits>

namespace {

bool TruncateToInt(double value, int &result) {
  // Anything at or beyond 2^31 has no int; NaN fails both comparisons.
  if (!(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0)) return false;
  result = int(value);
  return true;
}

}  // namespace

bool ComputeScaledSize(int width, int height, double scaleX, double scaleY, ScaledSize &size) {
  if (!TruncateToInt(width * scaleX, size.width) || !TruncateToInt(height * scaleY, size.height))
    return false;
  size.scaleX = double(size.width) / width;
  size.scaleY = double(size.height) / height;
  return true;
}

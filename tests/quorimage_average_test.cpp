// The measure of a box along one axis, counted in closed form, against the walk
// the average makes pixel by pixel: the same count and the same first and last
// parts, to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "quorimage_average.h"

namespace {

QuorBoxSpan WalkedSpan(double fraction, double extent, double limit) {
  double left = extent;
  double part = (extent > 1.0 - fraction) ? 1.0 - fraction : extent;
  QuorBoxSpan span = {0, part, part};
  do {
    span.last = part;
    span.count++;
    left -= part;
    part = (1.0 < left) ? 1.0 : left;
  } while (left > limit);
  return span;
}

::testing::AssertionResult SameSpan(double fraction, double extent, double limit) {
  QuorBoxSpan counted = QuorMeasureBoxSpan(fraction, extent, limit);
  QuorBoxSpan walked = WalkedSpan(fraction, extent, limit);
  if (counted.count == walked.count && counted.first == walked.first && counted.last == walked.last)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "fraction " << fraction << ", extent " << extent
                                       << ", limit " << limit << ": counted {" << counted.count << ", "
                                       << counted.first << ", " << counted.last << "}, walked {" << walked.count
                                       << ", " << walked.first << ", " << walked.last << "}";
}

TEST(QuorBoxSpan, CountedAsTheWalkTakesIt) {
  const double limits[] = {kQuorColumnsLeftLimit, kQuorRowsLeftLimit};
  // Edges: a box ending inside its first pixel, exactly on a pixel's edge, just
  // past one by less than the limit, and runs of whole pixels.
  const double edges[][2] = {
      {0.0, 0.25},   {0.0, 1.0},      {0.5, 0.5},      {0.5, 0.50005}, {0.5, 0.5011},    {0.0, 2.0},
      {0.25, 3.0},   {0.0, 1.0005},   {0.0, 1.00005},  {0.9, 11.0 / 3}, {0.75, 1.0 / 0.3}, {0.0, 1e6 + 0.5},
      {0.1, 4096.0}, {0.999, 0.0011}, {0.0, 0.000001}, {0.3, 2.0009},  {0.3, 2.00009},   {0.0, 16777216.25},
  };
  for (double limit : limits)
    for (const auto &edge : edges) EXPECT_TRUE(SameSpan(edge[0], edge[1], limit));

  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 200000; i++) {
    double fraction = unit(random);
    // Extents from tiny to thousands of pixels, some a hair from a whole number.
    double extent = std::ldexp(unit(random), int(random() % 14) - 2);
    if (i % 4 == 0) extent = std::floor(extent) + (random() % 2 ? 1e-4 : 1e-3) * unit(random) * 2;
    if (extent <= 0.0) continue;
    for (double limit : limits) ASSERT_TRUE(SameSpan(fraction, extent, limit));
  }
}

}  // namespace

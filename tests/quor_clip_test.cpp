// The clip stack: shrinking, pushing and popping zones, clamping the top zone to
// the current surface, the off-clip test and the stack's misuse errors.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "fatal.h"
#include "quor.h"
#include "quor_surface.h"

namespace {

using Edges = std::array<int, 4>;  // lx, ty, rx, by

Edges EdgesOf(const QuorRect &r) { return {r.lx, r.ty, r.rx, r.by}; }

class ClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Init(40, 30);
    Quor::SetCurrentSurface(&surface);
    Quor::SetClipCount(1);
    Quor::ResetClip();
  }
  void TearDown() override {
    Quor::SetClipCount(1);
    Quor::SetCurrentSurface(nullptr);
  }

  QuorDrawSurface surface;
};

TEST_F(ClipTest, ShrinkingMovesEdgesInwardOnly) {
  struct Case {
    const char *name;
    std::function<void()> shrink;
    Edges clip;
  };
  const std::vector<Case> cases = {
      {"intersect", [] { Quor::ShrinkClip(10, 5, 20, 25); }, {10, 5, 20, 25}},
      {"larger rectangle leaves the zone", [] { Quor::ShrinkClip(-10, -10, 100, 100); }, {0, 0, 40, 30}},
      {"overlapping a corner", [] { Quor::ShrinkClip(30, -5, 60, 8); }, {30, 0, 40, 8}},
      {"left", [] { Quor::ShrinkClipLX(7); }, {7, 0, 40, 30}},
      {"left outward", [] { Quor::ShrinkClipLX(-3); }, {0, 0, 40, 30}},
      {"right", [] { Quor::ShrinkClipRX(33); }, {0, 0, 33, 30}},
      {"right outward", [] { Quor::ShrinkClipRX(50); }, {0, 0, 40, 30}},
      {"top", [] { Quor::ShrinkClipTY(4); }, {0, 4, 40, 30}},
      {"bottom", [] { Quor::ShrinkClipBY(12); }, {0, 0, 40, 12}},
      // Shrinking past the other edge leaves an inverted clip: nothing is drawable.
      {"crossed edges",
       [] {
         Quor::ShrinkClipLX(30);
         Quor::ShrinkClipRX(10);
       },
       {30, 0, 10, 30}},
      {"successive shrinks",
       [] {
         Quor::ShrinkClip(5, 5, 35, 25);
         Quor::ShrinkClipTY(10);
         Quor::ShrinkClip(0, 0, 30, 40);
       },
       {5, 10, 30, 25}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Quor::ResetClip();
    c.shrink();
    EXPECT_EQ(EdgesOf(Quor::GetClip()), c.clip);
    double lx, ty, rx, by;
    Quor::GetClip(lx, ty, rx, by);
    EXPECT_EQ((std::array<double, 4>{lx, ty, rx, by}),
              (std::array<double, 4>{double(c.clip[0]), double(c.clip[1]), double(c.clip[2]), double(c.clip[3])}));
    float flx, fty, frx, fby;
    Quor::GetClip(flx, fty, frx, fby);
    EXPECT_EQ((std::array<float, 4>{flx, fty, frx, fby}),
              (std::array<float, 4>{float(c.clip[0]), float(c.clip[1]), float(c.clip[2]), float(c.clip[3])}));
  }
}

TEST_F(ClipTest, PopRestoresTheClipOfBeforeThePush) {
  const Edges whole = {0, 0, 40, 30};
  Quor::PushClip();
  EXPECT_EQ(Quor::GetClipCount(), 2);
  EXPECT_EQ(EdgesOf(Quor::GetClip()), whole);
  Quor::ShrinkClip(10, 10, 20, 20);
  EXPECT_EQ(EdgesOf(Quor::GetClip()), (Edges{10, 10, 20, 20}));

  Quor::PushClip();  // the copy starts from the shrunk zone
  EXPECT_EQ(EdgesOf(Quor::GetClip()), (Edges{10, 10, 20, 20}));
  Quor::ShrinkClipLX(15);
  Quor::ShrinkClipBY(12);
  EXPECT_EQ(EdgesOf(Quor::GetClip()), (Edges{15, 10, 20, 12}));

  Quor::PopClip();
  EXPECT_EQ(EdgesOf(Quor::GetClip()), (Edges{10, 10, 20, 20}));
  Quor::PopClip();
  EXPECT_EQ(EdgesOf(Quor::GetClip()), whole);
  EXPECT_EQ(Quor::GetClipCount(), 1);
}

TEST_F(ClipTest, UpdateClampsTheTopZoneToTheCurrentSurface) {
  QuorDrawSurface small;
  small.Init(25, 12);
  Quor::SetCurrentSurface(&small);
  Quor::UpdateClip();
  EXPECT_EQ(EdgesOf(Quor::GetClip()), (Edges{0, 0, 25, 12}));
  double lx, ty, rx, by;
  Quor::GetClip(lx, ty, rx, by);
  EXPECT_EQ(rx, 25.0);
  EXPECT_EQ(by, 12.0);

  // The zone itself keeps its edges: back on the larger surface it covers it again.
  Quor::SetCurrentSurface(&surface);
  Quor::UpdateClip();
  EXPECT_EQ(EdgesOf(Quor::GetClip()), (Edges{0, 0, 40, 30}));

  // A zone beyond the surface clamps to an inverted clip.
  Quor::ShrinkClipLX(30);
  Quor::SetCurrentSurface(&small);
  Quor::UpdateClip();
  EXPECT_EQ(EdgesOf(Quor::GetClip()), (Edges{30, 0, 25, 12}));
}

TEST_F(ClipTest, OffClipOnlyWhenWhollyOutside) {
  Quor::ShrinkClip(10, 5, 20, 25);
  struct Case {
    Edges rect;
    bool off;
  };
  const std::vector<Case> cases = {
      {{0, 5, 10, 25}, true},    // right edge on the clip's left edge
      {{20, 5, 30, 25}, true},   // left edge on the clip's right edge
      {{10, 0, 20, 5}, true},    // bottom edge on the clip's top edge
      {{10, 25, 20, 30}, true},  // top edge on the clip's bottom edge
      {{-50, -50, -40, -40}, true},
      {{0, 0, 11, 6}, false},  // one pixel of overlap at the corner
      {{19, 24, 100, 100}, false},
      {{-1000, -1000, 1000, 1000}, false},
      {{12, 12, 12, 12}, false},  // empty, but not outside
      {{15, 10, 12, 20}, false},  // inverted, but not outside
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rect));
    EXPECT_EQ(Quor::OffClip(c.rect[0], c.rect[1], c.rect[2], c.rect[3]), c.off);
  }
}

TEST_F(ClipTest, PushFillsTheStackToExactlyItsSize) {
  for (int i = 1; i < 1024; i++) Quor::PushClip();
  EXPECT_EQ(Quor::GetClipCount(), 1024);
  EXPECT_FATAL(Quor::PushClip(), "Clip zone buffer overflow.");
}

TEST_F(ClipTest, MisuseOfTheStackIsFatal) {
  EXPECT_FATAL(Quor::PopClip(), "No clip zones to pop.");
  struct Case {
    const char *name;
    std::function<void()> operation;
  };
  // With no zone at all there is no top zone to change, copy or read.
  const std::vector<Case> withoutZones = {
      {"ShrinkClip", [] { Quor::ShrinkClip(1, 1, 2, 2); }},
      {"ShrinkClipLX", [] { Quor::ShrinkClipLX(1); }},
      {"ShrinkClipRX", [] { Quor::ShrinkClipRX(1); }},
      {"ShrinkClipTY", [] { Quor::ShrinkClipTY(1); }},
      {"ShrinkClipBY", [] { Quor::ShrinkClipBY(1); }},
      {"PushClip", [] { Quor::PushClip(); }},
      {"UpdateClip", [] { Quor::UpdateClip(); }},
  };
  for (const Case &c : withoutZones) {
    SCOPED_TRACE(c.name);
    EXPECT_FATAL(
        {
          Quor::SetClipCount(0);
          c.operation();
        },
        "Stack Underflow error!");
  }
}

}  // namespace

// The dirty list: cutting new areas against listed ones, dropping covered areas,
// merging exact extensions, the overflow into one full-surface area, and the
// bounds check against the root surface, whatever surface is current.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fatal.h"
#include "quor.h"
#include "quor_surface.h"

namespace {

using Edges = std::array<int, 4>;  // lx, ty, rx, by

std::vector<Edges> DirtyList() {
  std::vector<Edges> list;
  for (int i = 0; i < Quor::GetDirtyCount(); i++) {
    const QuorRect &r = Quor::GetDirtyArea(i);
    list.push_back({r.lx, r.ty, r.rx, r.by});
  }
  return list;
}

void MarkDirty(const Edges &e) { Quor::Dirty({e[0], e[1], e[2], e[3]}); }

// A 100 x 80 root surface, current, and an empty dirty list.
class DirtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Quor::GetRootSurface()->Init(100, 80);
    Quor::SetCurrentSurface(Quor::GetRootSurface());
    Quor::ClearDirtyList();
  }
  void TearDown() override {
    Quor::ClearDirtyList();
    Quor::SetCurrentSurface(nullptr);
    Quor::GetRootSurface()->Init(0, 0);
  }
};

TEST_F(DirtyTest, MarkingSequencesLeaveTheseLists) {
  struct Case {
    const char *name;
    std::vector<Edges> marks;
    std::vector<Edges> list;
  };
  const std::vector<Case> cases = {
      {"overlapping corner: the parts below and right are added",
       {{0, 0, 10, 10}, {5, 5, 15, 15}},
       {{0, 0, 10, 10}, {5, 10, 15, 15}, {10, 5, 15, 10}}},
      {"touching on the right joins", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
      {"touching on the left joins", {{10, 0, 20, 10}, {0, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"touching below joins", {{0, 0, 10, 10}, {0, 10, 10, 20}}, {{0, 0, 10, 20}}},
      {"touching above joins", {{0, 10, 10, 20}, {0, 0, 10, 10}}, {{0, 0, 10, 20}}},
      {"overlap whose outside part joins", {{0, 0, 10, 10}, {5, 0, 15, 10}}, {{0, 0, 15, 10}}},
      {"touching with other rows stays apart", {{0, 0, 10, 10}, {10, 0, 20, 12}}, {{0, 0, 10, 10}, {10, 0, 20, 12}}},
      {"already covered", {{0, 0, 10, 10}, {2, 2, 5, 5}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
      {"covering areas drop them, keeping the others' order",
       {{0, 0, 5, 5}, {50, 50, 60, 60}, {20, 20, 30, 30}, {70, 0, 80, 10}, {0, 0, 40, 40}},
       {{50, 50, 60, 60}, {70, 0, 80, 10}, {0, 0, 40, 40}}},
      {"parts above, left and right, in that order",
       {{10, 10, 20, 30}, {0, 0, 30, 20}},
       {{10, 10, 20, 30}, {0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}}},
      {"the part below extends the area", {{10, 10, 20, 20}, {10, 15, 20, 25}}, {{10, 10, 20, 25}}},
      // The part left of the first area meets the second and is cut again.
      {"parts cut against a second area",
       {{10, 0, 20, 10}, {0, 0, 5, 10}, {0, 5, 15, 10}},
       {{10, 0, 20, 10}, {0, 0, 5, 10}, {5, 5, 10, 10}}},
      {"empty areas are ignored", {{5, 5, 5, 10}, {5, 5, 10, 5}, {9, 5, 4, 10}}, {}},
      {"the whole surface", {{3, 3, 4, 4}, {0, 0, 100, 80}}, {{0, 0, 100, 80}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Quor::ClearDirtyList();
    for (const Edges &mark : c.marks) MarkDirty(mark);
    EXPECT_EQ(DirtyList(), c.list);
  }
}

TEST_F(DirtyTest, TheSeventeenthSeparateAreaBecomesTheWholeSurface) {
  std::vector<Edges> sixteen;
  for (int i = 0; i < 16; i++) sixteen.push_back({i * 5, 0, i * 5 + 2, 2});
  for (const Edges &area : sixteen) MarkDirty(area);
  EXPECT_EQ(DirtyList(), sixteen);

  // A full list still merges an exact extension and drops a covered area.
  MarkDirty({0, 2, 2, 4});
  sixteen[0] = {0, 0, 2, 4};
  EXPECT_EQ(DirtyList(), sixteen);
  MarkDirty({5, 0, 6, 1});
  EXPECT_EQ(DirtyList(), sixteen);

  MarkDirty({50, 50, 60, 60});
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{0, 0, 100, 80}}));
}

TEST_F(DirtyTest, OverflowPartWayThroughASplitStillCoversEverything) {
  // Fifteen areas plus one that the next mark overlaps: its part above is the
  // seventeenth, and the part below then lies inside the whole-surface area.
  for (int i = 0; i < 15; i++) MarkDirty({i * 5, 0, i * 5 + 2, 2});
  MarkDirty({90, 40, 95, 45});
  MarkDirty({91, 30, 94, 60});
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{0, 0, 100, 80}}));
}

TEST_F(DirtyTest, ResetLeavesOneArea) {
  MarkDirty({1, 1, 2, 2});
  MarkDirty({5, 5, 6, 6});
  Quor::ResetDirtyList({0, 0, 100, 80});
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{0, 0, 100, 80}}));
  Quor::ClearDirtyList();
  EXPECT_EQ(Quor::GetDirtyCount(), 0);
  EXPECT_FATAL(Quor::GetDirtyArea(0), "Quor::GetDirtyArea(0) (count=0) Out of bounds!");
}

TEST_F(DirtyTest, AreasReachingOutsideTheSurfaceAreFatal) {
  const std::vector<Edges> outside = {
      {-1, 0, 5, 5}, {0, -1, 5, 5}, {0, 0, 101, 5}, {0, 0, 5, 81},
      {200, 200, 200, 200},  // empty, but still outside
  };
  for (const Edges &area : outside) {
    SCOPED_TRACE(::testing::PrintToString(area));
    EXPECT_FATAL(MarkDirty(area), "Dirty area too large!");
  }
}

// The list is in root-surface coordinates: an application drawing into a
// smaller surface of its own meanwhile changes neither the bounds nor what a
// full list becomes.
TEST_F(DirtyTest, AnotherCurrentSurfaceLeavesTheRootSurfacesBounds) {
  QuorDrawSurface own;
  own.Init(20, 10);
  Quor::SetCurrentSurface(&own);
  MarkDirty({50, 40, 100, 80});
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{50, 40, 100, 80}}));
  for (int i = 0; i < 16; i++) MarkDirty({i * 3, 0, i * 3 + 1, 1});
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{0, 0, 100, 80}}));
  EXPECT_FATAL(MarkDirty({0, 0, 101, 5}), "Dirty area too large!");
}

}  // namespace

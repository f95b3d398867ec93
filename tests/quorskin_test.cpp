// The default skin with the shipped artwork: its life from Quor::Init to
// Quor::Close, its metrics, and its drawing checked at chosen pixels against
// the part pictures themselves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fatal.h"
#include "picture_writers.h"
#include "quor.h"
#include "quor_surface.h"
#include "quorimage.h"
#include "quorskin.h"

namespace {

// No part uses this colour.
constexpr QuorColor kBackground = 0xFF123456;
constexpr QuorColor kWindowColour = 0xFFECE9D8;

struct Point {
  int x, y;
};

// The framework started as the converter starts it, and a current surface of
// 320 x 240 in the background colour.
class DefaultSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Quor::Init(nullptr, 0, 0, 0, 0, 100));
    skin = static_cast<QuorDefaultSkin *>(Quor::GetSkin());
    ASSERT_NE(skin, nullptr);
    surface.Init(320, 240);
    surface.Clear(kBackground);
    Quor::SetCurrentSurface(&surface);
    Quor::ResetClip();
  }

  void TearDown() override {
    Quor::SetCurrentSurface(Quor::GetRootSurface());
    if (!closed) Quor::Close();
  }

  QuorColor At(int x, int y) const { return *surface.GetRawPtr(x, y); }

  // Pixel (x, y) of a part picture, which must be opaque there.
  QuorColor Part(int part, int x, int y) {
    QuorImage &image = skin->GetPart(part);
    EXPECT_TRUE(image.LoadPixels()) << "part " << part;
    const unsigned char *p = image.GetFrame(0) + (size_t(y) * image.GetImageWidth() + x) * 4;
    EXPECT_EQ(p[3], 255) << "part " << part << " is see-through at " << x << ", " << y;
    return QuorRGB(p[0], p[1], p[2]);
  }

  bool Opaque(int part, int x, int y) {
    QuorImage &image = skin->GetPart(part);
    EXPECT_TRUE(image.LoadPixels());
    return image.GetFrame(0)[(size_t(y) * image.GetImageWidth() + x) * 4 + 3] == 255;
  }

  // A pixel where two parts of one size are both opaque and differ, so that a
  // check there tells which of the two was drawn.
  Point Telling(int part, int other) {
    QuorImage &image = skin->GetPart(part);
    EXPECT_TRUE(image.LoadPixels());
    for (int y = 0; y < int(image.GetImageHeight()); y++)
      for (int x = 0; x < int(image.GetImageWidth()); x++)
        if (Opaque(part, x, y) && Opaque(other, x, y) && Part(part, x, y) != Part(other, x, y)) return {x, y};
    ADD_FAILURE() << "parts " << part << " and " << other << " look the same";
    return {0, 0};
  }

  // The first opaque pixel of a part, row by row.
  Point FirstOpaque(int part) {
    QuorImage &image = skin->GetPart(part);
    EXPECT_TRUE(image.LoadPixels());
    for (int y = 0; y < int(image.GetImageHeight()); y++)
      for (int x = 0; x < int(image.GetImageWidth()); x++)
        if (Opaque(part, x, y)) return {x, y};
    ADD_FAILURE() << "part " << part << " is see-through";
    return {0, 0};
  }

  QuorDefaultSkin *skin = nullptr;
  QuorDrawSurface surface;
  bool closed = false;
};

}  // namespace

TEST_F(DefaultSkin, NamesEveryPartWithoutDecodingAnyAndGoesAwayAtClose) {
  EXPECT_EQ(DataHandle::GetNumArchives(), 1);
  for (int part = 0; part < SKINPART_WINDOWICON; part++) {
    const QuorImage &image = skin->GetPart(part);
    EXPECT_TRUE(image.IsValid()) << "part " << part;
    EXPECT_EQ(image.GetNumFrames(), 0u) << "part " << part;
    EXPECT_EQ(image.GetType(), DATASOURCE_MEMORY) << "part " << part;
  }
  EXPECT_STREQ(skin->GetPart(SKINPART_MINIMIZED).GetName()->GetString(), "_mini.gif");
  EXPECT_FALSE(skin->GetPart(SKINPART_WINDOWICON).IsValid());
  EXPECT_EQ(QuorImage::GetLoadedCount(), 0);
  EXPECT_EQ(skin->GetColour(0), 0xFFCEE9ECu);
  EXPECT_EQ(skin->GetColour(1), kWindowColour);
  EXPECT_EQ(skin->GetColour(2), 0xFFECE9FFu);
  EXPECT_FATAL(skin->GetColour(3), "Skin colour 3 does not exist!");

  // Any bare name finds the archive's entry while the skin exists.
  DataHandle font;
  font.SetFilename("Font.TTF");
  EXPECT_EQ(font.GetType(), DATASOURCE_MEMORY);
  EXPECT_EQ(font.GetSize(), 54508u);

  Quor::Close();
  closed = true;
  EXPECT_EQ(Quor::GetSkin(), nullptr);
  EXPECT_EQ(DataHandle::GetNumArchives(), 0);
  DataHandle part;
  part.SetFilename("_tl.gif");
  EXPECT_EQ(part.GetType(), DATASOURCE_FILE);
  EXPECT_EQ(part.GetSize(), 0u);
}

TEST_F(DefaultSkin, MetricsOfTheShippedArtwork) {
  QuorRect edges;
  skin->GetWindowEdges(edges);
  EXPECT_EQ(edges.lx, 4);
  EXPECT_EQ(edges.ty, 30);
  EXPECT_EQ(edges.rx, 4);
  EXPECT_EQ(edges.by, 4);
  int width = 0, height = 0;
  skin->GetMinimizedWindowSize(width, height);
  EXPECT_EQ(width, 175);
  EXPECT_EQ(height, 34);

  int raise, left, right;
  skin->GetTabSizes(raise, left, right, height);
  EXPECT_EQ(raise, 3);
  EXPECT_EQ(left, 3);
  EXPECT_EQ(right, 3);
  EXPECT_EQ(height, 18);
  for (bool vertical : {true, false}) {
    int first, second, minthumb;
    skin->GetScrollbarSizes(vertical, first, second, minthumb);
    EXPECT_EQ(first, 17);
    EXPECT_EQ(second, 17);
    EXPECT_EQ(minthumb, 15);
  }
  EXPECT_EQ(skin->GetScrollbarWidth(), 17);
  EXPECT_EQ(skin->GetScrollbarHeight(), 17);
  EXPECT_EQ(skin->GetRowHeaderWidth(), 25);
  EXPECT_EQ(skin->GetHeaderCellWidth(), 25);
  skin->GetTickBoxSize(width, height);
  EXPECT_EQ(width, 13);
  EXPECT_EQ(height, 13);
  skin->GetRadioSize(width, height);
  EXPECT_EQ(width, 13);
  EXPECT_EQ(height, 13);
  EXPECT_EQ(skin->GetArrowButtonWidth(), 17);
  EXPECT_EQ(skin->GetComboArrowWidth(), 15);
}

TEST_F(DefaultSkin, TitleBarButtonsGoRightToLeftThreePixelsApart) {
  const QuorRect none = {0, 0, 0, 0};
  struct Case {
    int buttons;
    QuorRect close, full, minimize;
  } cases[] = {
      {7, {270, 4, 291, 25}, {246, 4, 267, 25}, {222, 4, 243, 25}},
      {1, {270, 4, 291, 25}, none, none},
      {2, none, none, {270, 4, 291, 25}},
      {6, none, {270, 4, 291, 25}, {246, 4, 267, 25}},
      {0, none, none, none},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.buttons);
    QuorRect close = {9, 9, 9, 9}, full = close, minimize = close;
    skin->GetWindowButtonPositions(c.buttons, {0, 0, 300, 200}, close, full, minimize);
    for (auto pair : {std::make_pair(close, c.close), std::make_pair(full, c.full),
                      std::make_pair(minimize, c.minimize)}) {
      EXPECT_EQ(pair.first.lx, pair.second.lx);
      EXPECT_EQ(pair.first.ty, pair.second.ty);
      EXPECT_EQ(pair.first.rx, pair.second.rx);
      EXPECT_EQ(pair.first.by, pair.second.by);
    }
  }
  // The rectangles follow the window.
  QuorRect close, full, minimize;
  skin->GetWindowButtonPositions(1, {50, 40, 200, 100}, close, full, minimize);
  EXPECT_EQ(close.lx, 200 - 6 - 24);
  EXPECT_EQ(close.ty, 44);
}

TEST_F(DefaultSkin, WindowAtChosenPixels) {
  skin->SetWindowIcon("_folder.gif");
  const QuorRect clipBefore = Quor::GetClip();
  const int clipCount = Quor::GetClipCount();
  skin->DrawWindow(nullptr, {10, 10, 310, 210}, 7, WINDOWBUTTON_CLOSE);
  EXPECT_EQ(Quor::GetClipCount(), clipCount);
  EXPECT_EQ(Quor::GetClip().rx, clipBefore.rx);

  // The title strip spread over the bar's 30 rows: each row one pixel of it.
  for (int y = 0; y < 30; y++) EXPECT_EQ(At(200, 10 + y), Part(SKINPART_TITLE, 0, y)) << "title row " << y;
  // Rounded ends: see-through in the corner, drawn beside it.
  EXPECT_EQ(At(10, 10), kBackground);
  EXPECT_EQ(At(15, 10), Part(SKINPART_TITLELEFT, 5, 0));
  EXPECT_EQ(At(309, 10), kBackground);
  // Close is lit, the others are not; each at its rectangle.
  Point lit = Telling(SKINPART_CLOSELIT, SKINPART_CLOSE);
  EXPECT_EQ(At(280 + lit.x, 14 + lit.y), Part(SKINPART_CLOSELIT, lit.x, lit.y));
  Point full = Telling(SKINPART_FULLSIZE, SKINPART_FULLSIZELIT);
  EXPECT_EQ(At(256 + full.x, 14 + full.y), Part(SKINPART_FULLSIZE, full.x, full.y));
  Point minimize = Telling(SKINPART_MINIMIZE, SKINPART_MINIMIZELIT);
  EXPECT_EQ(At(232 + minimize.x, 14 + minimize.y), Part(SKINPART_MINIMIZE, minimize.x, minimize.y));
  // The icon, centred on the title strip at the left.
  QuorImage &icon = skin->GetPart(SKINPART_WINDOWICON);
  ASSERT_TRUE(icon.LoadPixels());
  ASSERT_EQ(icon.GetImageHeight(), 14u);
  EXPECT_EQ(At(16 + 8, 18 + 8), Part(SKINPART_WINDOWICON, 8, 8));

  // Side edges: one column of each strip per pixel column; the bottom edge
  // one row per pixel row; the bottom corners.
  for (int x = 0; x < 4; x++) {
    EXPECT_EQ(At(10 + x, 120), Part(SKINPART_LEFTEDGE, x, 0));
    EXPECT_EQ(At(306 + x, 120), Part(SKINPART_RIGHTEDGE, x, 0));
    EXPECT_EQ(At(200, 206 + x), Part(SKINPART_BOTTOM, 0, x));
  }
  EXPECT_EQ(At(10, 206), Part(SKINPART_BOTTOMLEFT, 0, 0));
  EXPECT_EQ(At(10, 209), kBackground);
  EXPECT_EQ(At(309, 209), kBackground);

  // The client area in the window colour, edge to edge.
  for (Point p : {Point{14, 40}, Point{305, 205}, Point{150, 100}}) EXPECT_EQ(At(p.x, p.y), kWindowColour);
  // Nothing outside the window.
  for (Point p : {Point{9, 100}, Point{310, 100}, Point{150, 9}, Point{150, 210}}) EXPECT_EQ(At(p.x, p.y), kBackground);

  surface.Clear(kBackground);
  skin->DrawWindowNoFrame(nullptr, {0, 0, 5, 5});
  EXPECT_EQ(At(4, 4), kWindowColour);
  EXPECT_EQ(At(5, 5), kBackground);
}

// The limit on pictures holding pixels never takes a part away: however many
// other pictures are drawn, the metrics stay those of the artwork and the
// window icon keeps being drawn.
TEST_F(DefaultSkin, PartsKeepTheirSizesWhateverTheLimitOnLoadedPictures) {
  Quor::Close();
  ASSERT_TRUE(Quor::Init(nullptr, 0, 0, 0, 0, 3));
  skin = static_cast<QuorDefaultSkin *>(Quor::GetSkin());
  Quor::SetCurrentSurface(&surface);
  Quor::ResetClip();
  skin->SetWindowIcon("_folder.gif");
  const char *others[] = {"_back.gif",   "_forward.gif", "_drive.gif",   "_file.gif",   "_newfolder.gif",
                          "_upfolder.gif", "_locked.gif",  "_unlocked.gif", "_play.gif",  "_pause.gif",
                          "_reload.gif", "_reload2.gif", "_tc2.gif"};
  for (int round = 0; round < 2; round++) {
    skin->DrawWindow(nullptr, {10, 10, 310, 210}, 7, 0);
    for (const char *name : others) {
      QuorImage picture;
      picture.SetFilename(name);
      ASSERT_TRUE(picture.Draw(0, 0, 0)) << name;
      EXPECT_LE(QuorImage::GetLoadedCount(), 3) << name;
    }
  }
  QuorRect edges;
  skin->GetWindowEdges(edges);
  EXPECT_EQ((std::vector<int>{edges.lx, edges.ty, edges.rx, edges.by}), (std::vector<int>{4, 30, 4, 4}));
  EXPECT_EQ(skin->GetScrollbarWidth(), 17);
  EXPECT_EQ(skin->GetScrollbarHeight(), 17);
  int first = 0, second = 0, thumb = 0;
  skin->GetScrollbarSizes(true, first, second, thumb);
  EXPECT_EQ((std::vector<int>{first, second, thumb}), (std::vector<int>{17, 17, 15}));
  QuorRect close, full, minimize;
  skin->GetWindowButtonPositions(7, {0, 0, 300, 200}, close, full, minimize);
  EXPECT_EQ((std::vector<int>{close.lx, close.ty, close.rx, close.by}), (std::vector<int>{270, 4, 291, 25}));
  for (int part = 0; part < SKINPART_COUNT; part++) EXPECT_TRUE(skin->GetPart(part).IsValid()) << "part " << part;

  surface.Clear(kBackground);
  skin->DrawWindow(nullptr, {10, 10, 310, 210}, 7, 0);
  EXPECT_EQ(At(16 + 8, 18 + 8), Part(SKINPART_WINDOWICON, 8, 8));
}

// Where the rows of a vertical thumb come from: the spare rows beside the caps
// and the grip are split around the grip, the odd one below.
TEST_F(DefaultSkin, ThumbSplitsItsSpareRowsAroundTheGrip) {
  struct Case {
    int length, above, below;
  } cases[] = {{30, 7, 8}, {15, 0, 0}, {16, 0, 1}, {31, 8, 8}};
  QuorImage &top = skin->GetPart(SKINPART_VTHUMBTOP), &grip = skin->GetPart(SKINPART_VTHUMBGRIP);
  QuorImage &bottom = skin->GetPart(SKINPART_VTHUMBBOTTOM);
  QuorDrawSurface expected;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.length);
    const int x0 = 100, y0 = 20;
    surface.Clear(kBackground);
    // An empty bar without arrows draws no track: only the thumb shows.
    skin->DrawScrollbar(true, {0, 0, 0, 0}, {x0, y0, x0 + 17, y0 + c.length}, false);

    expected.Init(320, 240);
    expected.Clear(kBackground);
    Quor::SetCurrentSurface(&expected);
    Quor::ResetClip();
    top.Draw(0, x0, y0);
    for (int row = 0; row < c.above + c.below; row++) {
      int y = y0 + 3 + row + (row < c.above ? 0 : 9);
      for (int x = 0; x < 17; x++) Quor::DrawPixel(x0 + x, y, Part(SKINPART_VTHUMBFILL, x, 0));
    }
    grip.Draw(0, x0, y0 + 3 + c.above);
    bottom.Draw(0, x0, y0 + 3 + c.above + 9 + c.below);
    Quor::SetCurrentSurface(&surface);
    Quor::ResetClip();
    EXPECT_EQ(y0 + 3 + c.above + 9 + c.below, y0 + c.length - 3);  // the bottom cap ends the thumb

    for (int y = 0; y < 240; y++)
      for (int x = 0; x < 320; x++)
        ASSERT_EQ(At(x, y), *expected.GetRawPtr(x, y)) << "at " << x << ", " << y;
  }
}

TEST_F(DefaultSkin, ScrollBarsAtChosenPixels) {
  // Vertical, with arrows: up arrow, track, thumb of 30 rows, down arrow.
  skin->DrawScrollbar(true, {20, 10, 37, 210}, {20, 60, 37, 90}, true);
  EXPECT_EQ(At(28, 18), Part(SKINPART_VUP, 8, 8));
  EXPECT_EQ(At(28, 201), Part(SKINPART_VDOWN, 8, 8));
  for (int x = 0; x < 17; x++) {
    EXPECT_EQ(At(20 + x, 40), Part(SKINPART_VTRACK, x, 0));  // above the thumb
    EXPECT_EQ(At(20 + x, 63), Part(SKINPART_VTHUMBFILL, x, 0));  // first filler row
    EXPECT_EQ(At(20 + x, 79), Part(SKINPART_VTHUMBFILL, x, 0));  // first row below the grip
  }
  EXPECT_EQ(At(28, 70 + 4), Part(SKINPART_VTHUMBGRIP, 8, 4));

  // Horizontal, the same turned: thumb of 30 columns split 7 and 8.
  skin->DrawScrollbar(false, {50, 220, 250, 237}, {100, 220, 130, 237}, true);
  EXPECT_EQ(At(58, 228), Part(SKINPART_HLEFT, 8, 8));
  EXPECT_EQ(At(241, 228), Part(SKINPART_HRIGHT, 8, 8));
  for (int y = 0; y < 17; y++) {
    EXPECT_EQ(At(80, 220 + y), Part(SKINPART_HTRACK, 0, y));
    EXPECT_EQ(At(103, 220 + y), Part(SKINPART_HTHUMBFILL, 0, y));
    EXPECT_EQ(At(109, 220 + y), Part(SKINPART_HTHUMBFILL, 0, y));
    EXPECT_EQ(At(119, 220 + y), Part(SKINPART_HTHUMBFILL, 0, y));
  }
  EXPECT_EQ(At(110 + 4, 228), Part(SKINPART_HTHUMBGRIP, 4, 8));
  EXPECT_EQ(At(127 + 1, 228), Part(SKINPART_HTHUMBRIGHT, 1, 8));

  // Without arrows the track runs the bar's whole length.
  surface.Clear(kBackground);
  skin->DrawScrollbar(true, {20, 10, 37, 210}, {20, 100, 37, 115}, false);
  EXPECT_EQ(At(20, 10), Part(SKINPART_VTRACK, 0, 0));
  EXPECT_EQ(At(36, 209), Part(SKINPART_VTRACK, 16, 0));
}

TEST_F(DefaultSkin, TabsAtChosenPixels) {
  const int x = 40, y = 30, width = 50;
  // A plain tab: no highlight along its top.
  skin->DrawTab(x, y, width, false, false, false);
  EXPECT_EQ(At(x + 20, y), Part(SKINPART_TAB, 0, 0));
  EXPECT_EQ(At(x + 20, y + 17), Part(SKINPART_TAB, 0, 17));
  EXPECT_EQ(At(x + 20, y - 1), kBackground);
  EXPECT_EQ(At(x + 20, y + 18), kBackground);

  // Under the pointer: the highlight over its top rows, and the other tabs'
  // close mark.
  surface.Clear(kBackground);
  skin->DrawTab(x, y, width, false, true, true);
  for (int row = 0; row < 3; row++) EXPECT_EQ(At(x + 20, y + row), Part(SKINPART_TABLIT, 0, row));
  EXPECT_EQ(At(x + 20, y + 3), Part(SKINPART_TAB, 0, 3));
  Point mark = Telling(SKINPART_TABCLOSEOTHER, SKINPART_TABCLOSE);
  EXPECT_EQ(At(x + 3 + width - 16 + mark.x, y + 2 + mark.y), Part(SKINPART_TABCLOSEOTHER, mark.x, mark.y));

  // The current tab: 3 pixels up and out, lit, over a copy at the others'
  // height whose bottom rows show below it.
  surface.Clear(kBackground);
  skin->DrawTab(x, y, width, true, false, true);
  for (int row = 0; row < 3; row++) EXPECT_EQ(At(x + 20, y - 3 + row), Part(SKINPART_TABLIT, 0, row));
  EXPECT_EQ(At(x + 20, y - 3 + 10), Part(SKINPART_TAB, 0, 10));
  EXPECT_EQ(At(x + 20, y + 17), Part(SKINPART_TAB, 0, 17));
  EXPECT_EQ(At(x - 3, y + 14), Part(SKINPART_TABLEFT, 0, 17));
  EXPECT_EQ(At(x - 3, y + 17), Part(SKINPART_TABLEFT, 0, 17));
  EXPECT_EQ(At(x + width + 5, y + 10), Part(SKINPART_TABRIGHT, 2, 13));
  EXPECT_EQ(At(x + width + 6, y + 10), kBackground);
  mark = Telling(SKINPART_TABCLOSE, SKINPART_TABCLOSEOTHER);
  EXPECT_EQ(At(x + 3 + width - 16 + mark.x, y + 2 + mark.y), Part(SKINPART_TABCLOSE, mark.x, mark.y));
}

TEST_F(DefaultSkin, BusyStripesRepeatEvery22AndMoveLeftWithTheOffset) {
  const QuorRect r = {10, 10, 110, 30};
  QuorDrawSurface shifted, wrapped;
  for (auto [target, offset] : {std::make_pair(&surface, 0), std::make_pair(&shifted, 1), std::make_pair(&wrapped, 22)}) {
    if (target != &surface) {
      target->Init(320, 240);
      target->Clear(kBackground);
    }
    Quor::SetCurrentSurface(target);
    Quor::ResetClip();
    skin->DrawBusyStripes(r, offset);
  }
  Quor::SetCurrentSurface(&surface);
  Quor::ResetClip();

  // One band of a one-row stripe averages the whole title strip.
  QuorImage &strip = skin->GetPart(SKINPART_TITLE);
  ASSERT_TRUE(strip.LoadPixels());
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < 30; y++)
    for (int k = 0; k < 3; k++) sum[k] += strip.GetFrame(0)[y * 4 + k];
  const QuorColor stripe = QuorRGB(unsigned(sum[0] * (1.0 / 30)), unsigned(sum[1] * (1.0 / 30)),
                                   unsigned(sum[2] * (1.0 / 30)));

  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 320; x++) {
      ASSERT_EQ(*wrapped.GetRawPtr(x, y), At(x, y)) << "offset 22 differs from 0 at " << x << ", " << y;
      bool inside = x >= r.lx && x < r.rx && y >= r.ty && y < r.by;
      if (!inside) {
        ASSERT_EQ(At(x, y), kBackground) << "outside at " << x << ", " << y;
        ASSERT_EQ(*shifted.GetRawPtr(x, y), kBackground);
        continue;
      }
      // Row y starts its stripes (y - r.ty) pixels left of r.lx: 20 on, 2 off.
      int phase = (x - r.lx + (y - r.ty)) % 22;
      ASSERT_EQ(At(x, y), phase < 20 ? stripe : kBackground) << "at " << x << ", " << y;
      if (x + 1 < r.rx) {
        ASSERT_EQ(*shifted.GetRawPtr(x, y), At(x + 1, y)) << "offset 1 at " << x << ", " << y;
      }
    }
}

TEST_F(DefaultSkin, ProgressBlocksAreTenWideEveryTwelve) {
  skin->DrawProgressBlocks({10, 10, 60, 22});
  for (int y = 10; y < 22; y++) {
    for (int x : {10, 19, 22, 31, 46, 55}) EXPECT_EQ(At(x, y), At(10, y)) << x << ", " << y;
    for (int x : {20, 21, 56, 60}) EXPECT_EQ(At(x, y), kBackground) << x << ", " << y;
  }
  EXPECT_NE(At(10, 10), At(10, 21));  // a gradient from top to bottom
  EXPECT_NE(At(10, 10), kBackground);
}

TEST_F(DefaultSkin, TickBoxesAndRadiosAtChosenPixels) {
  constexpr QuorColor kShadow = 0xFFACA899, kWhite = 0xFFFFFFFF, kFocusDark = 0xFF404040;
  // Plain: a white sunken box of 13 x 13 whatever the rectangle, the tick at 3, 3.
  skin->DrawTickBox({20, 20, 60, 60}, false, true, false);
  EXPECT_EQ(At(20, 20), kShadow);
  EXPECT_EQ(At(32, 32), kWhite);
  EXPECT_EQ(At(33, 33), kBackground);
  EXPECT_EQ(At(23 + 6, 23 + 0), Part(SKINPART_TICK, 6, 0));
  EXPECT_EQ(At(23, 23), kWhite);  // the tick is see-through there

  // Scaled: the box fills the rectangle and the tick its inside, twice as large.
  surface.Clear(kBackground);
  skin->DrawTickBox({100, 20, 120, 40}, true, true, true);
  EXPECT_EQ(At(100, 20), kShadow);
  EXPECT_EQ(At(119, 39), kWhite);
  EXPECT_EQ(At(103 + 2 * 6 + 1, 23 + 1), Part(SKINPART_TICK, 6, 0));
  EXPECT_EQ(At(102, 22), kFocusDark);  // the focus rectangle, 2 pixels in
  // Unscaled again: the tick is back to its own size.
  surface.Clear(kBackground);
  skin->DrawTickBox({100, 20, 113, 33}, false, true, false);
  EXPECT_EQ(At(103 + 6, 23), Part(SKINPART_TICK, 6, 0));
  EXPECT_EQ(At(103 + 7, 23), kWhite);

  // Radios: their own size, or stretched over the rectangle.
  surface.Clear(kBackground);
  skin->DrawRadio({20, 100, 33, 113}, false, false, false);
  skin->DrawRadio({40, 100, 53, 113}, false, true, false);
  skin->DrawRadio({60, 100, 86, 126}, true, true, true);
  Point dot = Telling(SKINPART_RADIOSELECTED, SKINPART_RADIO);
  EXPECT_EQ(At(20 + dot.x, 100 + dot.y), Part(SKINPART_RADIO, dot.x, dot.y));
  EXPECT_EQ(At(40 + dot.x, 100 + dot.y), Part(SKINPART_RADIOSELECTED, dot.x, dot.y));
  EXPECT_EQ(At(60 + 2 * dot.x, 100 + 2 * dot.y), Part(SKINPART_RADIOSELECTED, dot.x, dot.y));
  EXPECT_EQ(At(60 + 2 * dot.x + 1, 100 + 2 * dot.y + 1), Part(SKINPART_RADIOSELECTED, dot.x, dot.y));
  EXPECT_EQ(At(60, 100), kFocusDark);
  EXPECT_EQ(At(84, 113), kFocusDark);  // the focus rectangle ends one pixel inside
}

TEST_F(DefaultSkin, TableCellsArrowBarAndDropDownArrow) {
  constexpr QuorColor kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
  // Row headers are 25 wide: raised, sunken black when selected, the marker
  // at 4, 3 on the current row, the new-row mark on the last.
  skin->DrawRowHeader({10, 10, 200, 28}, false, true, false);
  skin->DrawRowHeader({10, 30, 200, 48}, true, true, false);
  skin->DrawRowHeader({10, 50, 200, 68}, false, false, true);
  EXPECT_EQ(At(10, 10), kWhite);
  EXPECT_EQ(At(34, 12), kBlack);
  EXPECT_EQ(At(35, 12), kBackground);
  EXPECT_EQ(At(14, 13), Part(SKINPART_ROWMARKER, 0, 0));
  EXPECT_EQ(At(30, 40), kBlack);
  Point mark = FirstOpaque(SKINPART_ROWMARKERSELECTED);
  EXPECT_EQ(At(14 + mark.x, 33 + mark.y), Part(SKINPART_ROWMARKERSELECTED, mark.x, mark.y));
  mark = FirstOpaque(SKINPART_NEWROW);
  EXPECT_EQ(At(14 + mark.x, 53 + mark.y), Part(SKINPART_NEWROW, mark.x, mark.y));

  // The marker scaled to a cell 28 high: twice its 11 rows, and it stays so.
  surface.Clear(kBackground);
  skin->DrawRowMarker({10, 10, 35, 38});
  EXPECT_EQ(At(14, 13), Part(SKINPART_ROWMARKER, 0, 0));
  EXPECT_EQ(At(15, 14), Part(SKINPART_ROWMARKER, 0, 0));
  EXPECT_EQ(At(14, 13 + 21), Part(SKINPART_ROWMARKER, 0, 10));
  EXPECT_DOUBLE_EQ(skin->GetPart(SKINPART_ROWMARKER).GetScaleX(), 2.0);

  // A header cell: the title strip's pixels spread over 25 columns.
  surface.Clear(kBackground);
  skin->DrawHeaderCell({10, 10, 100, 30});
  EXPECT_NE(At(10, 10), kBackground);
  EXPECT_EQ(At(10, 29), At(10, 10));
  EXPECT_EQ(At(35, 10), kBackground);

  // An arrow bar: both arrows and the track between.
  skin->DrawArrowBar({10, 50, 110, 67});
  EXPECT_EQ(At(18, 58), Part(SKINPART_HLEFT, 8, 8));
  EXPECT_EQ(At(101, 58), Part(SKINPART_HRIGHT, 8, 8));
  EXPECT_EQ(At(60, 50), Part(SKINPART_HTRACK, 0, 0));

  // The drop-down arrow 3 left of and 3 below the point.
  skin->DrawComboArrow(200, 100);
  EXPECT_EQ(At(197 + 7, 103 + 6), Part(SKINPART_COMBOARROW, 7, 6));
}

TEST_F(DefaultSkin, MissingPartsMeasureZeroAndDrawNothing) {
  skin->LoadPart(SKINPART_TITLELEFT, "no-such-part.gif");
  skin->LoadPart(SKINPART_RADIOSELECTED, "no-such-part.gif");
  skin->LoadPart(SKINPART_TICK, "no-such-part.gif");
  EXPECT_FALSE(skin->GetPart(SKINPART_TITLELEFT).IsValid());
  QuorRect edges;
  skin->GetWindowEdges(edges);
  EXPECT_EQ(edges.ty, 0);
  int width, height;
  skin->GetMinimizedWindowSize(width, height);
  EXPECT_EQ(width, 175);
  EXPECT_EQ(height, 4);
  skin->GetRadioSize(width, height);
  EXPECT_EQ(width, 0);

  skin->DrawRadio({10, 10, 36, 36}, true, true, false);
  skin->DrawRadio({10, 10, 23, 23}, false, true, false);
  skin->DrawTickBox({50, 10, 80, 40}, true, true, false);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) ASSERT_EQ(At(x, y), kBackground);
  EXPECT_EQ(At(65, 25), 0xFFFFFFFFu);  // the box is drawn, the tick is not

  // A part may come from the disk: the name is not in the archive.
  TestPicture picture = MakeTestPicture(5, 4, false, 7);
  WriteWholeFile("icon.gif", WriteGif(picture));
  skin->SetWindowIcon("icon.gif");
  EXPECT_EQ(skin->GetPart(SKINPART_WINDOWICON).GetType(), DATASOURCE_FILE);
  EXPECT_EQ(skin->GetPart(SKINPART_WINDOWICON).GetImageWidth(), 5u);
}

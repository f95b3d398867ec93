// The drawing primitives: fills, blends, dithers, boxes and bevelled frames,
// colour strips, pixels and lines, within the clip and the surface. Expected
// pictures are drawn by hand, one character per pixel.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fatal.h"
#include "quor.h"
#include "quor_surface.h"
#include "test_print_job.h"

namespace {

constexpr QuorColor kBackground = 0x00345678;  // bits 24-31 clear: blends must set them
constexpr QuorColor kInk = 0xFF102030;
constexpr QuorColor kBlack = 0xFF000000;
constexpr QuorColor kWhite = 0xFFFFFFFF;
// kShadow, kFace and kFocusDark are colours the frame functions choose themselves, so the expected
// pictures depend on these values. kInk, kFill and the two dot colours are passed in by the tests.
constexpr QuorColor kShadow = 0xFFACA899;
constexpr QuorColor kFace = 0xFFECE9D8;
constexpr QuorColor kFocusDark = 0xFF404040;
constexpr QuorColor kFill = 0xFF123456;
constexpr QuorColor kDotA = 0xFFAA0000;
constexpr QuorColor kDotB = 0xFF00BB00;

// One character per pixel in the expected pictures.
const std::map<char, QuorColor> kLegend = {
    {'.', kBackground}, {'#', kInk},      {'K', kBlack}, {'W', kWhite}, {'S', kShadow},
    {'F', kFace},       {'f', kFill},     {'g', kFocusDark}, {'A', kDotA}, {'B', kDotB},
};

// The surface as a picture in the legend's characters, '?' for other colours.
std::vector<std::string> Picture(const QuorDrawSurface &s) {
  // Reads through GetRawPtr, so rows and columns are buffer coordinates whatever offsets the
  // surface has.
  std::vector<std::string> rows;
  for (int y = 0; y < s.GetHeight(); y++) {
    std::string row;
    for (int x = 0; x < s.GetWidth(); x++) {
      char shown = '?';
      // The legend's colours differ from each other, so at most one entry matches. A new entry
      // must keep that true, or the later character would win.
      for (const auto &entry : kLegend)
        if (entry.second == *s.GetRawPtr(x, y)) shown = entry.first;
      row += shown;
    }
    rows.push_back(row);
  }
  return rows;
}

// A print job that records the rectangles it is told of.
class RecordingPrintJob : public TestPrintJob {
 public:
  // The order is left, right, top, bottom, as in the DrawRect callback. QuorRect has left, top,
  // right, bottom, so a rectangle must be reordered before it is compared with a Call.
  struct Call {
    int lx, rx, ty, by;
    QuorColor colour;
    bool operator==(const Call &o) const {
      return lx == o.lx && rx == o.rx && ty == o.ty && by == o.by && colour == o.colour;
    }
  };
  void DrawRect(int lx, int rx, int ty, int by, QuorColor colour) override {
    calls.push_back({lx, rx, ty, by, colour});
  }

  std::vector<Call> calls;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print calls in failure
// messages, so it has to stay in the namespace of the class.
void PrintTo(const RecordingPrintJob::Call &c, std::ostream *out) {
  *out << "DrawRect(" << c.lx << ", " << c.rx << ", " << c.ty << ", " << c.by << ", " << std::hex << c.colour
       << ")";
}

// An 8 x 7 surface of background pixels, current and fully clipped.
class PrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override { UseSurface(8, 7); }
  void TearDown() override {
    // The clip and the current surface outlive the test, but the fixture's surface does not.
    // Clearing the pointer keeps Quor from holding the address of a destroyed object.
    Quor::SetClipCount(1);
    Quor::SetCurrentSurface(nullptr);
  }
  void UseSurface(int width, int height) {
    surface.Init(width, height);
    surface.Clear(kBackground);
    // The surface must be current before ResetClip, which takes the clip's size from the current
    // surface.
    Quor::SetCurrentSurface(&surface);
    Quor::SetClipCount(1);
    Quor::ResetClip();
  }
  QuorColor Pixel(int x, int y) const { return *surface.GetRawPtr(x, y); }
  // True when exactly the buffer pixels of {lx, ty, rx, by} hold inside, all others outside.
  ::testing::AssertionResult OnlyRectHolds(int lx, int ty, int rx, int by, QuorColor inside, QuorColor outside) {
    // Scans the whole buffer, so a stray write far from the rectangle fails too. With an empty
    // rectangle such as {0, 0, 0, 0} no pixel counts as inside, and the check becomes "nothing was
    // drawn".
    for (int y = 0; y < surface.GetHeight(); y++)
      for (int x = 0; x < surface.GetWidth(); x++) {
        // The right and bottom edges are exclusive: {1, 1, 4, 3} is 3 x 2 pixels.
        bool in = x >= lx && x < rx && y >= ty && y < by;
        if (Pixel(x, y) != (in ? inside : outside))
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << Pixel(x, y);
      }
    return ::testing::AssertionSuccess();
  }

  QuorDrawSurface surface;
};

// --- DrawRect ----------------------------------------------------------------

TEST_F(PrimitivesTest, DrawRectFillsTheClampedRectangleAndTellsTheListener) {
  struct Case {
    const char *name;
    int lx, ty, rx, by;
    QuorRect clip;
    QuorRect filled;  // empty: nothing drawn
    bool told;        // the listener hears of the filled rectangle
  };
  const QuorRect whole = {0, 0, 8, 7}, inner = {2, 2, 6, 5}, none = {0, 0, 0, 0};
  // Two kinds of empty result are kept apart. A rectangle that merely touches the clip, such as
  // one ending at x = 2 where the clip starts at 2, is turned away and the listener hears nothing.
  // A rectangle or clip of zero width or height that still lies within the other draws no pixel,
  // yet the listener is told of it. Inverted ones, with left beyond right, are not reported.
  const std::vector<Case> cases = {
      {"inside", 1, 1, 4, 3, whole, {1, 1, 4, 3}, true},
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, whole, whole, true},
      {"negative start", -3, -2, 2, 2, whole, {0, 0, 2, 2}, true},
      {"beyond the far edges", 6, 5, 20, 20, whole, {6, 5, 8, 7}, true},
      {"clipped", 0, 0, 8, 7, inner, inner, true},
      {"right edge on the clip's left", 0, 2, 2, 5, inner, none, false},
      {"left edge on the clip's right", 6, 2, 8, 5, inner, none, false},
      {"bottom edge on the clip's top", 2, 0, 6, 2, inner, none, false},
      {"top edge on the clip's bottom", 2, 5, 6, 7, inner, none, false},
      {"no width", 3, 1, 3, 4, whole, {3, 1, 3, 4}, true},
      {"no height", 1, 3, 4, 3, whole, {1, 3, 4, 3}, true},
      {"clip without width", 0, 0, 8, 7, {5, 0, 5, 7}, {5, 0, 5, 7}, true},
      {"inverted", 5, 1, 2, 4, whole, none, false},
      {"inverted clip", 0, 0, 8, 7, {6, 0, 3, 7}, none, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear(kBackground);
    // ShrinkClip narrows the clip that is there, so without the reset each case would inherit the
    // clip of the one before.
    Quor::ResetClip();
    Quor::ShrinkClip(c.clip.lx, c.clip.ty, c.clip.rx, c.clip.by);
    RecordingPrintJob job;
    surface.SetRectListener(&job);
    Quor::DrawRect(c.lx, c.ty, c.rx, c.by, kInk);
    // The job lives for one pass of the loop, so the surface must let go of it before the pass
    // ends.
    surface.SetRectListener(nullptr);
    EXPECT_TRUE(OnlyRectHolds(c.filled.lx, c.filled.ty, c.filled.rx, c.filled.by, kInk, kBackground));
    std::vector<RecordingPrintJob::Call> expected;
    if (c.told) expected.push_back({c.filled.lx, c.filled.rx, c.filled.ty, c.filled.by, kInk});
    EXPECT_EQ(job.calls, expected);
  }
}

TEST_F(PrimitivesTest, DrawRectTellsTheListenerBufferCoordinates) {
  // Offsets are added to drawing coordinates to get buffer coordinates, so {0, 0, 3, 3} becomes
  // {2, 1, 5, 4}. The listener gets the shifted numbers.
  surface.SetOffsets(2, 1);
  RecordingPrintJob job;
  surface.SetRectListener(&job);
  Quor::DrawRect(-5, -5, 3, 3, kInk);  // clamped to {0, 0, 3, 3}, drawn at (2, 1)
  surface.SetRectListener(nullptr);
  EXPECT_TRUE(OnlyRectHolds(2, 1, 5, 4, kInk, kBackground));
  EXPECT_EQ(job.calls, (std::vector<RecordingPrintJob::Call>{{2, 5, 1, 4, kInk}}));
}

TEST_F(PrimitivesTest, RectanglesNeverLeaveTheBuffer) {
  struct Case {
    const char *name;
    int offsetX, offsetY;
    QuorRect filled;  // in buffer coordinates
  };
  // The clip covers the surface in drawing coordinates; the offsets shift part
  // of it past the buffer, and that part must not be written.
  const std::vector<Case> cases = {
      {"shifted right and down", 5, 4, {5, 4, 8, 7}},
      {"shifted left and up", -3, -2, {0, 0, 5, 5}},
      {"shifted past the buffer", 100, 0, {0, 0, 0, 0}},
      {"extreme offsets", INT_MIN, INT_MAX, {0, 0, 0, 0}},
  };
  // With offsets (5, 4) the clamped rectangle {0, 0, 8, 7} moves to {5, 4, 13, 11} and is cut to
  // {5, 4, 8, 7}. With (-3, -2) it moves to {-3, -2, 5, 5} and loses its first three columns and
  // two rows. For the extreme offsets a sum such as 7 + INT_MAX does not fit an int, so the edges
  // cannot simply be added as ints.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear(kBackground);
    surface.SetOffsets(c.offsetX, c.offsetY);
    Quor::DrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk);
    EXPECT_TRUE(OnlyRectHolds(c.filled.lx, c.filled.ty, c.filled.rx, c.filled.by, kInk, kBackground));
    surface.Clear(kBackground);
    // At alpha 1.0 the blend replaces the pixel, so the same rectangle check works with kWhite.
    Quor::DrawRectAlpha(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kWhite, 1.0);
    EXPECT_TRUE(OnlyRectHolds(c.filled.lx, c.filled.ty, c.filled.rx, c.filled.by, kWhite, kBackground));
  }

  // A clip left over from a larger surface is held to this one's buffer.
  surface.SetOffsets(0, 0);
  surface.Clear(kBackground);
  QuorDrawSurface larger;
  larger.Init(50, 50);
  // Made current just long enough for ResetClip to take its 50 x 50 size. Switching back leaves
  // that clip in place over the 8 x 7 buffer.
  Quor::SetCurrentSurface(&larger);
  Quor::ResetClip();
  Quor::SetCurrentSurface(&surface);
  Quor::DrawRect(0, 0, 50, 50, kInk);
  // Both dot colours are kInk, so the dither must leave a plain fill and one check covers both
  // calls.
  Quor::DrawDotRect(0, 0, 50, 50, kInk, kInk);
  EXPECT_TRUE(OnlyRectHolds(0, 0, 8, 7, kInk, kBackground));
  // (20, 20) is inside the 50 x 50 clip but outside the buffer, so the clip test alone would let
  // it through.
  EXPECT_EQ(Quor::GetClippedPixel(20, 20), nullptr);

  // Without a current surface nothing is drawn.
  Quor::SetCurrentSurface(nullptr);
  // White on a surface full of kInk, so that any write would show.
  Quor::DrawRect(0, 0, 8, 7, kWhite);
  Quor::DrawRectAlpha(0, 0, 8, 7, kWhite, 0.5);
  Quor::DrawPixel(1, 1, kWhite);
  Quor::DrawLine(0, 0, 7, 6, kWhite);
  EXPECT_TRUE(OnlyRectHolds(0, 0, 8, 7, kInk, kBackground));
}

// --- DrawRectAlpha -------------------------------------------------------------

TEST_F(PrimitivesTest, DrawRectAlphaTruncatesEachShareTowardZero) {
  struct Case {
    const char *name;
    QuorColor colour;
    double alpha;
    QuorColor pixel;
    QuorColor blended;
  };
  // Worked by hand: channel = trunc(alpha * colour) + trunc((1 - alpha) * pixel).
  const std::vector<Case> cases = {
      {"white over black", 0xFFFFFFFF, 0.5, 0xFF000000, 0xFF7F7F7F},
      {"white over white", 0xFFFFFFFF, 0.5, 0xFFFFFFFF, 0xFFFEFEFE},        // 127 + 127
      {"white over nearly black", 0xFFFFFFFF, 0.5, 0x00010101, 0xFF7F7F7F},  // 127 + trunc(0.5)
      {"nothing of the colour", 0xFFABCDEF, 0.0, 0x00123456, 0xFF123456},
      {"all of the colour", 0x00ABCDEF, 1.0, 0x00123456, 0xFFABCDEF},
      // r: 50 + 191, g: 25 + 96, b: trunc(0.75) + trunc(0.75)
      {"a quarter", QuorRGB(200, 100, 3), 0.25, 0x00FF8001, 0xFFF17900},
      // r: trunc(7.5) + 25, g: trunc(191.25) + trunc(0.75), b: trunc(0.75) + trunc(63.75)
      {"three quarters", QuorRGB(10, 255, 1), 0.75, QuorRGB(100, 3, 255), 0xFF20BF3F},
  };
  // Once on a single pixel and once over a whole 32 x 32 surface.
  UseSurface(32, 32);
  // Even alpha 0 changes a pixel: 0x00123456 becomes 0xFF123456, because the blend sets the top
  // byte whatever the pixel held before.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Both sizes must give the same numbers, so a faster path for long runs has to round just like
    // a single pixel.
    for (int side : {1, 32}) {
      surface.Clear(c.pixel);
      RecordingPrintJob job;
      surface.SetRectListener(&job);
      Quor::DrawRectAlpha(0, 0, side, side, c.colour, c.alpha);
      surface.SetRectListener(nullptr);
      EXPECT_TRUE(OnlyRectHolds(0, 0, side, side, c.blended, c.pixel)) << "side " << side;
      // Unlike DrawRect, a blended rectangle is not reported to the listener.
      EXPECT_TRUE(job.calls.empty());
    }
  }
}

TEST_F(PrimitivesTest, DrawRectAlphaOverEveryChannelValue) {
  // Pixel x has all three channels x; the expected blend is worked out here
  // channel by channel.
  UseSurface(256, 1);
  const int red = 255, green = 128, blue = 7;
  const double alpha = 0.3;
  for (int side : {1, 256}) {
    SCOPED_TRACE(side);
    // Refilled for each side, since the pass before has already blended over these pixels.
    for (int x = 0; x < 256; x++) *surface.GetRawPtr(x, 0) = QuorRGB(x, x, x);
    Quor::DrawRectAlpha(0, 0, side, 1, QuorRGB(red, green, blue), alpha);
    for (int x = 0; x < side; x++) {
      // One share serves the three channels because the pixel is grey. For x = 255 it is
      // trunc(178.5) = 178, and red becomes trunc(76.5) + 178 = 254, one less than if the sum were
      // truncated once.
      int pixelShare = int((1.0 - alpha) * x);
      QuorColor expected = QuorRGB(int(alpha * red) + pixelShare, int(alpha * green) + pixelShare,
                                   int(alpha * blue) + pixelShare);
      ASSERT_EQ(Pixel(x, 0), expected) << "x " << x;
    }
  }
}

TEST_F(PrimitivesTest, DrawRectAlphaStaysInTheClip) {
  Quor::ShrinkClip(2, 1, 5, 3);
  // Black adds nothing to the blend, so half white gives 127, which is 0x7F.
  surface.Clear(kBlack);
  Quor::DrawRectAlpha(-10, -10, 100, 100, kWhite, 0.5);
  EXPECT_TRUE(OnlyRectHolds(2, 1, 5, 3, 0xFF7F7F7F, kBlack));
}

// --- Dithers, boxes and bevelled frames ------------------------------------------

TEST_F(PrimitivesTest, DrawDotRectFollowsTheDrawingCoordinates) {
  // B where (x + y) & 2, whatever rectangle the pattern is drawn through.
  const std::vector<std::string> pattern = {
      "AABBAABB",  //
      "ABBAABBA",  //
      "BBAABBAA",  //
      "BAABBAAB",  //
      "AABBAABB",  //
      "ABBAABBA",  //
      "BBAABBAA",  //
  };
  struct Case {
    const char *name;
    int lx, ty, rx, by;
    QuorRect visible;
  };
  const std::vector<Case> cases = {
      {"whole surface", 0, 0, 8, 7, {0, 0, 8, 7}},
      {"from negative coordinates", -3, -5, 3, 3, {0, 0, 3, 3}},
      {"odd start", 3, 1, 6, 6, {3, 1, 6, 6}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear(kBackground);
    Quor::DrawDotRect(c.lx, c.ty, c.rx, c.by, kDotA, kDotB);
    // The expected picture is cut out of the full pattern at the same coordinates and is not
    // rebuilt from the rectangle's corner. Pixel (5, 1), for example, has the sum 6, where bit 2
    // is set, and is B both in the whole surface and in the odd start.
    std::vector<std::string> expected(7, std::string(8, '.'));
    for (int y = c.visible.ty; y < c.visible.by; y++)
      for (int x = c.visible.lx; x < c.visible.rx; x++) expected[y][x] = pattern[y][x];
    EXPECT_EQ(Picture(surface), expected);
  }
}

TEST_F(PrimitivesTest, FramesMatchTheirPictures) {
  struct Case {
    const char *name;
    std::function<void()> draw;
    std::vector<std::string> picture;
  };
  // A dot within a frame is also an expectation: that pixel must stay untouched. The raised box
  // leaves its top right corner (6, 1) alone, and the pressed one leaves (2, 4). The focus
  // rectangle draws a border without a fill, white where (x + y) & 2 is set and dark elsewhere,
  // the same rule as DrawDotRect. A box one pixel wide is all border and shows no fill.
  const std::vector<Case> cases = {
      {"raised",
       [] { Quor::DrawRaisedBox(1, 1, 7, 6, false); },
       {
           "........",  //
           ".WWWWW..",  //
           ".WFFFSK.",  //
           ".WFFFSK.",  //
           ".WSSSSK.",  //
           ".KKKKKK.",  //
           "........",  //
       }},
      {"raised, pressed",
       [] { Quor::DrawRaisedBox(1, 1, 7, 6, true); },
       {
           "........",  //
           ".KKKKK..",  //
           ".KSSS.W.",  //
           ".KSFFFW.",  //
           ".K.FFFW.",  //
           ".WWWWWW.",  //
           "........",  //
       }},
      {"sunken",
       [] { Quor::DrawSunkenBox(1, 1, 7, 6, kFill); },
       {
           "........",  //
           ".SSSSS..",  //
           ".SKKKFW.",  //
           ".SKffFW.",  //
           ".SFFFFW.",  //
           ".WWWWWW.",  //
           "........",  //
       }},
      {"sunken, white by default",
       [] { Quor::DrawSunkenBox(1, 1, 7, 6); },
       {
           "........",  //
           ".SSSSS..",  //
           ".SKKKFW.",  //
           ".SKWWFW.",  //
           ".SFFFFW.",  //
           ".WWWWWW.",  //
           "........",  //
       }},
      {"focus",
       [] { Quor::DrawFocusRect(1, 1, 7, 6); },
       {
           "........",  //
           ".WWggWW.",  //
           ".W....g.",  //
           ".g....g.",  //
           ".g....W.",  //
           ".WWggWW.",  //
           "........",  //
       }},
      {"box",
       [] { Quor::DrawBox(1, 1, 7, 6, kFill, kBlack, 1.0); },
       {
           "........",  //
           ".KKKKKK.",  //
           ".KffffK.",  //
           ".KffffK.",  //
           ".KffffK.",  //
           ".KKKKKK.",  //
           "........",  //
       }},
      {"box one pixel wide",
       [] { Quor::DrawBox(3, 1, 4, 6, kFill, kBlack, 1.0); },
       {
           "........",  //
           "...K....",  //
           "...K....",  //
           "...K....",  //
           "...K....",  //
           "...K....",  //
           "........",  //
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for each case, because the pictures include pixels that the frame does not touch.
    surface.Clear(kBackground);
    c.draw();
    EXPECT_EQ(Picture(surface), c.picture);
  }
}

TEST_F(PrimitivesTest, DrawBoxWithAlphaBlendsTheCornersTwice) {
  surface.Clear(kBlack);
  // Each corner belongs to a horizontal and a vertical side, and the second side blends over the
  // result of the first. The other border pixels and the inside hold one blend, so the fill must
  // stay off the border.
  Quor::DrawBox(0, 0, 4, 4, kWhite, kWhite, 0.5);
  // Once: 127; twice: 127 + trunc(0.5 * 127) = 190.
  const QuorColor once = 0xFF7F7F7F, twice = 0xFFBEBEBE;
  const QuorColor expected[4][4] = {
      {twice, once, once, twice},
      {once, once, once, once},
      {once, once, once, once},
      {twice, once, once, twice},
  };
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(Pixel(x, y), expected[y][x]) << x << ", " << y;
  // The first pixel beyond the exclusive right edge keeps its colour.
  EXPECT_EQ(Pixel(4, 0), kBlack);
}

TEST_F(PrimitivesTest, ClippedFramesDrawExactlyTheirPartOfAFullDraw) {
  const std::vector<std::function<void()>> draws = {
      [] { Quor::DrawRaisedBox(1, 1, 7, 6, false); }, [] { Quor::DrawRaisedBox(1, 1, 7, 6, true); },
      [] { Quor::DrawSunkenBox(1, 1, 7, 6, kFill); }, [] { Quor::DrawFocusRect(1, 1, 7, 6); },
      [] { Quor::DrawBox(1, 1, 7, 6, kFill, kBlack, 1.0); }, [] { Quor::DrawBox(1, 1, 7, 6, kFill, kBlack, 0.5); },
      [] { Quor::DrawDotRect(-2, -2, 7, 9, kDotA, kDotB); }, [] { Quor::DrawLine(-1, 0, 8, 6, kInk); },
  };
  const std::vector<QuorRect> clips = {{0, 0, 4, 7}, {3, 2, 8, 7}, {2, 2, 3, 6}, {0, 5, 8, 7}, {6, 0, 8, 2}};
  for (size_t d = 0; d < draws.size(); d++) {
    // The last clip of the draw before is still set, and the reference picture needs the whole
    // surface.
    Quor::ResetClip();
    surface.Clear(kBackground);
    draws[d]();
    // Copied, because the clipped draws overwrite the surface. The rows lie one after the other,
    // so the pointer to row 7 is the end of the 56 pixels, and pixel (x, y) is full[y * 8 + x].
    std::vector<QuorColor> full(surface.GetRawPtr(0, 0), surface.GetRawPtr(0, 7));
    for (const QuorRect &clip : clips) {
      SCOPED_TRACE(::testing::Message() << "draw " << d << ", clip " << clip.lx << "," << clip.ty << ","
                                        << clip.rx << "," << clip.by);
      Quor::ResetClip();
      Quor::ShrinkClip(clip.lx, clip.ty, clip.rx, clip.by);
      surface.Clear(kBackground);
      draws[d]();
      for (int y = 0; y < 7; y++)
        for (int x = 0; x < 8; x++) {
          bool in = x >= clip.lx && x < clip.rx && y >= clip.ty && y < clip.by;
          // Inside the clip the pixel must match the full draw exactly. A clipped line therefore
          // has to keep the steps of its unclipped start, a dither its phase, and a
          // half-transparent box its number of blends. Outside the clip nothing may change.
          ASSERT_EQ(Pixel(x, y), in ? full[y * 8 + x] : kBackground) << x << ", " << y;
        }
    }
  }
}

// --- DrawColourStrip ---------------------------------------------------------

TEST_F(PrimitivesTest, ColourStripsStretchAcrossTheRectangle) {
  struct Case {
    const char *name;
    // The first byte is the number of columns and the second the number of rows, followed by red,
    // green and blue for each colour: 0x10, 0x20, 0x30 is kInk. One of the two counts is 1, and
    // the colours are then repeated across the other direction.
    std::vector<unsigned char> strip;  // exactly the bytes that may be read
    int lx, ty, rx, by;
    std::vector<std::string> picture;
  };
  const unsigned char w = 255;
  // In the first case the three colours go to rows 2, 3 and 4, each four pixels wide. The strip
  // that claims 200 rows stores two, so reading past the rectangle's height would run off the
  // vector. The inverted rectangle comes with no colours, so none may be read.
  const std::vector<Case> cases = {
      {"one column, one colour per row", {1, 3, w, w, w, 0, 0, 0, 0x10, 0x20, 0x30}, 1, 2, 5, 5,
       {"........", "........", ".WWWW...", ".KKKK...", ".####...", "........", "........"}},
      {"one row, one colour per column", {4, 1, 0, 0, 0, w, w, w, 0, 0, 0, w, w, w}, 2, 1, 6, 6,
       {"........", "..KWKW..", "..KWKW..", "..KWKW..", "..KWKW..", "..KWKW..", "........"}},
      // A longer strip is read only as far as the rectangle reaches.
      {"longer strip than rows", {1, 200, w, w, w, 0x10, 0x20, 0x30}, 0, 0, 8, 2,
       {"WWWWWWWW", "########", "........", "........", "........", "........", "........"}},
      // Rows above the surface still take their colours.
      {"starting above the surface", {1, 3, w, w, w, 0, 0, 0, 0x10, 0x20, 0x30}, 0, -1, 3, 2,
       {"KKK.....", "###.....", "........", "........", "........", "........", "........"}},
      {"one-pixel strip over one pixel", {1, 1, 0, 0, 0}, 7, 6, 8, 7,
       {"........", "........", "........", "........", "........", "........", ".......K"}},
      {"inverted rectangle", {1, 0}, 3, 3, 3, 1,
       {"........", "........", "........", "........", "........", "........", "........"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear(kBackground);
    Quor::DrawColourStrip(c.lx, c.ty, c.rx, c.by, c.strip.data());
    EXPECT_EQ(Picture(surface), c.picture);
  }
}

TEST_F(PrimitivesTest, ColourStripsThatDoNotCoverTheRectangleAreFatal) {
  struct Case {
    const char *name;
    std::vector<unsigned char> strip;
  };
  // Against the 4 x 4 rectangle used below, three rows or three columns leave the fourth without a
  // colour. A 2 x 2 strip is refused for its shape, since neither count is 1.
  const std::vector<Case> cases = {
      {"too few rows", {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"too few columns", {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"neither a row nor a column", {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FATAL(Quor::DrawColourStrip(0, 0, 4, 4, c.strip.data()), "Unknown graphics format");
  }
  // Off the clip the strip is not even looked at.
  Quor::DrawColourStrip(8, 0, 12, 4, cases[2].strip.data());
  EXPECT_TRUE(OnlyRectHolds(0, 0, 0, 0, kInk, kBackground));
}

// --- Pixels ----------------------------------------------------------------

TEST_F(PrimitivesTest, ClippedPixelsCompareTheirOffsetPosition) {
  struct Case {
    int offsetX, offsetY;
    int x, y;
    bool inside;
    int bufferX, bufferY;
  };
  // The offsets are added before the comparison: with offset 3, x = 4 lands on 7 and is inside,
  // while x = 5 lands on 8 and is not. Drawing coordinates may be negative, as (-3, -2) with
  // offsets (3, 2) is buffer pixel (0, 0). In the last case both sums are -1, which is outside
  // although the offsets and coordinates are extreme.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, true, 0, 0},     {0, 0, 7, 6, true, 7, 6},     {0, 0, 8, 0, false, 0, 0},
      {0, 0, 0, 7, false, 0, 0},    {0, 0, -1, 0, false, 0, 0},   {0, 0, 0, -1, false, 0, 0},
      {3, 0, 4, 0, true, 7, 0},     {3, 0, 5, 0, false, 0, 0},    {3, 2, -3, -2, true, 0, 0},
      {3, 2, -4, 0, false, 0, 0},   {0, 0, INT_MAX, INT_MIN, false, 0, 0},
      {INT_MAX, INT_MIN, INT_MIN, INT_MAX, false, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "offsets " << c.offsetX << "," << c.offsetY << " pixel " << c.x << ","
                                      << c.y);
    surface.SetOffsets(c.offsetX, c.offsetY);
    surface.Clear(kBackground);
    // The raw pointer is taken just for positions inside the buffer, and null is expected for the
    // rest.
    QuorColor *expected = c.inside ? surface.GetRawPtr(c.bufferX, c.bufferY) : nullptr;
    EXPECT_EQ(Quor::GetClippedPixel(c.x, c.y), expected);
    // DrawPixel must accept and refuse the same positions as GetClippedPixel.
    Quor::DrawPixel(c.x, c.y, kInk);
    if (c.inside)
      EXPECT_TRUE(OnlyRectHolds(c.bufferX, c.bufferY, c.bufferX + 1, c.bufferY + 1, kInk, kBackground));
    else
      EXPECT_TRUE(OnlyRectHolds(0, 0, 0, 0, kInk, kBackground));
  }
  surface.SetOffsets(0, 0);
  Quor::ShrinkClip(2, 2, 4, 4);
  EXPECT_EQ(Quor::GetClippedPixel(1, 2), nullptr);
  EXPECT_EQ(Quor::GetClippedPixel(2, 2), surface.GetRawPtr(2, 2));
  // y = 4 is the exclusive bottom edge of the clip, so it is already outside.
  EXPECT_EQ(Quor::GetClippedPixel(3, 4), nullptr);
}

// --- Lines -------------------------------------------------------------------

TEST_F(PrimitivesTest, LinesPlotTheirWalkWithoutTheEndPoint) {
  struct Point {
    int x, y;
  };
  struct Case {
    int x1, y1, x2, y2;
    // The expected return value. It tells whether the line's bounding box meets the clip, not
    // whether a pixel was plotted, so the line from (3, 3) to itself returns true with no pixels.
    bool drawn;
    std::vector<Point> pixels;
  };
  UseSurface(12, 12);
  // The walk takes one step per pixel of the longer axis and adds a fraction on the other. From
  // (0, 0) to (4, 2) y runs 0, 0.5, 1, 1.5 and plots rows 0, 0, 1, 1. The bounding box includes
  // the end point: (-5, 0) to (0, 0) reaches column 0 and returns true, while (-6, -6) to (-1, -1)
  // stops at the clip's corner and returns false. For the line from y = 11 to INT_MIN the distance
  // itself does not fit an int.
  const std::vector<Case> cases = {
      {0, 0, 0, 10, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}}},
      {5, 0, 0, 0, true, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
      {0, 0, 4, 2, true, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 2, 4, 0, true, {{0, 2}, {1, 1}, {2, 1}, {3, 0}}},
      {0, 0, 2, 3, true, {{0, 0}, {0, 1}, {1, 2}}},
      {4, 6, 1, 3, true, {{4, 6}, {3, 5}, {2, 4}}},
      // Truncation toward zero: y = -0.5 plots on row 0.
      {0, 0, 4, -2, true, {{0, 0}, {1, 0}}},
      {-3, 1, 3, 1, true, {{0, 1}, {1, 1}, {2, 1}}},
      {3, 3, 3, 3, true, {}},
      {-5, 0, 0, 0, true, {}},  // only its end point is inside
      {0, 0, INT_MAX, 0, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
                                {9, 0}, {10, 0}, {11, 0}}},
      {0, 11, 0, INT_MIN, true, {{0, 11}, {0, 10}, {0, 9}, {0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3},
                                 {0, 2}, {0, 1}, {0, 0}}},
      {0, 0, INT_MAX, INT_MAX, true, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8},
                                      {9, 9}, {10, 10}, {11, 11}}},
      {12, 0, 20, 5, false, {}},
      {-6, -6, -1, -1, false, {}},
      {0, 12, 11, 12, false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")");
    std::vector<std::string> expected(12, std::string(12, '.'));
    for (const Point &p : c.pixels) expected[p.y][p.x] = '#';
    surface.Clear(kBackground);
    EXPECT_EQ(Quor::DrawLine(c.x1, c.y1, c.x2, c.y2, kInk), c.drawn);
    EXPECT_EQ(Picture(surface), expected);

    // The blended line walks the same pixels.
    for (const Point &p : c.pixels) expected[p.y][p.x] = 'W';
    // Cleared again, or the pixels of the opaque line would still be there.
    surface.Clear(kBackground);
    EXPECT_EQ(Quor::DrawLineAlpha(c.x1, c.y1, c.x2, c.y2, kWhite, 1.0), c.drawn);
    EXPECT_EQ(Picture(surface), expected);
  }
}

TEST_F(PrimitivesTest, LinesAccumulateTheirStep) {
  // Ten steps of 0.1 add up to 0.9999999999999999, so x = 10 stays on row 0.
  UseSurface(31, 4);
  EXPECT_TRUE(Quor::DrawLine(0, 0, 30, 3, kInk));
  for (int x = 0; x < 30; x++) {
    // Row 1 starts at x = 11 because of the rounding described above. Working out y as x * 3 / 30
    // would put x = 10 on row 1 and fail here. At x = 20 the sum has drifted slightly above 2, so
    // row 2 starts there as expected.
    int row = x <= 10 ? 0 : x < 20 ? 1 : 2;
    for (int y = 0; y < 4; y++) EXPECT_EQ(Pixel(x, y), y == row ? kInk : kBackground) << x << ", " << y;
  }
  EXPECT_EQ(Pixel(30, 3), kBackground);
}

TEST_F(PrimitivesTest, LinesSkipPixelsOutsideTheClip) {
  Quor::ShrinkClip(2, 1, 6, 5);
  EXPECT_TRUE(Quor::DrawLine(0, 3, 8, 3, kInk));
  // Of the columns 0 to 7 on row 3, those from 2 to 5 lie in the clip. The walk still starts at x
  // = 0, and the pixels outside are skipped one by one.
  EXPECT_TRUE(OnlyRectHolds(2, 3, 6, 4, kInk, kBackground));
  // The bounding box {0, 0, 2, 1} only touches the clip's corner.
  surface.Clear(kBackground);
  EXPECT_FALSE(Quor::DrawLine(0, 0, 1, 0, kInk));

  surface.Clear(kBlack);
  EXPECT_TRUE(Quor::DrawLineAlpha(0, 2, 8, 2, kWhite, 0.5));
  // A single blend of half white over black gives 127. A pixel plotted twice would show 190, so
  // this also proves that the walk visits each one once.
  EXPECT_TRUE(OnlyRectHolds(2, 2, 6, 3, 0xFF7F7F7F, kBlack));
}

}  // namespace

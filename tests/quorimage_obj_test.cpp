// The picture viewer and the object showing a shared picture: fitting,
// centring and scrolling at chosen pixels, the scroll limits, the wheel and
// dragging, the input it takes and gives back, the events of clicks, the
// archive's animated picture stepping with its frames' delays, and handlers
// deleting the objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_host.h"
#include "quorimage_obj.h"
#include "quorscrollbar.h"
#include "quorskin.h"
#include "quor_surface.h"
#include "test_objects.h"

namespace {

constexpr QuorColor kTopLeft = 0xFFFF0000, kTopRight = 0xFF00FF00, kBottomLeft = 0xFF0000FF,
                    kBottomRight = 0xFFFFFF00;

// A width x height picture in four one-coloured quarters.
void LoadQuarters(QuorImage &image, int width, int height) {
  std::vector<unsigned char> pixels(size_t(width) * height * 4);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      QuorColor c = y < height / 2 ? (x < width / 2 ? kTopLeft : kTopRight) : (x < width / 2 ? kBottomLeft : kBottomRight);
      unsigned char *p = &pixels[(size_t(y) * width + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = 0xFF;
    }
  }
  image.SetMemImageCopy(0, IMAGEFORMAT_RGBA, unsigned(width), unsigned(height), 4, pixels.data());
}

class ImageObjTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    viewer.SetZone(10, 20, 200, 200);
    window.AddObject(&viewer);
    host.RedrawAll();
    background = host.Pixel(kWidth - 1, kHeight - 1);
  }

  QuorImageObj viewer;
  QuorColor background = 0;
};

int CountFrames(TestHost &host, QuorImageObj &viewer, int ticks, int milliseconds) {
  int changes = 0;
  for (int i = 0; i < ticks; i++) {
    int before = viewer.GetCurrentFrame();
    host.Tick(milliseconds);
    if (viewer.GetCurrentFrame() != before) changes++;
  }
  return changes;
}

}  // namespace

TEST_F(ImageObjTest, FitScalesOfALargeAndASmallPicture) {
  struct Case {
    int width, height;
    float fit, shrunk, expanded;
  };
  for (const Case &c : {Case{400, 300, 0.5f, 0.5f, 1.0f}, Case{100, 50, 2.0f, 1.0f, 2.0f}, Case{300, 600, 1.0f / 3, 1.0f / 3, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    LoadQuarters(viewer, c.width, c.height);
    EXPECT_EQ(viewer.GetFitScale(), std::min(200.0f / float(c.height), 200.0f / float(c.width)));
    EXPECT_FLOAT_EQ(viewer.GetFitScale(), c.fit);
    viewer.ShrinkToFit();
    EXPECT_FLOAT_EQ(float(viewer.GetScaleX()), c.shrunk);
    EXPECT_FLOAT_EQ(float(viewer.GetScaleY()), c.shrunk);
    viewer.ExpandToFit();
    EXPECT_FLOAT_EQ(float(viewer.GetScaleX()), c.expanded);
    viewer.Fit();
    EXPECT_FLOAT_EQ(float(viewer.GetScaleY()), c.fit);
  }
}

TEST_F(ImageObjTest, WithoutAPictureFittingLeavesTheScaleAtOne) {
  EXPECT_EQ(viewer.GetFitScale(), 1.0f);
  viewer.Fit();
  EXPECT_EQ(viewer.GetScaleX(), 1.0);
  host.Draw();  // draws nothing, fails nothing
  EXPECT_EQ(host.Pixel(50, 50), background);
}

TEST_F(ImageObjTest, FittedPictureFillsTheViewersWidthAtItsCorner) {
  LoadQuarters(viewer, 400, 300);
  viewer.Fit();  // 200 x 150 at (10, 20)
  host.Draw();
  EXPECT_EQ(host.Pixel(10, 20), kTopLeft);
  EXPECT_EQ(host.Pixel(109, 20), kTopLeft);
  EXPECT_EQ(host.Pixel(110, 20), kTopRight);
  EXPECT_EQ(host.Pixel(209, 94), kTopRight);
  EXPECT_EQ(host.Pixel(10, 95), kBottomLeft);
  EXPECT_EQ(host.Pixel(209, 169), kBottomRight);
  EXPECT_EQ(host.Pixel(100, 170), background);  // below the picture
  EXPECT_EQ(host.Pixel(210, 50), background);   // beside the viewer
}

TEST_F(ImageObjTest, CentreMovesASmallPictureIntoTheMiddle) {
  LoadQuarters(viewer, 100, 50);
  viewer.Centre();
  EXPECT_EQ(viewer.GetScrollX(), -50);
  EXPECT_EQ(viewer.GetScrollY(), -75);
  host.Draw();
  EXPECT_EQ(host.Pixel(10 + 50, 20 + 75), kTopLeft);
  EXPECT_EQ(host.Pixel(10 + 149, 20 + 124), kBottomRight);
  EXPECT_EQ(host.Pixel(10 + 49, 20 + 75), background);
  EXPECT_EQ(host.Pixel(10 + 50, 20 + 74), background);
  EXPECT_EQ(host.Pixel(10 + 150, 20 + 124), background);

  // A side larger than the viewer is shown from its start.
  LoadQuarters(viewer, 300, 50);
  viewer.Centre();
  EXPECT_EQ(viewer.GetScrollX(), 0);
  EXPECT_EQ(viewer.GetScrollY(), -75);
}

TEST_F(ImageObjTest, ScrollingStopsAtThePicturesExtentBeyondTheVisiblePart) {
  struct Case {
    int width, height;    // the picture
    int dx, dy;           // scrolled by, in two steps each
    int scrollX, scrollY; // where it ends
  };
  // The visible part is the viewer less the skin's 17-pixel bars: 183 x 183.
  const Case cases[] = {
      {400, 300, 1000, 1000, 217, 117}, {400, 300, 100, 50, 200, 100}, {400, 300, -1000, -1000, 0, 0},
      {100, 50, 30, 30, 0, 0},          {183, 184, 10, 10, 0, 1},       {400, 300, 2147483647, -2147483647, 217, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " + std::to_string(c.dx));
    LoadQuarters(viewer, c.width, c.height);
    viewer.ScrollX(c.dx);
    viewer.ScrollX(c.dx);
    viewer.ScrollY(c.dy);
    viewer.ScrollY(c.dy);
    EXPECT_EQ(viewer.GetScrollX(), c.scrollX);
    EXPECT_EQ(viewer.GetScrollY(), c.scrollY);
  }
  // Clamp takes back whatever is beyond the extent, centring included.
  LoadQuarters(viewer, 100, 50);
  viewer.Centre();
  viewer.Clamp();
  EXPECT_EQ(viewer.GetScrollX(), 0);
  EXPECT_EQ(viewer.GetScrollY(), 0);
}

TEST_F(ImageObjTest, ScrolledPictureIsDrawnFromItsOffset) {
  LoadQuarters(viewer, 400, 300);
  viewer.ScrollX(190);
  viewer.ScrollY(100);
  host.Draw();
  EXPECT_EQ(host.Pixel(10, 20), kTopLeft);        // picture (190, 100)
  EXPECT_EQ(host.Pixel(19, 69), kTopLeft);        // (199, 149)
  EXPECT_EQ(host.Pixel(20, 20), kTopRight);       // (200, 100)
  EXPECT_EQ(host.Pixel(10, 70), kBottomLeft);     // (190, 150)
  EXPECT_EQ(host.Pixel(209, 219), kBottomRight);  // the viewer's last pixel: (389, 299)
  EXPECT_EQ(host.Pixel(210, 219), background);

  LoadQuarters(viewer, 400, 300);  // another picture shows its top-left corner
  EXPECT_EQ(viewer.GetScrollX(), 0);
  EXPECT_EQ(viewer.GetScrollY(), 0);
  host.Draw();
  EXPECT_EQ(host.Pixel(109, 169), kTopLeft);
  EXPECT_EQ(host.Pixel(109, 170), kBottomLeft);
}

TEST_F(ImageObjTest, ScrollBarsShowTheScrollAndMoveIt) {
  LoadQuarters(viewer, 400, 300);
  viewer.ScrollX(30);
  viewer.SetShowScrollBars(true);  // back to the top-left corner
  QuorScrollBarObj *across = viewer.GetHorizontalBar(), *down = viewer.GetVerticalBar();
  ASSERT_NE(across, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(viewer.GetScrollX(), 0);
  EXPECT_FALSE(across->IsVertical());
  EXPECT_TRUE(down->IsVertical());
  viewer.ScrollY(50);
  EXPECT_EQ(std::vector<int>({across->GetFirst(), across->GetShown(), across->GetAfter()}),
            (std::vector<int>{0, 183, 217}));
  EXPECT_EQ(std::vector<int>({down->GetFirst(), down->GetShown(), down->GetAfter()}), (std::vector<int>{50, 183, 67}));

  // Drawn along the right and bottom edges (on the root surface), over the picture.
  host.Draw();
  QuorRect r;
  down->GetCorners(r);
  EXPECT_EQ(r.lx, 193);
  EXPECT_EQ(r.ty, 20);
  EXPECT_EQ(r.rx, 210);
  EXPECT_EQ(r.by, 220);
  across->GetCorners(r);
  EXPECT_EQ(r.lx, 10);
  EXPECT_EQ(r.ty, 203);
  EXPECT_EQ(r.rx, 193);
  EXPECT_EQ(r.by, 220);
  EXPECT_EQ(host.Pixel(192, 202), kBottomLeft);  // the picture's last visible pixel: (182, 232)
  EXPECT_NE(host.Pixel(200, 100), kTopRight);
  EXPECT_NE(host.Pixel(100, 210), kBottomLeft);

  // The bottom arrow: one pixel on; the track below the thumb: a page, held at the end.
  host.SetMouse(200, 215);
  host.Tick();
  host.Click(200, 215);
  EXPECT_EQ(viewer.GetScrollY(), 51);
  EXPECT_EQ(down->GetFirst(), 51);
  host.Click(200, 195);
  EXPECT_EQ(viewer.GetScrollY(), 117);
  EXPECT_EQ(down->GetAfter(), 0);
  // The left arrow of the bottom bar, held: one step only.
  host.SetMouse(12, 210);
  host.Tick();
  host.Click(12, 210);
  EXPECT_EQ(viewer.GetScrollX(), 0);
  host.Click(185, 210);
  EXPECT_EQ(viewer.GetScrollX(), 1);

  // Dragging the vertical thumb up by its whole track scrolls back to the top.
  host.Draw();
  QuorRect thumb;
  down->GetCorners(r);
  down->GetThumbRect(r, thumb);
  int middle = (thumb.ty + thumb.by) / 2;
  host.SetMouse(200, middle);
  host.Tick();
  host.SetMouse(200, middle, true);
  host.Tick();
  EXPECT_TRUE(down->IsDraggingThumb());
  host.SetMouse(200, 0, true);
  host.Tick();
  EXPECT_EQ(viewer.GetScrollY(), 0);
  host.SetMouse(200, 0);
  host.Tick();
  EXPECT_FALSE(down->IsDragging());

  // A picture smaller than the visible part: nothing before or after it.
  LoadQuarters(viewer, 100, 50);
  viewer.Clamp();
  EXPECT_EQ(std::vector<int>({across->GetFirst(), across->GetShown(), across->GetAfter()}),
            (std::vector<int>{0, 183, 0}));

  viewer.SetShowScrollBars(false);
  EXPECT_FALSE(viewer.GetShowScrollBars());
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(200, 100), background);
}

TEST_F(ImageObjTest, OpacityBlendsThePictureOverWhatIsBehind) {
  LoadQuarters(viewer, 400, 300);
  viewer.SetOpacity(0.5);
  host.Draw();
  QuorColor c = host.Pixel(50, 50);  // red at half over the window's colour
  int red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF;
  int behindRed = (background >> 16) & 0xFF, behindGreen = (background >> 8) & 0xFF;
  EXPECT_NEAR(red, (255 + behindRed) / 2, 2);
  EXPECT_NEAR(green, behindGreen / 2, 2);
}

TEST_F(ImageObjTest, ClickTakesTheInputUntilAClickOffThePictureOrAKey) {
  LoadQuarters(viewer, 100, 50);  // covers (10, 20) .. (109, 69) of the viewer
  EventLog log;
  viewer.SetEventHandler(&log, EventLog::Record);
  log.codes.clear();
  host.Tick(1000);

  host.SetMouse(150, 150);  // over the viewer, not the picture: nothing taken
  host.Tick();
  host.Click(150, 150);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_TRUE(log.codes.empty());

  host.SetMouse(30, 30);  // a press in a tick that also moves the pointer is a drag
  host.Tick(1000);        // and long after the last release
  host.SetMouse(30, 30, true);
  host.Tick();
  EXPECT_EQ(Quor::GetActiveObj(), &viewer);
  EXPECT_EQ(log.codes, (std::vector<int>{EVENT_INPUTTICK, EVENT_BUTTONDOWN}));
  host.SetMouse(30, 30);
  host.Tick(100);
  host.SetMouse(30, 30, false, true);  // the second button
  host.Tick(100);
  host.SetMouse(30, 30);
  host.Tick(100);
  host.Click(30, 30, 100);  // a release 400 ms after the first
  std::vector<int> clicks;
  for (int code : log.codes) {
    if (code != EVENT_INPUTTICK) clicks.push_back(code);
  }
  EXPECT_EQ(clicks, (std::vector<int>{EVENT_BUTTONDOWN, EVENT_RIGHTCLICK, EVENT_BUTTONDOWN, EVENT_DOUBLECLICK}));
  EXPECT_EQ(Quor::GetActiveObj(), &viewer);

  host.AddKey('a');  // a key gives the input back
  host.Tick();
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);

  host.Click(30, 30);
  EXPECT_EQ(Quor::GetActiveObj(), &viewer);
  log.codes.clear();
  host.Click(200, 200);  // off the picture
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_TRUE(log.codes.empty());
}

TEST_F(ImageObjTest, WheelAndDraggingScrollTheViewerHoldingTheInput) {
  LoadQuarters(viewer, 400, 300);
  host.SetMouse(50, 50);
  host.Tick();
  host.Click(50, 50);
  ASSERT_EQ(Quor::GetActiveObj(), &viewer);
  viewer.ScrollY(40);
  host.SetMouse(50, 50, false, false, 1);  // one step towards the user
  host.Tick();
  EXPECT_EQ(viewer.GetScrollY(), 24);
  host.SetMouse(50, 50, false, false, -2);
  host.Tick();
  EXPECT_EQ(viewer.GetScrollY(), 56);

  // Dragging: the picture follows the pointer, even beyond the viewer.
  host.SetMouse(100, 100);
  host.Tick();
  host.SetMouse(100, 100, true);
  host.Tick();
  host.SetMouse(90, 80, true);
  host.Tick();
  EXPECT_EQ(viewer.GetScrollX(), 10);
  EXPECT_EQ(viewer.GetScrollY(), 76);
  host.SetMouse(300, 230, true);
  host.Tick();
  EXPECT_EQ(viewer.GetScrollX(), 0);
  EXPECT_EQ(viewer.GetScrollY(), 0);
  host.SetMouse(300, 230);
  host.Tick();
}

TEST_F(ImageObjTest, HintShowsAboveThePointerOnceTheMouseRests) {
  LoadQuarters(viewer, 100, 50);
  viewer.SetHint("Quarters");
  host.SetMouse(60, 150);  // on the viewer, below the picture
  for (int tick = 0; tick < 13; tick++) host.Tick(100);
  EXPECT_STREQ(Quor::GetToolTip().GetString().GetString(), "Quarters");
  EXPECT_EQ(Quor::GetToolTipRect().ty, 150 - 15);
  viewer.SetHint(nullptr);
  host.SetMouse(61, 150);
  host.Tick(100);
  for (int tick = 0; tick < 13; tick++) host.Tick(100);
  EXPECT_EQ(Quor::GetToolTip().GetString().GetLen(), 0u);
}

TEST_F(ImageObjTest, ArchivesBusyPictureStepsThroughItsTwelveFramesWithTheirDelays) {
  viewer.SetFilename("_busy.gif");
  viewer.SetAnimate(true);
  host.Draw();  // decodes the frames and starts the animation
  ASSERT_EQ(viewer.GetNumFrames(), 12u);
  ASSERT_TRUE(viewer.IsAnimationRunning());
  std::vector<int> delays;
  int cycle = 0;
  for (unsigned i = 0; i < 12; i++) {
    delays.push_back(viewer.GetFrameDelay(i));
    cycle += viewer.GetFrameDelay(i);
  }
  EXPECT_EQ(delays, std::vector<int>(12, 80));

  // Ticks of 20 ms: each frame is shown for four of them.
  std::vector<int> seen;
  std::vector<std::vector<QuorColor>> looks;
  for (int tick = 1; tick <= cycle / 20; tick++) {
    int before = viewer.GetCurrentFrame();
    host.Tick(20);
    host.Draw();
    if (viewer.GetCurrentFrame() != before) {
      EXPECT_EQ(tick % 4, 0) << "frame changed at tick " << tick;
      seen.push_back(viewer.GetCurrentFrame());
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
  // Each step redraws it: two frames a quarter-turn apart look different.
  std::vector<QuorColor> frame0 = host.Pixels();
  EXPECT_EQ(CountFrames(host, viewer, 4, 20), 1);
  host.Draw();
  EXPECT_NE(host.Pixels(), frame0);

  // A long tick moves on one frame only.
  EXPECT_EQ(CountFrames(host, viewer, 1, 1000), 1);
  viewer.SetAnimate(false);
  EXPECT_EQ(CountFrames(host, viewer, 10, 100), 0);
  EXPECT_FALSE(viewer.IsAnimationRunning());
}

TEST_F(ImageObjTest, AnimationStopsOffTheRootWindowAndStartsAgainOnTheNextDraw) {
  viewer.SetFilename("_busy.gif");
  viewer.SetAnimate(true);
  host.Draw();
  const int callbacks = Quor::GetNumUpdateCallbacks();
  ASSERT_TRUE(viewer.IsAnimationRunning());
  viewer.SetPos(kWidth + 5, 20);  // beyond the root window's right edge
  host.Tick(100);
  EXPECT_FALSE(viewer.IsAnimationRunning());
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks - 1);
  EXPECT_EQ(CountFrames(host, viewer, 5, 100), 0);
  viewer.SetPos(10, 20);
  host.Draw();
  EXPECT_TRUE(viewer.IsAnimationRunning());
  EXPECT_EQ(CountFrames(host, viewer, 1, 100), 1);

  // A single-frame picture never installs the callback.
  QuorImageObj still;
  LoadQuarters(still, 40, 40);
  still.SetAnimate(true);
  still.SetZone(220, 20, 40, 40);
  window.AddObject(&still);
  host.Draw();
  EXPECT_FALSE(still.IsAnimationRunning());
}

TEST_F(ImageObjTest, AnimationStopsWhenItsWindowClosesAndStartsAgainWhenShown) {
  QuorImage shared;
  shared.SetFilename("_busy.gif");
  QuorWindowObj other;
  other.SetZone(300, 40, 200, 150);
  QuorImageRefObj icon;
  icon.SetImage(&shared);
  icon.SetAnimate(true);
  icon.SetZone(10, 10, 40, 40);
  other.AddObject(&icon);
  Quor::AddWindow(&other);
  host.Draw();
  const int callbacks = Quor::GetNumUpdateCallbacks();
  ASSERT_TRUE(icon.IsAnimationRunning());
  Quor::CloseWindow(&other);
  host.Tick(100);
  EXPECT_FALSE(icon.IsAnimationRunning());
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks - 1);
  Quor::AddWindow(&other);
  host.Draw();
  EXPECT_TRUE(icon.IsAnimationRunning());
  Quor::CloseWindow(&other);
}

// A viewer its owner draws directly, with no parent at all (onto a surface of
// its own), keeps animating once drawn: nothing else would start it again.
TEST_F(ImageObjTest, APictureWithNoParentAnimatesOnceItsOwnerDrawsIt) {
  QuorImageObj loose;
  loose.SetFilename("_busy.gif");
  loose.SetAnimate(true);
  loose.SetZone(0, 0, 32, 32);
  QuorDrawSurface own;
  own.Init(32, 32);
  Quor::SetCurrentSurface(&own);
  Quor::ResetClip();
  loose.Draw();
  Quor::SetCurrentSurface(Quor::GetRootSurface());
  Quor::ResetClip();
  ASSERT_TRUE(loose.IsAnimationRunning());
  EXPECT_EQ(CountFrames(host, loose, 6, 100), 6);
  EXPECT_TRUE(loose.IsAnimationRunning());
}

// A viewer with no parent, which its owner draws onto the root surface
// itself, animates while its rectangle overlaps the root window's area; moved
// wholly off it, it stops at the next tick and moves no frame until its owner
// draws it again.
TEST_F(ImageObjTest, APictureWithNoParentStopsOffTheRootWindowUntilItsNextDraw) {
  QuorImageObj loose;
  loose.SetFilename("_busy.gif");
  loose.SetAnimate(true);
  const auto drawOnRoot = [&] {
    Quor::SetCurrentSurface(Quor::GetRootSurface());
    Quor::ResetClip();
    loose.Draw();
  };
  struct Case {
    int x, y;
    bool animates;
  } cases[] = {
      {10, 10, true},          {kWidth - 1, 10, true},  {-31, -31, true},          // inside, or by one pixel
      {kWidth, 10, false},     {10, kHeight, false},    {-32, 10, false},           // just outside each edge
      {10, -32, false},        {kWidth + 500, kHeight + 500, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    loose.SetZone(10, 10, 32, 32);
    drawOnRoot();
    ASSERT_TRUE(loose.IsAnimationRunning());
    loose.SetPos(c.x, c.y);
    host.Tick(20);
    EXPECT_EQ(loose.IsAnimationRunning(), c.animates);
    EXPECT_EQ(CountFrames(host, loose, 5, 1000), c.animates ? 5 : 0);
    loose.SetPos(10, 10);
    drawOnRoot();
    EXPECT_TRUE(loose.IsAnimationRunning());
    EXPECT_EQ(CountFrames(host, loose, 2, 1000), 2);
  }
}

// A minimised window shows none of its objects: their animations stop, and
// drawing them once the window is restored starts them again.
TEST_F(ImageObjTest, AnimationStopsWhileItsWindowIsMinimised) {
  QuorImage shared;
  shared.SetFilename("_busy.gif");
  QuorWindowObj other;
  other.SetZone(60, 40, 200, 150);
  QuorImageRefObj icon;
  icon.SetImage(&shared);
  icon.SetAnimate(true);
  icon.SetZone(0, 0, 40, 40);
  other.AddObject(&icon);
  Quor::AddWindow(&other);
  host.Draw();
  ASSERT_TRUE(icon.IsAnimationRunning());
  QuorRect r, close, full, minimize;
  other.GetCorners(r);
  Quor::GetSkin()->GetWindowButtonPositions(other.GetButtons(), r, close, full, minimize);
  host.Click(minimize.lx + 2, minimize.ty + 2);
  ASSERT_TRUE(other.IsMinimized());
  QuorRect shown;
  icon.GetCorners(shown);
  ASSERT_LT(shown.ty, kHeight);  // still on the root window's area: only the minimising hides it
  host.Tick(100);
  EXPECT_FALSE(icon.IsAnimationRunning());
  other.GetCorners(r);
  Quor::GetSkin()->GetWindowButtonPositions(other.GetButtons(), r, close, full, minimize);
  host.Click(minimize.lx + 2, minimize.ty + 2);
  ASSERT_FALSE(other.IsMinimized());
  host.Draw();
  EXPECT_TRUE(icon.IsAnimationRunning());
  Quor::CloseWindow(&other);
}

TEST_F(ImageObjTest, DeletingAnimatedViewersRemovesTheirCallbacks) {
  const int callbacks = Quor::GetNumUpdateCallbacks();
  QuorImage shared;
  shared.SetFilename("_busy.gif");
  {
    QuorImageObj a;
    QuorImageRefObj b;
    a.SetFilename("_busy.gif");
    a.SetAnimate(true);
    a.SetZone(0, 0, 40, 40);
    b.SetImage(&shared);
    b.SetAnimate(true);
    b.SetZone(50, 0, 40, 40);
    window.AddObject(&a);
    window.AddObject(&b);
    host.Draw();
    EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks + 2);
  }
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks);
  host.Tick(100);
}

TEST_F(ImageObjTest, HandlerMayDeleteTheViewerAtAnyOfItsEvents) {
  for (int doomedAt : {int(EVENT_INPUTTICK), int(EVENT_BUTTONDOWN)}) {
    SCOPED_TRACE(doomedAt);
    static int deleteAt;
    deleteAt = doomedAt;
    QuorImageObj *doomed = new QuorImageObj;
    doomed->SetZone(220, 20, 50, 50);
    doomed->SetFilename("_busy.gif");
    doomed->SetAnimate(true);
    window.AddObject(doomed);
    host.Draw();
    doomed->SetEventHandler(doomed, [](void *object, QuorEvent &event) {
      if (event.GetEvent() == deleteAt) delete static_cast<QuorImageObj *>(object);
    });
    host.SetMouse(230, 30);
    host.Tick();
    host.Click(230, 30);
    host.Tick(100);
    EXPECT_EQ(window.GetNumChildren(), 1);
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
    host.Draw();
  }
}

TEST_F(ImageObjTest, ReferencesShowOneSharedPictureAtTheirOwnScaleAndOpacity) {
  QuorImage shared;
  LoadQuarters(shared, 40, 20);
  QuorImageRefObj plain, doubled, faint, empty;
  plain.SetImage(&shared);
  plain.SetZone(220, 10, 40, 20);
  doubled.SetImage(&shared);
  doubled.SetScale(2.0, 2.0);
  doubled.SetZone(220, 40, 80, 40);
  faint.SetImage(&shared);
  faint.SetOpacity(0.5);
  faint.SetOffset(5, 3);
  faint.SetZone(220, 100, 60, 30);
  empty.SetZone(220, 140, 40, 40);
  for (QuorImageRefObj *object : {&plain, &doubled, &faint, &empty}) window.AddObject(object);
  host.Draw();
  EXPECT_EQ(host.Pixel(220, 10), kTopLeft);
  EXPECT_EQ(host.Pixel(259, 29), kBottomRight);
  EXPECT_EQ(host.Pixel(259, 40 + 19), kTopLeft);   // twice as large
  EXPECT_EQ(host.Pixel(260, 40 + 20), kBottomRight);
  EXPECT_EQ(host.Pixel(299, 79), kBottomRight);
  EXPECT_EQ(host.Pixel(224, 102), background);     // before the offset
  QuorColor blended = host.Pixel(225, 103);
  EXPECT_NEAR(int((blended >> 16) & 0xFF), (255 + int((background >> 16) & 0xFF)) / 2, 2);
  EXPECT_EQ(host.Pixel(240, 160), background);     // no picture: nothing drawn
}

TEST_F(ImageObjTest, ReferenceReportsBothButtonsClicksAndMayBeDeleted) {
  QuorImage shared;
  LoadQuarters(shared, 40, 20);
  QuorImageRefObj ref;
  ref.SetImage(&shared);
  ref.SetZone(220, 10, 40, 20);
  window.AddObject(&ref);
  EventLog log;
  ref.SetEventHandler(&log, EventLog::Record);
  log.codes.clear();
  host.Tick(1000);
  host.Click(230, 15, 100);
  host.Click(230, 15, 100);
  host.SetMouse(230, 15, false, true);
  host.Tick(100);
  host.SetMouse(230, 15);
  host.Tick(100);
  host.SetMouse(230, 15, false, true);
  host.Tick(100);
  host.SetMouse(230, 15);
  host.Tick(100);
  EXPECT_EQ(log.codes, (std::vector<int>{EVENT_BUTTONDOWN, EVENT_BUTTONDOWN, EVENT_DOUBLECLICK, EVENT_RIGHTCLICK,
                                         EVENT_RIGHTCLICK, EVENT_RIGHTDOUBLECLICK}));

  QuorImageRefObj *doomed = new QuorImageRefObj;
  doomed->SetImage(&shared);
  doomed->SetZone(220, 40, 40, 20);
  window.AddObject(doomed);
  doomed->SetEventHandler(doomed, [](void *object, QuorEvent &event) {
    if (event.GetEvent() == EVENT_BUTTONDOWN) delete static_cast<QuorImageRefObj *>(object);
  });
  host.SetMouse(230, 45, true, true);  // both buttons: the second is not read after the delete
  host.Tick(1000);
  host.SetMouse(230, 45);
  host.Tick();
  EXPECT_EQ(window.GetNumChildren(), 2);
}

TEST(ImageObjLifetime, AnimatingPicturesMayBeDeletedAfterTheFrameworkCloses) {
  auto *viewer = new QuorImageObj;
  auto *icon = new QuorImageRefObj;
  QuorImage shared;
  {
    TestHost host(400, 300, 400, 300);
    shared.SetFilename("_busy.gif");
    viewer->SetFilename("_busy.gif");
    viewer->SetAnimate(true);
    viewer->SetZone(10, 10, 40, 40);
    icon->SetImage(&shared);
    icon->SetAnimate(true);
    icon->SetZone(60, 10, 40, 40);
    Quor::GetRootWindow()->AddObject(viewer);
    Quor::GetRootWindow()->AddObject(icon);
    host.RedrawAll();
    ASSERT_TRUE(viewer->IsAnimationRunning());
    ASSERT_TRUE(icon->IsAnimationRunning());
  }
  // The framework dropped both callbacks on closing.
  delete viewer;
  delete icon;
}

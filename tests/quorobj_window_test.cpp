// The root objects: the root window's placement through the system layer, the
// background's window list, closing (refused, and deleted by its handler),
// child zones inside and without the frame, sizing to fit, and the window's
// input: coming to the front, dragging, sizing with its limits and cursor
// shapes, the minimise, full-size and close buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fatal.h"
#include "quorimage.h"
#include "quorobj_window.h"
#include "quorskin.h"
#include "test_host.h"
#include "test_objects.h"

namespace {

struct Buttons {
  QuorRect close, full, minimize;
};

Buttons ButtonsOf(QuorWindowObj &window) {
  QuorRect r;
  window.GetCorners(r);
  Buttons b;
  Quor::GetSkin()->GetWindowButtonPositions(window.GetButtons(), r, b.close, b.full, b.minimize);
  return b;
}

std::string ZoneText(const QuorZone &zone) {
  return std::to_string(zone.GetZoneX()) + "," + std::to_string(zone.GetZoneY()) + " " +
         std::to_string(zone.GetZoneW()) + "x" + std::to_string(zone.GetZoneH());
}

// The framework on a 640 x 480 screen whose root window fills it.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Started()); }
  TestHost host{640, 480, 640, 480};
};

// An EVENT_CLOSE handler that refuses.
void Refuse(void *, QuorEvent &event) {
  if (event.GetEvent() == EVENT_CLOSE) event.SetMayClose(false);
}

}  // namespace

TEST(RootWindow, IsCentredOnTheScreenThroughTheSystemLayer) {
  struct Case {
    int width, height, x, y;
  };
  for (const Case &c : {Case{640, 480, 192, 144}, Case{641, 481, 191, 143}, Case{1100, 700, -38, 34}}) {
    RecordingSystem system;
    system.OpenWindow(1024, 768, {0, 0, 100, 100});
    system.LimitWindowSize(1000, 0);  // the desktop's own limit shows in the root window
    ASSERT_TRUE(Quor::Init(&system, c.width, c.height, 1024, 768, 100));
    EXPECT_EQ(system.CallsStartingWith(),
              "MoveWindow(" + std::to_string(c.x) + "," + std::to_string(c.y) + ") ResizeWindow(" +
                  std::to_string(c.width) + "," + std::to_string(c.height) + ") GetWindowPlacement");
    QuorWindowObj *root = Quor::GetRootWindow();
    EXPECT_EQ(ZoneText(*root), "0,0 " + std::to_string(std::min(c.width, 1000)) + "x" + std::to_string(c.height));
    EXPECT_TRUE(root->IsSystemWindow());
    EXPECT_EQ(root->GetButtons(), WINDOWBUTTON_CLOSE | WINDOWBUTTON_MINIMIZE);
    EXPECT_EQ(ZoneText(*Quor::GetBackground()), "0,0 1024x768");
    EXPECT_EQ(ZoneText(Quor::GetBackground()->GetChildZone()), "0,0 1024x768");
    EXPECT_EQ(Quor::GetBackground()->GetChild(0), root);
    Quor::Close();
    Quor::SetSystem(nullptr);
    EXPECT_EQ(Quor::GetRootWindow(), nullptr);
    EXPECT_EQ(Quor::GetBackground(), nullptr);
  }
}

TEST_F(WindowTest, BackgroundsCurrentChildIsAlwaysTheLast) {
  QuorWindowObj a, b;
  Quor::AddWindow(&a);
  Quor::AddWindow(&b);
  QuorBackgroundObj *background = Quor::GetBackground();
  for (int asked : {-1, 0, 1, 2}) {
    background->SetCurrentChild(asked);
    EXPECT_EQ(background->GetCurrentChild(), &b) << asked;
  }
  background->SetCurrentChild(&a);
  EXPECT_EQ(background->GetCurrentChild(), &b);
  Quor::BringToFront(&a);
  EXPECT_EQ(background->GetChild(2), &a);
  EXPECT_EQ(background->GetCurrentChild(), &a);
}

TEST_F(WindowTest, RefusedCloseLeavesTheWindowInFront) {
  QuorWindowObj a, b;
  Quor::AddWindow(&a);
  Quor::AddWindow(&b);
  a.SetEventHandler(&a, Refuse);
  EXPECT_FALSE(a.Close());
  QuorBackgroundObj *background = Quor::GetBackground();
  EXPECT_EQ(background->GetNumChildren(), 3);
  EXPECT_EQ(background->GetChild(2), &a);
  EXPECT_TRUE(b.Close());
  EXPECT_EQ(b.GetParent(), nullptr);
}

TEST_F(WindowTest, CloseAllOffersEachWindowOnceAndEnds) {
  QuorWindowObj stubborn, willing;
  Quor::AddWindow(&stubborn);
  Quor::AddWindow(&willing);
  stubborn.SetEventHandler(&stubborn, Refuse);
  EventLog log;
  willing.SetEventHandler(&log, EventLog::Record);
  EXPECT_TRUE(Quor::GetBackground()->CloseAll());
  EXPECT_EQ(Quor::GetBackground()->GetNumChildren(), 1);
  EXPECT_EQ(Quor::GetBackground()->GetChild(0), &stubborn);
  EXPECT_EQ(log.codes.back(), EVENT_CLOSE);
  stubborn.SetEventHandler(nullptr, nullptr);
}

TEST_F(WindowTest, HandlerMayDeleteTheClosingWindowEvenWhileRefusing) {
  auto deleteIt = [](void *, QuorEvent &event) {
    if (event.GetEvent() != EVENT_CLOSE) return;
    event.SetMayClose(false);
    delete event.GetObj();
  };
  QuorWindowObj *window = new QuorWindowObj;
  window->SetZone(100, 100, 200, 150);
  Quor::AddWindow(window);
  window->SetEventHandler(window, deleteIt);
  EXPECT_FALSE(window->Close());
  EXPECT_EQ(Quor::GetBackground()->GetNumChildren(), 1);

  // The same through the close button: the click's tick touches nothing of it.
  window = new QuorWindowObj;
  window->SetZone(100, 100, 200, 150);
  Quor::AddWindow(window);
  window->SetEventHandler(window, deleteIt);
  Buttons b = ButtonsOf(*window);
  host.Click(b.close.lx + 2, b.close.ty + 2);
  EXPECT_EQ(Quor::GetBackground()->GetNumChildren(), 1);
  host.Draw();
}

TEST(RootWindow, FrameworkCloseEndsWhenAWindowRefusesToClose) {
  RecordingSystem system;
  ASSERT_TRUE(Quor::Init(&system, 0, 0, 0, 0, 100));
  QuorWindowObj *stubborn = new QuorWindowObj;  // the application's window
  Quor::AddWindow(stubborn);
  stubborn->SetEventHandler(stubborn, Refuse);
  Quor::Close();
  Quor::SetSystem(nullptr);
  EXPECT_EQ(stubborn->GetParent(), nullptr);  // the background is gone
  delete stubborn;
}

TEST_F(WindowTest, ChildZonesAndSizesWithAndWithoutTheFrame) {
  QuorWindowObj framed, plain;
  framed.SetSize(300, 200);
  EXPECT_EQ(ZoneText(framed.GetChildZone()), "4,30 292x166");
  plain.SetFramed(false);
  plain.SetSize(300, 200);
  EXPECT_EQ(ZoneText(plain.GetChildZone()), "0,0 300x200");
  framed.SetSize(10, 10);
  framed.SetInsideSize(292, 166);
  EXPECT_EQ(ZoneText(framed), "0,0 300x200");
  plain.SetInsideSize(292, 166);
  EXPECT_EQ(ZoneText(plain), "0,0 292x166");
}

TEST_F(WindowTest, CentreShrinkAndExpandToFit) {
  QuorWindowObj window;
  window.SetSize(301, 200);
  window.Centre();
  EXPECT_EQ(ZoneText(window), "169,140 301x200");  // (640 - 301) >> 1 rounds down
  Box a(10, 10, 100, 50), b(50, 70, 60, 20);
  window.AddObject(&a);
  window.AddObject(&b);
  window.ShrinkToFit();  // inside 110 + 8 by 90 + 8
  EXPECT_EQ(ZoneText(window), "169,140 126x132");
  b.SetPos(200, 150);
  window.ExpandToFit();  // reaches the box, 4 to spare
  EXPECT_EQ(ZoneText(window.GetChildZone()), "4,30 264x174");
}

TEST_F(WindowTest, ClickBringsAWindowBehindToTheFrontUnlessAModalOneIsThere) {
  QuorWindowObj back, front;
  back.SetZone(50, 50, 300, 200);
  front.SetZone(200, 100, 300, 200);
  Quor::AddWindow(&back);
  Quor::AddWindow(&front);
  QuorBackgroundObj *background = Quor::GetBackground();

  front.SetModal(true);
  host.Click(100, 150);
  EXPECT_EQ(background->GetCurrentChild(), &front);
  front.SetModal(false);
  Quor::ClearActiveObjs();

  host.Click(100, 150);
  EXPECT_EQ(background->GetCurrentChild(), &back);
  // The bound root window counts as in front for the tick but stays behind.
  host.Click(600, 400);
  EXPECT_EQ(background->GetCurrentChild(), &back);
}

TEST_F(WindowTest, DraggingTheTitleBarMovesTheWindowAndReportsIt) {
  QuorWindowObj window;
  window.SetZone(100, 100, 200, 150);
  Quor::AddWindow(&window);
  EventLog log;
  window.SetEventHandler(&log, EventLog::Record);

  host.SetMouse(150, 110, true);
  host.Tick();
  EXPECT_EQ(Quor::GetActiveObj(), &window);
  EXPECT_EQ(window.GetDragState(), WINDOW_DRAG_MOVE);
  host.SetMouse(180, 90, true);
  host.Tick();
  EXPECT_EQ(ZoneText(window), "130,80 200x150");
  EXPECT_TRUE(QuorImage::GetFastDraw());  // point-sampled while it moves
  EXPECT_EQ(log.codes.back(), EVENT_MOVED);
  host.SetMouse(180, 90, false);
  host.Tick();
  EXPECT_FALSE(QuorImage::GetFastDraw());
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_EQ(window.GetDragState(), WINDOW_DRAG_IDLE);

  // Dragged past the top-left corner it stops at 0 and the platform window
  // moves by the rest of the way.
  host.System().ClearCalls();
  host.DragFirst(150, 90, 0, 80);
  EXPECT_EQ(ZoneText(window), "0,70 200x150");
  EXPECT_EQ(host.System().CallsStartingWith("MoveWindow"), "MoveWindow(-150,0)");
}

TEST_F(WindowTest, DraggingTheBoundRootWindowMovesThePlatformWindow) {
  host.System().ClearCalls();
  host.SetMouse(100, 10, true);
  host.Tick();
  host.SetMouse(130, 25, true);
  host.Tick();
  EXPECT_EQ(host.System().CallsStartingWith("MoveWindow"), "MoveWindow(30,15)");
  EXPECT_EQ(ZoneText(*Quor::GetRootWindow()), "0,0 640x480");
  // The pointer keeps its place on the screen: in the window it moved back.
  EXPECT_EQ(Quor::GetMouseX(), 100);
  EXPECT_EQ(Quor::GetMouseY(), 10);
  host.SetMouse(100, 10, false);
  host.Tick();
}

// The root window's handler hears one EVENT_MOVED per change of its size,
// whoever made it, with the new size and child zone already in place; a move
// of the platform window or a size set again unchanged sends nothing.
TEST_F(WindowTest, TheRootWindowReportsEveryChangeOfItsSize) {
  QuorWindowObj *root = Quor::GetRootWindow();
  struct Heard {
    std::vector<std::string> sizes;  // the zone and inside width when each event came
    static void Record(void *heard, QuorEvent &event) {
      if (event.GetEvent() != EVENT_MOVED) return;
      QuorWindowObj *window = static_cast<QuorWindowObj *>(event.GetObj());
      static_cast<Heard *>(heard)->sizes.push_back(ZoneText(*window) + " inside " +
                                                   std::to_string(window->GetChildZone().GetZoneW()));
    }
  } heard;
  root->SetEventHandler(&heard, Heard::Record);
  struct Case {
    const char *what;
    std::function<void()> change;
    std::vector<std::string> sizes;
  } cases[] = {
      // The hosts set the zone when the desktop resized the platform window.
      {"the desktop", [&] { root->QuorZone::SetSize(500, 300); }, {"0,0 500x300 inside 492"}},
      {"the desktop, the height only", [&] { root->QuorZone::SetSize(640, 400); }, {"0,0 640x400 inside 632"}},
      {"the application", [&] { root->SetSize(600, 450); }, {"0,0 600x450 inside 592"}},
      {"the application, its inside", [&] { root->SetInsideSize(500, 300); }, {"0,0 508x334 inside 500"}},
      {"the user's drag of the right edge", [&] { host.DragFirst(638, 200, 600, 200); }, {"0,0 602x480 inside 594"}},
      {"the user's drag of the corner", [&] { host.DragFirst(638, 478, 620, 470); },
       {"0,0 622x472 inside 614"}},
      {"the same size again", [&] { root->SetSize(640, 480); }, {}},
      {"the same size from the desktop", [&] { root->QuorZone::SetSize(640, 480); }, {}},
      {"the platform window moved", [&] { host.DragFirst(100, 10, 130, 25); }, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    root->SetSize(640, 480);
    host.SetMouse(320, 240);
    host.Tick();
    heard.sizes.clear();
    c.change();
    EXPECT_EQ(heard.sizes, c.sizes);
  }
  root->SetEventHandler(nullptr, nullptr);
}

TEST_F(WindowTest, SizingHandlesSetTheCursorAndStopAtTheLimits) {
  QuorWindowObj window;
  window.SetZone(100, 100, 200, 150);
  Quor::AddWindow(&window);
  struct Case {
    int x, y;       // where the drag starts
    int cursor;     // the shape shown there
    const char *zone;  // after dragging far up and left
  };
  const Case cases[] = {
      {298, 248, QUORCURSOR_SIZE_NWSE, "100,100 128x64"},
      {298, 200, QUORCURSOR_SIZE_WE, "100,100 128x150"},
      {200, 248, QUORCURSOR_SIZE_NS, "100,100 200x64"},
  };
  for (const Case &c : cases) {
    window.SetZone(100, 100, 200, 150);
    host.System().ClearCalls();
    host.SetMouse(c.x, c.y);
    host.Tick();
    EXPECT_EQ(host.System().CallsStartingWith("ChangeMouseCursor"),
              "ChangeMouseCursor(" + std::to_string(c.cursor) + ")");
    host.DragFirst(c.x, c.y, 0, 0);
    EXPECT_EQ(ZoneText(window), c.zone);
  }
  // Never beyond the root window.
  window.SetZone(100, 100, 200, 150);
  host.DragFirst(298, 248, 2000, 2000);
  EXPECT_EQ(ZoneText(window), "100,100 640x480");
}

TEST_F(WindowTest, MinimisedWindowsTakeTheFreeSlotsAlongTheBottom) {
  QuorWindowObj a, b;
  a.SetZone(100, 100, 200, 150);
  b.SetZone(150, 150, 200, 150);
  Quor::AddWindow(&a);
  Quor::AddWindow(&b);
  Buttons buttons = ButtonsOf(a);
  host.Click(buttons.minimize.lx + 2, buttons.minimize.ty + 2);
  buttons = ButtonsOf(b);
  host.Click(buttons.minimize.lx + 2, buttons.minimize.ty + 2);
  const int y = 480 - 36;
  EXPECT_TRUE(a.IsMinimized());
  EXPECT_EQ(ZoneText(a), "0," + std::to_string(y) + " 175x34");
  EXPECT_EQ(ZoneText(b), "177," + std::to_string(y) + " 175x34");
  EXPECT_EQ(ZoneText(b.GetRestoreZone()), "150,150 200x150");

  buttons = ButtonsOf(b);  // a second press restores it
  host.Click(buttons.minimize.lx + 2, buttons.minimize.ty + 2);
  EXPECT_FALSE(b.IsMinimized());
  EXPECT_EQ(ZoneText(b), "150,150 200x150");
}

TEST_F(WindowTest, FullSizeFillsTheRootWindowsInsideAndRestores) {
  QuorWindowObj window;
  window.SetZone(100, 100, 200, 150);
  Quor::AddWindow(&window);
  Buttons buttons = ButtonsOf(window);
  host.Click(buttons.full.lx + 2, buttons.full.ty + 2);
  EXPECT_TRUE(window.IsFullSize());
  EXPECT_EQ(ZoneText(window), ZoneText(Quor::GetRootWindow()->GetChildZone()));
  buttons = ButtonsOf(window);
  host.Click(buttons.full.lx + 2, buttons.full.ty + 2);
  EXPECT_FALSE(window.IsFullSize());
  EXPECT_EQ(ZoneText(window), "100,100 200x150");

  // The bound root window minimises the platform window instead.
  buttons = ButtonsOf(*Quor::GetRootWindow());
  EXPECT_EQ(buttons.full.rx, 0);  // no full-size button on it
  host.Click(buttons.minimize.lx + 2, buttons.minimize.ty + 2);
  EXPECT_EQ(host.System().GetMinimizeCount(), 1);
  EXPECT_FALSE(Quor::GetRootWindow()->IsMinimized());
}

TEST_F(WindowTest, CloseButtonClosesOnlyTheFrontWindow) {
  QuorWindowObj back, front;
  back.SetZone(100, 100, 200, 150);
  front.SetZone(400, 300, 200, 150);
  Quor::AddWindow(&back);
  Quor::AddWindow(&front);
  EventLog log;
  back.SetEventHandler(&log, EventLog::Record);
  Buttons buttons = ButtonsOf(back);
  // Pressing it brings the window forward; the release then closes it.
  host.Click(buttons.close.lx + 2, buttons.close.ty + 2);
  EXPECT_EQ(back.GetParent(), nullptr);
  EXPECT_EQ(log.codes.back(), EVENT_CLOSE);
  EXPECT_EQ(Quor::GetBackground()->GetCurrentChild(), &front);
}

TEST_F(WindowTest, TabKeysMoveTheFocusAmongTheWindowsChildren) {
  QuorWindowObj window;
  window.SetZone(100, 100, 200, 150);
  Box a(10, 10, 20, 20), b(40, 10, 20, 20);
  window.AddObject(&a);
  window.AddObject(&b);
  Quor::AddWindow(&window);
  Quor::PushActiveObj(&window);  // the window takes the keys itself as the active object
  Quor::AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(window.GetCurrentChild(), &b);  // counted from child 0 when none has the focus
  Quor::AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(window.GetCurrentChild(), &a);
  Quor::ClearActiveObjs();
}

TEST_F(WindowTest, AddWindowGivesTheFocusToAChildThatTakesIt) {
  QuorWindowObj window;
  Box skipped, taker;
  skipped.skip = true;
  window.AddObject(&skipped);
  window.AddObject(&taker);
  window.SetCurrentChild(0);
  Quor::AddWindow(&window);
  EXPECT_EQ(window.GetCurrentChild(), &taker);
}

TEST_F(WindowTest, TitleChangesRedrawTheWindow) {
  QuorWindowObj window;
  window.SetZone(100, 100, 200, 150);
  Quor::AddWindow(&window);
  Quor::ClearDirtyList();
  window.GetTitle().SetString("Changed");
  ASSERT_EQ(Quor::GetDirtyCount(), 1);
  EXPECT_EQ(Quor::GetDirtyArea(0).lx, 100);
  EXPECT_EQ(Quor::GetDirtyArea(0).by, 250);
  EXPECT_EQ(window.GetTitle().GetFontSize(), 14);
  EXPECT_EQ(window.GetTitle().GetColour(), 0xFFFFFFFFu);
}

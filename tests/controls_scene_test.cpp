// A window of controls as a person sees them: caption and picture buttons,
// each normal, hovered (its tooltip showing), pressed and disabled, framed and
// unframed, and a vertical and a horizontal scroll bar. The scene is driven
// through the input tick and drawn by the draw pass in four moments, stacked
// into one picture, controls_scene.png in the tests' build folder, to be
// looked at; a few chosen pixels are checked here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorbutton.h"
#include "quorimage.h"
#include "quorobj_window.h"
#include "quorscrollbar.h"
#include "quorskin.h"
#include "test_files.h"
#include "test_host.h"

namespace {

constexpr int kWidth = 480, kHeight = 360;

// One row of four framed buttons in a window's child zone, left to right:
// normal, hovered, pressed, disabled.
struct ButtonRow {
  QuorButtonObj normal, hovered, pressed, disabled;

  QuorButtonObj *At(int i) { return i == 0 ? &normal : i == 1 ? &hovered : i == 2 ? &pressed : &disabled; }
  void Place(QuorWindowObj &window, int y, int w, int h) {
    for (int i = 0; i < 4; i++) {
      At(i)->SetZone(10 + i * (w + 12), y, w, h);
      window.AddObject(At(i));
    }
    disabled.SetEnabled(false);
  }
};

// The centre of a button on the root surface.
void Centre(QuorButtonObj &button, int &x, int &y) {
  QuorRect r;
  button.GetCorners(r);
  x = (r.lx + r.rx) / 2;
  y = (r.ty + r.by) / 2;
}

}  // namespace

TEST(ControlsScene, ButtonsAndScrollBarsRenderToAPicture) {
  TestHost host(kWidth, kHeight, kWidth, kHeight);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.LoadFonts());
  Quor::GetRootWindow()->GetTitle().SetString("rastify");

  QuorWindowObj window;
  window.GetTitle().SetString("Controls");
  window.SetZone(20, 20, 440, 320);
  const int childW = window.GetChildZone().GetZoneW(), childH = window.GetChildZone().GetZoneH();

  ButtonRow captions;
  const char *names[] = {"Normal", "Hovered", "Pressed", "Disabled"};
  captions.Place(window, 10, 86, 30);
  for (int i = 0; i < 4; i++) {
    captions.At(i)->SetCaption(names[i]);
    captions.At(i)->SetHint("A caption button");
  }

  QuorImage folder, play;
  folder.SetFilename("_folder.gif");
  play.SetFilename("_play.gif");
  ButtonRow pictures;
  pictures.Place(window, 54, 30, 26);
  for (int i = 0; i < 4; i++) {
    pictures.At(i)->SetImage(i % 2 ? &play : &folder);
    pictures.At(i)->SetHint("A picture button");
  }

  // Unframed: a caption and a picture, enabled and disabled.
  QuorButtonObj plain, plainOff, plainPicture, plainPictureOff;
  plain.SetCaption("Plain");
  plainOff.SetCaption("Off");
  plainPicture.SetImage(&folder);
  plainPictureOff.SetImage(&folder);
  QuorButtonObj *unframed[] = {&plain, &plainOff, &plainPicture, &plainPictureOff};
  for (int i = 0; i < 4; i++) {
    unframed[i]->SetFramed(false);
    unframed[i]->SetZone(10 + i * 98, 94, i < 2 ? 86 : 30, 26);
    window.AddObject(unframed[i]);
  }
  plainOff.SetEnabled(false);
  plainPictureOff.SetEnabled(false);

  QuorScrollBarObj vertical, horizontal;
  const int bar = Quor::GetSkin()->GetScrollbarWidth();
  vertical.SetZone(childW - bar, 0, bar, childH - bar);
  horizontal.SetHorz();
  horizontal.SetZone(0, childH - bar, childW - bar, bar);
  vertical.SetValues(20, 10, 30);
  horizontal.SetValues(0, 40, 60);
  window.AddObject(&vertical);
  window.AddObject(&horizontal);
  Quor::AddWindow(&window);

  std::vector<QuorColor> stacked;
  auto capture = [&] {
    host.Draw();
    const std::vector<QuorColor> frame = host.Pixels();
    stacked.insert(stacked.end(), frame.begin(), frame.end());
  };
  // The mouse rests on a button until its tooltip shows.
  auto hover = [&](QuorButtonObj &button) {
    int x, y;
    Centre(button, x, y);
    host.SetMouse(x, y);
    for (int i = 0; i < 12; i++) host.Tick(100);
  };
  auto press = [&](QuorButtonObj &button) {
    int x, y;
    Centre(button, x, y);
    host.SetMouse(x, y, true);
    host.Tick();
    host.Tick();
  };
  auto release = [&] {
    host.SetMouse(5, kHeight - 5);
    host.Tick();
  };

  host.RedrawAll();
  hover(captions.hovered);
  EXPECT_STREQ(Quor::GetToolTip().GetString().GetString(), "A caption button");
  capture();
  press(captions.pressed);
  capture();
  QuorRect pressedCorners;
  captions.pressed.GetCorners(pressedCorners);
  EXPECT_EQ(host.Pixel(pressedCorners.lx, pressedCorners.ty), 0xFF000000u);  // pushed in
  release();
  press(pictures.pressed);
  capture();
  release();
  hover(pictures.hovered);
  capture();
  QuorRect normalCorners;
  captions.normal.GetCorners(normalCorners);
  EXPECT_EQ(host.Pixel(normalCorners.lx, normalCorners.ty), 0xFFFFFFFFu);  // raised

  const std::string path =
      TestHost::SavePng(std::string(QUOR_TEST_OUTPUT_DIR) + "/controls_scene.png", stacked, kWidth, 4 * kHeight);
  EXPECT_FALSE(ReadWholeFile(path).empty());
  Quor::CloseWindow(&window);
}

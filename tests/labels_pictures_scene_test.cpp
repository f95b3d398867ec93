// A window of labels and pictures, drawn into the root surface and written to
// labels_pictures_scene.png in the tests' build folder for a person to look at: a label, two spin labels, a picture fitted into a viewer and the
// same picture at full size scrolled in another with its scroll bars, and two
// references to it.
// A few pixels are checked; the rest is for the eye.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "quorimage_obj.h"
#include "quorobj_window.h"
#include "quorspin.h"
#include "quortextobj.h"
#include "test_host.h"

namespace {

// A 240 x 160 landscape: sky shading to the horizon, a sun, green ground.
void LoadLandscape(QuorImage &image) {
  const int width = 240, height = 160;
  std::vector<unsigned char> pixels(size_t(width) * height * 3);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      unsigned char *p = &pixels[(size_t(y) * width + x) * 3];
      double sun = std::hypot(x - 170.0, y - 45.0);
      if (y >= 110) {
        p[0] = 40;
        p[1] = (unsigned char)(120 + (y - 110));
        p[2] = 40;
      } else if (sun < 22) {
        p[0] = 255;
        p[1] = 210;
        p[2] = 40;
      } else {
        p[0] = (unsigned char)(60 + y);
        p[1] = (unsigned char)(120 + y);
        p[2] = 230;
      }
    }
  }
  image.SetMemImageCopy(0, IMAGEFORMAT_RGB, width, height, 3, pixels.data());
}

}  // namespace

TEST(LabelsPicturesScene, WindowOfLabelSpinLabelsAndPicturesLooksRight) {
  TestHost host(480, 320, 480, 320);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.LoadFonts());
  QuorWindowObj window;
  window.GetTitle().SetString("Controls");
  window.SetZone(20, 10, 440, 300);
  Quor::AddWindow(&window);

  QuorTextObj label;
  label.SetPos(10, 10);
  label.GetText().SetString("Pictures, spin labels and a label");
  QuorSpinTextObj number, word;
  number.SetZone(10, 44, 100, 17);
  number.GetText().SetString("42");
  word.SetZone(130, 44, 160, 17);
  word.GetText().SetFontSize(12);
  word.GetText().SetString("Wednesday");
  QuorImageObj fitted, scrolled;
  fitted.SetZone(10, 76, 200, 120);
  LoadLandscape(fitted);
  fitted.Fit();
  fitted.Centre();
  scrolled.SetZone(220, 76, 140, 120);
  LoadLandscape(scrolled);
  scrolled.SetShowScrollBars(true);
  scrolled.ScrollX(90);
  scrolled.ScrollY(20);
  QuorImage shared;
  LoadLandscape(shared);
  QuorImageRefObj small, faint;
  small.SetImage(&shared);
  small.SetScale(0.25, 0.25);
  small.SetZone(10, 206, 60, 40);
  faint.SetImage(&shared);  // at full size: the sun, faded
  faint.SetOpacity(0.4);
  faint.SetOffset(-140, -15);
  faint.SetZone(80, 206, 60, 60);
  for (QuorObj *object : std::vector<QuorObj *>{&label, &number, &word, &fitted, &scrolled, &small, &faint})
    window.AddObject(object);

  host.RedrawAll();
  std::string path = host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/labels_pictures_scene.png");
  SCOPED_TRACE(path);

  QuorRect r;
  fitted.GetCorners(r);
  // Fitted at scale 0.75 (200 / 240 across, 120 / 160 down): 180 x 120,
  // centred across 10 pixels in; the sun's middle at (127, 33).
  EXPECT_EQ(fitted.GetScrollX(), -10);
  EXPECT_EQ(fitted.GetScrollY(), 0);
  EXPECT_EQ(host.Pixel(r.lx + 10 + 127, r.ty + 33), 0xFFFFD228u);
  EXPECT_EQ(host.Pixel(r.lx + 10 + 60, r.ty + 100) & 0xFF00FF, 0x280028u);  // ground
  EXPECT_NE(host.Pixel(r.lx + 5, r.ty + 60), host.Pixel(r.lx + 15, r.ty + 60));  // the picture's left edge
  scrolled.GetCorners(r);
  EXPECT_EQ(host.Pixel(r.lx + 80, r.ty + 25), 0xFFFFD228u);  // the sun at (170, 45) less (90, 20)
  Quor::CloseWindow(&window);
}

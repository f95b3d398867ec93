// The draw pass: only the dirty areas are repainted, a partial redraw gives
// exactly the pixels of a full one, the tooltip is drawn over the objects, the
// pass traces itself when asked, and it is skipped while the framework lock is
// held (unless the system layer forces it). Also renders a scene of windows to
// a PNG in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "quor_surface.h"
#include "quorfont_text.h"
#include "quorimage_obj.h"
#include "quorinput.h"
#include "quorobj_window.h"
#include "quorskin.h"
#include "test_files.h"
#include "test_host.h"
#include "test_objects.h"

namespace {

constexpr QuorColor kMagenta = 0xFFFF00FF;

// A root window filling a 320 x 240 screen, with two windows in front of it:
// "Back" at (20, 40) and "Front" overlapping it at (120, 90), each holding a box.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(host.LoadFonts());
    Quor::GetRootWindow()->GetTitle().SetString("Root");
    back.GetTitle().SetString("Back");
    back.SetZone(20, 40, 160, 120);
    back.AddObject(&backBox);
    front.GetTitle().SetString("Front");
    front.SetZone(120, 90, 180, 130);
    front.AddObject(&frontBox);
    Quor::AddWindow(&back);
    Quor::AddWindow(&front);
    host.RedrawAll();
  }

  // Redraws the whole root surface; true when that gives exactly the pixels
  // the partial redraws left. (The few pixels that nothing paints, such as the
  // root window's rounded corners, keep what they had in both.) On a
  // difference both pictures are written to the build folder.
  bool MatchesAFullRedraw(const std::string &name) {
    std::vector<QuorColor> partial = host.Pixels();
    host.RedrawAll();
    std::vector<QuorColor> full = host.Pixels();
    if (partial == full) return true;
    QuorRect differ = {320, 240, 0, 0};
    for (int y = 0; y < 240; y++) {
      for (int x = 0; x < 320; x++) {
        if (partial[size_t(y) * 320 + x] == full[size_t(y) * 320 + x]) continue;
        differ = {std::min(differ.lx, x), std::min(differ.ty, y), std::max(differ.rx, x + 1),
                  std::max(differ.by, y + 1)};
      }
    }
    ADD_FAILURE() << name << ": the partial redraw differs in {" << differ.lx << ", " << differ.ty << ", "
                  << differ.rx << ", " << differ.by << "}";
    std::string folder = QUOR_TEST_OUTPUT_DIR;
    TestHost::SavePng(folder + "/" + name + "_partial_err.png", partial, 320, 240);
    TestHost::SavePng(folder + "/" + name + "_full_err.png", full, 320, 240);
    return false;
  }

  TestHost host{320, 240, 320, 240};
  QuorWindowObj back, front;
  Box backBox{10, 10, 40, 30, 0xFF2060A0}, frontBox{20, 20, 60, 40, 0xFFA04020};
};

}  // namespace

TEST_F(DrawTest, WindowsAreDrawnBackToFrontInsideTheirFrames) {
  QuorRect edges;
  Quor::GetSkin()->GetWindowEdges(edges);
  EXPECT_EQ(host.Pixel(20 + edges.lx + 10, 40 + edges.ty + 10), 0xFF2060A0u);   // back's box
  EXPECT_EQ(host.Pixel(120 + edges.lx + 20, 90 + edges.ty + 20), 0xFFA04020u);  // front's box
  // Where the two overlap, the front window's inside shows.
  EXPECT_EQ(host.Pixel(130, 125), static_cast<QuorDefaultSkin *>(Quor::GetSkin())->GetColour(1));
}

TEST_F(DrawTest, APassWithNothingDirtyDrawsNothing) {
  host.Tick();
  *Quor::GetRootSurface()->GetRawPtr(5, 5) = kMagenta;  // would be painted over by any redraw there
  int passes = Quor::GetDrawCount();
  QuorRect changed = host.Draw();
  EXPECT_EQ(Quor::GetDrawCount(), passes + 1);
  EXPECT_EQ(changed.rx - changed.lx, 0);
  EXPECT_EQ(host.Pixel(5, 5), kMagenta);
}

TEST_F(DrawTest, PartialRedrawsGiveThePixelsOfAFullRedraw) {
  // Drag the front window by its title bar, bring the back one forward with a
  // click, retitle, minimise and hover a button: a draw pass after each.
  host.DragFirst(200, 100, 170, 130);
  host.Draw();
  EXPECT_EQ(front.GetZoneX(), 90);
  host.Click(40, 150);
  host.Draw();
  EXPECT_EQ(Quor::GetBackground()->GetCurrentChild(), &back);
  back.GetTitle().SetString("Back, retitled");
  frontBox.SetPos(25, 30);
  host.Draw();
  QuorRect r, closeButton, fullButton, minimizeButton;
  back.GetCorners(r);
  Quor::GetSkin()->GetWindowButtonPositions(back.GetButtons(), r, closeButton, fullButton, minimizeButton);
  host.SetMouse(closeButton.lx + 3, closeButton.ty + 3);
  host.Tick();
  EXPECT_EQ(back.GetHighlightedButton(), WINDOWBUTTON_CLOSE);
  host.Draw();
  EXPECT_TRUE(MatchesAFullRedraw("after_drag"));

  host.Click(minimizeButton.lx + 3, minimizeButton.ty + 3);
  EXPECT_TRUE(back.IsMinimized());
  QuorRect changed = host.Draw();
  EXPECT_GT(changed.rx - changed.lx, 0);
  EXPECT_TRUE(MatchesAFullRedraw("after_minimise"));
}

// Objects that go away, a caret kept after editing while the blink flips,
// and a picture repainted in part beside it: the draw passes that follow
// leave the pixels of a full redraw.
TEST_F(DrawTest, PartialRedrawsMatchAfterObjectsGoAndWhileTheBlinkFlips) {
  QuorImage folder;
  folder.SetFilename("_folder.gif");
  struct Row {
    const char *name;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"window_deleted",
       [&] {
         auto *window = new QuorWindowObj;
         window->SetZone(60, 60, 120, 80);
         Quor::AddWindow(window);
         host.Draw();
         delete window;
       }},
      {"control_deleted",
       [&] {
         auto *box = new Box(70, 10, 30, 30, kMagenta);
         front.AddObject(box);
         host.Draw();
         delete box;
       }},
      {"control_taken_out",
       [&] {
         Box box(70, 10, 30, 30, kMagenta);
         front.AddObject(&box);
         host.Draw();
         front.DelObject(&box);
       }},
      {"kept_caret_while_the_blink_flips",
       [&] {
         auto *input = new QuorInputBoxObj;
         input->SetZone(10, 60, 100, 22);
         input->SetString("kept");
         input->SetKeepEditLook(true);
         front.AddObject(input);
         host.Draw();
         for (int i = 0; i < 3; i++) {
           host.Tick(333);
           host.Draw();
         }
         delete input;
       }},
      {"picture_repainted_beside_it",
       [&] {
         auto *reference = new QuorImageRefObj;
         reference->SetImage(&folder);
         reference->SetZone(10, 60, 80, 40);  // wider and taller than the picture
         front.AddObject(reference);
         host.Draw();
         QuorRect r;
         reference->GetCorners(r);
         Quor::Dirty({r.rx - 4, r.ty, r.rx, r.by});
         host.Draw();
         delete reference;
       }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    row.change();
    host.Draw();
    EXPECT_TRUE(MatchesAFullRedraw(row.name));
  }
}

TEST_F(DrawTest, ToolTipIsDrawnOverTheObjects) {
  Quor::SetToolTip(30, 60, "Tip");
  host.Draw();
  const QuorRect r = Quor::GetToolTipRect();
  EXPECT_EQ(host.Pixel(r.lx, r.ty), 0xFF202020u);          // border
  EXPECT_EQ(host.Pixel(r.rx - 1, r.by - 1), 0xFF202020u);
  EXPECT_EQ(host.Pixel(r.lx + 1, r.by - 2), 0xFFFFFFFFu);  // white inside, below the text
  bool inked = false;
  for (int y = r.ty + 1; y < r.by - 1; y++)
    for (int x = r.lx + 1; x < r.rx - 1; x++) inked = inked || host.Pixel(x, y) != 0xFFFFFFFFu;
  EXPECT_TRUE(inked);
  EXPECT_TRUE(MatchesAFullRedraw("tooltip"));
}

TEST_F(DrawTest, VerbosePassTracesItsAreas) {
  std::string before = ReadWholeFile("quor.log");
  Quor::SetVerboseDraw(true);
  frontBox.Dirty();
  host.Draw();
  Quor::SetVerboseDraw(false);
  host.Draw();
  QuorRect r;
  frontBox.GetCorners(r);
  EXPECT_EQ(ReadWholeFile("quor.log").substr(before.size()),
            "Start Draw\nDraw (" + std::to_string(r.lx) + "," + std::to_string(r.rx) + "," + std::to_string(r.ty) +
                "," + std::to_string(r.by) + ")\nEnd Draw\n");
}

TEST_F(DrawTest, PassIsSkippedWhileTheFrameworkHoldsTheLockUnlessForced) {
  static QuorColor *plain, *forced;
  Quor::AddUpdateCallback(nullptr, [](void *) {
    QuorRect changed = {0, 0, 0, 0};
    plain = Quor::Draw(changed);
    Quor::SetForcedRedraw(true);
    forced = Quor::Draw(changed);
    Quor::SetForcedRedraw(false);
  });
  host.Tick();
  Quor::ClearUpdateCallbacks();
  EXPECT_EQ(plain, nullptr);
  EXPECT_EQ(forced, Quor::GetRootSurface()->GetRawPtr(0, 0));
  EXPECT_TRUE(host.Tick());  // the lock was given back
}

// Two overlapping windows in front of the root window: one with a title (and
// the skin's window icon, which every framed window shows), one without.
TEST(DrawScene, RendersToAPicture) {
  TestHost host(480, 360, 480, 360);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.LoadFonts());
  Quor::GetSkin()->SetWindowIcon("_folder.gif");
  Quor::GetRootWindow()->GetTitle().SetString("rastify");
  QuorWindowObj pictures, plain;
  pictures.GetTitle().SetString("Pictures");
  pictures.SetZone(40, 50, 260, 190);
  plain.SetZone(200, 150, 240, 170);
  Box sky(10, 10, 120, 60, 0xFF4A90D9), grass(10, 70, 120, 40, 0xFF5DA130), swatch(20, 20, 80, 50, 0xFFD9A04A);
  pictures.AddObject(&sky);
  pictures.AddObject(&grass);
  plain.AddObject(&swatch);
  Quor::AddWindow(&pictures);
  Quor::AddWindow(&plain);
  host.SetMouse(pictures.GetZoneX() + 200, pictures.GetZoneY() + 10);  // over "Pictures"' buttons
  host.Tick();
  host.RedrawAll();
  std::string path = host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/draw_pass_scene.png");
  EXPECT_FALSE(ReadWholeFile(path).empty());
}

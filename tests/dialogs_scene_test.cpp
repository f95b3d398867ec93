// A window of the later controls as a person sees them: a label under an open
// message box, an input dialog being typed into, a scroll area whose content
// is larger than itself scrolled partway, and a spin input. Drawn by the draw
// pass into dialogs_scene.png in the tests' build folder, to be looked at; a
// few chosen pixels are checked here.
#include <gtest/gtest.h>

#include <string>

#include "quorbutton.h"
#include "quordialog.h"
#include "quorobj_window.h"
#include "quorscrollarea.h"
#include "quorspininput.h"
#include "quortextobj.h"
#include "test_files.h"
#include "test_host.h"
#include "test_objects.h"

namespace {
constexpr int kWidth = 640, kHeight = 480;

void Ignore(void *, int) {}
void IgnoreAnswer(void *, QuorString *, int) {}
}  // namespace

TEST(DialogsScene, DialogsScrollAreaAndSpinRenderToAPicture) {
  TestHost host(kWidth, kHeight, kWidth, kHeight);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.LoadFonts());
  Quor::GetRootWindow()->GetTitle().SetString("rastify");

  QuorWindowObj window;
  window.GetTitle().SetString("Later controls");
  window.SetZone(10, 30, 620, 440);

  QuorTextObj label;
  label.SetPos(10, 10);
  label.GetText().SetString("A label under the message box");
  window.AddObject(&label);

  // Content of 480 x 360 in a view of about 240 x 150: a grid of boxes and a
  // few buttons, scrolled partway both ways.
  QuorScrollAreaObj area;
  area.SetZone(10, 200, 260, 170);
  area.SetContentSize(480, 360);
  Box *cells[24];
  for (int i = 0; i < 24; i++) {
    const int col = i % 6, row = i / 6;
    cells[i] = new Box(10 + col * 78, 10 + row * 88, 64, 74, QuorRGB(40 * col, 60 + 45 * row, 200 - 30 * col));
    area.AddObject(cells[i]);
  }
  QuorButtonObj inside[3];
  const char *names[] = {"First", "Second", "Third"};
  for (int i = 0; i < 3; i++) {
    inside[i].SetCaption(names[i]);
    inside[i].SetZone(90 + 80 * i, 140, 70, 24);
    area.AddObject(&inside[i]);
  }
  window.AddObject(&area);

  QuorSpinInputObj spin;
  spin.SetZone(300, 120, 120, 24);
  spin.SetString("1,250");
  window.AddObject(&spin);
  Quor::AddWindow(&window);

  area.ScrollX(70);
  area.ScrollY(100);
  for (int i = 0; i < 30; i++) host.Tick();
  EXPECT_EQ(area.GetScrollX(), 70);
  EXPECT_EQ(area.GetScrollY(), 100);

  QuorInputDialogObj *dialog = new QuorInputDialogObj(nullptr, IgnoreAnswer, "Name of the %s:", "picture");
  dialog->SetPos(320, 250);
  host.AddKey('s');
  host.Tick();
  host.AddKey('k');
  host.Tick();
  QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_YES | MSGBOX_NO | MSGBOX_CANCEL, nullptr, Ignore, true,
                                         "Replace %d pictures?\nThe old ones are lost.", 3);
  box->SetPos(20, 50);

  host.RedrawAll();
  const std::string path = host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/dialogs_scene.png");
  EXPECT_FALSE(ReadWholeFile(path).empty());

  // The view's first cell is scrolled partway off: its right part shows at the
  // area's left edge; the white content background shows between cells.
  QuorRect view;
  area.GetCorners(view);
  EXPECT_EQ(host.Pixel(view.lx + 2, view.ty + 2), QuorRGB(0, 105, 200));
  EXPECT_EQ(host.Pixel(view.lx + 10, view.ty + 40), 0xFFFFFFFFu);

  Quor::CloseWindow(&window);
  for (Box *cell : cells) delete cell;
}

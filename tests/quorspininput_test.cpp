// The spin input: which presses the input box takes and which step, the
// ancestors told of a step, no repeat while held, typing into the middle, and
// its look: the arrows at both ends and the sunken box between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "control_host.h"
#include "quorspininput.h"
#include "quorspin.h"
#include "test_objects.h"

namespace {

struct StepLog {
  std::vector<int> steps;
  static void Record(void *log, QuorEvent &event) {
    if (event.GetEvent() == EVENT_PRESSED) static_cast<StepLog *>(log)->steps.push_back(event.GetDataWord(0));
  }
};

// A spin input 100 x 20 at (0, 0) inside a panel at (40, 50) of the window.
class SpinInputTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    window.AddObject(&panel);
    spin.SetZone(0, 0, 100, 20);
    spin.SetString("42");
    panel.AddObject(&spin);
    spin.SetEventHandler(&log, StepLog::Record);
    panel.SetEventHandler(&panelLog, EventLog::Record);
    panelLog.codes.clear();
    host.Tick(1000);
  }
  void TearDown() override {
    if (spin.IsEditing()) spin.EndEdit();
    ControlTest::TearDown();
  }
  void PressAt(int x) {
    host.Click(40 + x, 60);
    host.Tick(1000);  // no double click with the next
  }

  Panel panel{40, 50, 200, 100};
  QuorSpinInputObj spin;
  StepLog log;
  EventLog panelLog;
};

TEST_F(SpinInputTest, ArrowsStepAndTheMiddleEdits) {
  struct Case {
    int x, step;
  } cases[] = {{0, -1}, {15, -1}, {16, 0}, {50, 0}, {84, 0}, {85, 1}, {99, 1}};
  for (const Case &c : cases) {
    log.steps.clear();
    panelLog.codes.clear();
    PressAt(c.x);
    if (c.step) {
      EXPECT_EQ(log.steps, std::vector<int>{c.step}) << "x " << c.x;
      EXPECT_EQ(panelLog.codes, std::vector<int>{EVENT_AFTERUPDATE}) << "x " << c.x;
      EXPECT_FALSE(spin.IsEditing()) << "x " << c.x;
    } else {
      EXPECT_TRUE(log.steps.empty()) << "x " << c.x;
      EXPECT_TRUE(spin.IsEditing()) << "x " << c.x;
      spin.EndEdit();
    }
  }
}

TEST_F(SpinInputTest, HoldingAnArrowStepsOnce) {
  host.SetMouse(40 + 5, 60, true);
  for (int i = 0; i < 10; i++) host.Tick(100);
  host.SetMouse(40 + 5, 60);
  host.Tick();
  EXPECT_EQ(log.steps, std::vector<int>{-1});
}

TEST_F(SpinInputTest, TextIsCentredAndTypedBetweenTheArrows) {
  EXPECT_EQ(spin.GetText().GetAlignment(), unsigned(TEXT_ALIGN_CENTRE));
  EXPECT_EQ(spin.GetText().GetVAlignment(), unsigned(TEXT_VALIGN_CENTRE));
  PressAt(50);
  host.AddKey(QUORKEY_END);
  host.Tick();
  host.AddKey('7');
  host.Tick();
  EXPECT_STREQ(spin.GetString().GetString(), "427");
  // The object keeps its own place and size after drawing and input.
  host.RedrawAll();
  EXPECT_EQ(spin.GetZoneX(), 0);
  EXPECT_EQ(spin.GetZoneW(), 100);
}

TEST_F(SpinInputTest, DrawsArrowsAtTheEndsAndTheBoxBetween) {
  host.RedrawAll();
  // The box's sunken frame starts at x 16; the arrows are the skin's, not the
  // panel's grey, at both ends.
  const QuorColor grey = 0xFFCCCCCC;
  EXPECT_NE(host.Pixel(40 + 8, 60), grey);
  EXPECT_NE(host.Pixel(40 + 92, 60), grey);
  EXPECT_EQ(host.Pixel(40 + 78, 60), 0xFFFFFFFFu);  // the white inside of the box, clear of the text
}

// The smallest rectangle holding every dark pixel within r.
QuorRect DarkBounds(TestHost &host, const QuorRect &r) {
  QuorRect found = {r.rx, r.by, r.lx, r.ty};
  for (int y = r.ty; y < r.by; y++)
    for (int x = r.lx; x < r.rx; x++)
      if ((host.Pixel(x, y) & 0xFF) < 0x80) {
        found.lx = std::min(found.lx, x);
        found.ty = std::min(found.ty, y);
        found.rx = std::max(found.rx, x + 1);
        found.by = std::max(found.by, y + 1);
      }
  return found;
}

// Both spins centre their text both ways: the input's text stands about its
// middle, where a spin label of the same size shows the same text.
TEST_F(SpinInputTest, TextSitsAboutTheMiddleAsOnASpinLabel) {
  spin.SetString("12");
  QuorSpinTextObj label;
  label.SetZone(0, 40, 100, 20);
  label.GetText().SetString("12");
  panel.AddObject(&label);
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/spin_input_centred.png");
  // Inside the box's sunken frame and clear of the arrows.
  const QuorRect input = DarkBounds(host, {40 + 18, 50 + 2, 40 + 82, 50 + 18});
  const QuorRect shown = DarkBounds(host, {40 + 18, 90 + 2, 40 + 82, 90 + 18});
  ASSERT_LT(input.lx, input.rx);
  EXPECT_NEAR((input.lx + input.rx) / 2.0, 40 + 50, 2.0);
  EXPECT_NEAR((input.ty + input.by) / 2.0, 50 + 10, 3.0);
  EXPECT_NEAR(input.lx, shown.lx, 1);
  EXPECT_NEAR(input.ty - 50, shown.ty - 90, 1);
  panel.DelObject(&label);
}

TEST_F(SpinInputTest, HandlerDeletingTheSpinOnAStep) {
  QuorSpinInputObj *doomed = new QuorSpinInputObj;
  doomed->SetZone(0, 40, 100, 20);
  panel.AddObject(doomed);
  doomed->SetEventHandler(doomed, [](void *self, QuorEvent &event) {
    if (event.GetEvent() == EVENT_PRESSED) delete static_cast<QuorSpinInputObj *>(self);
  });
  host.Click(40 + 95, 100);
  EXPECT_EQ(panel.GetNumChildren(), 1);
  host.Tick();
}

}  // namespace

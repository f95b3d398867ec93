// The spin label: which part of the arrow bar a press hits and what it
// sends (with every ancestor told), no repeat while the button is held, the
// double click between the arrows, a handler deleting the label, and the
// look: the skin's arrows at both ends and the text centred in black.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "control_host.h"
#include "quorskin.h"
#include "quorspin.h"
#include "test_objects.h"

namespace {

// Records the codes and, for EVENT_PRESSED, the step.
struct SpinLog {
  std::vector<int> codes;
  std::vector<int> steps;
  static void Record(void *log, QuorEvent &event) {
    SpinLog *self = static_cast<SpinLog *>(log);
    int code = event.GetEvent();
    self->codes.push_back(code);
    if (code == EVENT_PRESSED) self->steps.push_back(event.GetDataWord(0));
  }
};

class SpinTextTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // Inside a panel, so that two ancestors are told of each press.
    window.AddObject(&panel);
    spin.SetZone(0, 0, 100, 17);
    panel.AddObject(&spin);
    spin.SetEventHandler(&log, SpinLog::Record);
    panel.SetEventHandler(&panelLog, EventLog::Record);
    window.SetEventHandler(&windowLog, EventLog::Record);
    log.codes.clear();
    panelLog.codes.clear();
    windowLog.codes.clear();
    host.Tick(1000);  // no release shortly before the test's first
  }
  void TearDown() override {
    window.SetEventHandler(nullptr, nullptr);
    ControlTest::TearDown();
  }

  Panel panel{40, 50, 200, 100};
  QuorSpinTextObj spin;
  SpinLog log;
  EventLog panelLog, windowLog;
};

int Count(const std::vector<int> &codes, int code) { return int(std::count(codes.begin(), codes.end(), code)); }

}  // namespace

TEST_F(SpinTextTest, ArrowWidthIsTheSkinsArrowPart) { EXPECT_EQ(Quor::GetSkin()->GetArrowButtonWidth(), 17); }

TEST_F(SpinTextTest, PressOnAnArrowStepsAndBetweenThemIsAButtonDown) {
  struct Case {
    int x;      // within the spin label, which is 100 pixels wide
    int event;  // sent by a press there
    int step;
  };
  const Case cases[] = {
      {0, EVENT_PRESSED, -1},  {16, EVENT_PRESSED, -1}, {17, EVENT_BUTTONDOWN, 0},
      {83, EVENT_BUTTONDOWN, 0}, {84, EVENT_PRESSED, 1},  {100, EVENT_PRESSED, 1},  // the right edge is over it
  };
  int presses = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    log.codes.clear();
    log.steps.clear();
    host.Click(40 + c.x, 55);
    host.Tick(1000);
    presses++;
    EXPECT_EQ(log.codes, std::vector<int>{c.event});
    if (c.event == EVENT_PRESSED) {
      EXPECT_EQ(log.steps, std::vector<int>{c.step});
    }
    // Every press, arrow or not, tells each ancestor once.
    EXPECT_EQ(Count(panelLog.codes, EVENT_AFTERUPDATE), presses);
    EXPECT_EQ(Count(windowLog.codes, EVENT_AFTERUPDATE), presses);
  }
}

TEST_F(SpinTextTest, HoldingTheButtonOnAnArrowStepsOnce) {
  host.SetMouse(45, 55, true);
  for (int i = 0; i < 10; i++) host.Tick(100);
  host.SetMouse(45, 55, false);
  host.Tick();
  EXPECT_EQ(log.steps, std::vector<int>{-1});
  host.Click(135, 55);
  EXPECT_EQ(log.steps, (std::vector<int>{-1, 1}));  // a release soon after is no step
}

TEST_F(SpinTextTest, SecondClickSoonAfterBetweenTheArrowsIsADoubleClick) {
  host.Click(90, 55, 100);
  host.Click(90, 55, 100);
  EXPECT_EQ(log.codes, (std::vector<int>{EVENT_BUTTONDOWN, EVENT_BUTTONDOWN, EVENT_DOUBLECLICK}));
  EXPECT_EQ(Count(panelLog.codes, EVENT_AFTERUPDATE), 3);
}

TEST_F(SpinTextTest, HandlerMayDeleteTheSpinLabel) {
  for (int x : {45, 90}) {
    SCOPED_TRACE(x);
    QuorSpinTextObj *doomed = new QuorSpinTextObj;
    doomed->SetZone(0, 20, 100, 17);
    panel.AddObject(doomed);
    doomed->SetEventHandler(doomed, [](void *object, QuorEvent &event) {
      int code = event.GetEvent();
      if (code == EVENT_PRESSED || code == EVENT_BUTTONDOWN) delete static_cast<QuorSpinTextObj *>(object);
    });
    panelLog.codes.clear();
    host.Click(x, 75);
    host.Tick(1000);
    EXPECT_EQ(panel.GetNumChildren(), 1);
    EXPECT_EQ(Count(panelLog.codes, EVENT_AFTERUPDATE), 0);  // it was gone before it could tell
  }
}

TEST_F(SpinTextTest, DrawsTheArrowsAtBothEndsAndTheTextCentredInBlack) {
  spin.GetText().SetString("42");
  spin.SetSize(100, 17);
  spin.GetText().SetColour(0xFFFF0000);  // drawn black all the same
  host.RedrawAll();
  // The bar's ends are the skin's arrow parts, identical mirrored in shape:
  // both ends differ from the window's plain background.
  QuorColor plain = host.Pixel(300, 200);
  EXPECT_NE(host.Pixel(48, 58), plain);
  EXPECT_NE(host.Pixel(131, 58), plain);
  // The text: dark pixels only, none red, balanced about the middle.
  int left = 0, right = 0, top = 0, bottom = 0;
  for (int y = 50; y < 67; y++) {
    for (int x = 57; x < 123; x++) {
      QuorColor c = host.Pixel(x, y);
      int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF;
      EXPECT_FALSE(r > 128 && g < 64) << x << "," << y;
      if (r + g + (c & 0xFF) > 3 * 80) continue;
      (x < 90 ? left : right)++;
      (y < 58 ? top : bottom) += (y == 58 ? 0 : 1);
    }
  }
  EXPECT_GT(left, 5);
  EXPECT_GT(right, 5);
  EXPECT_LE(std::abs(left - right), (left + right) / 3);
  EXPECT_LE(std::abs(top - bottom), (top + bottom) / 2);
  // A new text redraws only the label, and gives the pixels of a full redraw.
  spin.GetText().SetString("1234567");
  host.Draw();
  std::vector<QuorColor> partial = host.Pixels();
  host.RedrawAll();
  EXPECT_EQ(host.Pixels(), partial);
}

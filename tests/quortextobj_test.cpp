// The text label: sizing to its text (never shrinking), shrinking its font to
// fit, its place in tab order, what it draws, and the events of a click.
#include <gtest/gtest.h>

#include <string>

#include "control_host.h"
#include "quortextobj.h"
#include "test_objects.h"

namespace {

using TextLabelTest = ControlTest;

int DarkPixels(TestHost &host, const QuorRect &r) {
  int count = 0;
  for (int y = r.ty; y < r.by; y++) {
    for (int x = r.lx; x < r.rx; x++) {
      QuorColor c = host.Pixel(x, y);
      if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 96) count++;
    }
  }
  return count;
}

}  // namespace

TEST_F(TextLabelTest, ChangesOfTheTextGrowTheLabelButNeverShrinkIt) {
  QuorTextObj label;
  label.SetZone(10, 10, 0, 0);
  window.AddObject(&label);
  QuorText &text = label.GetText();
  text.SetString("Label");
  const int width = text.GetWidth() + 6, height = text.GetLineHeight() + 6;
  EXPECT_EQ(label.GetZoneW(), width);
  EXPECT_EQ(label.GetZoneH(), height);

  text.SetString("A much longer label");
  EXPECT_EQ(label.GetZoneW(), text.GetWidth() + 6);
  const int longWidth = label.GetZoneW();
  text.SetString("x");
  EXPECT_EQ(label.GetZoneW(), longWidth);

  text.SetFontSize(30);  // a style change sizes it too
  EXPECT_EQ(label.GetZoneH(), text.GetLineHeight() + 6);
  EXPECT_GT(label.GetZoneH(), height);

  label.SetSize(300, 100);
  text.SetString("y");
  EXPECT_EQ(label.GetZoneW(), 300);
  EXPECT_EQ(label.GetZoneH(), 100);
}

// Whatever changes how a label's text looks redraws the label: the next draw
// pass repaints it, so an old highlight does not stay on screen.
TEST_F(TextLabelTest, EveryChangeOfTheTextsLookRedrawsTheLabel) {
  QuorTextObj label;
  label.SetZone(10, 10, 120, 30);
  window.AddObject(&label);
  QuorText &text = label.GetText();
  text.SetString("Look");
  struct Case {
    const char *what;
    void (*change)(QuorText &text);
  } cases[] = {
      {"SetBGColour", [](QuorText &t) { t.SetBGColour(0xFFFFFF00); }},
      {"SetBackground off", [](QuorText &t) { t.SetBackground(false); }},
      {"SetBackground on", [](QuorText &t) { t.SetBackground(true); }},
      {"SetUnderline", [](QuorText &t) { t.SetUnderline(true); }},
      {"SetFlags", [](QuorText &t) { t.SetFlags(0); }},
      {"SetRepeatingTabs", [](QuorText &t) { t.SetRepeatingTabs(true); }},
      {"SetAlignment", [](QuorText &t) { t.SetAlignment(TEXT_ALIGN_RIGHT); }},
      {"SetVAlignment", [](QuorText &t) { t.SetVAlignment(TEXT_VALIGN_BOTTOM); }},
      {"SetAlpha", [](QuorText &t) { t.SetAlpha(0.5); }},
      {"SetLetterSpacing", [](QuorText &t) { t.SetLetterSpacing(2); }},
      {"AddTabStop", [](QuorText &t) { t.AddTabStop(40); }},
      {"ClearTabStops", [](QuorText &t) { t.ClearTabStops(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    host.Draw();
    ASSERT_EQ(Quor::GetDirtyCount(), 0);
    c.change(text);
    ASSERT_EQ(Quor::GetDirtyCount(), 1);
    const QuorRect &dirty = Quor::GetDirtyArea(0);
    EXPECT_LE(dirty.lx, 10);
    EXPECT_LE(dirty.ty, 10);
    EXPECT_GE(dirty.rx, 130);
    EXPECT_GE(dirty.by, 40);
  }

  // The highlight goes from the screen with the flag.
  text.SetBGColour(0xFFFFFF00);
  host.Draw();
  EXPECT_EQ(host.Pixel(12, 12), 0xFFFFFF00u);
  text.SetBackground(false);
  host.Draw();
  EXPECT_NE(host.Pixel(12, 12), 0xFFFFFF00u);
}

TEST_F(TextLabelTest, ShrinkFontToFitKeepsTheLabelsSizeAndReturnsTheTextsHeight) {
  struct Case {
    const char *text;
    int width, height;
    bool fits;  // false: even size 1 is too big, and the size stops at 1
  };
  const Case cases[] = {
      {"fits already", 200, 40, true},
      {"a few words that must wrap onto several lines of a small label", 120, 60, true},
      {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 12, 8, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    QuorTextObj label;
    label.GetText().SetFontSize(16);
    label.GetText().SetString(c.text);
    label.SetSize(c.width, c.height);
    int before = label.GetText().GetFontSize();
    int needed = label.ShrinkFontToFit();
    QuorText &text = label.GetText();
    EXPECT_EQ(label.GetZoneW(), c.width);
    EXPECT_EQ(label.GetZoneH(), c.height);
    EXPECT_EQ(needed, text.GetNumLines() * text.GetLineHeight() + 6);
    if (c.fits) {
      EXPECT_LE(needed, c.height);
      EXPECT_LE(text.CalcLines(c.width) + 6, c.width);
      if (text.GetFontSize() < before) {  // one size larger would not have fitted
        QuorTextObj larger;
        larger.GetText().SetString(c.text);
        larger.GetText().SetFontSize(text.GetFontSize() + 1);
        int widest = larger.GetText().CalcLines(c.width);
        EXPECT_TRUE(widest + 6 > c.width ||
                    larger.GetText().GetNumLines() * larger.GetText().GetLineHeight() + 6 > c.height);
      }
    } else {
      EXPECT_EQ(text.GetFontSize(), 1);
    }
  }
}

TEST_F(TextLabelTest, IsPassedOverInTabOrder) {
  QuorTextObj label;
  Box before(0, 0, 10, 10), after(0, 20, 10, 10);
  window.AddObject(&before);
  window.AddObject(&label);
  window.AddObject(&after);
  EXPECT_TRUE(label.Answers(OBJCONTROL_SKIP));
  window.SetCurrentChild(&before);
  EXPECT_TRUE(window.MoveCurrent(1));
  EXPECT_EQ(window.GetCurrentChild(), &after);
}

TEST_F(TextLabelTest, DrawsItsBackgroundAndTextInsideTheMarginAndShowsCurrentAsSelected) {
  QuorTextObj label;
  label.SetZone(20, 30, 120, 30);
  QuorText &text = label.GetText();
  text.SetBGColour(0xFF80C0FF);  // switches background drawing on
  text.SetString("Mmm");
  window.AddObject(&label);
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(20, 30), 0xFF80C0FFu);
  EXPECT_EQ(host.Pixel(139, 59), 0xFF80C0FFu);
  EXPECT_NE(host.Pixel(140, 59), 0xFF80C0FFu);  // nothing outside the label
  // The text starts 3 pixels in: nothing dark in the margin, glyphs just inside it.
  EXPECT_EQ(DarkPixels(host, {20, 30, 23, 60}), 0);
  EXPECT_EQ(DarkPixels(host, {20, 30, 140, 33}), 0);
  const int plain = DarkPixels(host, {23, 33, 137, 57});
  EXPECT_GT(plain, 20);

  // The current label shows its whole text selected: colours swapped.
  label.SetCurrent();
  host.Draw();
  EXPECT_GT(DarkPixels(host, {23, 33, 137, 57}), 2 * plain);
}

TEST_F(TextLabelTest, ReleaseSendsButtonDownAndASecondReleaseSoonAfterADoubleClick) {
  QuorTextObj label;
  label.SetZone(20, 30, 100, 20);
  window.AddObject(&label);
  EventLog log;
  label.SetEventHandler(&log, EventLog::Record);
  log.codes.clear();

  host.Tick(1000);  // long after any earlier release
  host.SetMouse(50, 40, true);
  host.Tick();
  EXPECT_TRUE(log.codes.empty());  // a press alone says nothing
  host.SetMouse(50, 40, false);
  host.Tick(100);
  host.Click(50, 40, 100);  // released 200 ms after the first release
  host.Tick(1000);
  host.Click(50, 40, 100);  // too late for a double click
  EXPECT_EQ(log.codes, (std::vector<int>{EVENT_BUTTONDOWN, EVENT_DOUBLECLICK, EVENT_BUTTONDOWN}));
  EXPECT_EQ(log.sources[0], &label);
}

TEST_F(TextLabelTest, HandlerMayDeleteTheLabel) {
  QuorTextObj *label = new QuorTextObj;
  label->SetZone(20, 30, 100, 20);
  window.AddObject(label);
  label->SetEventHandler(label, [](void *object, QuorEvent &event) {
    if (event.GetEvent() == EVENT_BUTTONDOWN) delete static_cast<QuorTextObj *>(object);
  });
  host.Tick(1000);
  host.Click(50, 40);
  EXPECT_EQ(window.GetNumChildren(), 0);
  host.Draw();
}

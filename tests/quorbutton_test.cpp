// The button: clicks, drags off and back, the second button and the keys that
// press it, what a disabled button does (nothing, and it swallows the input),
// its tooltip, and its drawing at chosen pixels: the raised frame, the picture
// and its grey copy, the caption in its colour or embossed, the focus mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "quorbutton.h"
#include "quorimage.h"
#include "quorobj_window.h"
#include "quorskin.h"
#include "test_host.h"
#include "test_objects.h"

namespace {

// The raised frame's colours.
constexpr QuorColor kWhite = 0xFFFFFFFF;
constexpr QuorColor kBlack = 0xFF000000;
constexpr QuorColor kShadow = 0xFFACA899;
constexpr QuorColor kFace = 0xFFECE9D8;
constexpr QuorColor kFocusDark = 0xFF404040;

// What the picture of these tests holds: a blue left half and a dark right
// half, which the grey copy turns into a grey of the blue's brightness and the
// disabled grey.
constexpr QuorColor kBlue = 0xFF0000C8;
constexpr QuorColor kDark = 0xFF282828;
constexpr QuorColor kGreyOfBlue = 0xFFC8C8C8;
constexpr QuorColor kGreyOfDark = 0xFFACA899;

// A 16 x 16 picture held in memory.
void MakePicture(QuorImage &image) {
  std::vector<unsigned char> rgba(16 * 16 * 4);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      unsigned char *p = &rgba[(y * 16 + x) * 4];
      const QuorColor c = x < 8 ? kBlue : kDark;
      p[0] = (c >> 16) & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = c & 0xFF, p[3] = 255;
    }
  image.SetMemImageCopy(0, IMAGEFORMAT_RGBA, 16, 16, 4, rgba.data());
}

// Event codes heard, without the EVENT_TEST every handler hears first.
struct Heard {
  std::vector<int> codes;
  std::function<void(QuorEvent &)> then;

  static void Record(void *self, QuorEvent &event) {
    Heard *heard = static_cast<Heard *>(self);
    const int code = event.GetEvent();
    if (code == EVENT_TEST) return;
    heard->codes.push_back(code);
    if (heard->then) heard->then(event);
  }
};

// A frameless window at (100, 50) holding a button at (20, 20) of 80 x 24, so
// that its corners are {120, 70, 200, 94}, and another below it at
// {120, 110, 200, 134}.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Started());
    window.SetFramed(false);
    window.SetZone(100, 50, 400, 400);
    Quor::AddWindow(&window);
    button.SetZone(20, 20, 80, 24);
    other.SetZone(20, 60, 80, 24);
    window.AddObject(&button);
    window.AddObject(&other);
    button.SetEventHandler(&heard, Heard::Record);
    other.SetEventHandler(&otherHeard, Heard::Record);
    // The mouse starts over the window, away from both buttons.
    host.SetMouse(400, 300);
    host.Tick();
  }

  void TearDown() override {
    if (window.GetParent()) Quor::CloseWindow(&window);
  }

  // The pixels of r that text in colour c covers wholly: a glyph's pixel
  // moves toward its colour by coverage / 256 of the way, so even a whole
  // coverage may stop a step short.
  int Count(const QuorRect &r, QuorColor c) const {
    int n = 0;
    for (int y = r.ty; y < r.by; y++)
      for (int x = r.lx; x < r.rx; x++) n += Near(host.Pixel(x, y), c);
    return n;
  }
  static bool Near(QuorColor a, QuorColor b) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
    return true;
  }

  TestHost host{640, 480, 640, 480};
  QuorWindowObj window;
  QuorButtonObj button, other;
  Heard heard, otherHeard;
  const QuorRect corners{120, 70, 200, 94};
};

QuorColor WindowColour() { return static_cast<QuorDefaultSkin *>(Quor::GetSkin())->GetColour(1); }

}  // namespace

TEST_F(ButtonTest, MouseSequencesAndTheEventsTheySend) {
  struct Step {
    int x, y;
    bool first, second;
  };
  const Step offButton{400, 300, false, false};
  struct Case {
    const char *what;
    std::vector<Step> steps;
    std::vector<int> codes;
  } cases[] = {
      {"a click", {{150, 80, true, false}, {150, 80, false, false}}, {EVENT_BUTTONDOWN, EVENT_PRESSED}},
      {"moved while held, released on it",
       {{150, 80, true, false}, {190, 90, true, false}, {125, 72, false, false}},
       {EVENT_BUTTONDOWN, EVENT_PRESSED}},
      {"dragged off, released away", {{150, 80, true, false}, {300, 200, true, false}, {300, 200, false, false}},
       {EVENT_BUTTONDOWN}},
      {"dragged off and back, released on it",
       {{150, 80, true, false}, {300, 200, true, false}, {150, 80, true, false}, {150, 80, false, false}},
       {EVENT_BUTTONDOWN, EVENT_PRESSED}},
      {"pressed elsewhere, released on it",
       {{300, 200, true, false}, {150, 80, true, false}, {150, 80, false, false}},
       {}},
      {"the right and bottom edges count", {{200, 94, true, false}, {200, 94, false, false}},
       {EVENT_BUTTONDOWN, EVENT_PRESSED}},
      {"the second button", {{150, 80, false, true}, {150, 80, false, false}}, {EVENT_RIGHTCLICK}},
      {"the second button elsewhere", {{300, 200, false, true}, {150, 80, false, false}}, {}},
      {"hovering", {{150, 80, false, false}, {160, 85, false, false}}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    heard.codes.clear();
    for (const Step &s : c.steps) {
      host.SetMouse(s.x, s.y, s.first, s.second);
      host.Tick();
    }
    EXPECT_EQ(heard.codes, c.codes);
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
    EXPECT_FALSE(button.HasPressedLook());
    EXPECT_TRUE(otherHeard.codes.empty());
    host.SetMouse(offButton.x, offButton.y);
    host.Tick();
  }
}

TEST_F(ButtonTest, PressedLookFollowsTheMouseWhileHeld) {
  host.SetMouse(150, 80, true);
  host.Tick();
  EXPECT_TRUE(button.IsArmed());
  EXPECT_EQ(Quor::GetActiveObj(), &button);
  EXPECT_TRUE(button.IsCurrent());
  host.Tick();
  EXPECT_TRUE(button.HasPressedLook());
  host.SetMouse(300, 200, true);  // off: it still holds the input
  host.Tick();
  EXPECT_FALSE(button.HasPressedLook());
  EXPECT_EQ(Quor::GetActiveObj(), &button);
  host.SetMouse(150, 80, true);
  host.Tick();
  EXPECT_TRUE(button.HasPressedLook());
  host.SetMouse(300, 200, false);
  host.Tick();
  EXPECT_FALSE(button.HasPressedLook());
  EXPECT_FALSE(button.IsArmed());
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_EQ(heard.codes, std::vector<int>{EVENT_BUTTONDOWN});

  // A press made elsewhere and dragged across it does not push it in.
  host.SetMouse(300, 200, true);
  host.Tick();
  host.SetMouse(150, 80, true);
  host.Tick();
  EXPECT_FALSE(button.HasPressedLook());
  host.SetMouse(150, 80, false);
  host.Tick();
}

TEST_F(ButtonTest, KeysPressTheButtonWithTheFocus) {
  struct Case {
    int key;
    QuorButtonObj *focus;
    bool pressed;
  } cases[] = {
      {' ', &button, true},
      {QUORKEY_RETURN, &button, true},
      {'a', &button, false},
      {QUORKEY_DOWN, &button, false},
      {' ', &other, false},  // the other button has the focus
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    heard.codes.clear();
    c.focus->SetCurrent();
    ASSERT_EQ(Quor::GetCurrentObj(), c.focus);
    host.AddKey(c.key);
    host.Tick();
    EXPECT_EQ(heard.codes, c.pressed ? std::vector<int>{EVENT_PRESSED} : std::vector<int>{});
    EXPECT_EQ(Quor::GetKeyCount(), 0);
  }
  // A key under the mouse but without the focus presses nothing.
  heard.codes.clear();
  host.SetMouse(150, 80);
  host.AddKey(' ');
  host.Tick();
  EXPECT_TRUE(heard.codes.empty());
}

TEST_F(ButtonTest, DisabledButtonSendsNothingAndSwallowsTheInput) {
  // A box under the button, offered the input after it.
  Box behind(20, 20, 80, 24);
  window.AddObject(&behind);
  window.SetInputToAll(true);
  host.SetMouse(150, 80);
  host.Tick();
  EXPECT_EQ(behind.inputs, 1);  // an enabled button at rest leaves it the input

  button.SetEnabled(false);
  EXPECT_FALSE(button.Answers(OBJCONTROL_CANCURRENT));
  button.SetCurrent();
  const int before = behind.inputs;
  host.SetMouse(150, 80, true);
  host.Tick();
  host.SetMouse(150, 80, false, true);
  host.Tick();
  host.SetMouse(150, 80);
  host.AddKey(' ');
  host.Tick();
  host.AddKey(QUORKEY_RETURN);
  host.Tick();
  EXPECT_TRUE(heard.codes.empty());
  EXPECT_EQ(behind.inputs, before);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);

  button.SetEnabled(true);
  EXPECT_TRUE(button.Answers(OBJCONTROL_CANCURRENT));
  host.Click(150, 80);
  EXPECT_EQ(heard.codes, (std::vector<int>{EVENT_BUTTONDOWN, EVENT_PRESSED}));
  window.DelObject(&behind);
}

TEST_F(ButtonTest, TabOrderPassesOverADisabledButton) {
  QuorButtonObj third;
  third.SetZone(20, 100, 80, 24);
  window.AddObject(&third);
  button.SetCurrent();
  other.SetEnabled(false);
  host.AddKey(QUORKEY_TAB);
  host.Tick();
  EXPECT_EQ(Quor::GetCurrentObj(), &third);
  window.DelObject(&third);
}

TEST_F(ButtonTest, ButtonDisabledWhileHeldLetsTheInputGo) {
  heard.then = [this](QuorEvent &event) {
    if (event.GetEvent() == EVENT_BUTTONDOWN) button.SetEnabled(false);
  };
  host.SetMouse(150, 80, true);
  host.Tick();
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_FALSE(button.IsArmed());
  host.SetMouse(150, 80);
  host.Tick();
  // The other button takes its clicks again.
  host.Click(150, 120);
  EXPECT_EQ(otherHeard.codes, (std::vector<int>{EVENT_BUTTONDOWN, EVENT_PRESSED}));
  EXPECT_EQ(heard.codes, std::vector<int>{EVENT_BUTTONDOWN});
}

TEST_F(ButtonTest, HandlerMayDeleteTheButton) {
  struct Case {
    const char *what;
    int code;
    bool key;
  } cases[] = {
      {"on the press", EVENT_BUTTONDOWN, false},
      {"on the click", EVENT_PRESSED, false},
      {"on a key", EVENT_PRESSED, true},
      {"on a right click", EVENT_RIGHTCLICK, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorButtonObj *doomed = new QuorButtonObj;
    doomed->SetZone(20, 140, 80, 24);  // {120, 190, 200, 214}
    window.AddObject(doomed);
    Heard log;
    const int code = c.code;
    log.then = [code](QuorEvent &event) {
      if (event.GetEvent() == code) delete event.GetObj();
    };
    doomed->SetEventHandler(&log, Heard::Record);
    if (c.key) {
      doomed->SetCurrent();
      host.AddKey(' ');
      host.Tick();
    } else {
      const bool second = c.code == EVENT_RIGHTCLICK;
      host.SetMouse(150, 200, !second, second);
      host.Tick();
      host.SetMouse(150, 200);
      host.Tick();
    }
    EXPECT_EQ(window.GetNumChildren(), 2);
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
    host.RedrawAll();
    host.SetMouse(400, 300);
    host.Tick();
  }
}

TEST_F(ButtonTest, HintShowsAsATooltipAfterTheMouseRests) {
  ASSERT_TRUE(host.LoadFonts());
  button.SetHint("Saves the file");
  host.SetMouse(150, 80);
  host.Tick(100);
  // The first tick at rest counts no time: it is told its time before it
  // finds the mouse at rest.
  for (int i = 0; i < 10; i++) host.Tick(100);
  EXPECT_EQ(Quor::GetToolTip().GetString().GetLen(), 0u);
  host.Tick(100);
  EXPECT_STREQ(Quor::GetToolTip().GetString().GetString(), "Saves the file");
  EXPECT_EQ(Quor::GetToolTipRect().lx, 130);
  EXPECT_EQ(Quor::GetToolTipRect().ty, 55);
  // Moving hides it.
  host.SetMouse(151, 80);
  host.Tick(100);
  EXPECT_EQ(Quor::GetToolTip().GetString().GetLen(), 0u);

  // Without a hint there is none.
  button.SetHint("");
  EXPECT_EQ(button.GetHint(), nullptr);
  for (int i = 0; i < 12; i++) host.Tick(100);
  EXPECT_EQ(Quor::GetToolTip().GetString().GetLen(), 0u);
}

TEST_F(ButtonTest, FrameRaisedThenPushedIn) {
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(120, 70), kWhite);
  EXPECT_EQ(host.Pixel(198, 80), kShadow);
  EXPECT_EQ(host.Pixel(199, 93), kBlack);
  EXPECT_EQ(host.Pixel(150, 80), kFace);
  EXPECT_EQ(host.Pixel(200, 80), WindowColour());

  host.SetMouse(150, 80, true);
  host.Tick();
  host.Tick();
  host.Draw();
  const std::vector<QuorColor> partial = host.Pixels();
  EXPECT_EQ(host.Pixel(120, 70), kBlack);
  EXPECT_EQ(host.Pixel(121, 71), kShadow);
  EXPECT_EQ(host.Pixel(199, 93), kWhite);
  // The pushed-in look, redrawn alone, is what a full redraw gives.
  host.RedrawAll();
  EXPECT_TRUE(partial == host.Pixels());
  host.SetMouse(150, 80);
  host.Tick();
}

TEST_F(ButtonTest, PictureCentredAndGreyWhenDisabled) {
  QuorImage picture;
  MakePicture(picture);
  // A 16 x 16 picture in 30 x 22: at (r.lx + 7, r.ty + 3).
  button.SetSize(30, 22);
  button.SetImage(&picture);
  ASSERT_NE(button.GetGreyImage(), nullptr);
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(127, 73), kBlue);
  EXPECT_EQ(host.Pixel(134, 73), kBlue);
  EXPECT_EQ(host.Pixel(135, 73), kDark);
  EXPECT_EQ(host.Pixel(142, 88), kDark);
  EXPECT_EQ(host.Pixel(126, 73), kFace);
  EXPECT_EQ(host.Pixel(143, 80), kFace);
  EXPECT_EQ(host.Pixel(130, 89), kFace);

  button.SetEnabled(false);
  host.Draw();
  EXPECT_EQ(host.Pixel(127, 73), kGreyOfBlue);
  EXPECT_EQ(host.Pixel(142, 88), kGreyOfDark);
  // The picture itself is left as it was.
  EXPECT_EQ(picture.GetFrame(0)[2], 0xC8);

  // Without a frame it is centred in the whole rectangle.
  button.SetEnabled(true);
  button.SetFramed(false);
  button.SetSize(20, 20);
  host.Draw();
  EXPECT_EQ(host.Pixel(122, 72), kBlue);
  EXPECT_EQ(host.Pixel(121, 72), WindowColour());

  // Back to the caption.
  button.SetImage(nullptr);
  EXPECT_EQ(button.GetGreyImage(), nullptr);
}

TEST_F(ButtonTest, SizeToContents) {
  ASSERT_TRUE(host.LoadFonts());
  button.SetCaption("Open");
  button.SizeToContents();
  EXPECT_EQ(button.GetZoneW(), button.GetCaption().GetWidth() + 6);
  EXPECT_EQ(button.GetZoneH(), button.GetCaption().GetLineHeight() + 6);
  EXPECT_GT(button.GetZoneW(), 6);

  QuorImage picture;
  MakePicture(picture);
  button.SetImage(&picture);
  button.SizeToContents();
  EXPECT_EQ(button.GetZoneW(), 22);
  EXPECT_EQ(button.GetZoneH(), 22);
}

TEST_F(ButtonTest, CaptionSplitForTheWidthAndRedrawnOnChange) {
  ASSERT_TRUE(host.LoadFonts());
  button.SetSize(300, 80);
  button.SetCaption("one two three four");
  EXPECT_EQ(button.GetCaption().GetNumLines(), 1);
  button.SetSize(50, 80);
  EXPECT_GT(button.GetCaption().GetNumLines(), 1);
  for (int i = 0; i < button.GetCaption().GetNumLines(); i++)
    EXPECT_LE(button.GetCaption().GetLine(i)->width, 44) << i;

  host.Draw();
  ASSERT_EQ(Quor::GetDirtyCount(), 0);
  button.SetCaption("five");
  EXPECT_EQ(Quor::GetDirtyCount(), 1);
  host.Draw();
  button.GetCaption().SetFontSize(20);
  EXPECT_EQ(Quor::GetDirtyCount(), 1);

  // Sizes with no room left for text split without trouble.
  button.SetSize(0, 0);
  button.SetCaption("six seven");
  host.RedrawAll();
}

TEST_F(ButtonTest, CaptionInItsColourEmbossedWhenDisabled) {
  ASSERT_TRUE(host.LoadFonts());
  button.SetSize(80, 40);  // {120, 70, 200, 110}
  button.SetCaption("Mm");
  button.GetCaption().SetColour(0xFF0000FF);
  // Bold and large, so that the strokes hold pixels wholly covered.
  button.GetCaption().SetFontID(1);
  button.GetCaption().SetFontSize(24);
  const QuorRect inner{123, 73, 197, 107};
  host.RedrawAll();
  EXPECT_GT(Count(inner, 0xFF0000FF), 10);
  // Centred: the text's columns are as far from the left as from the right.
  int left = 200, right = 0;
  for (int y = inner.ty; y < inner.by; y++)
    for (int x = inner.lx; x < inner.rx; x++)
      if (Near(host.Pixel(x, y), 0xFF0000FF)) left = std::min(left, x), right = std::max(right, x);
  EXPECT_NEAR((left - 120) - (199 - right), 0, 3);

  button.SetEnabled(false);
  host.Draw();
  EXPECT_EQ(Count(inner, 0xFF0000FF), 0);
  EXPECT_GT(Count(inner, kShadow), 10);
  // The white shows one pixel right of the grey: right of the right-most
  // grey pixel of some row lies a pixel lighter than the face.
  bool whiteRightOfGrey = false;
  for (int y = inner.ty; y < inner.by && !whiteRightOfGrey; y++)
    for (int x = inner.rx - 1; x >= inner.lx; x--)
      if (Near(host.Pixel(x, y), kShadow)) {
        whiteRightOfGrey = (host.Pixel(x + 1, y) & 0xFF) > (kFace & 0xFF);
        break;
      }
  EXPECT_TRUE(whiteRightOfGrey);

  // Unframed: near-black when enabled, with no frame around it; the colour
  // set stays set, and drawing it redraws nothing more.
  button.SetEnabled(true);
  button.SetFramed(false);
  host.Draw();
  EXPECT_GT(Count(inner, 0xFF101010), 10);
  EXPECT_EQ(button.GetCaption().GetColour(), 0xFF101010u);
  EXPECT_EQ(host.Pixel(120, 70), WindowColour());
  EXPECT_EQ(Quor::GetDirtyCount(), 0);
  button.SetEnabled(false);
  host.Draw();
  EXPECT_GT(Count(inner, kShadow), 10);
  EXPECT_EQ(Count(inner, 0xFF101010), 0);
  EXPECT_EQ(Quor::GetDirtyCount(), 0);
}

TEST_F(ButtonTest, FocusMarkOnTheCurrentButton) {
  struct Case {
    const char *what;
    bool framed, current, mark;
    int x, y;  // a corner of the mark
  } cases[] = {
      {"framed", true, true, true, 125, 75},
      {"framed, not current", true, false, true, 125, 75},
      {"framed, mark off", true, true, false, 125, 75},
      {"unframed", false, true, true, 120, 70},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    button.SetFramed(c.framed);
    button.SetFocusMark(c.mark);
    (c.current ? button : other).SetCurrent();
    host.RedrawAll();
    const bool shown = c.current && c.mark;
    // Along the mark's top edge both of its dot colours alternate.
    int dark = 0;
    for (int x = c.x; x < c.x + 10; x++) dark += host.Pixel(x, c.y) == kFocusDark;
    EXPECT_EQ(dark > 0, shown);
    if (c.framed && shown) {
      EXPECT_EQ(host.Pixel(124, 75), kFace);
      const QuorColor bottom = host.Pixel(125, 88);
      EXPECT_TRUE(bottom == kFocusDark || bottom == kWhite);
      EXPECT_EQ(host.Pixel(150, 89), kFace);  // the bottom edge is row 88
    }
  }
}

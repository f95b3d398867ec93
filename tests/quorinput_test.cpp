// The input box driven as a host drives it: keys appended to the queue, the
// mouse pressed, dragged and released, ticks with chosen times. A table of
// editing keys (text, caret, selection before and after), the filters and
// the maximum length, the clipboard with hostile bytes, the start and end of
// editing with their events, scrolling to the caret, and the drawing at
// chosen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "quorinput.h"
#include "quorinput_follower.h"
#include "quorscrollbar.h"
#include "quorskin.h"
#include "quorobj_window.h"
#include "test_host.h"

namespace {

constexpr QuorColor kWhite = 0xFFFFFFFF;
constexpr QuorColor kBlack = 0xFF000000;

std::string TextOf(const QuorInputBoxObj &box) {
  const QuorString &s = box.GetString();
  return std::string(s.GetString(), s.GetLen());
}

// The codes a box sent, in order.
struct EventLog {
  std::vector<int> codes;
  static void Record(void *log, QuorEvent &event) {
    int code = event.GetEvent();
    if (code != EVENT_TEST && code != EVENT_CURSORMOVED) static_cast<EventLog *>(log)->codes.push_back(code);
  }
};

void PutOnClipboard(const std::string &bytes) {
  QuorString copy;
  copy.SetString(bytes.data(), unsigned(bytes.size()));
  Quor::GetSystem()->CopyToClipboard(&copy);
}

// A one-line box of 200 x 24 at (20, 40) of the root window, with the fonts.
class InputBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(host.LoadFonts());
    Quor::GetRootWindow()->AddObject(&box);
    box.SetZone(20, 40, 200, 24);
    box.SetEventHandler(&log, EventLog::Record);
    host.Tick(600);  // a first release now is no double click
    log.codes.clear();
  }
  void TearDown() override {
    Quor::SetSelectionExtend(false);
    Quor::SetWholeText(false);
  }
  // Editing, with the caret (and the anchor, when given) placed.
  void Edit(const char *value, int cursor, int anchor = -1) {
    box.SetString(value);
    box.BeginEdit();
    if (anchor < 0)
      box.SetCursor(cursor);
    else
      box.Select(anchor, cursor);
  }
  void Key(int code) {
    host.AddKey(code);
    host.Tick();
  }
  void Type(const std::string &latin1) {
    for (unsigned char c : latin1) Key(c);
  }
  QuorRect Corners() {
    QuorRect r;
    box.GetCorners(r);
    return r;
  }

  TestHost host{400, 300, 400, 300};
  QuorInputBoxObj box;
  EventLog log;
};

}  // namespace

TEST_F(InputBoxTest, EditingKeysTable) {
  struct Case {
    const char *text;
    int cursor, anchor;  // anchor -1: no selection
    bool multiLine, extend, whole;
    int key;
    const char *expectText;
    int expectCursor, expectAnchor;  // expectAnchor -1: no selection
  };
  const Case cases[] = {
      {"hello", 2, -1, false, false, false, QUORKEY_LEFT, "hello", 1, -1},
      {"hello", 0, -1, false, false, false, QUORKEY_LEFT, "hello", 0, -1},
      {"hello", 5, -1, false, false, false, QUORKEY_RIGHT, "hello", 5, -1},
      {"hello", 1, -1, false, true, false, QUORKEY_RIGHT, "hello", 2, 1},
      {"hello", 1, 4, false, false, false, QUORKEY_RIGHT, "hello", 2, -1},
      {"hello", 3, -1, false, false, false, QUORKEY_BACKSPACE, "helo", 2, -1},
      {"hello", 0, -1, false, false, false, QUORKEY_BACKSPACE, "hello", 0, -1},
      {"hello", 3, -1, false, false, false, QUORKEY_DELETE, "helo", 3, -1},
      {"hello", 5, -1, false, false, false, QUORKEY_DELETE, "hello", 5, -1},
      {"hello", 4, 1, false, false, false, QUORKEY_BACKSPACE, "ho", 1, -1},
      {"hello", 1, 4, false, false, false, QUORKEY_DELETE, "ho", 1, -1},
      {"hello", 1, 4, false, false, false, 'X', "hXo", 2, -1},
      {"hello", 3, -1, false, false, false, QUORKEY_HOME, "hello", 0, -1},
      {"hello", 3, -1, false, false, false, QUORKEY_END, "hello", 5, -1},
      {"hello", 3, -1, false, true, false, QUORKEY_HOME, "hello", 0, 3},
      {"ab\ncd\nef", 4, -1, true, false, false, QUORKEY_HOME, "ab\ncd\nef", 3, -1},
      {"ab\ncd\nef", 4, -1, true, false, false, QUORKEY_END, "ab\ncd\nef", 5, -1},
      {"ab\ncd\nef", 4, -1, true, false, true, QUORKEY_HOME, "ab\ncd\nef", 0, -1},
      {"ab\ncd\nef", 4, -1, true, false, true, QUORKEY_END, "ab\ncd\nef", 8, -1},
      {"ab\ncd\nef", 4, -1, true, false, false, QUORKEY_UP, "ab\ncd\nef", 1, -1},
      {"ab\ncd\nef", 4, -1, true, false, false, QUORKEY_DOWN, "ab\ncd\nef", 7, -1},
      {"ab\ncd\nef", 4, -1, true, true, false, QUORKEY_DOWN, "ab\ncd\nef", 7, 4},
      {"ab\ncd\nef", 1, -1, true, false, false, QUORKEY_UP, "ab\ncd\nef", 1, -1},
      {"ab\n", 3, -1, true, false, false, QUORKEY_UP, "ab\n", 0, -1},
      {"ab", 2, -1, true, false, false, QUORKEY_RETURN, "ab\n", 3, -1},
      {"ab", 1, -1, false, false, false, 13, "ab", 1, -1},  // a line feed only in a multi-line box
      {"ab", 1, -1, true, false, false, 13, "a\nb", 2, -1},
      {"ab", 1, -1, false, false, false, 9, "ab", 1, -1},  // a tab only where tabs are allowed
      {"hello", 2, -1, false, false, false, QUORKEY_SELECTALL, "hello", 5, 0},
      {"hello", 2, -1, false, false, false, QUORKEY_INSERT, "hello", 2, -1},
      {"hello", 2, -1, false, false, false, 7, "hello", 2, -1},  // a control character is refused
      {"hello", 2, -1, false, false, false, 271, "hello", 2, -1},
      // UTF-8: by character, never inside one ("é" is 2 bytes, "€" 3).
      {"a\xC3\xA9\xE2\x82\xAC", 6, -1, false, false, false, QUORKEY_LEFT, "a\xC3\xA9\xE2\x82\xAC", 3, -1},
      {"a\xC3\xA9\xE2\x82\xAC", 1, -1, false, false, false, QUORKEY_RIGHT, "a\xC3\xA9\xE2\x82\xAC", 3, -1},
      {"a\xC3\xA9\xE2\x82\xAC", 6, -1, false, false, false, QUORKEY_BACKSPACE, "a\xC3\xA9", 3, -1},
      {"a\xC3\xA9\xE2\x82\xAC", 1, -1, false, false, false, QUORKEY_DELETE, "a\xE2\x82\xAC", 1, -1},
      {"a", 1, -1, false, false, false, 0xE9, "a\xC3\xA9", 3, -1},
      {"a", 1, -1, false, false, false, QUORKEY_UNICODE + 0x20AC, "a\xE2\x82\xAC", 4, -1},
      {"a", 1, -1, false, false, false, QUORKEY_UNICODE + 0xD800, "a", 1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\" key " + std::to_string(c.key));
    box.SetMultiLine(c.multiLine);
    box.GetText().GetString().SetEncoding(ENCODING_UTF8);
    Edit(c.text, c.cursor, c.anchor);
    Quor::SetSelectionExtend(c.extend);
    Quor::SetWholeText(c.whole);
    Key(c.key);
    Quor::SetSelectionExtend(false);
    Quor::SetWholeText(false);
    EXPECT_EQ(TextOf(box), c.expectText);
    EXPECT_EQ(box.GetCursor(), c.expectCursor);
    EXPECT_EQ(box.HasSelection(), c.expectAnchor >= 0);
    if (c.expectAnchor >= 0) {
      EXPECT_EQ(box.GetAnchor(), c.expectAnchor);
    }
    box.EndEdit();
  }
}

TEST_F(InputBoxTest, EscapeRestoresTheTextAndReportsNoChange) {
  Edit("start", 5);
  Type("ed");
  EXPECT_EQ(TextOf(box), "started");
  Key(QUORKEY_ESCAPE);
  EXPECT_EQ(TextOf(box), "start");
  EXPECT_FALSE(box.IsEditing());
  EXPECT_EQ(log.codes, std::vector<int>{EVENT_NOCHANGE});
}

TEST_F(InputBoxTest, ReturnInAOneLineBoxSendsEnterAfterTheChange) {
  QuorWindowObj *root = Quor::GetRootWindow();
  EventLog parentLog;
  root->SetEventHandler(&parentLog, EventLog::Record);
  Edit("", 0);
  Type("42");
  Key(QUORKEY_RETURN);
  EXPECT_FALSE(box.IsEditing());
  EXPECT_EQ(TextOf(box), "42");
  EXPECT_EQ(log.codes, (std::vector<int>{EVENT_AFTERUPDATE, EVENT_ENTER}));
  EXPECT_EQ(parentLog.codes, std::vector<int>{EVENT_AFTERUPDATE});
  root->SetEventHandler(nullptr, nullptr);

  log.codes.clear();
  Edit("42", 2);
  Key(QUORKEY_RETURN);
  EXPECT_EQ(log.codes, (std::vector<int>{EVENT_NOCHANGE, EVENT_ENTER}));
}

TEST_F(InputBoxTest, TabEndsEditingAndLeavesTheKeyToMoveTheFocus) {
  QuorInputBoxObj other;
  Quor::GetRootWindow()->AddObject(&other);
  other.SetZone(20, 80, 200, 24);
  Edit("x", 1);
  Key('y');
  Key(QUORKEY_TAB);
  EXPECT_FALSE(box.IsEditing());
  EXPECT_EQ(log.codes, std::vector<int>{EVENT_AFTERUPDATE});
  EXPECT_EQ(Quor::GetCurrentObj(), &other);

  // With tabs allowed the key is a character.
  box.SetTabsAllowed(true);
  box.SetCurrent();
  Edit("x", 1);
  Key(QUORKEY_TAB);
  EXPECT_EQ(TextOf(box), "x\t");
  EXPECT_TRUE(box.IsEditing());
}

TEST_F(InputBoxTest, FiltersTakeOnlyTheirCharacters) {
  struct Case {
    QuorInputType type;
    const char *typed, *expect;
  };
  for (const Case &c : {Case{INPUTTYPE_INTEGER, "-12a.5", "-125"}, Case{INPUTTYPE_DECIMAL, "1.5e-3", "1.5e-3"},
                        Case{INPUTTYPE_DECIMAL, "$12", "$12"}, Case{INPUTTYPE_DECIMAL, "1,5E", "15"},
                        Case{INPUTTYPE_ANY, "a\x01\x7F\xFF", "a\x7F\xFF"}}) {
    SCOPED_TRACE(c.typed);
    box.SetInputType(c.type);
    Edit("", 0);
    Type(c.typed);
    EXPECT_EQ(TextOf(box), c.expect);
    box.EndEdit();
  }
}

TEST_F(InputBoxTest, ReadOnlyBoxMovesTheCaretButChangesNothing) {
  box.SetReadOnly(true);
  EXPECT_TRUE(box.Answers(OBJCONTROL_SKIP));
  Edit("fixed", 5);
  PutOnClipboard("more");
  for (int key : {int('a'), int(QUORKEY_BACKSPACE), int(QUORKEY_PASTE), int(QUORKEY_LEFT)}) Key(key);
  box.Select(0, 5);
  Key(QUORKEY_CUT);
  EXPECT_EQ(TextOf(box), "fixed");
  EXPECT_EQ(box.GetCursor(), 5);
}

TEST_F(InputBoxTest, MaximumLengthHoldsForTypingAndPasting) {
  box.SetMaxLen(5);
  Edit("abcde", 5);
  Key('f');
  EXPECT_EQ(TextOf(box), "abcde");

  PutOnClipboard("xyz");
  Edit("ab", 2);
  Key(QUORKEY_PASTE);
  EXPECT_EQ(TextOf(box), "abxyz");
  EXPECT_EQ(box.GetCursor(), 5);

  Edit("abcd", 4);
  Key(QUORKEY_PASTE);
  EXPECT_EQ(TextOf(box), "abcdx");

  // In the middle the text after the caret stays; only what fits goes in.
  Edit("abcd", 1);
  Key(QUORKEY_PASTE);
  EXPECT_EQ(TextOf(box), "axbcd");
  EXPECT_EQ(box.GetCursor(), 2);

  // A character is never split to fit: "é" needs 2 bytes where 1 is left.
  box.GetText().GetString().SetEncoding(ENCODING_UTF8);
  Edit("abcd", 4);
  Key(0xE9);
  EXPECT_EQ(TextOf(box), "abcd");
  PutOnClipboard("\xC3\xA9z");
  Key(QUORKEY_PASTE);
  EXPECT_EQ(TextOf(box), "abcd");
}

TEST_F(InputBoxTest, PasteFiltersLineBreaksTabsAndControls) {
  struct Case {
    bool multiLine, tabs;
    std::string pasted, expect;
  };
  for (const Case &c : {Case{false, false, "a\r\nb", "ab"}, Case{true, false, "a\r\nb", "a\nb"},
                        Case{false, false, "a\tb", "ab"}, Case{false, true, "a\tb", "a\tb"},
                        Case{false, false, std::string("a\0b\x1b\x7", 5), "ab"}}) {
    SCOPED_TRACE(c.pasted);
    box.SetMultiLine(c.multiLine);
    box.SetTabsAllowed(c.tabs);
    PutOnClipboard(c.pasted);
    Edit("", 0);
    Key(QUORKEY_PASTE);
    EXPECT_EQ(TextOf(box), c.expect);
    EXPECT_EQ(box.GetCursor(), int(c.expect.size()));
    box.EndEdit();
  }
}

// A clipboard that marks what it holds as UTF-8, as a desktop's does.
class UTF8Clipboard : public QuorSystemPC {
 public:
  explicit UTF8Clipboard(std::string held) : held(std::move(held)) {}
  void PasteFromClipboard(QuorString *text) override {
    text->SetEncoding(ENCODING_UTF8);
    text->SetString(held.data(), unsigned(held.size()));
  }

 private:
  std::string held;
};

TEST_F(InputBoxTest, PastedUTF8IsReadStrictly) {
  box.GetText().GetString().SetEncoding(ENCODING_UTF8);
  QuorSystem *kept = Quor::GetSystem();
  struct Case {
    std::string pasted, expect;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  for (const Case &c : {Case{"\xC3\xA9", "\xC3\xA9"}, Case{"\xC3", fffd}, Case{"\x80x", fffd + "x"},
                        Case{"\xC0\xAF", fffd + fffd}, Case{"\xED\xA0\x80", fffd + fffd + fffd},
                        Case{"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
                        Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}}) {
    SCOPED_TRACE(c.expect);
    UTF8Clipboard clipboard(c.pasted);
    Quor::SetSystem(&clipboard);
    Edit("", 0);
    Key(QUORKEY_PASTE);
    Quor::SetSystem(kept);
    EXPECT_EQ(TextOf(box), c.expect);
    box.EndEdit();
  }
}

TEST_F(InputBoxTest, PastedTextMeetsTheBoxsEncoding) {
  struct Case {
    QuorEncoding box;
    std::string pasted;
    const char *expect;
  };
  // The in-process clipboard marks its text 8-bit.
  for (const Case &c : {Case{ENCODING_UTF8, "\xC3\xA9", "\xC3\xA9"},   // UTF-8 copied from a UTF-8 box
                        Case{ENCODING_UTF8, "\xE9", "\xC3\xA9"},       // Latin-1
                        Case{ENCODING_UTF8, "\xC3", "\xC3\x83"},       // Latin-1, not a cut-short character
                        Case{ENCODING_8BIT, "\xC3\xA9", "\xC3\xA9"}}) {  // two Latin-1 characters
    SCOPED_TRACE(c.expect);
    box.GetText().GetString().SetEncoding(c.box);
    PutOnClipboard(c.pasted);
    Edit("", 0);
    Key(QUORKEY_PASTE);
    EXPECT_EQ(TextOf(box), c.expect);
    box.EndEdit();
  }

  // UTF-8 into an 8-bit text makes the text UTF-8, the caret on its character.
  box.GetText().GetString().SetEncoding(ENCODING_8BIT);
  Edit("a\xE9z", 2);
  UTF8Clipboard clipboard("\xE2\x82\xAC");
  QuorSystem *kept = Quor::GetSystem();
  Quor::SetSystem(&clipboard);
  Key(QUORKEY_PASTE);
  Quor::SetSystem(kept);
  EXPECT_EQ(box.GetString().GetEncoding(), ENCODING_UTF8);
  EXPECT_EQ(TextOf(box), "a\xC3\xA9\xE2\x82\xAC" "z");
  EXPECT_EQ(box.GetCursor(), 6);
}

TEST_F(InputBoxTest, AMegabyteOfRandomBytesPastesWithoutHarm) {
  std::string bytes(1 << 20, '\0');
  unsigned seed = 12345;
  for (char &b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = char(seed >> 16);
  }
  box.SetMultiLine(true);
  box.GetText().GetString().SetEncoding(ENCODING_UTF8);
  UTF8Clipboard clipboard(bytes);
  QuorSystem *kept = Quor::GetSystem();
  Quor::SetSystem(&clipboard);
  Edit("<>", 1);
  Key(QUORKEY_PASTE);
  Quor::SetSystem(kept);
  const std::string text = TextOf(box);
  EXPECT_GT(text.size(), 500000u);
  EXPECT_EQ(text.front(), '<');
  EXPECT_EQ(text.back(), '>');
  EXPECT_EQ(box.GetCursor(), int(text.size()) - 1);
  for (unsigned char c : text) ASSERT_TRUE(c >= 32 || c == '\n') << int(c);
  // Well-formed throughout: the copy back reads as the same characters.
  box.SelectAll();
  Key(QUORKEY_COPY);
  Key(QUORKEY_PASTE);
  EXPECT_EQ(TextOf(box), text);
  host.RedrawAll();

  box.SetMaxLen(1000);
  Edit("", 0);
  Key(QUORKEY_PASTE);
  EXPECT_LE(TextOf(box).size(), 1000u);
  EXPECT_GT(TextOf(box).size(), 990u);
}

TEST_F(InputBoxTest, RichTextKeepsAStyleRecordPerByteAndEscapeRestoresThem) {
  box.SetString("ab");
  QuorText &text = box.GetText();
  text.EnableRich();
  text.SetColour(1, 2, 0xFFFF0000);
  Edit("ab", 2);
  Type("c");  // at the end: the base style
  Key(QUORKEY_LEFT);
  Type("xy");  // after the red "b": red
  Key(QUORKEY_BACKSPACE);
  EXPECT_EQ(TextOf(box), "abxc");
  ASSERT_EQ(text.GetNumAttrs(), 4);
  EXPECT_EQ(text.GetAttr(2).colour, 0xFFFF0000u);
  EXPECT_EQ(text.GetAttr(3).colour, kBlack);
  host.RedrawAll();
  Key(QUORKEY_ESCAPE);
  EXPECT_EQ(TextOf(box), "ab");
  ASSERT_EQ(text.GetNumAttrs(), 2);
  EXPECT_EQ(text.GetAttr(0).colour, kBlack);
  EXPECT_EQ(text.GetAttr(1).colour, 0xFFFF0000u);
}

TEST_F(InputBoxTest, CopyAndCutGoThroughTheClipboard) {
  Edit("one two", 4, 7);
  Key(QUORKEY_COPY);
  EXPECT_TRUE(box.HasSelection());
  Key(QUORKEY_CUT);
  EXPECT_EQ(TextOf(box), "one ");
  Key(QUORKEY_HOME);
  Key(QUORKEY_PASTE);
  EXPECT_EQ(TextOf(box), "twoone ");
}

TEST_F(InputBoxTest, PressPlacesTheCaretAndDragSelects) {
  box.SetString("abcdefgh");
  const QuorRect r = Corners();
  int charW, h;
  box.GetText().GetWidth(0, 1, charW, h);
  const int textLeft = r.lx + 4;
  const int y = r.ty + 10;
  host.SetMouse(textLeft + 3 * charW + 1, y, true);
  host.Tick();
  EXPECT_TRUE(box.IsEditing());
  EXPECT_EQ(box.GetCursor(), 3);
  EXPECT_EQ(log.codes, std::vector<int>{EVENT_EDITSTART});
  host.SetMouse(textLeft + 6 * charW + 1, y, true);
  host.Tick();
  host.SetMouse(textLeft + 6 * charW + 1, y, false);
  host.Tick();
  EXPECT_EQ(box.GetCursor(), 6);
  EXPECT_EQ(box.GetAnchor(), 3);
  EXPECT_TRUE(box.HasSelection());

  // Shift-click extends the selection from its anchor.
  Quor::SetSelectionExtend(true);
  host.SetMouse(textLeft + 1 * charW + 1, y, true);
  host.Tick();
  host.SetMouse(textLeft + 1 * charW + 1, y, false);
  host.Tick(600);
  EXPECT_EQ(box.GetCursor(), 1);
  EXPECT_EQ(box.GetAnchor(), 3);
  Quor::SetSelectionExtend(false);

  // A double click selects the word under the caret.
  box.SetString("one two three");
  host.Click(textLeft + 5 * charW, y);
  host.Click(textLeft + 5 * charW, y);
  EXPECT_EQ(box.GetAnchor(), 4);
  EXPECT_EQ(box.GetCursor(), 7);
  EXPECT_EQ(log.codes.back(), EVENT_DOUBLECLICK);

  // A press outside ends editing.
  host.Click(300, 250);
  EXPECT_FALSE(box.IsEditing());
  EXPECT_EQ(log.codes.back(), EVENT_AFTERUPDATE);
}

TEST_F(InputBoxTest, RightClickAndTheHint) {
  box.SetHint("Type a name");
  const QuorRect r = Corners();
  host.SetMouse(r.lx + 10, r.ty + 10, false, true);
  host.Tick();
  host.SetMouse(r.lx + 10, r.ty + 10, false, false);
  host.Tick();
  EXPECT_EQ(log.codes, std::vector<int>{EVENT_RIGHTCLICK});
  EXPECT_FALSE(box.IsEditing());
  // Resting a second over the box shows the hint above its left end.
  for (int i = 0; i < 12; i++) host.Tick(100);
  EXPECT_STREQ(Quor::GetToolTip().GetString().GetString(), "Type a name");
  EXPECT_EQ(Quor::GetToolTipRect().lx, r.lx + 10);
}

TEST_F(InputBoxTest, DraggingPastTheRightEdgeMovesTheCaretEvery33ms) {
  box.SetString("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
  const QuorRect r = Corners();
  host.SetMouse(r.lx + 5, r.ty + 10, true);
  host.Tick();
  EXPECT_EQ(box.GetCursor(), 0);
  host.SetMouse(r.rx + 30, r.ty + 10, true);
  host.Tick(10);  // the first step at once
  EXPECT_EQ(box.GetCursor(), 1);
  host.Tick(10);
  host.Tick(10);
  EXPECT_EQ(box.GetCursor(), 1);
  host.Tick(10);  // 40 ms after the first step: the next one
  EXPECT_EQ(box.GetCursor(), 2);
  EXPECT_EQ(box.GetAnchor(), 0);
  EXPECT_TRUE(box.HasSelection());
}

TEST_F(InputBoxTest, WheelPastTheEndsWithNothingChangedEndsEditing) {
  box.SetMultiLine(true);
  box.SetSize(200, 80);
  box.SetString("a\nb\nc");
  const QuorRect r = Corners();
  host.Click(r.lx + 5, r.ty + 6);
  ASSERT_TRUE(box.IsEditing());
  host.SetMouse(r.lx + 5, r.ty + 6, false, false, -1);
  host.Tick();
  EXPECT_EQ(box.GetCursor(), 2);
  host.SetMouse(r.lx + 5, r.ty + 6, false, false, 1);
  host.Tick();
  EXPECT_EQ(box.GetCursor(), 0);
  host.Tick();
  EXPECT_FALSE(box.IsEditing());
  EXPECT_EQ(log.codes.back(), EVENT_NOCHANGE);
}

// The host's wheel count may be any int: the most negative one moves the
// caret to the last line (toward the user), the largest to the first.
TEST_F(InputBoxTest, AWheelCountOfAnySizeMovesTheCaretWithoutOverflow) {
  box.SetMultiLine(true);
  box.SetSize(200, 80);
  box.SetString("a\nb\nc\nd");
  const QuorRect r = Corners();
  host.Click(r.lx + 5, r.ty + 6);
  ASSERT_TRUE(box.IsEditing());
  host.SetMouse(r.lx + 5, r.ty + 6, false, false, INT_MIN);
  host.Tick();
  EXPECT_EQ(box.GetCursor(), 6);
  host.SetMouse(r.lx + 5, r.ty + 6, false, false, INT_MAX);
  host.Tick();
  EXPECT_EQ(box.GetCursor(), 0);
  box.EndEdit();
}

TEST_F(InputBoxTest, LeaveAtTheEndsEndsEditingOnTheFirstAndLastLine) {
  box.SetMultiLine(true);
  box.SetSize(200, 80);
  box.SetLeaveAtEnds(true);
  Edit("a\nb", 3);
  Key(QUORKEY_UP);
  EXPECT_TRUE(box.IsEditing());
  Key(QUORKEY_UP);
  EXPECT_FALSE(box.IsEditing());
  EXPECT_EQ(box.GetCursor(), 0);
}

TEST_F(InputBoxTest, TypingPastTheRightEdgeKeepsTheCaret24PixelsInside) {
  Edit("", 0);
  Type("the quick brown fox jumps over the lazy dog");
  const QuorString &s = box.GetString();
  int width, height;
  box.GetText().GetWidth(0, int(s.GetLen()), width, height);
  const int usable = 200 - 4 - 2;
  EXPECT_EQ(box.GetScrollXPos(), width - usable + 24);
  Key(QUORKEY_HOME);
  EXPECT_EQ(box.GetScrollXPos(), 0);
}

TEST_F(InputBoxTest, MultiLineBoxWrapsAndScrollsLinesToTheCaret) {
  box.SetMultiLine(true);
  box.SetSize(120, 60);
  Edit("", 0);
  Type("one two three four five six seven eight nine ten");
  const int lineStep = box.GetText().GetLineHeight() + 2;
  EXPECT_EQ(box.GetFullLines(), (60 - 6) / lineStep);
  EXPECT_LE(box.GetTextWidth(), 120 - 6);
  EXPECT_GT(box.GetText().GetNumLines(), box.GetFullLines());
  EXPECT_EQ(box.GetTopLine(), box.GetText().GetNumLines() - box.GetFullLines());
  EXPECT_EQ(box.GetScrollXPos(), 0);
  Quor::SetWholeText(true);
  Key(QUORKEY_HOME);
  EXPECT_EQ(box.GetTopLine(), 0);
  Quor::SetWholeText(false);
  // A page: the lines wholly shown.
  Key(QUORKEY_PAGEDOWN);
  EXPECT_EQ(box.GetText().GetLineNum(box.GetCursor()), box.GetFullLines());
  Key(QUORKEY_PAGEUP);
  EXPECT_EQ(box.GetCursor(), 0);
  box.ScrollLines(100);
  EXPECT_EQ(box.GetTopLine(), box.GetText().GetNumLines() - box.GetFullLines());
  box.ScrollLines(-100);
  EXPECT_EQ(box.GetTopLine(), 0);
}

// A new text set while the box is not being edited shows from its start;
// while it is edited, the box keeps its place.
TEST_F(InputBoxTest, ANewTextShowsFromItsStartUnlessTheBoxIsEdited) {
  box.SetMultiLine(true);
  box.SetSize(200, 60);
  std::string longText, otherText;
  for (int i = 0; i < 20; i++) {
    longText += "line " + std::to_string(i) + "\n";
    otherText += "other " + std::to_string(i) + "\n";
  }
  Edit(longText.c_str(), int(longText.size()));
  Key(QUORKEY_END);  // scrolls to the caret at the end
  box.EndEdit();
  ASSERT_GT(box.GetTopLine(), 10);
  box.SetString(otherText.c_str());
  EXPECT_EQ(box.GetTopLine(), 0);
  EXPECT_EQ(box.GetCursor(), 0);
  EXPECT_EQ(box.GetScrollXPos(), 0);
  box.PutCursorInView();  // the caret is where the text starts: nothing scrolls
  EXPECT_EQ(box.GetTopLine(), 0);

  Edit(longText.c_str(), int(longText.size()));
  Key(QUORKEY_END);
  const int top = box.GetTopLine();
  ASSERT_GT(top, 10);
  box.SetString(otherText.c_str());  // while editing
  EXPECT_EQ(box.GetTopLine(), top);
  box.EndEdit();
}

TEST_F(InputBoxTest, ValuesFollowTheTextWhenEditingEnds) {
  box.SetDouble("%.3f", 1.5);
  EXPECT_EQ(TextOf(box), "1.500");
  EXPECT_STREQ(box.GetValue().GetString(), "1.5");
  box.SetDouble("%.2f", "2.250");
  EXPECT_EQ(TextOf(box), "2.25");
  EXPECT_STREQ(box.GetValue().GetString(), "2.25");
  Edit("2.25", 4);
  Key('7');
  EXPECT_STREQ(box.GetValue().GetString(), "2.25");  // still editing
  box.EndEdit();
  EXPECT_STREQ(box.GetValue().GetString(), "2.257");
  box.SetValueString("kept");
  EXPECT_EQ(box.GetValueType(), VALUETYPE_STRING);
  box.SetInt(-7);
  EXPECT_EQ(TextOf(box), "-7");
  EXPECT_STREQ(box.GetValue().GetString(), "kept");
  box.SetValueType(VALUETYPE_TEXT);
  EXPECT_STREQ(box.GetValue().GetString(), "-7");
}

TEST_F(InputBoxTest, AHandlerMayDeleteTheBox) {
  auto *doomed = new QuorInputBoxObj;
  Quor::GetRootWindow()->AddObject(doomed);
  doomed->SetZone(20, 120, 200, 24);
  doomed->SetEventHandler(doomed, [](void *object, QuorEvent &event) {
    if (event.GetEvent() == EVENT_AFTERUPDATE) delete static_cast<QuorInputBoxObj *>(object);
  });
  doomed->BeginEdit();
  host.AddKey('a');
  host.Tick();
  host.AddKey(QUORKEY_RETURN);
  host.Tick();
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_EQ(Quor::GetRootWindow()->GetNumChildren(), 1);
}

TEST_F(InputBoxTest, OwnScrollBarsScrollTheTextWhileEditing) {
  box.SetMultiLine(true);
  box.SetZone(20, 40, 200, 100);
  box.SetString("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
  host.Tick(600);
  EXPECT_EQ(box.GetVerticalBar(), nullptr);  // no layout yet
  const QuorRect r = Corners();
  host.Click(r.lx + 10, r.ty + 8);
  ASSERT_TRUE(box.IsEditing());
  QuorScrollBarObj *bar = box.GetVerticalBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(box.GetBehaviour() & QuorInputBoxObj::INPUTFLAG_VBAR);
  EXPECT_FALSE(box.GetBehaviour() & QuorInputBoxObj::INPUTFLAG_HBAR);
  host.RedrawAll();
  QuorRect barRect;
  bar->GetCorners(barRect);
  const int barWidth = Quor::GetSkin()->GetScrollbarWidth();
  EXPECT_EQ(barRect.rx, r.rx - 2);
  EXPECT_EQ(barRect.rx - barRect.lx, barWidth);
  EXPECT_EQ(bar->GetFirst(), 0);
  EXPECT_EQ(bar->GetShown(), box.GetFullLines());
  EXPECT_EQ(bar->GetAfter(), 12 - box.GetFullLines());

  // The lower arrow: one line down; the caret stays where it was.
  const int cursor = box.GetCursor();
  host.Click(barRect.lx + barWidth / 2, barRect.by - 3);
  EXPECT_EQ(box.GetTopLine(), 1);
  EXPECT_EQ(box.GetCursor(), cursor);
  EXPECT_TRUE(box.IsEditing());
  EXPECT_EQ(Quor::GetActiveObj(), &box);
  // The track below the thumb: a page.
  host.Click(barRect.lx + barWidth / 2, barRect.by - 25);
  EXPECT_EQ(box.GetTopLine(), 1 + box.GetFullLines());

  // Drawn only while editing.
  host.Click(300, 280);
  EXPECT_FALSE(box.IsEditing());
  host.RedrawAll();
  EXPECT_EQ(host.Pixel(barRect.lx + barWidth / 2, (barRect.ty + barRect.by) / 2), kWhite);

  // Without word wrap the box scrolls sideways with a horizontal bar.
  box.SetWordWrap(false);
  box.BeginEdit();
  host.Tick();
  EXPECT_TRUE(box.GetBehaviour() & QuorInputBoxObj::INPUTFLAG_HBAR);
  EXPECT_NE(box.GetHorizontalBar(), nullptr);
}

TEST(ScrollFollower, StepsShrinkWithTheDistance) {
  struct Case {
    int distance, tickTime, step;
  };
  // 180: 20 x sin(90 degrees) x 0.35 just below 7; 100: 20 x sin(50
  // degrees) x 0.35 = 5.36; 10: 0.61, below 3.
  for (const Case &c : {Case{500, 20, 320}, Case{181, 20, 1}, Case{180, 20, 6}, Case{100, 20, 5},
                        Case{10, 20, 3}, Case{2, 20, 2}, Case{100, 0, 3}}) {
    EXPECT_EQ(QuorScrollFollower::Step(c.distance, c.tickTime), c.step) << c.distance;
  }
}

TEST_F(InputBoxTest, AScrollGlidesOverSeveralTicks) {
  box.SetMultiLine(true);
  box.SetZone(20, 40, 200, 100);
  std::string lines;
  for (int i = 0; i < 60; i++) lines += "line\n";
  box.SetString(lines.c_str());
  box.BeginEdit();
  host.RedrawAll();
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), 0);
  box.ScrollLines(40);
  host.Draw();  // the draw sets where the shown text is to go
  int ticks = 0;
  while (Quor::GetNumUpdateCallbacks() > 0 && ticks < 100) {
    host.Tick(20);
    host.Draw();
    ticks++;
  }
  // 40 lines are far more than 180 pixels: one jump to 180 short, then
  // steps of at most 6 pixels (20 ms x 0.35 x sin 90 degrees), then rest.
  EXPECT_GE(ticks, 1 + 180 / 6);
  EXPECT_LT(ticks, 100);
  EXPECT_EQ(box.GetTopLine(), 40);
}

// --- Drawing --------------------------------------------------------------------------------------

namespace {

// Columns of the box's inside that hold a dark pixel in any row of the text area.
int DarkColumns(TestHost &host, const QuorRect &r, int from, int to) {
  int count = 0;
  for (int x = from; x < to; x++)
    for (int y = r.ty + 4; y < r.by - 2; y++)
      if ((host.Pixel(x, y) & 0xFF) < 0x80) {
        count++;
        break;
      }
  return count;
}

}  // namespace

TEST_F(InputBoxTest, DrawsTheTextSelectionAndCaret) {
  box.SetString("Wide");
  const QuorRect r = Corners();
  box.BeginEdit();
  box.SetCursor(0);
  host.RedrawAll();
  // Sunken frame dark at the top left, white inside.
  EXPECT_NE(host.Pixel(r.lx, r.ty), kWhite);
  EXPECT_EQ(host.Pixel(r.rx - 5, r.ty + 12), kWhite);
  // The caret, when the blink shows it: 3 columns of the text colour at the text's left.
  while (!Quor::GetBlink()) host.Tick(100);
  host.RedrawAll();
  for (int dx = 0; dx < 3; dx++) EXPECT_EQ(host.Pixel(r.lx + 4 + dx, r.ty + 6), kBlack) << dx;
  // A selection inverts its characters: the background turns black.
  box.Select(0, 4);
  host.RedrawAll();
  int width, height;
  box.GetText().GetWidth(0, 4, width, height);
  EXPECT_EQ(host.Pixel(r.lx + 4 + width - 1, r.ty + 5), kBlack);
  EXPECT_EQ(host.Pixel(r.lx + 4 + width + 2, r.ty + 5), kWhite);
}

namespace {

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

}  // namespace

// Left, centred and right-aligned text: drawn, given its caret and clicked
// where it stands, all three by the same place.
TEST_F(InputBoxTest, AlignedTextIsDrawnCaretedAndClickedWhereItStands) {
  box.SetString("abc");
  const QuorRect r = Corners();
  int width = 0, height = 0;
  box.GetText().GetWidth(0, 3, width, height);
  const int advance = width / 3;
  const int usable = 200 - 4 - 2;
  struct Case {
    QuorTextAlign align;
    int left;  // the text's start right of the text area's left
  } cases[] = {{TEXT_ALIGN_LEFT, 0}, {TEXT_ALIGN_CENTRE, (usable - width) >> 1}, {TEXT_ALIGN_RIGHT, usable - width}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.align));
    box.GetText().SetAlignment(c.align);
    const int left = r.lx + 4 + c.left;
    host.RedrawAll();
    const QuorRect ink = DarkBounds(host, {r.lx + 2, r.ty + 2, r.rx - 2, r.by - 2});
    EXPECT_GE(ink.lx, left - 2);
    EXPECT_LE(ink.rx, left + width + 2);
    EXPECT_GT(ink.rx - ink.lx, width / 2);

    // Clicks: left of the text, inside its second character, right of it.
    host.Tick(1000);
    if (c.left > 10) {
      host.Click(left - 6, r.ty + 12);
      EXPECT_EQ(box.GetCursor(), 0);
    }
    host.Tick(1000);
    host.Click(left + advance + advance / 2 - 1, r.ty + 12);
    EXPECT_EQ(box.GetCursor(), 1);
    if (c.left + width + 6 < usable) {
      host.Tick(1000);
      host.Click(left + width + 6, r.ty + 12);
      EXPECT_EQ(box.GetCursor(), 3);
    }

    // The caret before the first character, at the text's start.
    box.SetCursor(0);
    while (!Quor::GetBlink()) host.Tick(100);
    host.RedrawAll();
    for (int dx = 0; dx < 3; dx++) EXPECT_EQ(host.Pixel(left + dx, r.ty + 6), kBlack) << dx;
    box.EndEdit();
    host.Tick(1000);
  }
}

// Vertically centred lines stand in the middle of the box, and a click on the
// second of two lines finds it there.
TEST_F(InputBoxTest, VerticallyCentredLinesAreDrawnAndClickedInTheMiddle) {
  box.SetMultiLine(true);
  box.SetSize(200, 100);
  box.SetString("ab\nab");
  box.GetText().SetVAlignment(TEXT_VALIGN_CENTRE);
  const QuorRect r = Corners();
  host.RedrawAll();
  const QuorRect ink = DarkBounds(host, {r.lx + 2, r.ty + 2, r.rx - 2, r.by - 2});
  const int middle = (r.ty + r.by) / 2;
  EXPECT_NEAR((ink.ty + ink.by) / 2, middle, 4);
  // The second line's letters lie below the middle; a click there puts the
  // caret on it.
  host.Tick(1000);
  host.Click(r.lx + 5, (middle + ink.by) / 2);
  EXPECT_EQ(box.GetText().GetLineNum(box.GetCursor()), 1);
  host.Tick(1000);
  host.Click(r.lx + 5, (ink.ty + middle) / 2);
  EXPECT_EQ(box.GetText().GetLineNum(box.GetCursor()), 0);
  box.EndEdit();
}

// Whether the text wraps and whether a vertical bar is wanted go by the box's
// whole height: a box two lines high wraps, a box of 51 pixels or more with
// four lines or more gets its bar.
TEST_F(InputBoxTest, WrappingAndTheBarGoByTheBoxsHeight) {
  box.SetMultiLine(true);
  const int step = box.GetText().GetLineHeight() + 2;
  box.SetSize(200, 2 * step + 2);
  box.SetString("many words that do not fit on one line of this box, many words");
  box.BeginEdit();
  box.EndEdit();
  EXPECT_GT(box.GetText().GetNumLines(), 1);
  // For the eye: the second line is shown, its lowest rows under the frame.
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/input_box_two_lines.png");

  box.SetString("1\n2\n3\n4\n5");
  for (int height : {50, 51, 56}) {
    SCOPED_TRACE(height);
    box.SetSize(200, height);
    box.PutCursorInView();
    const bool bar = (box.GetBehaviour() & QuorInputBoxObj::INPUTFLAG_VBAR) != 0;
    EXPECT_EQ(bar, height > 50);
  }
}

TEST_F(InputBoxTest, PasswordShowsOneStarPerCharacter) {
  box.GetText().GetString().SetEncoding(ENCODING_UTF8);
  box.SetPassword(true);
  box.SetString("p\xC3\xA9\xE2\x82\xAC");  // three characters in six bytes
  const QuorRect r = Corners();
  host.RedrawAll();
  int star, height;
  QuorText probe;
  probe.SetString("***");
  probe.GetWidth(0, 3, star, height);
  const int left = r.lx + 4;
  EXPECT_GT(DarkColumns(host, r, left, left + star), 0);
  EXPECT_EQ(DarkColumns(host, r, left + star + 1, r.rx - 2), 0);
  EXPECT_EQ(TextOf(box), "p\xC3\xA9\xE2\x82\xAC");  // the text itself is untouched
}

TEST_F(InputBoxTest, ThousandsSeparatorsAreDrawnNotStored) {
  struct Case {
    const char *text, *shown;
  };
  for (const Case &c : {Case{"1234567", "1,234,567"}, Case{"-123456", "-123,456"}, Case{"123", "123"},
                        Case{"-1234.5", "-1,234.5"}}) {
    SCOPED_TRACE(c.text);
    // The same pixels as a box whose text is the shown form.
    QuorInputBoxObj plain;
    Quor::GetRootWindow()->AddObject(&plain);
    plain.SetZone(20, 100, 200, 24);
    plain.SetString(c.shown);
    box.SetThousands(true);
    box.SetString(c.text);
    host.RedrawAll();
    QuorRect a = Corners(), b;
    plain.GetCorners(b);
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 200; x++) ASSERT_EQ(host.Pixel(a.lx + x, a.ty + y), host.Pixel(b.lx + x, b.ty + y)) << x << "," << y;
    EXPECT_EQ(TextOf(box), c.text);
    Quor::GetRootWindow()->DelObject(&plain);
  }
}

TEST_F(InputBoxTest, ShowcaseWindowRendersToAPng) {
  QuorWindowObj window;
  window.SetZone(10, 10, 380, 280);
  Quor::AddWindow(&window);
  QuorInputBoxObj single, multi, password, number;
  for (QuorInputBoxObj *b : {&single, &multi, &password, &number}) window.AddObject(b);
  single.SetZone(10, 10, 250, 24);
  single.SetString("A single line of text");
  multi.SetZone(10, 44, 250, 110);
  multi.SetMultiLine(true);
  multi.GetText().GetString().SetEncoding(ENCODING_UTF8);
  multi.SetString("Several lines, wrapped at the box's width.\nA second paragraph with caf\xC3\xA9 and \xE2\x82\xAC 5.\nA third line to scroll.");
  password.SetZone(10, 164, 250, 24);
  password.SetPassword(true);
  password.SetString("secret");
  number.SetZone(10, 198, 250, 24);
  number.SetInputType(INPUTTYPE_INTEGER);
  number.SetThousands(true);
  number.SetString("-1234567");
  multi.BeginEdit();
  multi.Select(9, 30);
  host.RedrawAll();
  const std::string path = host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/input_boxes.png");
  EXPECT_FALSE(path.empty());
  multi.EndEdit();
}

TEST(InputBoxLifetime, ABoxGlidingWhenTheFrameworkClosesIsDeletedAfterwards) {
  auto *box = new QuorInputBoxObj;
  {
    TestHost host(400, 300, 400, 300);
    ASSERT_TRUE(host.LoadFonts());
    Quor::GetRootWindow()->AddObject(box);
    box->SetZone(20, 20, 200, 100);
    box->SetMultiLine(true);
    std::string lines;
    for (int i = 0; i < 60; i++) lines += "line\n";
    box->SetString(lines.c_str());
    box->BeginEdit();
    host.RedrawAll();
    box->ScrollLines(40);
    host.Draw();
    ASSERT_EQ(Quor::GetNumUpdateCallbacks(), 1);  // the glide is under way
  }
  delete box;  // the framework dropped the callback on closing
}

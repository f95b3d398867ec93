// The message box and the input dialog: their layout, the captions in the
// current language, the result each way of closing reports (a button, the
// return key on the focused button, the close button, escape, Quor::Close),
// and that a dialog deleting itself while the framework calls it leaves
// nothing behind that is touched again (the sanitizer build checks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fatal.h"
#include "quor_surface.h"
#include "quordialog.h"
#include "quorskin.h"
#include "test_host.h"

namespace {

// What a dialog reported: each result, and the answers of input dialogs.
struct Reply {
  std::vector<int> results;
  std::vector<std::string> answers;

  static void OnBox(void *reply, int result) { static_cast<Reply *>(reply)->results.push_back(result); }
  static void OnDialog(void *reply, QuorString *answer, int result) {
    Reply *self = static_cast<Reply *>(reply);
    self->results.push_back(result);
    self->answers.push_back(answer->GetString());
  }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(host.LoadFonts());
    host.SetMouse(5, 5);
    host.Tick(1000);
    windowsBefore = Quor::GetBackground()->GetNumChildren();
  }

  // The centre of an object on the root surface.
  void ClickOn(QuorObj &object) {
    QuorRect r;
    object.GetCorners(r);
    host.Click((r.lx + r.rx) / 2, (r.ty + r.by) / 2);
  }
  void PressKey(int code) {
    host.AddKey(code);
    host.Tick();
  }
  int Windows() { return Quor::GetBackground()->GetNumChildren() - windowsBefore; }

  Reply reply;  // outlives the host: Quor::Close reports to it
  TestHost host{640, 480, 640, 480};
  int windowsBefore = 0;
};

std::string Caption(QuorButtonObj &button) { return button.GetCaption().GetString().GetString(); }

TEST_F(DialogTest, YesAndNoSitEightyApartAndNoReportsOne) {
  QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_NO | MSGBOX_YES, &reply, Reply::OnBox, false, "Go on?");
  ASSERT_EQ(box->GetNumButtons(), 2);
  QuorButtonObj &yes = box->GetShownButton(0), &no = box->GetShownButton(1);
  EXPECT_EQ(Caption(yes), "Yes");
  EXPECT_EQ(Caption(no), "No");
  EXPECT_EQ(no.GetZoneX() - yes.GetZoneX(), 80);
  EXPECT_EQ(yes.GetZoneW(), 60);
  EXPECT_EQ(yes.GetZoneH(), 20);
  EXPECT_EQ(yes.GetZoneY(), box->GetMessage().GetZoneY() + box->GetMessage().GetZoneH() - 6 + 20);
  // Centred in the box's width: as much room left of Yes as right of No.
  const int inside = box->GetChildZone().GetZoneW();
  const int width = std::max(box->GetMessage().GetZoneW() + 14, 160);
  EXPECT_EQ(yes.GetZoneX(), (width - 160) >> 1);
  EXPECT_LE(no.GetZoneX() + 60, inside);
  EXPECT_TRUE(box->IsModal());
  EXPECT_EQ(Quor::GetActiveObj(), box);
  EXPECT_EQ(Windows(), 1);

  ClickOn(no);
  EXPECT_EQ(reply.results, std::vector<int>{MSGBOX_NO});
  EXPECT_EQ(Windows(), 0);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  host.Tick();
  host.RedrawAll();
}

TEST_F(DialogTest, EachButtonReportsItsKind) {
  const int kinds[] = {MSGBOX_YES, MSGBOX_NO, MSGBOX_OK, MSGBOX_CANCEL, MSGBOX_DONE};
  const char *captions[] = {"Yes", "No", "OK", "Cancel", "Done"};
  for (int i = 0; i < 5; i++) {
    QuorMsgBoxObj *box = new QuorMsgBoxObj(31, &reply, Reply::OnBox, false, "All five");
    ASSERT_EQ(box->GetNumButtons(), 5);
    EXPECT_EQ(Caption(box->GetShownButton(i)), captions[i]);
    // Each caption fits on one line of its button, inside the 3-pixel frame.
    for (int j = 0; j < 5; j++) {
      QuorButtonObj &button = box->GetShownButton(j);
      EXPECT_LE(button.GetCaption().GetWidth(), button.GetZoneW() - 6) << captions[j];
      EXPECT_EQ(button.GetCaption().GetNumLines(), 1) << captions[j];
      if (j == 0) continue;
      QuorButtonObj &before = box->GetShownButton(j - 1);
      EXPECT_GE(button.GetZoneX(), before.GetZoneX() + before.GetZoneW() + 20);
    }
    ClickOn(box->GetShownButton(i));
    ASSERT_EQ(reply.results.size(), size_t(i + 1));
    EXPECT_EQ(reply.results.back(), kinds[i]);
  }
  EXPECT_EQ(Windows(), 0);
}

// Buttons are 60 pixels wide and 80 apart; only a caption wider than the 54
// pixels inside a button's frame widens its button (to the caption and 8
// pixels either side), moving the buttons after it along by as much.
TEST_F(DialogTest, OnlyACaptionThatDoesNotFitWidensItsButton) {
  for (int language : {0, 2}) {
    SCOPED_TRACE(language);
    Quor::SetLanguage(language);
    QuorMsgBoxObj *box = new QuorMsgBoxObj(31, &reply, Reply::OnBox, false, "All five");
    int x = box->GetShownButton(0).GetZoneX();
    for (int i = 0; i < box->GetNumButtons(); i++) {
      QuorButtonObj &button = box->GetShownButton(i);
      SCOPED_TRACE(Caption(button));
      const int caption = button.GetCaption().GetWidth();
      const int expected = caption > 54 ? caption + 16 : 60;
      EXPECT_EQ(button.GetZoneX(), x);
      EXPECT_EQ(button.GetZoneW(), expected);
      x += expected + 20;
    }
    box->Close();
  }
  // German "Getan" (Done) fits in 54 pixels: its button stays 60 wide.
  Quor::SetLanguage(2);
  QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_DONE | MSGBOX_YES, &reply, Reply::OnBox, false, "Fertig?");
  QuorButtonObj &done = box->GetShownButton(1);
  ASSERT_EQ(Caption(done), "Getan");
  const int caption = done.GetCaption().GetWidth();
  EXPECT_GT(caption, 44);
  EXPECT_LE(caption, 54);
  EXPECT_EQ(done.GetZoneW(), 60);
  EXPECT_EQ(done.GetZoneX() - box->GetShownButton(0).GetZoneX(), 80);
  box->Close();
  Quor::SetLanguage(0);
}

TEST_F(DialogTest, ReturnPressesTheFocusedOkButton) {
  new QuorMsgBoxObj(MSGBOX_OK | MSGBOX_CANCEL, &reply, Reply::OnBox, false, "Saved.");
  PressKey(QUORKEY_RETURN);
  EXPECT_EQ(reply.results, std::vector<int>{MSGBOX_OK});
  EXPECT_EQ(Windows(), 0);
}

TEST_F(DialogTest, CloseButtonEscapeAndCloseReportMinusOne) {
  QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, false, "Closed by its button");
  QuorRect r, close, full, minimize;
  box->GetCorners(r);
  Quor::GetSkin()->GetWindowButtonPositions(box->GetButtons(), r, close, full, minimize);
  host.Click((close.lx + close.rx) / 2, (close.ty + close.by) / 2);
  EXPECT_EQ(reply.results, std::vector<int>{-1});
  EXPECT_EQ(Windows(), 0);

  new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, false, "Closed by escape");
  PressKey(QUORKEY_ESCAPE);
  EXPECT_EQ(reply.results, (std::vector<int>{-1, -1}));

  box = new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, false, "Closed by the program");
  box->SetCallbacksEnabled(false);
  box->Close();
  EXPECT_EQ(reply.results.size(), 2u);
  EXPECT_EQ(Windows(), 0);
}

TEST_F(DialogTest, FormattedOrLiteralText) {
  QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, true, "%d files, %s", 3, "done");
  EXPECT_STREQ(box->GetMessage().GetString().GetString(), "3 files, done");
  EXPECT_TRUE(box->GetMessage().IsReadOnly());
  EXPECT_EQ(box->GetMessage().GetText().GetFlags() & QuorText::TEXT_FLAG_BACKGROUND, 0u);
  box->Close();
  box = new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, false, "100%d");
  EXPECT_STREQ(box->GetMessage().GetString().GetString(), "100%d");
  box->Close();
}

TEST_F(DialogTest, TallTextScrollsWithinTheScreen) {
  std::string text;
  for (int i = 0; i < 60; i++) text += "A line of the message\n";
  QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, false, text.c_str());
  const int limit = 480 - 150;
  EXPECT_EQ(box->GetMessage().GetZoneH(), limit + 6);
  EXPECT_NE(box->GetMessage().GetBehaviour() & QuorInputBoxObj::INPUTFLAG_SHOWBARS, 0u);
  EXPECT_EQ(box->GetZoneH(), limit + 90);
  host.RedrawAll();
  ASSERT_NE(box->GetMessage().GetVerticalBar(), nullptr);
  box->Close();
}

namespace {

QuorRect Corners(const QuorObj &object) {
  QuorRect r;
  object.GetCorners(r);
  return r;
}

// The width of a line of the last split without the blank a line keeps at
// its end when it breaks there.
int InkWidth(QuorText &text, int index) {
  const QuorTextLine *line = text.GetLine(index);
  int end = line->end;
  while (end > line->start && text.GetString().GetString()[end - 1] == ' ') end--;
  int width = 0, height = 0;
  text.GetWidth(line->start, end - line->start, width, height);
  return width;
}

// Whether a rectangle lies inside another.
bool Inside(const QuorRect &r, const QuorRect &outer) {
  return r.lx >= outer.lx && r.ty >= outer.ty && r.rx <= outer.rx && r.by <= outer.by;
}

}  // namespace

// A 640 x 400 window on a 1024 x 768 screen, whose root surface (as the SDL
// host makes it) is as large as the screen: each dialog is sized and centred
// by the window, its close button and its text inside it, a word longer than
// a line broken inside it, and a message no taller than its box.
TEST(DialogRoomTest, DialogsKeepInsideTheRootWindow) {
  TestHost host(640, 400, 1024, 768);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.LoadFonts());
  ASSERT_EQ(Quor::GetRootSurface()->GetWidth(), 1024);
  const QuorRect window = {0, 0, 640, 400};
  std::string sentence, paragraph, word(300, 'w'), tall;
  for (int i = 0; i < 40; i++) sentence += "Every picture of the folder was converted to RGB565. ";
  for (int i = 0; i < 8; i++) paragraph += "Every picture of the folder was converted to RGB565. ";
  for (int i = 0; i < 20; i++) tall += "line " + std::to_string(i) + "\n";
  struct Case {
    const char *what;
    std::string text;
    bool input;  // the input dialog's prompt rather than a message box's message
    const char *look = nullptr;  // a picture of it written for a person to look at
  } cases[] = {
      {"a long message", sentence, false},
      {"a message of a few lines", paragraph, false},
      {"a long word", "/firmware/assets/" + word + ".png could not be read.", false, "dialog_long_word.png"},
      {"a tall message", tall, false},
      {"a short message", "Done.", false},
      {"a long prompt", sentence, true, "dialog_long_prompt.png"},
      {"a long word in a prompt", "Name for " + word, true},
  };
  Reply reply;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorWindowObj *dialog;
    QuorText *text;
    QuorObj *holder;
    if (c.input) {
      QuorInputDialogObj *asking = new QuorInputDialogObj(&reply, Reply::OnDialog, "%s", c.text.c_str());
      dialog = asking;
      text = &asking->GetPrompt().GetText();
      holder = &asking->GetPrompt();
      EXPECT_TRUE(Inside(Corners(asking->GetAnswer()), Corners(*dialog)));
    } else {
      QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, false, c.text.c_str());
      dialog = box;
      text = &box->GetMessage().GetText();
      holder = &box->GetMessage();
    }
    host.RedrawAll();
    if (c.look) host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/" + c.look);
    const QuorRect r = Corners(*dialog);
    EXPECT_TRUE(Inside(r, window)) << r.lx << "," << r.ty << " " << r.rx << "," << r.by;
    // Centred in the window, not on the screen.
    EXPECT_LE(std::abs((r.lx + r.rx) - 640), 1);
    EXPECT_LE(std::abs((r.ty + r.by) - 400), 1);
    QuorRect close, full, minimize;
    Quor::GetSkin()->GetWindowButtonPositions(dialog->GetButtons(), r, close, full, minimize);
    EXPECT_TRUE(Inside(close, window));
    const QuorRect inside = Corners(*holder);
    EXPECT_TRUE(Inside(inside, r));
    for (int i = 0; i < text->GetNumLines(); i++)
      EXPECT_LE(InkWidth(*text, i), inside.rx - inside.lx - 6) << "line " << i;
    if (c.text.size() > 100) {
      EXPECT_GT(text->GetNumLines(), 1);
    }
    // All of a message shows, unless it is taller than the window allows and scrolls.
    if (!c.input && !(static_cast<QuorMsgBoxObj *>(dialog)->GetMessage().GetBehaviour() &
                      QuorInputBoxObj::INPUTFLAG_SHOWBARS)) {
      EXPECT_LE(text->GetTotalHeight(), inside.by - inside.ty - 6);
    }
    dialog->Close();
    host.Tick(600);
  }
}

// In a root window too small for the usual margins, a message box still keeps
// inside it: lines at least 100 pixels wide, one line of message at least.
TEST(DialogRoomTest, AMessageBoxKeepsInsideASmallRootWindow) {
  TestHost host(200, 120, 1024, 768);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(host.LoadFonts());
  Reply reply;
  QuorMsgBoxObj *box =
      new QuorMsgBoxObj(MSGBOX_OK, &reply, Reply::OnBox, false, "The picture is larger than the screen.");
  host.RedrawAll();
  EXPECT_TRUE(Inside(Corners(*box), {0, 0, 200, 120}));
  EXPECT_GE(box->GetMessage().GetZoneH(), box->GetMessage().GetText().GetLineHeight() + 8);
  EXPECT_TRUE(Inside(Corners(box->GetShownButton(0)), Corners(*box)));
  box->Close();
}

TEST_F(DialogTest, CaptionsFollowTheLanguage) {
  Quor::SetLanguage(2);
  QuorMsgBoxObj *box = new QuorMsgBoxObj(MSGBOX_OK | MSGBOX_CANCEL, &reply, Reply::OnBox, false, "Weiter?");
  EXPECT_EQ(Caption(box->GetShownButton(0)), "OK");
  EXPECT_EQ(Caption(box->GetShownButton(1)), "Abbrechen");
  box->Close();
  Quor::SetLanguage(0);
}

TEST_F(DialogTest, NoButtonIsFatal) {
  EXPECT_FATAL(new QuorMsgBoxObj(0, &reply, Reply::OnBox, false, "Nothing to press"),
               "Must have at least one button defined!");
}

TEST_F(DialogTest, InputDialogTakesTheTypingAtOnceAndOkReportsIt) {
  QuorInputDialogObj *dialog = new QuorInputDialogObj(&reply, Reply::OnDialog, "Name for %s:", "the copy");
  EXPECT_STREQ(dialog->GetPrompt().GetText().GetString().GetString(), "Name for the copy:");
  EXPECT_TRUE(dialog->GetAnswer().IsEditing());
  EXPECT_EQ(dialog->GetAnswer().GetMaxLen(), 256);
  const int promptH = dialog->GetPrompt().GetZoneH();
  EXPECT_EQ(dialog->GetAnswer().GetZoneY(), promptH + 20);
  EXPECT_EQ(dialog->GetAnswer().GetZoneW(), 300);
  EXPECT_EQ(dialog->GetOk().GetZoneX(), 20);
  EXPECT_EQ(dialog->GetCancel().GetZoneX(), 100);
  EXPECT_EQ(dialog->GetOk().GetZoneY(), promptH + 60);
  EXPECT_GE(dialog->GetOk().GetZoneW(), 60);
  EXPECT_EQ(dialog->GetZoneW(), 320);
  EXPECT_EQ(dialog->GetZoneH(), promptH + 130);

  host.AddKey('a');
  host.Tick();
  host.AddKey('b');
  host.Tick();
  EXPECT_STREQ(dialog->GetAnswer().GetString().GetString(), "ab");
  ClickOn(dialog->GetOk());
  EXPECT_EQ(reply.results, std::vector<int>{MSGBOX_OK});
  EXPECT_EQ(reply.answers, std::vector<std::string>{"ab"});
  EXPECT_EQ(Windows(), 0);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
}

TEST_F(DialogTest, ReturnInTheAnswerBoxConfirmsIt) {
  new QuorInputDialogObj(&reply, Reply::OnDialog, "Name:");
  PressKey('z');
  PressKey(QUORKEY_RETURN);
  EXPECT_EQ(reply.results, std::vector<int>{MSGBOX_OK});
  EXPECT_EQ(reply.answers, std::vector<std::string>{"z"});
  EXPECT_EQ(Windows(), 0);
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
}

TEST_F(DialogTest, InputDialogCancelAndEscapeEmptyTheAnswer) {
  QuorInputDialogObj *dialog = new QuorInputDialogObj(&reply, Reply::OnDialog, "Name:");
  PressKey('x');
  ClickOn(dialog->GetCancel());
  EXPECT_EQ(reply.results, std::vector<int>{MSGBOX_CANCEL});
  EXPECT_EQ(reply.answers, std::vector<std::string>{""});

  // The first escape ends the editing (the text goes back to empty), the
  // second closes the dialog.
  new QuorInputDialogObj(&reply, Reply::OnDialog, "Name:");
  PressKey('y');
  PressKey(QUORKEY_ESCAPE);
  EXPECT_EQ(Windows(), 1);
  PressKey(QUORKEY_ESCAPE);
  EXPECT_EQ(reply.results, (std::vector<int>{MSGBOX_CANCEL, MSGBOX_CANCEL}));
  EXPECT_EQ(reply.answers.back(), "");
  EXPECT_EQ(Windows(), 0);
}

TEST_F(DialogTest, InputDialogLongPromptWidensIt) {
  std::string prompt(80, 'W');
  QuorInputDialogObj *dialog = new QuorInputDialogObj(&reply, Reply::OnDialog, "%s", prompt.c_str());
  EXPECT_EQ(dialog->GetZoneW(), dialog->GetPrompt().GetZoneW() + 20);
  EXPECT_GT(dialog->GetZoneW(), 320);
  dialog->Close();
  EXPECT_EQ(reply.results, std::vector<int>{-1});
}

// Quor::Close with dialogs open: each reports -1 and deletes itself (a leak or
// a use after the delete shows in the sanitizer build).
TEST(DialogCloseTest, QuorCloseClosesOpenDialogs) {
  Reply reply;
  {
    TestHost host(640, 480, 640, 480);
    ASSERT_TRUE(host.LoadFonts());
    new QuorMsgBoxObj(MSGBOX_YES | MSGBOX_NO, &reply, Reply::OnBox, false, "Still open");
    QuorInputDialogObj *dialog = new QuorInputDialogObj(&reply, Reply::OnDialog, "Typing:");
    host.AddKey('z');
    host.Tick();
    EXPECT_STREQ(dialog->GetAnswer().GetString().GetString(), "z");
  }
  EXPECT_EQ(reply.results, (std::vector<int>{-1, -1}));
  EXPECT_EQ(reply.answers, std::vector<std::string>{"z"});
}

}  // namespace

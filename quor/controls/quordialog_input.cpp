// QuorInputDialogObj: a prompt, a one-line answer box taking the typing at
// once, OK and Cancel, and the dialog closing and deleting itself.
#include <algorithm>
#include <cstdarg>

#include "quor_translation.h"
#include "quordialog.h"
#include "quorpc.h"
#include "quorskin.h"

namespace {
constexpr int kAnswerWidth = 300;
constexpr int kAnswerMaxLen = 256;
constexpr int kMinButtonWidth = 60;
constexpr int kWrapMargin = 64;  // a long prompt is wrapped this much inside the root window
constexpr int kMinWrap = 100;    // however small the root window, lines are at least this wide
constexpr int kLabelMargins = 6; // a label's text is 3 pixels inside it all round
constexpr int kBelowPrompt = 130; // the dialog's height beyond its prompt: frame, answer, buttons
constexpr int kSmallestPromptSize = 9;  // a prompt too tall for the window shrinks to this font size at most
}  // namespace

QuorInputDialogObj::QuorInputDialogObj(void *callbackObject, QuorInputDialogFunction callback, const char *format,
                                       ...)
    : callbackObject(callbackObject), callback(callback) {
  QuorString text;
  va_list args;
  va_start(args, format);
  text.FormatList(format, args);
  va_end(args);
  Build(text);
}

void QuorInputDialogObj::Build(const QuorString &text) {
  SetButtons(WINDOWBUTTON_CLOSE);
  prompt.SetPos(0, 0);
  prompt.GetText().SetString(text.GetString());
  // The root window is what the user sees of the root surface, which a host
  // may make as large as the whole desktop. A prompt wider than it allows is
  // split into lines, a word longer than a line inside the word.
  const QuorWindowObj *root = Quor::GetRootWindow();
  const int roomWidth = root->GetZoneW();
  const int widestPrompt = std::max(kMinWrap, roomWidth - kWrapMargin);
  if (prompt.GetZoneW() > widestPrompt) {
    QuorText &words = prompt.GetText();
    // Too tall for the window with the answer and the buttons below, it takes
    // a smaller font, down to a size still read with ease; what does not fit
    // even then is cut off at the bottom rather than the dialog's buttons.
    const int tallestPrompt = std::max(kMinWrap, root->GetZoneH() - kBelowPrompt);
    for (;;) {
      // Each font size grows the label to one line of the text: sized again.
      const int widest = words.CalcLines(widestPrompt - kLabelMargins);
      const int height = words.GetTotalHeight() + kLabelMargins;
      prompt.SetSize(widest + kLabelMargins, std::min(height, tallestPrompt));
      if (height <= tallestPrompt || words.GetFontSize() <= kSmallestPromptSize) break;
      words.SetFontSize(words.GetFontSize() - 1);
    }
  }
  AddObject(&prompt);
  const int promptHeight = prompt.GetZoneH();

  const int lineHeight = answer.GetText().GetLineHeight();
  answer.SetZone(0, promptHeight + 20, kAnswerWidth, lineHeight + 8);
  answer.SetString("");
  answer.SetMaxLen(kAnswerMaxLen);
  AddObject(&answer);

  QuorButtonObj *buttons[2] = {&ok, &cancel};
  const int words[2] = {WORD_OK, WORD_CANCEL};
  for (int i = 0; i < 2; i++) {
    QuorButtonObj &button = *buttons[i];
    button.SetCaption(Quor::GetString(words[i])->GetString());
    const int width = std::max(kMinButtonWidth, button.GetCaption().GetWidth() + 16);
    button.SetZone(20 + 80 * i, promptHeight + 60, width, button.GetCaption().GetLineHeight() + 8);
    AddObject(&button);
  }
  ok.SetEventHandler(this, OnOk);
  cancel.SetEventHandler(this, OnCancel);
  answer.SetEventHandler(this, OnAnswer);

  int width = prompt.GetZoneW() + 20;
  if (width < 300) width = 320;
  width = std::max(width, cancel.GetZoneX() + cancel.GetZoneW());
  width = std::min(width, roomWidth);
  SetEventHandler(this, OnWindow);
  SetSize(width, promptHeight + kBelowPrompt);
  // In a root window narrower than the dialog likes, the answer box keeps inside it.
  answer.SetSize(std::min(kAnswerWidth, GetChildZone().GetZoneW()), answer.GetZoneH());
  Centre();
  // Shown first, then made modal: showing a window empties the active-object
  // stack, which would leave a box made modal before it taking no input first.
  Quor::AddWindow(this);
  SetModal(true);
  answer.BeginEdit();
}

void QuorInputDialogObj::Finish(int value) {
  result = value;
  if (value == MSGBOX_CANCEL) answer.SetString("");
  Close();  // deletes the dialog
}

void QuorInputDialogObj::OnOk(void *dialog, QuorEvent &event) {
  if (event.GetEvent() == EVENT_PRESSED) static_cast<QuorInputDialogObj *>(dialog)->Finish(MSGBOX_OK);
}

// Return in the answer box confirms the answer, as OK does.
void QuorInputDialogObj::OnAnswer(void *dialog, QuorEvent &event) {
  if (event.GetEvent() == EVENT_ENTER) static_cast<QuorInputDialogObj *>(dialog)->Finish(MSGBOX_OK);
}

void QuorInputDialogObj::OnCancel(void *dialog, QuorEvent &event) {
  if (event.GetEvent() == EVENT_PRESSED) static_cast<QuorInputDialogObj *>(dialog)->Finish(MSGBOX_CANCEL);
}

void QuorInputDialogObj::OnWindow(void *object, QuorEvent &event) {
  if (event.GetEvent() != EVENT_CLOSE || !event.MayClose()) return;
  QuorInputDialogObj *dialog = static_cast<QuorInputDialogObj *>(object);
  if (QuorSystem *system = Quor::GetSystem()) system->ReDraw();
  // A copy: the answer box goes with the dialog, and the callback may type
  // into a new one meanwhile.
  QuorString reply(dialog->answer.GetString());
  if (dialog->callback) dialog->callback(dialog->callbackObject, &reply, dialog->result);
  delete dialog;
}

bool QuorInputDialogObj::UpdateInput() {
  if (Quor::GetKey() == QUORKEY_ESCAPE) {
    Quor::ClearKey();
    Finish(MSGBOX_CANCEL);
    return true;
  }
  return QuorWindowObj::UpdateInput();
}

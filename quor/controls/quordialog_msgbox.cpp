// QuorMsgBoxObj: the message sized to the root window, the buttons of the
// chosen kinds in a centred row, and the box closing and deleting itself.
#include <algorithm>
#include <cstdarg>

#include "quor_translation.h"
#include "quordialog.h"
#include "quorpc.h"
#include "quorskin.h"

namespace {

// The kinds left to right, with their captions.
struct Kind {
  int value;
  int word;
};
constexpr Kind kKinds[QuorMsgBoxObj::kNumKinds] = {
    {MSGBOX_YES, WORD_YES}, {MSGBOX_NO, WORD_NO}, {MSGBOX_OK, WORD_OK},
    {MSGBOX_CANCEL, WORD_CANCEL}, {MSGBOX_DONE, WORD_DONE},
};

constexpr int kButtonWidth = 60, kButtonHeight = 20, kButtonPitch = 80;
constexpr int kCaptionFrame = 6;     // a framed button's caption is this much narrower than the button
constexpr int kWrapMargin = 64;     // the message is wrapped this much inside the root window
constexpr int kScreenReserve = 150;  // the message may be this much shorter than the root window at most
constexpr int kMinWrap = 100;        // however small the root window, lines are at least this wide

}  // namespace

QuorMsgBoxObj::QuorMsgBoxObj(int buttons, void *callbackObject, QuorMsgBoxFunction callback, bool format,
                             const char *text, ...)
    : callbackObject(callbackObject), callback(callback) {
  QuorString formatted;
  if (format) {
    va_list args;
    va_start(args, text);
    formatted.FormatList(text, args);
    va_end(args);
  } else {
    formatted.SetString(text ? text : "");
  }
  Build(buttons, formatted.GetString());
}

void QuorMsgBoxObj::Build(int buttons, const char *text) {
  SetButtons(WINDOWBUTTON_CLOSE);

  QuorText &words = message.GetText();
  message.SetString(text);
  words.SetBackground(false);
  // The root window is what the user sees of the root surface, which a host
  // may make as large as the whole desktop.
  const QuorWindowObj *root = Quor::GetRootWindow();
  const int roomWidth = root->GetZoneW(), roomHeight = root->GetZoneH();
  // A word longer than the line is broken inside it (CalcLines).
  const int widest = words.CalcLines(std::max(kMinWrap, roomWidth - kWrapMargin));
  int height = words.CalcHeight(widest + 24);
  // However small the root window, one line of the message shows.
  const int limit = std::max(roomHeight - kScreenReserve, words.GetLineHeight() + 2);
  if (height > limit) {
    message.SetShowScrollBars(true);
    height = limit;
  }
  message.SetZone(0, 0, widest + 30, height + 6);
  message.SetReadOnly(true);
  AddObject(&message);

  Quor::Assert(buttons != 0, "Must have at least one button defined!");

  shown.Init(10, 1);
  int x = 0;
  for (int i = 0; i < kNumKinds; i++) {
    if (!(buttons & kKinds[i].value)) continue;
    QuorButtonObj &button = buttonObjs[i];
    button.SetCaption(Quor::GetString(kKinds[i].word)->GetString());
    // A framed button shows its caption inside a 3-pixel frame on each side:
    // 54 pixels of a 60-pixel button. A caption wider than that would be split
    // over two lines and cut off: only such a button grows to its caption
    // (with 8 pixels to spare on each side), and the next moves along by as
    // much. The others keep their 60 pixels and their 80-pixel pitch.
    const int captionWidth = button.GetCaption().GetWidth();
    const int width = captionWidth > kButtonWidth - kCaptionFrame ? captionWidth + 16 : kButtonWidth;
    button.SetZone(x, height + 20, width, kButtonHeight);
    button.SetEventHandler(this, OnButton);
    AddObject(&button);
    shown.SetEntry(uint32_t(numShown++), &button);
    x += width + kButtonPitch - kButtonWidth;
  }
  if (buttons & MSGBOX_OK) SetCurrentChild(&buttonObjs[2]);

  int width = std::max(widest + 44, x);
  width = std::min(width, roomWidth);
  if (x < width)
    for (int i = 0; i < numShown; i++) {
      QuorButtonObj *button = shown.GetEntry(uint32_t(i));
      button->SetPos(button->GetZoneX() + ((width - x) >> 1), button->GetZoneY());
    }

  SetEventHandler(this, OnWindow);
  SetSize(width, height + 90);
  Centre();
  // Shown first, then made modal: showing a window empties the active-object
  // stack, which would leave a box made modal before it taking no input first.
  Quor::AddWindow(this);
  SetModal(true);
  result = -1;
}

QuorButtonObj &QuorMsgBoxObj::GetShownButton(int index) {
  Quor::AssertFormat(index >= 0 && index < numShown, "Array::GetEntry(%d) (numentries=%d) Out of bounds on array!",
                     index, numShown);
  return *shown.GetEntry(uint32_t(index));
}

void QuorMsgBoxObj::OnButton(void *object, QuorEvent &event) {
  if (event.GetEvent() != EVENT_PRESSED) return;
  QuorMsgBoxObj *box = static_cast<QuorMsgBoxObj *>(object);
  for (int i = 0; i < kNumKinds; i++)
    if (event.GetObj() == &box->buttonObjs[i]) box->result = kKinds[i].value;
  box->Close();  // deletes the box
}

void QuorMsgBoxObj::OnWindow(void *object, QuorEvent &event) {
  if (event.GetEvent() != EVENT_CLOSE || !event.MayClose()) return;
  QuorMsgBoxObj *box = static_cast<QuorMsgBoxObj *>(object);
  if (QuorSystem *system = Quor::GetSystem()) system->ReDraw();
  if (box->callbacksEnabled && box->callback) box->callback(box->callbackObject, box->result);
  delete box;
}

bool QuorMsgBoxObj::UpdateInput() {
  if (Quor::GetKey() == QUORKEY_ESCAPE) {
    Quor::ClearKey();
    Close();  // deletes the box
    return true;
  }
  return QuorWindowObj::UpdateInput();
}

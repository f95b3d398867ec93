// quordialog.h: the two ready-made dialogs, QuorMsgBoxObj and
// QuorInputDialogObj. Both are modal windows that build and show themselves
// when made, delete themselves when they close, and report to a callback given
// when they are made. Make them with new and keep no pointer after they close:
//
//   new QuorMsgBoxObj(MSGBOX_YES | MSGBOX_NO, this, OnAnswer, true, "Delete %s?", name);
//
// Both are sized by the root window, the part of the root surface the user
// sees (a host may make the surface as large as the desktop), never wider than
// it, and centred on it.
//
// QuorMsgBoxObj shows a message (read-only, wrapped 64 pixels inside the root
// window's width, a word longer than a line broken inside it; scrolling when
// taller than the root window less 150 pixels) and up to five buttons, left to
// right Yes, No, OK, Cancel, Done, captioned in the current language. A press
// on a button closes the box; the callback gets that button's MSGBOX_ value,
// or -1 when the box was closed otherwise (its close button, escape,
// Quor::Close).
//
// QuorInputDialogObj shows a prompt (wrapped as the message box's message; a
// prompt too tall for the root window takes a smaller font, down to size 9,
// and is cut below that), a one-line answer box (at most 256 bytes) that takes
// the typing at once, and OK and Cancel; return in the answer box confirms it
// as OK does. The callback gets
// the answer and MSGBOX_OK (16), or MSGBOX_CANCEL (4) with an empty answer
// (Cancel or escape), or -1 with the answer as typed (its close button,
// Quor::Close). The answer string lives only during the call.
//
// Neither sends events to application handlers: the window's own handler is
// theirs. The callback may make a new dialog; the closing one is gone as soon
// as the callback returns.
#pragma once

#include "quorbutton.h"
#include "quorinput.h"
#include "quorobj_window.h"
#include "quortextobj.h"

// The buttons of a message box, as a bit set; the value of the one pressed is
// the result.
enum QuorMsgBoxButton {
  MSGBOX_NO = 1,
  MSGBOX_YES = 2,
  MSGBOX_CANCEL = 4,
  MSGBOX_DONE = 8,
  MSGBOX_OK = 16,
};

// The result callbacks: the callback object, then the result.
typedef void (*QuorMsgBoxFunction)(void *object, int result);
typedef void (*QuorInputDialogFunction)(void *object, QuorString *answer, int result);

class QuorMsgBoxObj : public QuorWindowObj {
 public:
  static constexpr int kNumKinds = 5;

  // With format set, text is a printf-style format completed by the further
  // arguments; otherwise it is shown as it is. No button is fatal "Must have
  // at least one button defined!".
  QuorMsgBoxObj(int buttons, void *callbackObject, QuorMsgBoxFunction callback, bool format, const char *text, ...);

  // Escape closes the box as its close button does.
  bool UpdateInput() override;

  // -1 until a button is pressed.
  int GetResult() const { return result; }
  // Off: the box closes without calling back.
  void SetCallbacksEnabled(bool on) { callbacksEnabled = on; }
  QuorInputBoxObj &GetMessage() { return message; }
  // The buttons shown, left to right.
  int GetNumButtons() const { return numShown; }
  QuorButtonObj &GetShownButton(int index);

 private:
  // Deleted only by itself, as it closes.
  ~QuorMsgBoxObj() override = default;

  void Build(int buttons, const char *text);
  static void OnButton(void *box, QuorEvent &event);
  static void OnWindow(void *box, QuorEvent &event);

  QuorInputBoxObj message;
  QuorButtonObj buttonObjs[kNumKinds];
  Array<QuorButtonObj *> shown;
  int numShown = 0;
  bool callbacksEnabled = true;
  void *callbackObject;
  QuorMsgBoxFunction callback;
  int result = -1;
};

class QuorInputDialogObj : public QuorWindowObj {
 public:
  // The prompt is the format completed by the further arguments.
  QuorInputDialogObj(void *callbackObject, QuorInputDialogFunction callback, const char *format, ...);

  // Escape, once the answer box has stopped editing, cancels.
  bool UpdateInput() override;

  int GetResult() const { return result; }
  QuorTextObj &GetPrompt() { return prompt; }
  QuorInputBoxObj &GetAnswer() { return answer; }
  QuorButtonObj &GetOk() { return ok; }
  QuorButtonObj &GetCancel() { return cancel; }

 private:
  ~QuorInputDialogObj() override = default;

  void Build(const QuorString &text);
  void Finish(int value);
  static void OnOk(void *dialog, QuorEvent &event);
  static void OnCancel(void *dialog, QuorEvent &event);
  static void OnAnswer(void *dialog, QuorEvent &event);
  static void OnWindow(void *dialog, QuorEvent &event);

  QuorTextObj prompt;
  QuorInputBoxObj answer;
  QuorButtonObj ok;
  QuorButtonObj cancel;
  void *callbackObject;
  QuorInputDialogFunction callback;
  int result = -1;
};

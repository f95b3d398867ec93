// QuorButtonObj's input: the tooltip, pressing and releasing the first mouse
// button, the second button, and the keys that press the focused button.
#include "quorbutton.h"

#include "quorstring.h"

bool QuorButtonObj::UpdateInput() {
  // A disabled button swallows the input and does nothing with it.
  if (!IsEnabled()) return true;

  QuorRect r;
  GetCorners(r);
  const bool over = Quor::MouseOver(r);
  if (over && Quor::GetShowHint() && hint) Quor::SetToolTip(r.lx + 10, r.ty - 15, hint->GetString());

  // A press elsewhere disarms the button and lets the input go.
  if (!over && Quor::GetMouseClick()) {
    SetFlag(BUTTON_ARMED, false);
    if (Quor::GetActiveObj() == this) Quor::PopActiveObj();
    return false;
  }

  bool used = false;
  if (Quor::GetMouseClickFirst()) {
    SetFlag(BUTTON_ARMED, true);
    SetCurrent();
    // Held until the release, wherever the mouse goes meanwhile.
    if (Quor::GetActiveObj() != this) Quor::PushActiveObj(this);
    QuorObjWatch self(this);
    CallEvent(EVENT_BUTTONDOWN);
    if (!self.Alive()) return true;
    // The handler may have disabled the button, which let the input go.
    if (!IsEnabled()) return true;
    used = true;
  } else if (Quor::GetMouseReleaseFirst()) {
    if (Quor::GetActiveObj() == this) Quor::PopActiveObj();
    const bool clicked = over && IsArmed();
    // The click is complete: a button left armed would take a later press
    // made elsewhere and released over it for a click of its own.
    SetFlag(BUTTON_ARMED, false);
    if (clicked) {
      SetPressedLook(false);
      CallEvent(EVENT_PRESSED);
      return true;
    }
  } else if (Quor::GetMouseClickSecond() && over) {
    CallEvent(EVENT_RIGHTCLICK);
    return true;
  } else if (Quor::GetKey() == ' ' || Quor::GetKey() == QUORKEY_RETURN) {
    Quor::ClearKey();
    if (Quor::GetActiveObj() == this) Quor::PopActiveObj();
    SetPressedLook(false);
    CallEvent(EVENT_PRESSED);
    return true;
  }

  // Pushed in while held over it after a press on it, not for a press made
  // elsewhere and dragged across it.
  SetPressedLook(IsArmed() && over && Quor::GetMouseFirst());
  return used;
}

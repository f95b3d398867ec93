// The input tick: the timers advanced (core/quor_input.cpp), then the input
// handed to the objects in a fixed order, then the update callbacks, under the
// framework lock.
#include "quor_input_state.h"
#include "quor_runtime.h"
#include "quorobj.h"
#include "quorobj_framework.h"
#include "quorobj_window.h"

namespace {

// The focused object's containers, from the innermost out, may take a tab key
// and move the focus themselves.
bool OfferTabKey(QuorObj *focused, int key) {
  for (QuorObj *object = focused; object; object = object->GetParent()) {
    QuorContainerObj *container = dynamic_cast<QuorContainerObj *>(object);
    if (container && container->TakeTabKey(focused, key)) return true;
  }
  return false;
}

bool MouseOverObject(QuorObj *object) {
  QuorRect corners;
  object->GetCorners(corners);
  return Quor::MouseOver(corners);
}

// A tick the active object took whole reaches no other object: the focused
// one, which draws the caret, is repainted all the same when the blink flips,
// so that its caret goes on blinking while a dialog or a drag has the mouse.
void RepaintCaretOnBlink() {
  if (!Quor::GetBlinkChanged()) return;
  if (QuorObj *current = Quor::GetCurrentObj()) current->Dirty();
}

// Offers the input to the objects: the active object (and whichever object it
// makes active), then the object with the keyboard focus, then the front-most
// window under the mouse.
void Dispatch(QuorInputState &state) {
  QuorObj *active = Quor::GetActiveObj();
  while (active) {
    state.toolTipShown = state.toolTipReady && MouseOverObject(active);
    if (active->UpdateInput()) return RepaintCaretOnBlink();
    // The call may have deleted the object: only its address is compared.
    QuorObj *now = Quor::GetActiveObj();
    if (!now || now == active) break;
    active = now;
  }
  if (Quor::GetActiveObj()) state.tickTime = 0;

  if (QuorObj *current = Quor::GetCurrentObj()) {
    // The focused object reads keys, not the mouse.
    state.mouseSuppressed = true;
    state.toolTipShown = false;
    int key = Quor::GetKey();
    if (key == QUORKEY_TAB || key == QUORKEY_BACKTAB) {
      // A page change may send events whose handlers delete the object.
      QuorObjWatch watch(current);
      if (!OfferTabKey(current, key)) current->GetParent()->MoveCurrent(key == QUORKEY_TAB ? 1 : -1);
      Quor::ClearKey();
      if (!watch.Alive()) current = nullptr;
    }
    if (current) current->UpdateInput();
    state.mouseSuppressed = false;
  }

  // The objects under the mouse read the mouse, not keys.
  state.keysBlocked = true;
  QuorBackgroundObj *background = Quor::GetBackground();
  if (!background) return;
  for (int i = background->GetNumChildren() - 1; i >= 0; i--) {
    QuorObj *window = background->GetChild(i);
    if (!MouseOverObject(window)) continue;
    state.toolTipShown = state.toolTipReady;
    window->UpdateInput();
    return;
  }
}

}  // namespace

bool Quor::UpdateInput() {
  QuorInputState &state = QuorGetInputState();
  const int keptTickTime = state.tickTime;
  state.keysBlocked = false;
  if (!TryAccess()) return false;

  if (QuorBeginInputTick()) QuorHideToolTip();
  if (state.userInputFunction) state.userInputFunction(state.userInputObject);
  Dispatch(state);

  state.keysBlocked = false;
  state.tickTime = keptTickTime;
  QuorRunUpdateCallbacks();

  QuorEndInputTick();
  ReleaseAccess();
  return true;
}

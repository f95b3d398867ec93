// The input tick: the timers advanced (core/quor_input.cpp), then the input
// handed to the objects in a fixed order, then the update callbacks, under the
// framework lock.
#include "quor_input_state.h"
#include "quor_runtime.h"
#include "quorobj.h"
#include "quorobj_framework.h"
#include "quorobj_window.h"
#include "quortabset.h"

namespace {

bool MouseOverObject(QuorObj *object) {
  QuorRect corners;
  object->GetCorners(corners);
  return Quor::MouseOver(corners);
}

// Offers the input to the objects: the active object (and whichever object it
// makes active), then the object with the keyboard focus, then the front-most
// window under the mouse.
void Dispatch(QuorInputState &state) {
  QuorObj *active = Quor::GetActiveObj();
  while (active) {
    state.toolTipShown = state.toolTipReady && MouseOverObject(active);
    if (active->UpdateInput()) return;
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
      // A tab set takes control+tab, and moves the focus into and out of
      // its pages; elsewhere the focus moves among the parent's children.
      if (!QuorTabSetObj::TakeTabKey(current, key)) current->GetParent()->MoveCurrent(key == QUORKEY_TAB ? 1 : -1);
      Quor::ClearKey();
    }
    current->UpdateInput();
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

// quor_input_state.h: the state of the input tick. The host sets it through
// Quor::SetMouse, SetTickTime and AddKey, the objects read it through the
// Quor::GetMouse... readers (core/quor_input.cpp), and the tick
// (runtime/quor_tick.cpp) advances it and hands the input to the objects.
#pragma once

#include "quor.h"

// A release this many milliseconds or less after the one before is a double click.
constexpr int kQuorDoubleClickTime = 500;

struct QuorInputState {
  // What the host reports.
  int mouseX = 0, mouseY = 0, wheel = 0;
  bool first = false, second = false;
  int tickTime = 0;

  // What the tick works out.
  int previousX = 0, previousY = 0;
  bool previousFirst = false, previousSecond = false;
  int dx = 0, dy = 0;
  bool firstChanged = false, secondChanged = false;
  bool firstDouble = false, secondDouble = false;
  // Milliseconds since each button's last release, up to the double-click
  // time; they start there ("long ago"), so that the first release after the
  // start is a single click.
  int firstTimer = kQuorDoubleClickTime, secondTimer = kQuorDoubleClickTime;
  // The readers report no mouse while the object with the keyboard focus has
  // its turn, and no key while the windows under the mouse have theirs.
  bool mouseSuppressed = false;
  bool keysBlocked = false;
  bool idle = true;

  int toolTipTimer = 0;
  bool toolTipReady = false, toolTipShown = false;

  int blinkTimer = 0;
  bool blinkState = false, blinkChanged = false;

  bool inputBoxMode = false;
  bool selectionExtend = false;  // shift held, as the host reports it
  bool wholeText = false;        // control held, as the host reports it

  void *userInputObject = nullptr;
  QuorUpdateFunction userInputFunction = nullptr;
};

// The one state of the framework.
QuorInputState &QuorGetInputState();
// Every input state as Quor::Init leaves it: no keys, the mouse at rest at
// (0, 0), idle, the click timers at the double-click time (no release
// before), the other timers 0, no user-input callback.
void QuorResetInputState();
// True while a user-input callback is set.
bool QuorUserInputCallbackSet();
// The first steps of a tick: the blink, the mouse's movement, the clicks and
// double clicks, the random pool stirred. True when the tick carries input (a
// key, a movement or a button change), which also restarts the tooltip's
// delay; false when it is idle.
bool QuorBeginInputTick();
// The last steps of a tick: the mouse remembered for the next one, and one key
// leaves the queue.
void QuorEndInputTick();

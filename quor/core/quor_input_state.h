// quor_input_state.h: how the lifecycle resets and checks the state of the
// input tick and the draw pass.
#pragma once

// Every input state as Quor::Init leaves it: no keys, the mouse at rest at
// (0, 0), idle, all timers 0, no tooltip (its text size 9, black), no
// user-input callback.
void QuorResetInputState();
// True while a user-input callback is set.
bool QuorUserInputCallbackSet();
// Pass counter 0; the verbose and forced-redraw flags off.
void QuorResetDrawState();

// The input tick's state and timers: the mouse, keys and time the host
// reports, the timers that run on every tick (text-cursor blink, double click,
// tooltip delay) and the readers objects use. The tick itself, which hands the
// input to the objects, is runtime/quor_tick.cpp.
#include "quor_input_state.h"

#include <algorithm>
#include <cstdint>

#include "quorarray.h"
#include "quorfont_random.h"
#include "quorpc.h"

namespace {

constexpr int kBlinkPeriod = 333;      // ms between flips of the text cursor
constexpr int kDoubleClickTime = kQuorDoubleClickTime;
constexpr int kToolTipDelay = 1000;    // ms of rest before a tooltip may show
constexpr int kBlinkCatchUp = 1024;
constexpr int64_t kBlinkFloor = -int64_t(kBlinkPeriod) * kBlinkCatchUp;

QuorInputState state;
int keyCount = 0;

Array<int> &KeyQueue() {
  static Array<int> *queue = new Array<int>;  // lives to the end of the program
  return *queue;
}

void StirRandomPool() {
  QuorRandom *pool = Quor::GetRandomPool();
  if (!pool) return;
  pool->AddWord(unsigned(state.mouseY) << 8 ^ unsigned(state.mouseX) ^ unsigned(Quor::GetKey()) << 16 ^
                unsigned(state.first) << 24 ^ unsigned(state.second) << 25);
  unsigned char dropped[4];
  pool->GetRandom(dropped, sizeof dropped);
}

// A button's double click: a release within 500 ms of the one before. The
// timer stops once the double-click time has passed: it only has to tell
// "sooner" from "later", and counting on would overflow after weeks.
void CountClicks(bool changed, bool down, int &timer, bool &doubleClick) {
  doubleClick = false;
  if (state.tickTime > 0)
    timer = state.tickTime >= kDoubleClickTime - timer ? kDoubleClickTime : timer + state.tickTime;
  if (changed && !down) {
    doubleClick = timer < kDoubleClickTime;
    timer = 0;
  }
}

}  // namespace

QuorInputState &QuorGetInputState() { return state; }

void QuorResetInputState() {
  state = QuorInputState();
  keyCount = 0;
  KeyQueue().Init(32, 4);
}

bool QuorUserInputCallbackSet() { return state.userInputFunction != nullptr; }

bool QuorBeginInputTick() {
  // The blink catches up one flip per tick however long the tick was, for at
  // most kBlinkCatchUp flips: ticks longer than the period (a host waking
  // after days) would otherwise drive the timer past the range of an int.
  state.blinkTimer = int(std::max<int64_t>(int64_t(state.blinkTimer) - state.tickTime, kBlinkFloor));
  if (state.blinkTimer < 0) {
    state.blinkTimer += kBlinkPeriod;
    state.blinkState = !state.blinkState;
    state.blinkChanged = true;
  } else {
    state.blinkChanged = false;
  }

  state.mouseSuppressed = false;
  state.dx = state.mouseX - state.previousX;
  state.dy = state.mouseY - state.previousY;
  state.firstChanged = state.first != state.previousFirst;
  state.secondChanged = state.second != state.previousSecond;

  StirRandomPool();
  CountClicks(state.firstChanged, state.first, state.firstTimer, state.firstDouble);
  CountClicks(state.secondChanged, state.second, state.secondTimer, state.secondDouble);

  state.idle = Quor::GetKey() == 0 && state.dx == 0 && state.dy == 0 && !state.firstChanged &&
               !state.secondChanged;
  if (!state.idle) state.toolTipTimer = 0;
  return !state.idle;
}

void QuorEndInputTick() {
  state.previousX = state.mouseX;
  state.previousY = state.mouseY;
  state.previousFirst = state.first;
  state.previousSecond = state.second;

  // One key per tick.
  if (keyCount > 0) {
    KeyQueue().DeleteEntry(0);
    keyCount--;
  }
}

// --- Host side ------------------------------------------------------------------------

void Quor::SetMouse(int x, int y, int wheelMovement, bool firstDown, bool secondDown) {
  state.mouseX = x;
  state.mouseY = y;
  state.wheel = wheelMovement;
  state.first = firstDown;
  state.second = secondDown;
}

void Quor::SetTickTime(int milliseconds) {
  state.tickTime = milliseconds;
  if (state.idle && state.toolTipTimer < kToolTipDelay) {
    // Held at the delay: a tick of any length only has to reach it.
    state.toolTipTimer = milliseconds >= kToolTipDelay - state.toolTipTimer ? kToolTipDelay
                                                                             : state.toolTipTimer + milliseconds;
    if (state.toolTipTimer > kToolTipDelay - 1) state.toolTipReady = true;
  }
}

void Quor::AddKey(int code) {
  KeyQueue().SetEntry(uint32_t(keyCount), code);
  keyCount++;
}

int Quor::GetKeyCount() { return keyCount; }

void Quor::MoveMouse(int x, int y) {
  state.mouseX += x;
  state.mouseY += y;
  if (QuorSystem *system = GetSystem()) system->MoveMouse(x, y);
}

void Quor::OffsetMouse(int x, int y) {
  state.mouseX += x;
  state.mouseY += y;
}

void Quor::SetUserInputCallback(void *object, QuorUpdateFunction function) {
  state.userInputObject = object;
  state.userInputFunction = function;
}

// --- Object side -------------------------------------------------------------------------

int Quor::GetMouseX() { return state.mouseX; }

int Quor::GetMouseY() { return state.mouseY; }

int Quor::GetMouseDX() { return state.mouseSuppressed ? 0 : state.dx; }

int Quor::GetMouseDY() { return state.mouseSuppressed ? 0 : state.dy; }

int Quor::GetMouseWheel() { return state.mouseSuppressed ? 0 : state.wheel; }

void Quor::ClearMouseWheel() { state.wheel = 0; }

bool Quor::GetMouseFirst() { return !state.mouseSuppressed && state.first; }

bool Quor::GetMouseClickFirst() { return !state.mouseSuppressed && state.firstChanged && state.first; }

bool Quor::GetMouseClickSecond() { return !state.mouseSuppressed && state.secondChanged && state.second; }

bool Quor::GetMouseClick() { return GetMouseClickFirst() || GetMouseClickSecond(); }

bool Quor::GetMouseReleaseFirst() { return !state.mouseSuppressed && state.firstChanged && !state.first; }

bool Quor::GetMouseDoubleClickFirst() { return !state.mouseSuppressed && state.firstDouble; }
bool Quor::GetMouseDoubleClickSecond() { return !state.mouseSuppressed && state.secondDouble; }

bool Quor::MouseOver(const QuorRect &r) {
  return !state.mouseSuppressed && state.mouseX >= r.lx && state.mouseX <= r.rx && state.mouseY >= r.ty && state.mouseY <= r.by;
}

int Quor::GetKey() { return keyCount > 0 && !state.keysBlocked ? KeyQueue().GetEntry(0) : 0; }

void Quor::ClearKey() {
  if (keyCount > 0) KeyQueue().SetEntry(0, 0);
}

int Quor::GetTickTime() { return state.tickTime; }

bool Quor::IsIdle() { return state.idle; }

bool Quor::GetBlink() { return state.blinkState; }

bool Quor::GetBlinkChanged() { return state.blinkChanged; }

// The tick flips the blink once the timer drops below 0.
int Quor::GetBlinkDelay() { return state.blinkTimer < 0 ? 0 : state.blinkTimer + 1; }

void Quor::SetInputBoxMode(bool on) { state.inputBoxMode = on; }

bool Quor::GetInputBoxMode() { return state.inputBoxMode; }

void Quor::SetSelectionExtend(bool on) { state.selectionExtend = on; }

bool Quor::GetSelectionExtend() { return state.selectionExtend; }

void Quor::SetWholeText(bool on) { state.wholeText = on; }

bool Quor::GetWholeText() { return state.wholeText; }

// --- Tooltip ----------------------------------------------------------------------------

bool Quor::GetShowHint() { return state.toolTipShown; }

bool Quor::IsToolTipReady() { return state.toolTipReady; }

// The timer stops once it reaches the delay; only input sets it back to 0.
int Quor::GetToolTipDelay() { return state.toolTipTimer < kToolTipDelay ? kToolTipDelay - state.toolTipTimer : -1; }

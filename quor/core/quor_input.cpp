// The input tick: the mouse, keys and time the host reports, the timers that
// run on every tick (text-cursor blink, double click, tooltip delay), the
// readers objects use, and the order in which the tick hands the input to the
// objects.
#include "quor_input_state.h"

#include <algorithm>

#include "quor_surface.h"
#include "quorarray.h"
#include "quorfont_random.h"
#include "quorfont_text.h"
#include "quorobj.h"
#include "quorobj_framework.h"
#include "quorobj_window.h"
#include "quorpc.h"

namespace {

constexpr int kBlinkPeriod = 333;        // ms between flips of the text cursor
constexpr int kDoubleClickTime = 500;    // a second release sooner is a double click
constexpr int kToolTipDelay = 1000;      // ms of rest before a tooltip may show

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
int firstTimer = 0, secondTimer = 0;
bool mouseSuppressed = false;
bool idle = true;

int toolTipTimer = 0;
bool toolTipReady = false, toolTipShown = false;
QuorRect toolTipRect = {0, 0, 0, 0};

int blinkTimer = 0;
bool blinkState = false, blinkChanged = false;

int keyCount = 0;
bool keysBlocked = false;
bool inputBoxMode = false;
bool selectionExtend = false;  // shift held, as the host reports it
bool wholeText = false;        // control held, as the host reports it

void *userInputObject = nullptr;
QuorUpdateFunction userInputFunction = nullptr;

Array<int> &KeyQueue() {
  static Array<int> *queue = new Array<int>;  // lives to the end of the program
  return *queue;
}

QuorText &ToolTipText() {
  static QuorText *text = new QuorText;  // lives to the end of the program
  return *text;
}

// The tooltip's box, cut to the current surface (a tooltip wider than the
// surface would reach past its left edge).
void DirtyToolTip() {
  const QuorDrawSurface *surface = Quor::GetCurrentSurface();
  if (!surface) return;
  QuorRect r = toolTipRect;
  r.lx = std::max(r.lx, 0);
  r.ty = std::max(r.ty, 0);
  r.rx = std::min(r.rx, surface->GetWidth());
  r.by = std::min(r.by, surface->GetHeight());
  if (r.lx < r.rx && r.ty < r.by) Quor::Dirty(r);
}

void StirRandomPool() {
  QuorRandom *pool = Quor::GetRandomPool();
  if (!pool) return;
  pool->AddWord(unsigned(mouseY) << 8 ^ unsigned(mouseX) ^ unsigned(Quor::GetKey()) << 16 ^
                unsigned(first) << 24 ^ unsigned(second) << 25);
  unsigned char dropped[4];
  pool->GetRandom(dropped, sizeof dropped);
}

// A button's double click: a release within 500 ms of the one before.
void CountClicks(bool changed, bool down, int &timer, bool &doubleClick) {
  doubleClick = false;
  timer += tickTime;
  if (changed && !down) {
    doubleClick = timer < kDoubleClickTime;
    timer = 0;
  }
}

bool MouseOverObject(QuorObj *object) {
  QuorRect corners;
  object->GetCorners(corners);
  return Quor::MouseOver(corners);
}

// Offers the input to the objects: the active object (and whichever object it
// makes active), then the object with the keyboard focus, then the front-most
// window under the mouse.
void Dispatch() {
  QuorObj *active = Quor::GetActiveObj();
  while (active) {
    toolTipShown = toolTipReady && MouseOverObject(active);
    if (active->UpdateInput()) return;
    // The call may have deleted the object: only its address is compared.
    QuorObj *now = Quor::GetActiveObj();
    if (!now || now == active) break;
    active = now;
  }
  if (Quor::GetActiveObj()) tickTime = 0;

  if (QuorObj *current = Quor::GetCurrentObj()) {
    // The focused object reads keys, not the mouse.
    mouseSuppressed = true;
    toolTipShown = false;
    int key = Quor::GetKey();
    if (key == QUORKEY_TAB || key == QUORKEY_BACKTAB) {
      current->GetParent()->MoveCurrent(key == QUORKEY_TAB ? 1 : -1);
      Quor::ClearKey();
    }
    current->UpdateInput();
    mouseSuppressed = false;
  }

  // The objects under the mouse read the mouse, not keys.
  keysBlocked = true;
  QuorBackgroundObj *background = Quor::GetBackground();
  if (!background) return;
  for (int i = background->GetNumChildren() - 1; i >= 0; i--) {
    QuorObj *window = background->GetChild(i);
    if (!MouseOverObject(window)) continue;
    toolTipShown = toolTipReady;
    window->UpdateInput();
    return;
  }
}

}  // namespace

void QuorResetInputState() {
  keysBlocked = false;
  keyCount = 0;
  KeyQueue().Init(32, 4);
  inputBoxMode = false;
  selectionExtend = wholeText = false;

  mouseX = mouseY = wheel = 0;
  first = second = false;
  tickTime = 0;
  previousX = previousY = 0;
  previousFirst = previousSecond = false;
  dx = dy = 0;
  firstChanged = secondChanged = firstDouble = secondDouble = false;
  firstTimer = secondTimer = 0;
  mouseSuppressed = false;
  idle = true;
  userInputObject = nullptr;
  userInputFunction = nullptr;

  toolTipTimer = 0;
  toolTipReady = toolTipShown = false;
  QuorText &text = ToolTipText();
  text.SetString("");
  text.SetFontSize(9);
  text.SetColour(0xFF000000);
  toolTipRect = {0, 0, 0, 0};
  blinkTimer = 0;
  blinkState = blinkChanged = false;
}

// --- Host side ------------------------------------------------------------------------

void Quor::SetMouse(int x, int y, int wheelMovement, bool firstDown, bool secondDown) {
  mouseX = x;
  mouseY = y;
  wheel = wheelMovement;
  first = firstDown;
  second = secondDown;
}

void Quor::SetTickTime(int milliseconds) {
  tickTime = milliseconds;
  if (idle && toolTipTimer < kToolTipDelay) {
    toolTipTimer += milliseconds;
    if (toolTipTimer > kToolTipDelay - 1) toolTipReady = true;
  }
}

void Quor::AddKey(int code) {
  KeyQueue().SetEntry(uint32_t(keyCount), code);
  keyCount++;
}

int Quor::GetKeyCount() { return keyCount; }

void Quor::MoveMouse(int x, int y) {
  mouseX += x;
  mouseY += y;
  if (QuorSystem *system = GetSystem()) system->MoveMouse(x, y);
}

void Quor::OffsetMouse(int x, int y) {
  mouseX += x;
  mouseY += y;
}

void Quor::SetUserInputCallback(void *object, QuorUpdateFunction function) {
  userInputObject = object;
  userInputFunction = function;
}

bool QuorUserInputCallbackSet() { return userInputFunction != nullptr; }

bool Quor::UpdateInput() {
  const int keptTickTime = tickTime;
  keysBlocked = false;
  if (!TryAccess()) return false;

  // The blink catches up one flip per tick however long the tick was.
  blinkTimer -= tickTime;
  if (blinkTimer < 0) {
    blinkTimer += kBlinkPeriod;
    blinkState = !blinkState;
    blinkChanged = true;
  } else {
    blinkChanged = false;
  }

  mouseSuppressed = false;
  dx = mouseX - previousX;
  dy = mouseY - previousY;
  firstChanged = first != previousFirst;
  secondChanged = second != previousSecond;

  StirRandomPool();
  CountClicks(firstChanged, first, firstTimer, firstDouble);
  CountClicks(secondChanged, second, secondTimer, secondDouble);

  if (GetKey() == 0 && dx == 0 && dy == 0 && !firstChanged && !secondChanged) {
    idle = true;
  } else {
    idle = false;
    toolTipTimer = 0;
    QuorText &text = ToolTipText();
    if (text.GetString().GetLen()) {
      text.SetString("");
      DirtyToolTip();
    }
  }

  if (userInputFunction) userInputFunction(userInputObject);
  Dispatch();

  keysBlocked = false;
  tickTime = keptTickTime;
  QuorRunUpdateCallbacks();

  previousX = mouseX;
  previousY = mouseY;
  previousFirst = first;
  previousSecond = second;

  // One key per tick.
  if (keyCount > 0) {
    KeyQueue().DeleteEntry(0);
    keyCount--;
  }
  ReleaseAccess();
  return true;
}

// --- Object side -------------------------------------------------------------------------

int Quor::GetMouseX() { return mouseX; }

int Quor::GetMouseY() { return mouseY; }

int Quor::GetMouseDX() { return mouseSuppressed ? 0 : dx; }

int Quor::GetMouseDY() { return mouseSuppressed ? 0 : dy; }

int Quor::GetMouseWheel() { return mouseSuppressed ? 0 : wheel; }

void Quor::ClearMouseWheel() { wheel = 0; }

bool Quor::GetMouseFirst() { return !mouseSuppressed && first; }

bool Quor::GetMouseClickFirst() { return !mouseSuppressed && firstChanged && first; }

bool Quor::GetMouseClickSecond() { return !mouseSuppressed && secondChanged && second; }

bool Quor::GetMouseClick() { return GetMouseClickFirst() || GetMouseClickSecond(); }

bool Quor::GetMouseReleaseFirst() { return !mouseSuppressed && firstChanged && !first; }

bool Quor::GetMouseDoubleClickFirst() { return !mouseSuppressed && firstDouble; }
bool Quor::GetMouseDoubleClickSecond() { return !mouseSuppressed && secondDouble; }

bool Quor::MouseOver(const QuorRect &r) {
  return !mouseSuppressed && mouseX >= r.lx && mouseX <= r.rx && mouseY >= r.ty && mouseY <= r.by;
}

int Quor::GetKey() { return keyCount > 0 && !keysBlocked ? KeyQueue().GetEntry(0) : 0; }

void Quor::ClearKey() {
  if (keyCount > 0) KeyQueue().SetEntry(0, 0);
}

int Quor::GetTickTime() { return tickTime; }

bool Quor::IsIdle() { return idle; }

bool Quor::GetBlink() { return blinkState; }

bool Quor::GetBlinkChanged() { return blinkChanged; }

// The tick flips the blink once the timer drops below 0.
int Quor::GetBlinkDelay() { return blinkTimer < 0 ? 0 : blinkTimer + 1; }

void Quor::SetInputBoxMode(bool on) { inputBoxMode = on; }

bool Quor::GetInputBoxMode() { return inputBoxMode; }

void Quor::SetSelectionExtend(bool on) { selectionExtend = on; }

bool Quor::GetSelectionExtend() { return selectionExtend; }

void Quor::SetWholeText(bool on) { wholeText = on; }

bool Quor::GetWholeText() { return wholeText; }

// --- Tooltip ----------------------------------------------------------------------------

bool Quor::GetShowHint() { return toolTipShown; }

bool Quor::IsToolTipReady() { return toolTipReady; }

// The timer stops once it reaches the delay; only input sets it back to 0.
int Quor::GetToolTipDelay() { return toolTipTimer < kToolTipDelay ? kToolTipDelay - toolTipTimer : -1; }

void Quor::SetToolTip(int x, int y, const char *value) {
  QuorText &text = ToolTipText();
  text.SetString(value ? value : "");
  if (text.GetString().GetLen()) {
    int width = 0, height = 0;
    text.GetWidth(0, int(text.GetString().GetLen()), width, height);
    QuorRect r;
    r.lx = std::max(x, 0);
    r.ty = std::max(y, 0);
    r.rx = r.lx + width + 8;
    r.by = r.ty + height + 8;
    // Kept on the surface: moved left and up by what passes its edges.
    if (const QuorDrawSurface *surface = GetCurrentSurface()) {
      int over = r.rx - surface->GetWidth();
      if (over > 0) {
        r.lx -= over;
        r.rx -= over;
      }
      over = r.by - surface->GetHeight();
      if (over > 0) {
        r.ty -= over;
        r.by -= over;
      }
    }
    toolTipRect = r;
    DirtyToolTip();
  }
  toolTipReady = false;
}

QuorText &Quor::GetToolTip() { return ToolTipText(); }

const QuorRect &Quor::GetToolTipRect() { return toolTipRect; }

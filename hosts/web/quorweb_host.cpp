// The web host loop: the browser's events on the canvas in, the framework's
// tick and draw pass, the repainted area out to the canvas.
#include "quorweb_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "quor.h"
#include "quor_surface.h"
#include "quorfont.h"
#include "quorobj_window.h"
#include "quorweb_keys.h"
#include "quorweb_system.h"

namespace {

// A tick stands for at most this much time, so that a page left in the
// background for hours does not wind every timer by as much at once.
constexpr int kLongestTick = 10000;
// Frame interval while update callbacks (animations) exist: 60 per second.
constexpr int kFrameInterval = 16;
// Longest pause when nothing at all is due.
constexpr int kLongestWait = 1000;
// Wheel movement of one step, in the units of the event's delta mode: pixels,
// lines, pages.
constexpr double kWheelStep[] = {100.0, 3.0, 1.0};

// One piece of input, in the order the page reported it.
struct Input {
  enum Kind { MOVE, BUTTON, WHEEL, KEY, PASTE } kind;
  int x = 0, y = 0;
  int button = 0;  // 0 first, 2 second
  bool down = false;
  int steps = 0;   // wheel: away from the user is positive
  int key = 0;
  bool shift = false, ctrl = false;
};

class WebHost {
 public:
  bool Open(const QuorWebHostOptions &options);
  void Frame();
  void Queue(const Input &input);
  void Pasted(const char *text);
  void Resized();

 private:
  void Wake();
  int WaitTime() const;
  void ApplyInput();
  void Tick();
  void Render(bool force);
  void PutArea(const QuorRect &area);
  void Close();
  void CanvasPoint(int clientX, int clientY, int &x, int &y) const;
  friend EM_BOOL OnMouse(int, const EmscriptenMouseEvent *, void *);
  friend EM_BOOL OnWheel(int, const EmscriptenWheelEvent *, void *);
  friend EM_BOOL OnKey(int, const EmscriptenKeyboardEvent *, void *);

  QuorWebHostOptions options;
  std::unique_ptr<QuorSystemWeb> system;
  std::function<void()> teardown;
  bool open = false;
  bool paused = false;
  long wakeTimer = 0;
  int canvasWidth = 0, canvasHeight = 0;
  std::deque<Input> pending;
  // The modifiers of each key in the framework's key queue, in its order.
  std::deque<std::pair<bool, bool>> keyModifiers;
  bool shiftHeld = false, ctrlHeld = false;
  int mouseX = 0, mouseY = 0, wheel = 0;
  bool first = false, second = false;
  double wheelRest = 0;
  double lastTick = 0;
  std::string shownTitle;
  std::vector<uint32_t> staging;  // the repainted area as RGBA bytes
  friend int ::QuorRunWebHost(const QuorWebHostOptions &, const std::function<bool()> &,
                              const std::function<void()> &);
};

WebHost host;

EM_JS(void, GetCanvasBox, (const char *canvas, double *box), {
  const element = document.querySelector(UTF8ToString(canvas));
  const rect = element ? element.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
  HEAPF64[(box >>> 0) / 8] = rect.left;
  HEAPF64[(box >>> 0) / 8 + 1] = rect.top;
  HEAPF64[(box >>> 0) / 8 + 2] = rect.width;
  HEAPF64[(box >>> 0) / 8 + 3] = rect.height;
});

EM_JS(void, PutCanvasArea, (const char *canvas, const uint8_t *rgba, int x, int y, int w, int h), {
  const element = document.querySelector(UTF8ToString(canvas));
  if (!element) return;
  if (!element.quorContext) element.quorContext = element.getContext("2d", {alpha: false});
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba >>> 0, w * h * 4);
  element.quorContext.putImageData(new ImageData(pixels, w, h), x, y);
});

EM_JS(void, SetPageTitle, (const char *title), { document.title = UTF8ToString(title); });

EM_JS(void, AnnounceClosed, (), { window.dispatchEvent(new Event("quorclosed")); });

// The page's paste events: the browser hands pasted text to the page only
// with them, so the host asks for them and takes the text in their order
// among the keys. The canvas keeps its context menu to itself, for the
// second button.
EM_JS(void, ListenToPage, (const char *canvas), {
  document.addEventListener("paste", (event) => {
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    event.preventDefault();
    const size = lengthBytesUTF8(text) + 1;
    const bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    _QuorWebPasted(bytes);
    _free(bytes);
  });
  const element = document.querySelector(UTF8ToString(canvas));
  if (element) element.addEventListener("contextmenu", (event) => event.preventDefault());
});

void RunFrame() { host.Frame(); }


void WebHost::CanvasPoint(int clientX, int clientY, int &x, int &y) const {
  double box[4];
  GetCanvasBox(options.canvas.c_str(), box);
  // The canvas may be shown larger or smaller than its pixels.
  const double scaleX = box[2] > 0 ? canvasWidth / box[2] : 1.0;
  const double scaleY = box[3] > 0 ? canvasHeight / box[3] : 1.0;
  x = int(std::floor((clientX - box[0]) * scaleX));
  y = int(std::floor((clientY - box[1]) * scaleY));
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent *event, void *) {
  Input input{Input::MOVE};
  host.CanvasPoint(event->clientX, event->clientY, input.x, input.y);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (event->button != 0 && event->button != 2) return EM_FALSE;
    input.kind = Input::BUTTON;
    input.button = event->button;
    input.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  }
  host.shiftHeld = event->shiftKey;
  host.ctrlHeld = event->ctrlKey;
  host.Queue(input);
  // A press on the canvas keeps the page from selecting text or dragging.
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent *event, void *) {
  const unsigned mode = std::min<unsigned>(event->deltaMode, 2);
  // Small movements (touchpads) add up to whole steps.
  host.wheelRest -= event->deltaY / kWheelStep[mode];
  int steps = int(host.wheelRest);
  if (steps == 0 && event->deltaY != 0 && std::fabs(event->deltaY) >= kWheelStep[mode] / 2) steps = event->deltaY > 0 ? -1 : 1;
  host.wheelRest = steps ? 0 : host.wheelRest;
  if (steps) {
    Input input{Input::WHEEL};
    input.steps = steps;
    host.Queue(input);
  }
  return EM_TRUE;  // the framework scrolls, not the page
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent *event, void *) {
  host.shiftHeld = event->shiftKey;
  host.ctrlHeld = event->ctrlKey;
  if (type != EMSCRIPTEN_EVENT_KEYDOWN) return EM_FALSE;
  QuorWebKeyPress press;
  press.key = event->key;
  press.shift = event->shiftKey;
  press.ctrl = event->ctrlKey;
  press.alt = event->altKey;
  press.meta = event->metaKey;
  const int code = QuorWebTranslateKey(press);
  if (code == 0) return EM_FALSE;
  // Paste waits for the browser's paste event, which brings the text.
  if (code == QUORKEY_PASTE) return EM_FALSE;
  Input input{Input::KEY};
  input.key = code;
  input.shift = event->shiftKey;
  input.ctrl = event->ctrlKey;
  host.Queue(input);
  return EM_TRUE;  // the page does not also act on the key (tab, backspace)
}

EM_BOOL OnResize(int, const EmscriptenUiEvent *, void *) {
  host.Resized();
  return EM_FALSE;
}

bool WebHost::Open(const QuorWebHostOptions &wanted) {
  options = wanted;
  system = std::make_unique<QuorSystemWeb>(options.canvas);
  // The canvas's pixels as large as the page shows it, or the size asked for.
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(options.canvas.c_str(), &cssWidth, &cssHeight);
  canvasWidth = cssWidth >= 1 ? int(cssWidth) : options.width;
  canvasHeight = cssHeight >= 1 ? int(cssHeight) : options.height;
  emscripten_set_canvas_element_size(options.canvas.c_str(), canvasWidth, canvasHeight);
  system->SetCanvasSize(canvasWidth, canvasHeight);
  // The root surface is as large as the screen, so the canvas can grow.
  int screenWidth = std::max(canvasWidth, EM_ASM_INT({ return screen.width; }));
  int screenHeight = std::max(canvasHeight, EM_ASM_INT({ return screen.height; }));
  if (!Quor::Init(system.get(), canvasWidth, canvasHeight, screenWidth, screenHeight, options.imageCacheLimit)) {
    fprintf(stderr, "%s: the framework could not start its font engine\n", options.title.c_str());
    Quor::Close();
    return false;
  }
  open = true;
  // As in the desktop host: the root window is the background's current
  // child from the start, so it answers hovering and the wheel at once.
  Quor::GetBackground()->SetCurrentChild(Quor::GetRootWindow());
  if (LoadFont("font.ttf") != 0 || LoadFont("fontb.ttf") != 1) Quor::Trace("web host: the archive's fonts did not load\n");
  system->SetRedrawHook([this] {
    Quor::SetForcedRedraw(true);
    Render(true);
    Quor::SetForcedRedraw(false);
  });
  SetPageTitle(options.title.c_str());
  shownTitle = options.title;
  Quor::Dirty({0, 0, canvasWidth, canvasHeight});

  const char *canvas = options.canvas.c_str();
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, OnMouse);
  // Moves and releases count outside the canvas too, so a drag goes on there.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_wheel_callback(canvas, nullptr, EM_FALSE, OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
  ListenToPage(canvas);
  lastTick = emscripten_get_now();
  return true;
}

void WebHost::Queue(const Input &input) {
  if (!open) return;
  pending.push_back(input);
  Wake();
}

void WebHost::Pasted(const char *text) {
  if (!open) return;
  system->SetPastedText(text ? text : "");
  Input input{Input::PASTE};
  input.key = QUORKEY_PASTE;
  Queue(input);
}

void WebHost::Resized() {
  if (!open) return;
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(options.canvas.c_str(), &cssWidth, &cssHeight);
  const int w = int(cssWidth), h = int(cssHeight);
  if (w < 1 || h < 1 || (w == canvasWidth && h == canvasHeight)) return;
  // A new size clears the canvas: all of it is drawn again.
  canvasWidth = w;
  canvasHeight = h;
  emscripten_set_canvas_element_size(options.canvas.c_str(), w, h);
  system->SetCanvasSize(w, h);
  QuorDrawSurface *root = Quor::GetRootSurface();
  if (w > root->GetWidth() || h > root->GetHeight()) {
    root->Init(std::max(w, root->GetWidth()), std::max(h, root->GetHeight()));
    Quor::SetCurrentSurface(root);
    Quor::ResetClip();
    Quor::GetBackground()->SetSize(root->GetWidth(), root->GetHeight());
  }
  // The root window takes the canvas's size as it is; its own SetSize would
  // ask the platform to resize again.
  Quor::GetRootWindow()->QuorZone::SetSize(w, h);
  Quor::Dirty({0, 0, w, h});
  Wake();
}

void WebHost::Wake() {
  if (!paused) return;
  paused = false;
  if (wakeTimer) emscripten_clear_timeout(wakeTimer);
  wakeTimer = 0;
  emscripten_resume_main_loop();
}

int WebHost::WaitTime() const {
  if (!pending.empty() || Quor::GetKeyCount() > 0) return 0;
  int wait = std::min(kLongestWait, Quor::GetBlinkDelay());
  // The tooltip's rest counts only from the first tick without input.
  const int toolTip = Quor::GetToolTipDelay();
  if (toolTip >= 0) wait = std::min(wait, Quor::IsIdle() ? toolTip : kFrameInterval);
  if (Quor::GetNumUpdateCallbacks() > 0) wait = 0;  // the next animation frame
  return std::max(wait, 0);
}

void WebHost::ApplyInput() {
  // The framework sees the input once a tick: as in the desktop host, after a
  // button changes the rest waits for the next tick, a button change waits
  // for typed keys to be taken and for a movement before it to be seen.
  bool buttonChanged = false, keysAdded = false, moved = false;
  while (!pending.empty()) {
    const Input &input = pending.front();
    const bool isKey = input.kind == Input::KEY || input.kind == Input::PASTE;
    if (buttonChanged && (input.kind == Input::BUTTON || isKey || input.kind == Input::MOVE)) break;
    if (input.kind == Input::BUTTON && (keysAdded || moved || Quor::GetKeyCount() > 0)) break;
    switch (input.kind) {
      case Input::MOVE:
        moved = moved || input.x != mouseX || input.y != mouseY;
        mouseX = input.x;
        mouseY = input.y;
        break;
      case Input::BUTTON: {
        mouseX = input.x;
        mouseY = input.y;
        bool &state = input.button == 0 ? first : second;
        if (state != input.down) {
          state = input.down;
          buttonChanged = true;
        }
        break;
      }
      case Input::WHEEL:
        wheel += input.steps;
        break;
      case Input::KEY:
      case Input::PASTE:
        Quor::AddKey(input.key);
        keyModifiers.emplace_back(input.shift, input.ctrl);
        keysAdded = true;
        break;
    }
    pending.pop_front();
  }
}

void WebHost::Tick() {
  const double now = emscripten_get_now();
  const double passed = std::floor(now - lastTick);
  // The fraction of a millisecond stays on the clock for the next tick.
  lastTick += passed;
  const int milliseconds = int(std::min<double>(std::max(passed, 0.0), kLongestTick));
  Quor::SetMouse(mouseX, mouseY, wheel, first, second);
  Quor::SetTickTime(milliseconds);
  // The framework takes one key a tick: the modifiers reported are those of
  // that key, or, with no key waiting, those held now (shift with a click).
  if (keyModifiers.size() > size_t(Quor::GetKeyCount())) keyModifiers.clear();
  const std::pair<bool, bool> modifiers = keyModifiers.empty() ? std::make_pair(shiftHeld, ctrlHeld) : keyModifiers.front();
  Quor::SetSelectionExtend(modifiers.first);
  Quor::SetWholeText(modifiers.second);
  const int keysBefore = Quor::GetKeyCount();
  if (Quor::UpdateInput()) {
    if (Quor::GetKeyCount() < keysBefore && !keyModifiers.empty()) keyModifiers.pop_front();
    wheel = 0;
    mouseX = Quor::GetMouseX();
    mouseY = Quor::GetMouseY();
  }
}

void WebHost::Render(bool force) {
  if (!open) return;
  QuorRect changed = {0, 0, 0, 0};
  Quor::Draw(changed);
  if (force) changed = {0, 0, canvasWidth, canvasHeight};
  changed.lx = std::max(changed.lx, 0);
  changed.ty = std::max(changed.ty, 0);
  changed.rx = std::min(changed.rx, canvasWidth);
  changed.by = std::min(changed.by, canvasHeight);
  if (changed.rx <= changed.lx || changed.by <= changed.ty) return;
  PutArea(changed);
  const char *title = Quor::GetRootWindow()->GetTitle().GetString().GetString();
  if (title && *title && shownTitle != title) {
    shownTitle = title;
    SetPageTitle(title);
  }
}

void WebHost::PutArea(const QuorRect &area) {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  const int w = area.rx - area.lx, h = area.by - area.ty;
  staging.resize(size_t(w) * size_t(h));
  // 0xAARRGGBB colours to the canvas's R, G, B, A bytes, opaque.
  for (int y = 0; y < h; y++) {
    const QuorColor *from = root->GetRawPtr(area.lx, area.ty + y);
    uint32_t *to = &staging[size_t(y) * size_t(w)];
    for (int x = 0; x < w; x++) {
      const QuorColor c = from[x];
      to[x] = 0xFF000000u | (c & 0x0000FF00u) | (c >> 16 & 0xFFu) | (c & 0xFFu) << 16;
    }
  }
  PutCanvasArea(options.canvas.c_str(), reinterpret_cast<const uint8_t *>(staging.data()), area.lx, area.ty, w, h);
}

void WebHost::Frame() {
  if (!open) return;
  ApplyInput();
  Tick();
  // The framework's own close button took the root window off the background.
  if (!Quor::GetRootWindow() || !Quor::GetRootWindow()->GetParent()) {
    Close();
    return;
  }
  Render(false);
  const int wait = WaitTime();
  if (wait > 0 && !paused) {
    // Nothing is due before then: no frame runs until input arrives or the
    // time is up.
    paused = true;
    emscripten_pause_main_loop();
    wakeTimer = emscripten_set_timeout(
        [](void *) {
          host.wakeTimer = 0;
          host.Wake();
        },
        wait, nullptr);
  }
}

void WebHost::Close() {
  if (!open) return;
  open = false;
  emscripten_cancel_main_loop();
  if (wakeTimer) emscripten_clear_timeout(wakeTimer);
  wakeTimer = 0;
  if (teardown) {
    std::function<void()> hook = std::move(teardown);
    hook();
  }
  Quor::Close();
  Quor::SetSystem(nullptr);
  AnnounceClosed();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void QuorWebPasted(const char *text) { host.Pasted(text); }

int QuorRunWebHost(const QuorWebHostOptions &options, const std::function<bool()> &setup,
                   const std::function<void()> &teardown) {
  if (!host.Open(options)) return 1;
  host.teardown = teardown;
  if (setup && !setup()) {
    host.Close();
    return 1;
  }
  // The browser calls each frame; this call does not return while they run.
  emscripten_set_main_loop(RunFrame, 0, 1);
  return 0;
}

int QuorRunWebHost(int width, int height, const char *title, const std::function<bool()> &setup,
                   const std::function<void()> &teardown) {
  QuorWebHostOptions options;
  options.width = width;
  options.height = height;
  options.title = title ? title : "Quor";
  return QuorRunWebHost(options, setup, teardown);
}

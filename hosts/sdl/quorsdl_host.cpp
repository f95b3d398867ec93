// The SDL host loop: SDL events in, the framework's tick and draw pass, the
// repainted area out to the window.
#include "quorsdl_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quor_surface.h"
#include "quorfont.h"
#include "quorobj_window.h"
#include "quorsdl_keys.h"

namespace {

// A tick stands for at most this much time, so that a process stopped for
// hours does not wind every timer by as much at once.
constexpr int kLongestTick = 10000;
// Frame interval while update callbacks (animations) exist: 60 per second.
constexpr int kFrameInterval = 16;
// Longest sleep when nothing at all is due: the loop wakes anyway now and then.
constexpr int kLongestWait = 1000;
// The mouse id of scripted pointer events (SDL gives the real mouse 0 and
// touch SDL_TOUCH_MOUSEID).
constexpr Uint32 kScriptedMouse = 0x51554F52;

uint64_t NowMicros() {
  using namespace std::chrono;
  return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

bool ChangesButton(const SDL_Event &event) {
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

bool IsRealPointer(const SDL_Event &event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: return event.motion.which != kScriptedMouse;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.which != kScriptedMouse;
    case SDL_MOUSEWHEEL: return event.wheel.which != kScriptedMouse;
    default: return false;
  }
}

bool IsKeyInput(const SDL_Event &event) { return event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT; }

}  // namespace

QuorSDLHost::~QuorSDLHost() { Close(); }

bool QuorSDLHost::Open(const QuorSDLHostOptions &options, std::string &error) {
  Close();
  if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384) {
    error = "the window size must be 1 to 16384 pixels each way";
    return false;
  }
  // The first click on a window that is not focused still reaches the
  // framework, as a click on any of its windows does.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A desktop compositor keeps running while the window is shown.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL's video could not start: ") + SDL_GetError();
    return false;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (!options.desktopFrame) flags |= SDL_WINDOW_BORDERLESS;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
  if (!window) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  system = std::make_unique<QuorSystemSDL>(window);
  int screenWidth = options.width, screenHeight = options.height;
  system->GetScreenSize(screenWidth, screenHeight);
  screenWidth = std::max(screenWidth, options.width);
  screenHeight = std::max(screenHeight, options.height);
  open = true;  // from here on Close undoes everything
  if (!Quor::Init(system.get(), options.width, options.height, screenWidth, screenHeight,
                  options.imageCacheLimit)) {
    error = "the framework could not start its font engine";
    Close();
    return false;
  }
  if (LoadFont("font.ttf") != 0 || LoadFont("fontb.ttf") != 1) Quor::Trace("SDL host: the archive's fonts did not load\n");
  if (!MakeTexture(error)) {
    Close();
    return false;
  }
  system->SetRedrawHook([this] {
    Quor::SetForcedRedraw(true);
    Render(true);
    Quor::SetForcedRedraw(false);
  });
  SDL_StartTextInput();

  std::string scriptPath = options.script;
  if (scriptPath.empty()) {
    if (const char *named = getenv("QUOR_SDL_SCRIPT")) scriptPath = named;
  }
  scriptFailed = false;
  if (!scriptPath.empty() && !script.Load(scriptPath.c_str(), error)) {
    error = "input script: " + error;
    scriptFailed = true;
    Close();
    return false;
  }
  const char *statsWanted = getenv("QUOR_SDL_STATS");
  printStats = statsWanted && strcmp(statsWanted, "0") != 0 && statsWanted[0];
  return true;
}

bool QuorSDLHost::MakeTexture(std::string &error) {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, root->GetWidth(),
                              root->GetHeight());
  if (!texture) {
    error = std::string("no texture for the root surface: ") + SDL_GetError();
    textureWidth = textureHeight = 0;
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  textureWidth = root->GetWidth();
  textureHeight = root->GetHeight();
  // The new texture holds nothing yet: the whole surface is repainted and uploaded.
  Quor::Dirty({0, 0, textureWidth, textureHeight});
  return true;
}

void QuorSDLHost::Close() {
  if (!open) return;
  open = false;
  if (printStats) PrintStats();
  if (closeHook) {
    std::function<void()> hook = std::move(closeHook);
    closeHook = nullptr;
    hook();
  }
  // A callback left set would make Quor::Close stop the program.
  Quor::SetUserInputCallback(nullptr, nullptr);
  if (Quor::GetRootWindow()) Quor::Close();
  Quor::SetSystem(nullptr);
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  texture = nullptr;
  renderer = nullptr;
  if (system) system->SetWindow(nullptr);
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  system.reset();
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  pending.clear();
  keyModifiers.clear();
  screenshots.clear();
  shown = needPresent = closeRequested = loopStarted = false;
  mouseX = mouseY = wheel = 0;
  first = second = false;
  scriptShiftX = scriptShiftY = 0;
}

int QuorSDLHost::GetLoopTime() const {
  if (!loopStarted) return 0;
  return int(std::min<uint64_t>((NowMicros() - loopStart) / 1000, uint64_t(1) << 30));
}

void QuorSDLHost::Run() {
  while (RunFrame()) {
  }
}

bool QuorSDLHost::RunFrame(int maxWaitMs) {
  if (!open) return false;
  if (!loopStarted) {
    loopStarted = true;
    loopStart = lastTick = NowMicros();
  }
  FeedScript();
  int wait = WaitTime();
  if (maxWaitMs >= 0) wait = std::min(wait, maxWaitMs);
  SDL_Event event;
  if (wait > 0) {
    stats.waits++;
    if (SDL_WaitEventTimeout(&event, wait)) pending.push_back(event);
    FeedScript();  // steps that fell due while the loop slept
  }
  while (SDL_PollEvent(&event)) pending.push_back(event);

  stats.frames++;
  if (!ApplyEvents()) {
    // The desktop asked the window to close: the root window closes as if its
    // own close button had been pressed, and its handler may refuse.
    closeRequested = false;
    QuorWindowObj *rootWindow = Quor::GetRootWindow();
    if (!rootWindow || rootWindow->Close()) {
      Close();
      return false;
    }
  }
  Tick();
  // The framework's own close button took the root window off the background.
  if (!Quor::GetRootWindow() || !Quor::GetRootWindow()->GetParent()) {
    Close();
    return false;
  }
  Render(false);
  return true;
}

void QuorSDLHost::FeedScript() {
  if (script.Finished()) return;
  for (const QuorSDLScriptStep &step : script.TakeDue(GetLoopTime())) {
    SDL_Event event = {};
    const Uint32 windowID = SDL_GetWindowID(window);
    switch (step.kind) {
      case QuorSDLScriptStep::STEP_MOVE:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowID;
        event.motion.which = kScriptedMouse;
        event.motion.x = step.x;
        event.motion.y = step.y;
        SDL_PushEvent(&event);
        break;
      case QuorSDLScriptStep::STEP_PRESS:
      case QuorSDLScriptStep::STEP_RELEASE:
        event.type = step.kind == QuorSDLScriptStep::STEP_PRESS ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowID;
        event.button.button = step.right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        event.button.state = step.kind == QuorSDLScriptStep::STEP_PRESS ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.which = kScriptedMouse;
        event.button.x = step.x;
        event.button.y = step.y;
        SDL_PushEvent(&event);
        break;
      case QuorSDLScriptStep::STEP_WHEEL:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowID;
        event.wheel.y = step.x;
        event.wheel.which = kScriptedMouse;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
        break;
      case QuorSDLScriptStep::STEP_KEY:
        event.type = SDL_KEYDOWN;
        event.key.windowID = windowID;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = step.key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(step.key);
        event.key.keysym.mod = Uint16(step.modifiers);
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        break;
      case QuorSDLScriptStep::STEP_TEXT: {
        // SDL's text event holds at most 31 bytes: longer text goes in several,
        // each cut between characters.
        size_t start = 0;
        const std::string &text = step.text;
        while (start < text.size()) {
          size_t end = std::min(text.size(), start + sizeof event.text.text - 1);
          while (end > start && end < text.size() && (text[end] & 0xC0) == 0x80) end--;
          if (end == start) end = std::min(text.size(), start + sizeof event.text.text - 1);
          event = {};
          event.type = SDL_TEXTINPUT;
          event.text.windowID = windowID;
          memcpy(event.text.text, text.data() + start, end - start);
          SDL_PushEvent(&event);
          start = end;
        }
        break;
      }
      case QuorSDLScriptStep::STEP_RESIZE:
        SDL_SetWindowSize(window, step.x, step.y);
        break;
      case QuorSDLScriptStep::STEP_SCREENSHOT:
        screenshots.push_back(step.text);
        break;
      case QuorSDLScriptStep::STEP_CLOSE:
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowID;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
        break;
      case QuorSDLScriptStep::STEP_QUIT:
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
        break;
    }
  }
}

int QuorSDLHost::WaitTime() {
  // Work already waiting: input to hand on, keys the framework takes one a
  // tick, a first picture to show, screenshots to take.
  if (!pending.empty() || Quor::GetKeyCount() > 0 || !shown || !screenshots.empty()) return 0;
  int wait = std::min(kLongestWait, Quor::GetBlinkDelay());
  // The tooltip's rest counts only from the first tick without input: after
  // input, one more tick soon starts it; then the loop wakes when it is over.
  const int toolTip = Quor::GetToolTipDelay();
  if (toolTip >= 0) wait = std::min(wait, Quor::IsIdle() ? toolTip : kFrameInterval);
  if (Quor::GetNumUpdateCallbacks() > 0) {
    const int sinceTick = int((NowMicros() - lastTick) / 1000);
    wait = std::min(wait, std::max(0, kFrameInterval - sinceTick));
  }
  const int toScript = script.TimeToNext(GetLoopTime());
  if (toScript >= 0) wait = std::min(wait, toScript);
  return std::max(wait, 0);
}

bool QuorSDLHost::ApplyEvents() {
  // The framework sees the input once a tick: a press and a release in one
  // tick would be lost, and the pointer moved after a press would be read as
  // where the press happened. So after a button changes, the rest waits for
  // the next tick; a button change also waits for typed keys to be taken,
  // and keys wait behind a button change, so that each reaches whatever the
  // input before it gave the focus to. A button change also waits for a
  // movement before it to be seen: a drag released within one frame still
  // moves what it dragged.
  bool buttonChanged = false;
  bool keysAdded = false;
  bool moved = false;
  while (!pending.empty()) {
    const SDL_Event &event = pending.front();
    if (buttonChanged && (ChangesButton(event) || IsKeyInput(event) || event.type == SDL_MOUSEMOTION)) break;
    if (ChangesButton(event) && (keysAdded || moved || Quor::GetKeyCount() > 0)) break;
    // While a script runs the pointer is the script's: the real one (which
    // the desktop may still report, as the window appears under it) is ignored.
    if (!script.Empty() && IsRealPointer(event)) {
      pending.pop_front();
      continue;
    }
    switch (event.type) {
      case SDL_QUIT:
        closeRequested = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID != SDL_GetWindowID(window)) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: WindowResized(); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED: needPresent = true; break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION: {
        int x = event.motion.x, y = event.motion.y;
        if (event.motion.which == kScriptedMouse) {
          x -= scriptShiftX;
          y -= scriptShiftY;
        }
        moved = moved || x != mouseX || y != mouseY;
        mouseX = x;
        mouseY = y;
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        mouseX = event.button.x;
        mouseY = event.button.y;
        if (event.button.which == kScriptedMouse) {
          mouseX -= scriptShiftX;
          mouseY -= scriptShiftY;
        }
        if (event.button.button == SDL_BUTTON_LEFT && first != down) {
          first = down;
          buttonChanged = true;
        } else if (event.button.button == SDL_BUTTON_RIGHT && second != down) {
          second = down;
          buttonChanged = true;
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        break;
      case SDL_KEYDOWN:
      case SDL_TEXTINPUT: {
        const QuorSDLKeys keys = QuorSDLTranslateKeys(event);
        // Shift and control as they were when the key went down; a typed
        // character carries none (shift was part of typing it).
        const QuorSDLModifiers modifiers =
            QuorSDLReadModifiers(event.type == SDL_KEYDOWN ? event.key.keysym.mod : 0);
        for (int i = 0; i < keys.count; i++) {
          Quor::AddKey(keys.codes[i]);
          keyModifiers.push_back(modifiers);
        }
        keysAdded = keysAdded || keys.count > 0;
        break;
      }
      default:
        break;
    }
    pending.pop_front();
    if (closeRequested) return false;
  }
  return true;
}

void QuorSDLHost::Tick() {
  const uint64_t now = NowMicros();
  struct TickTimer {
    uint64_t start;
    int64_t &out;
    ~TickTimer() { out = int64_t(NowMicros() - start); }
  } timer{now, tickMicros};
  const uint64_t passed = (now - lastTick) / 1000;
  // The fraction of a millisecond stays on the clock for the next tick.
  lastTick += passed * 1000;
  const int milliseconds = int(std::min<uint64_t>(passed, kLongestTick));
  Quor::SetMouse(mouseX, mouseY, wheel, first, second);
  Quor::SetTickTime(milliseconds);
  // The framework takes one key a tick: the modifiers reported are those of
  // that key, or, with no key waiting, those held now (shift with a click).
  if (keyModifiers.size() > size_t(Quor::GetKeyCount())) keyModifiers.clear();  // the queue was emptied elsewhere
  const QuorSDLModifiers modifiers =
      keyModifiers.empty() ? QuorSDLReadModifiers(SDL_GetModState()) : keyModifiers.front();
  Quor::SetSelectionExtend(modifiers.selectionExtend);
  Quor::SetWholeText(modifiers.wholeText);
  const int keysBefore = Quor::GetKeyCount();
  if (Quor::UpdateInput()) {
    if (Quor::GetKeyCount() < keysBefore && !keyModifiers.empty()) keyModifiers.pop_front();
    stats.ticks++;
    wheel = 0;
    // The framework corrects its pointer when a drag moved the window under
    // it. The scripted pointer stays where it is on the screen, as a hand's
    // does: later scripted positions shift by as much.
    scriptShiftX -= Quor::GetMouseX() - mouseX;
    scriptShiftY -= Quor::GetMouseY() - mouseY;
    mouseX = Quor::GetMouseX();
    mouseY = Quor::GetMouseY();
  }
}

void QuorSDLHost::WindowResized() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w < 1 || h < 1) return;
  QuorDrawSurface *root = Quor::GetRootSurface();
  if (w > root->GetWidth() || h > root->GetHeight()) {
    // A window larger than the desktop we started on (another display, or a
    // desktop that grew): the root surface and the background grow with it.
    root->Init(std::max(w, root->GetWidth()), std::max(h, root->GetHeight()));
    Quor::SetCurrentSurface(root);
    Quor::ResetClip();
    Quor::GetBackground()->SetSize(root->GetWidth(), root->GetHeight());
    std::string error;
    if (!MakeTexture(error)) Quor::Trace("SDL host: %s\n", error.c_str());
  }
  // The root window takes the platform window's size as it is now; its own
  // SetSize would ask the platform to resize again.
  Quor::GetRootWindow()->QuorZone::SetSize(w, h);
  needPresent = true;
}

void QuorSDLHost::Render(bool force) {
  if (!open) return;
  const uint64_t start = NowMicros();
  QuorRect changed = {0, 0, 0, 0};
  Quor::Draw(changed);
  changed.lx = std::max(changed.lx, 0);
  changed.ty = std::max(changed.ty, 0);
  changed.rx = std::min(changed.rx, textureWidth);
  changed.by = std::min(changed.by, textureHeight);
  const bool drew = changed.rx > changed.lx && changed.by > changed.ty;
  if (drew && texture) {
    const QuorDrawSurface *root = Quor::GetRootSurface();
    const SDL_Rect area = {changed.lx, changed.ty, changed.rx - changed.lx, changed.by - changed.ty};
    SDL_UpdateTexture(texture, &area, root->GetRawPtr(changed.lx, changed.ty),
                      int(root->GetWidth() * sizeof(QuorColor)));
    stats.uploadedPixels += int64_t(area.w) * area.h;
  }
  const int64_t took = int64_t(NowMicros() - start) + tickMicros;
  if (drew || force || needPresent || !shown || !screenshots.empty()) {
    TakeScreenshots();
    const uint64_t presentStart = NowMicros();
    Present();
    stats.presentMicros += int64_t(NowMicros() - presentStart);
  }
  if (drew) {
    const int64_t area = int64_t(changed.rx - changed.lx) * (changed.by - changed.ty);
    if (area <= 128 * 128) {
      stats.smallFrames++;
      stats.smallWorkMicros += took;
      stats.maxSmallWorkMicros = std::max(stats.maxSmallWorkMicros, took);
    }
    stats.drawnFrames++;
    stats.workMicros += took;
    stats.maxWorkMicros = std::max(stats.maxWorkMicros, took);
  }
}

void QuorSDLHost::Present() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  if (w > textureWidth || h > textureHeight) SDL_RenderClear(renderer);
  const SDL_Rect shownArea = {0, 0, std::min(w, textureWidth), std::min(h, textureHeight)};
  SDL_RenderCopy(renderer, texture, &shownArea, &shownArea);
  SDL_RenderPresent(renderer);
  needPresent = false;
  if (!shown) {
    shown = true;
    system->ShowWindow();
  }
}

void QuorSDLHost::TakeScreenshots() {
  // A screenshot waits until the input the script gave before it has been
  // handled and drawn.
  if (screenshots.empty() || !pending.empty() || Quor::GetKeyCount() > 0 || !shown) return;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  const bool read = ReadWindow(pixels, w, h);
  for (const std::string &path : screenshots) {
    std::string error;
    if (!read) {
      fprintf(stderr, "SDL host: no screenshot %s: the window could not be read (%s)\n", path.c_str(), SDL_GetError());
    } else if (!QuorSDLWritePng(path.c_str(), pixels.data(), w, h, error)) {
      fprintf(stderr, "SDL host: no screenshot %s: %s\n", path.c_str(), error.c_str());
    }
  }
  screenshots.clear();
}

bool QuorSDLHost::ReadWindow(std::vector<uint32_t> &pixels, int &width, int &height) {
  if (!renderer || !texture) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w < 1 || h < 1) return false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect shownArea = {0, 0, std::min(w, textureWidth), std::min(h, textureHeight)};
  SDL_RenderCopy(renderer, texture, &shownArea, &shownArea);
  std::vector<uint32_t> read(size_t(w) * size_t(h));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), w * 4) != 0) return false;
  pixels.swap(read);
  width = w;
  height = h;
  return true;
}

void QuorSDLHost::PrintStats() const {
  const double meanMicros = stats.drawnFrames ? double(stats.workMicros) / double(stats.drawnFrames) : 0.0;
  const double meanPixels = stats.drawnFrames ? double(stats.uploadedPixels) / double(stats.drawnFrames) : 0.0;
  const double meanPresent = stats.drawnFrames ? double(stats.presentMicros) / double(stats.drawnFrames) : 0.0;
  SDL_RendererInfo info = {};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  printf("quor sdl host: %lld frames, %lld ticks, %lld drawn; per drawn frame: tick, draw pass and upload %.0f us on "
         "average, %lld us at most, %.0f pixels uploaded on average, then %.0f us to present (renderer %s); "
         "%lld waits\n",
         (long long)stats.frames, (long long)stats.ticks, (long long)stats.drawnFrames, meanMicros,
         (long long)stats.maxWorkMicros, meanPixels, meanPresent, info.name ? info.name : "none",
         (long long)stats.waits);
  if (stats.smallFrames)
    printf("quor sdl host: %lld frames drew at most 128 x 128 pixels: %.0f us on average, %lld us at most\n",
           (long long)stats.smallFrames, double(stats.smallWorkMicros) / double(stats.smallFrames),
           (long long)stats.maxSmallWorkMicros);
  fflush(stdout);
}

int QuorRunSDLHost(const QuorSDLHostOptions &options, const std::function<bool()> &setup,
                   const std::function<void()> &teardown) {
  QuorSDLHost host;
  std::string error;
  if (!host.Open(options, error)) {
    fprintf(stderr, "%s: %s\n", options.title.c_str(), error.c_str());
    return 1;
  }
  if (teardown) host.SetCloseHook(teardown);
  if (setup && !setup()) {
    host.Close();
    return 1;
  }
  host.Run();
  return 0;
}

int QuorRunSDLHost(int width, int height, const char *title, const std::function<bool()> &setup,
                   const std::function<void()> &teardown) {
  QuorSDLHostOptions options;
  options.width = width;
  options.height = height;
  options.title = title ? title : "Quor";
  return QuorRunSDLHost(options, setup, teardown);
}

// quorsdl_host.h: the host loop that puts a Quor application in an SDL2
// window. An application calls QuorRunSDLHost once:
//
//   int main() {
//     MyApp app;   // owns its windows and objects; outlives the loop
//     return QuorRunSDLHost(800, 600, "My application", [&] { return app.Build(); });
//   }
//
// The host opens a window (without the desktop's frame: the framework draws
// its own title bar, and dragging it moves the window), starts the framework
// with Quor::Init, loads the two fonts of the framework's archive and calls
// the set-up. Then, frame by frame, it turns SDL's events into the framework's
// input (pointer, buttons and wheel with Quor::SetMouse, keys into the key
// queue), runs the input tick with the real time passed and the draw pass, and
// uploads only the area the pass repainted to a streaming texture over the
// root surface. The root surface is as large as the desktop, so that the
// window can grow, and grows with a window that outgrows it.
//
// While nothing happens the loop sleeps in SDL's event wait: it wakes for
// input, for the text cursor's next blink, when a resting pointer has waited
// long enough for a tooltip, every frame while update callbacks (animations)
// exist, and for the next step of an input script. The window's
// close (the desktop's or the framework's own close button) closes the root
// window (whose EVENT_CLOSE handler may refuse), then the framework with
// Quor::Close.
//
// Environment: QUOR_SDL_SCRIPT names an input script (quorsdl_script.h) to
// run; QUOR_SDL_STATS=1 prints the frame counters when the loop ends.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "quorsdl_keys.h"
#include "quorsdl_script.h"
#include "quorsdl_system.h"

struct QuorSDLHostOptions {
  int width = 800;
  int height = 600;
  std::string title = "Quor";
  // File pictures that may hold decoded pixels at one time (Quor::Init).
  int imageCacheLimit = 100;
  // The path of an input script; empty: the one QUOR_SDL_SCRIPT names, if any.
  std::string script;
  // Keeps the desktop's own frame around the window as well.
  bool desktopFrame = false;
};

// What the loop did, for measuring it.
struct QuorSDLHostStats {
  int64_t frames = 0;         // passes of the loop
  int64_t ticks = 0;          // input ticks run
  int64_t drawnFrames = 0;    // frames whose draw pass repainted something
  int64_t uploadedPixels = 0; // pixels uploaded to the texture, in all
  int64_t workMicros = 0;     // tick + draw pass + upload, summed over drawn frames
  int64_t maxWorkMicros = 0;  // the longest of those
  int64_t smallFrames = 0;       // drawn frames that uploaded at most 128 x 128 pixels
  int64_t smallWorkMicros = 0;   // their tick + draw pass + upload, summed
  int64_t maxSmallWorkMicros = 0;
  int64_t presentMicros = 0;  // handing the picture to the desktop (copy and present), summed
  int64_t waits = 0;          // times the loop slept in SDL's event wait
};

class QuorSDLHost {
 public:
  QuorSDLHost() = default;
  ~QuorSDLHost();
  QuorSDLHost(const QuorSDLHost &) = delete;
  QuorSDLHost &operator=(const QuorSDLHost &) = delete;

  // Starts SDL's video, opens the window (hidden until the first frame) with
  // its renderer and texture, starts the framework and loads its fonts. False,
  // with the reason in error, when any of it fails; nothing is left open then.
  bool Open(const QuorSDLHostOptions &options, std::string &error);
  bool IsOpen() const { return open; }

  // One pass of the loop: waits for input (at most maxWaitMs when that is not
  // negative), hands it to the framework, ticks, draws and shows the result.
  // False once the window has been closed and the framework with it.
  bool RunFrame(int maxWaitMs = -1);
  // Frames until the window closes.
  void Run();
  // Quor::Close, then the window, its renderer and SDL's video. Safe to call
  // again.
  void Close();

  // Called once as the host closes, before Quor::Close: the application
  // deletes its objects there while the framework still runs (an animating
  // picture object must not outlive it).
  void SetCloseHook(std::function<void()> hook) { closeHook = std::move(hook); }

  SDL_Window *GetWindow() const { return window; }
  QuorSystemSDL *GetSystem() const { return system.get(); }
  const QuorSDLHostStats &GetStats() const { return stats; }
  // True when the last input script could not be read (the reason then went
  // to standard error and quor.log).
  bool ScriptFailed() const { return scriptFailed; }
  // Milliseconds since the first frame; scripts count from there.
  int GetLoopTime() const;

  // The window's picture as the renderer shows it: 0xAARRGGBB pixels, row by
  // row. False when it cannot be read.
  bool ReadWindow(std::vector<uint32_t> &pixels, int &width, int &height);

 private:
  void FeedScript();
  int WaitTime();
  // Applies the queued events in order up to the first one that must wait
  // for the next tick. False when the window is to close.
  bool ApplyEvents();
  void Tick();
  // Microseconds the last tick took.
  int64_t tickMicros = 0;
  // Draw pass, upload of what it repainted, and the picture shown when
  // anything changed (or force).
  void Render(bool force);
  void Present();
  void WindowResized();
  bool MakeTexture(std::string &error);
  void TakeScreenshots();
  void PrintStats() const;

  bool open = false;
  bool shown = false;
  SDL_Window *window = nullptr;
  SDL_Renderer *renderer = nullptr;
  SDL_Texture *texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  std::unique_ptr<QuorSystemSDL> system;
  std::function<void()> closeHook;

  // The input the next tick reports.
  int mouseX = 0, mouseY = 0, wheel = 0;
  bool first = false, second = false;
  std::deque<SDL_Event> pending;
  // The modifiers of each key in the framework's key queue, in its order.
  std::deque<QuorSDLModifiers> keyModifiers;
  bool needPresent = false;
  bool closeRequested = false;

  // The clock: the loop's start and the last tick, in microseconds of
  // SDL's performance counter, and the fraction of a millisecond carried over.
  uint64_t loopStart = 0;
  bool loopStarted = false;
  uint64_t lastTick = 0;
  // How far the framework moved the window under the scripted pointer.
  int scriptShiftX = 0, scriptShiftY = 0;

  QuorSDLScript script;
  bool scriptFailed = false;
  std::vector<std::string> screenshots;  // files to write once the input before them is handled
  bool printStats = false;
  QuorSDLHostStats stats;
};

// Opens the host, runs the set-up (false from it ends the program with status
// 1), runs the loop until the window closes, runs the tear-down (if any) while
// the framework still runs, and closes everything. Returns the program's exit
// status: 0, or 1 when the window could not be opened or the set-up failed.
int QuorRunSDLHost(const QuorSDLHostOptions &options, const std::function<bool()> &setup,
                   const std::function<void()> &teardown = {});
int QuorRunSDLHost(int width, int height, const char *title, const std::function<bool()> &setup,
                   const std::function<void()> &teardown = {});

// Writes 0xAARRGGBB pixels, row by row, as an 8-bit RGB PNG file. False, with
// the reason, when the file cannot be written.
bool QuorSDLWritePng(const char *path, const uint32_t *pixels, int width, int height, std::string &error);

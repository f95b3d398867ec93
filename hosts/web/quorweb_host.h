// quorweb_host.h: the host loop that puts a Quor application in a canvas of a
// web page (WebAssembly, Emscripten). An application calls QuorRunWebHost
// once, as it would call QuorRunSDLHost on the desktop:
//
//   int main() {
//     static MyApp app;   // owns its windows and objects
//     return QuorRunWebHost(800, 600, "My application", [&] { return app.Build(); });
//   }
//
// The host starts the framework with Quor::Init on the page's canvas, loads
// the two fonts of the framework's archive and calls the set-up. Then, frame
// by frame through emscripten_set_main_loop, it turns the browser's events on
// the canvas into the framework's input (pointer, buttons and wheel with
// Quor::SetMouse, keys into the key queue; see quorweb_keys.h), runs the
// input tick with the real time passed and the draw pass, and copies only the
// area the pass repainted to the canvas (putImageData of that rectangle). The
// canvas's pixels follow its size on the page: the page's style sizes it, and
// the root window takes that size when the browser's window is resized.
//
// While nothing happens the loop is paused: no frame runs until input
// arrives, the text cursor's next blink or a resting pointer's tooltip is
// due, and it runs every frame while update callbacks (animations) exist.
//
// The page's title follows the root window's title. The framework's own close
// button ends the application: the tear-down runs, then Quor::Close, and the
// canvas keeps its last picture; the page gets a "quorclosed" event on window.
//
// While the loop runs QuorRunWebHost does not return, as on the desktop: the
// browser runs the loop, and main's stack, with the application's objects on
// it, stays as it is. One host runs in a page.
#pragma once

#include <functional>
#include <string>

struct QuorWebHostOptions {
  // The size the application asks for: the canvas's size when the page does
  // not size it itself.
  int width = 800;
  int height = 600;
  std::string title = "Quor";
  // The CSS selector of the canvas.
  std::string canvas = "#canvas";
  // File pictures that may hold decoded pixels at one time (Quor::Init).
  int imageCacheLimit = 100;
};

// Starts the framework on the canvas, runs the set-up and runs the loop until
// the application closes. Returns 1 at once when the framework could not
// start or the set-up failed (false from it; the framework is closed again).
int QuorRunWebHost(const QuorWebHostOptions &options, const std::function<bool()> &setup,
                   const std::function<void()> &teardown = {});
int QuorRunWebHost(int width, int height, const char *title, const std::function<bool()> &setup,
                   const std::function<void()> &teardown = {});

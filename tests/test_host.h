// test_host.h: driving the framework as a windowed host program does, without
// a real window.
//
// RecordingSystem is a system object with an imagined platform window that
// records every window, cursor and pointer call it receives. TestHost starts
// the framework with one (Quor::Init), reports the mouse, keys and tick time,
// runs input ticks and draw passes, and reads the root surface's pixels:
//
//   TestHost host(640, 480, 1024, 768);   // window 640 x 480 on a 1024 x 768 screen
//   host.SetMouse(100, 10, true);          // first button down at (100, 10)
//   host.Tick(20);                         // one input tick of 20 ms
//   QuorRect changed = host.Draw();        // one draw pass over the dirty list
//   QuorColor pixel = host.Pixel(5, 5);
//
// Quor::Init runs in the constructor and Quor::Close in the destructor.
#pragma once

#include <string>
#include <vector>

#include "quor.h"
#include "quorpc.h"

class RecordingSystem : public QuorSystemPC {
 public:
  // Without OpenWindow there is no platform window: the window calls are
  // recorded and do nothing, as for the converter.
  RecordingSystem() = default;
  // A platform window whose normal-state rectangle is normal, on a screen.
  void OpenWindow(int screenWidth, int screenHeight, const QuorRect &normal);
  // The platform keeps the window within this size, as a desktop may (0: no limit).
  void LimitWindowSize(int maxWidth, int maxHeight);
  QuorRect GetWindowRect() const { return window.normal; }
  bool HasWindow() const { return window.exists; }
  int GetMinimizeCount() const { return minimizeCount; }

  // The calls received, in order, such as "MoveWindow(192,144)",
  // "ResizeWindow(640,480)", "GetWindowPlacement", "ChangeMouseCursor(4)",
  // "MoveMouse(1,-2)", "MinimizeWindow", "ShowMouseCursor(1)".
  const std::vector<std::string> &GetCalls() const { return calls; }
  // The calls whose text starts with prefix, joined by single blanks.
  std::string CallsStartingWith(const std::string &prefix = "") const;
  void ClearCalls() { calls.clear(); }

  void HideWindow() override;
  void ShowWindow() override;
  void ReDraw() override;
  void ChangeMouseCursor() override;
  void ShowMouseCursor(bool show) override;
  void GetWindowPlacement(int &x, int &y, int &w, int &h) override;
  void MoveWindow(int x, int y) override;
  void ResizeWindow(int w, int h) override;
  void MoveMouse(int dx, int dy) override;
  void MinimizeWindow() override;

 private:
  void Record(const std::string &call) { calls.push_back(call); }

  std::vector<std::string> calls;
  int maxWidth = 0;
  int maxHeight = 0;
  int minimizeCount = 0;
};

class TestHost {
 public:
  // Starts the framework for an application window of width x height on a
  // screen: with a platform window of that size centred on the screen, or
  // without one (as the converter runs).
  TestHost(int width, int height, int screenWidth, int screenHeight, bool platformWindow = true);
  ~TestHost();
  TestHost(const TestHost &) = delete;
  TestHost &operator=(const TestHost &) = delete;

  // Quor::Init's result.
  bool Started() const { return started; }
  RecordingSystem &System() { return system; }
  // Loads the two fonts of the framework's archive (font 0 "font.ttf", 1
  // "fontb.ttf"), so that titles and tooltips show; false when one fails.
  bool LoadFonts();

  // What the host reports, kept until changed.
  void SetMouse(int x, int y, bool first = false, bool second = false, int wheel = 0);
  void AddKey(int code) { Quor::AddKey(code); }
  // Quor::SetTickTime, then Quor::UpdateInput; its result.
  bool Tick(int milliseconds = 20);
  // A tick with the first button going down at (x, y), then one with it up.
  void Click(int x, int y, int milliseconds = 20);
  // Presses at (x0, y0), moves to (x1, y1) in one tick and releases there.
  void DragFirst(int x0, int y0, int x1, int y1);

  // One draw pass over the dirty list; the area it repainted (empty when
  // nothing was dirty).
  QuorRect Draw();
  // Marks the whole root surface dirty and draws it.
  QuorRect RedrawAll();

  QuorColor Pixel(int x, int y) const;
  // Every pixel of the root surface, row by row.
  std::vector<QuorColor> Pixels() const;
  // Writes the root surface, or a part of it, as a PNG file; returns the path.
  static std::string SavePng(const std::string &path, const std::vector<QuorColor> &pixels, int width,
                             int height);
  std::string SaveRootPng(const std::string &path) const;

 private:
  RecordingSystem system;
  bool started = false;
  int mouseX = 0, mouseY = 0, wheel = 0;
  bool first = false, second = false;
};

// gui_input.h: the input path of the gui fuzz target, shared with the
// regression test of its findings. The framework is started with a
// window-less system object that keeps its own clipboard, the scene of every
// control is built (gui_scene.h), and the input's bytes become host actions,
// each followed by an input tick and a draw pass: pointer moves (anywhere, or
// onto one of the scene's objects), presses and releases of either button,
// clicks, double clicks and drags, wheel turns (extreme ones too), every key
// code the framework knows, typed UTF-8 (well-formed or not), tick times
// from 0 to ten minutes, clipboard text offered to a paste, resizes of the
// root window, message boxes and input dialogs opened and answered, handlers
// that delete their object or its window, and Quor::Close, at the end or in
// the middle with dialogs open.
//
// The first byte holds the options: bit 0 closes the framework before the
// scene's objects are deleted (after stopping their animations, as an
// application deleting its members after the host returns does) instead of
// after. Every later action is one byte (its kind) and the bytes it reads;
// past the end every read gives 0.
//
// Checked along the way (a failed check aborts, which a fuzzer reports): the
// dirty areas lie on the root surface, and every 16 actions and at the end a
// partial redraw gives the very pixels a full redraw gives. A fatal error is
// a finding too: nothing a person does may stop the framework.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quor_fuzz {

class GuiScene;
class GuiSystem;

class GuiInput {
 public:
  GuiInput(const unsigned char *data, size_t size);
  ~GuiInput();
  GuiInput(const GuiInput &) = delete;
  GuiInput &operator=(const GuiInput &) = delete;

  static constexpr bool kFatalIsAFinding = true;
  // The number of actions run.
  int Run();
  void Abandon() {}
  bool CostlyToKeep() const { return false; }

  // The root window and screen the framework starts with.
  static constexpr int kScreenWidth = 560;
  static constexpr int kScreenHeight = 420;

 private:
  unsigned char Next();
  // One action of the input; false once the framework was closed.
  bool Act();
  // The host's frame: the pointer, the tick time and the input tick, then a
  // draw pass.
  void Frame();
  void MovePointer(bool ontoObject);
  void Press(bool second, bool down);
  void TypeText();
  void PasteText();
  void Resize();
  void Answer();
  void CheckDirtyAreas() const;
  void CheckPartialRedraw();
  void Close();

  std::vector<unsigned char> bytes;
  size_t at = 0;
  std::unique_ptr<GuiSystem> system;
  std::unique_ptr<GuiScene> scene;
  bool started = false;
  bool closeFirst = false;
  int mouseX = 0, mouseY = 0, wheel = 0;
  bool first = false, second = false;
  int tickTime = 20;
  int actions = 0;
};

}  // namespace quor_fuzz

// quorsdl_script.h: scripted input for the SDL host: a list of timed steps
// (pointer, buttons, wheel, keys, typed text, window operations, screenshots)
// that the host loop feeds in as if the user had done them. Tests and
// demonstrations use it to drive a real window without a person.
//
// A script is text, one step a line; blank lines and lines starting with '#'
// are ignored. Each step starts with its time in milliseconds from the start
// of the loop, or "+N": N milliseconds after the step before. Positions are in
// the window as it stood when the script started: the pointer stays where it
// is on the screen while a drag moves the window under it, as a hand's does.
//
//   0     move X Y               the pointer moves to (X, Y)
//   +100  press X Y [right]      a button goes down at (X, Y) (the left one
//   +100  release X Y [right]    unless "right" is given), or up
//   +100  click X Y [right]      press and release at (X, Y)
//   +100  drag X0 Y0 X1 Y1       press at (X0, Y0), move in steps to (X1, Y1),
//                                release there
//   +100  wheel N                N steps of the wheel (positive: away from the user)
//   +100  key [ctrl+][shift+][alt+]NAME   a key pressed and released; NAME as
//                                SDL names keys ("Return", "Tab", "Left", "C")
//   +100  text WORDS...          the rest of the line typed, as UTF-8 text
//   +100  resize W H             the window is resized to W x H
//   +100  screenshot FILE.png    the window's picture after this frame, as PNG
//   +100  close                  the window's close button on the desktop
//   +100  quit                   the application is asked to end
//
// A script only produces events; the loop decides when each reaches the
// framework (one button change per tick, keys in order). While a script runs,
// the pointer is the script's: the real pointer's events are ignored.
#pragma once

#include <string>
#include <vector>

// One step of a script.
struct QuorSDLScriptStep {
  enum Kind {
    STEP_MOVE,
    STEP_PRESS,
    STEP_RELEASE,
    STEP_WHEEL,
    STEP_KEY,
    STEP_TEXT,
    STEP_RESIZE,
    STEP_SCREENSHOT,
    STEP_CLOSE,
    STEP_QUIT,
  };
  int time = 0;  // ms from the start of the loop
  Kind kind = STEP_MOVE;
  int x = 0, y = 0;        // MOVE, PRESS, RELEASE; RESIZE: width, height; WHEEL: x steps
  bool right = false;      // PRESS, RELEASE: the right button
  int key = 0;             // KEY: the SDL key code
  unsigned modifiers = 0;  // KEY: SDL's KMOD_ bits
  std::string text;        // TEXT: what is typed; SCREENSHOT: the file
};

class QuorSDLScript {
 public:
  // Reads a script's text. False, with the line number and what is wrong in
  // error, on the first line that is not a step; the script is then empty.
  bool Parse(const std::string &text, std::string &error);
  // Reads a script file; false, with the reason, when it cannot be read or parsed.
  bool Load(const char *path, std::string &error);

  bool Empty() const { return steps.empty(); }
  // Every step not yet taken whose time is at most now, in script order.
  std::vector<QuorSDLScriptStep> TakeDue(int now);
  // True once every step was taken.
  bool Finished() const { return next >= steps.size(); }
  // Milliseconds from now to the next step; -1 when none is left.
  int TimeToNext(int now) const;
  const std::vector<QuorSDLScriptStep> &Steps() const { return steps; }

 private:
  std::vector<QuorSDLScriptStep> steps;
  size_t next = 0;
};

// quorspininput.h: QuorSpinInputObj, an input box between a left and a right
// arrow drawn by the skin's arrow bar. Its text, centred both ways, is typed
// and edited as in any input box (quorinput.h), which sends its own events;
// the box edits in the middle, 16 pixels in from either end.
//
// A press on an arrow changes nothing itself; it sends
//   EVENT_PRESSED  data word 0 is -1 (left arrow) or +1 (right arrow), then
//                  EVENT_AFTERUPDATE to every ancestor.
// The application steps its value and sets the new text. Holding the button
// on an arrow does not repeat.
#pragma once

#include "quorinput.h"

class QuorSpinInputObj : public QuorInputBoxObj {
 public:
  // An input box with its text centred horizontally and vertically.
  QuorSpinInputObj();

  // The arrow bar over the whole object, the input box between the arrows.
  void Draw() override;
  // The input box first, narrowed to the middle; a press it leaves on an
  // arrow steps.
  bool UpdateInput() override;

 private:
  // The input box's own width at each end kept for the arrows.
  static constexpr int kMargin = 16;
};

// quorspin.h: the spin objects, which put a value between a left and a right
// arrow drawn by the skin's arrow bar. They never change a value themselves:
// the application steps its value on EVENT_PRESSED and sets the new text.
//
// QuorArrowBar is what every spin object shares: the bar's look, which arrow a
// press hit, and the report of a step.
//
// QuorSpinTextObj is a text label (quortextobj.h) between the arrows, its
// text centred both ways and always black. Like a label it never takes the
// keyboard focus. Events it sends, each followed by EVENT_AFTERUPDATE to every
// ancestor:
//   EVENT_PRESSED      a press on an arrow: data word 0 is -1 (left) or +1
//                      (right); holding the button does not repeat
//   EVENT_BUTTONDOWN   a press between the arrows
//   EVENT_DOUBLECLICK  a double click between the arrows (on its second release)
#pragma once

#include "quorobj.h"
#include "quortextobj.h"

class QuorArrowBar {
 public:
  // The skin's arrow bar over r.
  static void Draw(const QuorRect &r);
  // The step a press at x asks for on a bar over r: -1 left of r.lx + the
  // arrow width, +1 right of r.rx - the arrow width, else 0.
  static int StepAt(const QuorRect &r, int x);
  // Sends EVENT_PRESSED with the step in data word 0, then EVENT_AFTERUPDATE
  // to every ancestor. The handler may delete the object: false then, and
  // the ancestors are not told.
  static bool SendStep(QuorObj *object, int step);
};

class QuorSpinTextObj : public QuorTextObj {
 public:
  QuorSpinTextObj();

  void Draw() override;
  // Always true: a spin label uses every tick it is given.
  bool UpdateInput() override;
};

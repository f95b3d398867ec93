// quorprogress.h: QuorProgressObj, a progress bar.
//
// What it shows: a white sunken frame (2 pixels of frame, 1 of white inside)
// filled from the left with the skin's progress blocks (DrawProgressBlocks,
// 10 pixels wide every 12) up to the fraction done. In busy mode, for work
// whose length is not known, the skin's diagonal stripes (DrawBusyStripes)
// fill the whole frame instead and move one pixel every 40 milliseconds of
// tick time.
//
// The stripes move through an update callback that runs only while the bar
// can be seen (QuorObj::IsShown): it starts when the bar is drawn in busy mode
// and stops at the next tick once the bar is hidden (its window closed or
// minimised, its tab page behind another, scrolled out of its container, off
// the root window's area), when busy mode ends, or when the bar goes. A bar
// that is not on screen costs nothing: no callback runs for it and nothing is
// repainted for it until it is drawn again.
//
// The bar takes no input and no focus, and sends no event.
#pragma once

#include <cstdint>

#include "quorobj.h"

class QuorProgressObj : public QuorObj {
 public:
  QuorProgressObj() = default;
  // Leaves the tick's callbacks.
  ~QuorProgressObj() override;

  void Draw() override;
  // Takes nothing.
  bool UpdateInput() override { return false; }
  // Passed over in tab order; never current.
  void Control(int code, bool &answer) override;

  // The fraction done, kept within 0 and 1 (a value that is not a number
  // reads as 0).
  void SetFraction(double fraction);
  double GetFraction() const { return fraction; }
  // done of total: total 0 or less shows nothing done; done is kept within 0
  // and total.
  void SetProgress(int64_t done, int64_t total);

  void SetBusy(bool on);
  bool IsBusy() const { return busy; }
  // Where the stripes are: raised by one each step.
  int GetStripeOffset() const { return offset; }
  bool IsAnimating() const { return animating; }
  // The width of the blocks drawn for the fraction: inside width x fraction,
  // truncated.
  int GetFilledWidth() const;

 private:
  static void AnimationTick(void *object);
  void StopAnimation();

  double fraction = 0;
  int offset = 0;
  int stepTime = 0;
  bool busy = false;
  bool animating = false;
};

// quorscrollbar.h: QuorScrollBarObj, the framework's scroll bar.
//
// What it shows: how much of something lies out of view before and after the
// visible part. Its owner gives it three counts in any unit (lines, pixels)
// with SetValues(first, shown, after) on every tick: the units before the
// shown part, the units shown, the units after it. The bar draws, through the
// skin, an arrow at each end (unless switched off), the track between them and
// a thumb whose place and length along the track stand for the three counts;
// the thumb is never shorter than the skin's minimum thumb length.
//
// What the user does with it:
//   - a press on an arrow asks for one arrow step (SetArrowStep) back or on;
//   - a press on the track before or after the thumb asks for one page (the
//     shown count) back or on;
//   - dragging the thumb asks, on every tick after the press in which the
//     pointer moves, for the pointer's movement along the bar scaled from
//     pixels of track to units, and never less than one unit; never more than
//     takes the shown part to either end.
// Holding the button down repeats nothing: each press asks once. From a press
// on an arrow or the thumb to the release, the bar is the active object, so it
// keeps the input while the pointer leaves it.
//
// The bar moves nothing itself. It sends:
//   EVENT_AFTERUPDATE  data word 0 (QuorEvent::GetDataWord(0)) is the signed
//                      amount wanted, in the owner's units: negative towards
//                      the start (up or left), positive towards the end. The
//                      owner scrolls by it and gives the bar its new counts.
// Only the bar's own handler hears it; its ancestors are not told. The handler
// may delete the bar.
#pragma once

#include <cstdint>

#include "quorobj.h"

class QuorScrollBarObj : public QuorObj {
 public:
  // Vertical, with arrows, an arrow step of 1 and all counts 0.
  QuorScrollBarObj() = default;

  // Draws the bar and its thumb through the skin, clipped to the bar.
  void Draw() override;
  // Always true: the bar takes every input it is given.
  bool UpdateInput() override;

  void SetVert() { SetFlag(SCROLLBAR_VERTICAL, true); }
  void SetHorz() { SetFlag(SCROLLBAR_VERTICAL, false); }
  bool IsVertical() const { return (flags & SCROLLBAR_VERTICAL) != 0; }
  // Arrows shown at both ends (the default) or none.
  void SetArrows(bool on) { SetFlag(SCROLLBAR_ARROWS, on); }
  bool HasArrows() const { return (flags & SCROLLBAR_ARROWS) != 0; }
  // Units asked for by one press on an arrow.
  void SetArrowStep(int step) { arrowStep = step; }
  int GetArrowStep() const { return arrowStep; }
  // 0 (the default): the thumb's length stands for the shown count. Otherwise
  // the thumb has a fixed length: this size, but no longer than the skin's
  // minimum thumb length, and only first and after place it.
  void SetFixedThumbSize(int size) { fixedThumbSize = int16_t(size); }
  int GetFixedThumbSize() const { return fixedThumbSize; }

  // Units before the shown part, shown, and after it. A change redraws the bar.
  void SetValues(int first, int shown, int after);
  int GetFirst() const { return first; }
  int GetShown() const { return shown; }
  int GetAfter() const { return after; }

  // A press on an arrow or the thumb is held.
  bool IsDragging() const { return (flags & SCROLLBAR_DRAGGING) != 0; }
  // The thumb is what is held.
  bool IsDraggingThumb() const { return IsDragging() && dragThumb; }

  // The thumb of a bar at r: across the bar's whole width, along it from the
  // end of the first arrow plus the thumb's start to the same plus its end.
  // Also remembers the track length and the thumb's offsets.
  void GetThumbRect(const QuorRect &r, QuorRect &thumb);
  // From the last GetThumbRect: the bar's length less both arrows and the
  // minimum thumb length, and the thumb's start and end from the track's start.
  int GetTrackLength() const { return trackLength; }
  int GetThumbStart() const { return thumbStart; }
  int GetThumbEnd() const { return thumbEnd; }

 private:
  enum : unsigned {
    SCROLLBAR_VERTICAL = 1,
    SCROLLBAR_DRAGGING = 2,
    SCROLLBAR_ARROWS = 4,
  };

  void SetFlag(unsigned flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
  // The skin's arrow lengths (0 without arrows) and minimum thumb length.
  void GetSizes(int &firstArrow, int &secondArrow, int &minThumb) const;
  // Starts a press held on an arrow (thumb false) or on the thumb.
  void StartDrag(bool thumb);
  // The amount a thumb drag of this tick asks for.
  int DragAmount() const;

  int16_t fixedThumbSize = 0;
  unsigned flags = SCROLLBAR_VERTICAL | SCROLLBAR_ARROWS;
  bool dragThumb = false;
  int arrowStep = 1;
  int first = 0;
  int shown = 0;
  int after = 0;
  int trackLength = 0;
  int thumbStart = 0;
  int thumbEnd = 0;
};

// QuorScrollBarObj: the thumb's place worked out from the three counts, the
// bar drawn through the skin, and presses and drags turned into the amounts
// the owner is asked to scroll by.
#include "quorscrollbar.h"

#include <algorithm>

#include "quorskin.h"

void QuorScrollBarObj::GetSizes(int &firstArrow, int &secondArrow, int &minThumb) const {
  firstArrow = secondArrow = minThumb = 0;
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  skin->GetScrollbarSizes(IsVertical(), firstArrow, secondArrow, minThumb);
  if (!HasArrows()) firstArrow = secondArrow = 0;
}

void QuorScrollBarObj::SetValues(int newFirst, int newShown, int newAfter) {
  if (newFirst == first && newShown == shown && newAfter == after) return;
  first = newFirst;
  shown = newShown;
  after = newAfter;
  Dirty();
}

void QuorScrollBarObj::GetThumbRect(const QuorRect &r, QuorRect &thumb) {
  int firstArrow, secondArrow, minThumb;
  GetSizes(firstArrow, secondArrow, minThumb);

  // A fixed thumb is placed by what lies before and after it alone; k shortens
  // the travel when the fixed size is below the minimum length.
  const bool fixed = fixedThumbSize != 0;
  const int64_t total = fixed ? int64_t(first) + after : int64_t(first) + shown + after;
  const int k = fixed ? std::min(0, fixedThumbSize - minThumb) : 0;

  const int length = IsVertical() ? r.by - r.ty : r.rx - r.lx;
  trackLength = length - firstArrow - secondArrow - minThumb;
  const int track = trackLength;
  if (total == 0) {
    thumbStart = thumbEnd = 0;
  } else if (fixed) {
    // The start in integers, the end in floating point, truncated toward zero.
    thumbStart = int((int64_t(track) - k) * first / total);
    thumbEnd = int(track - double(track - k) * after / double(total) + minThumb);
  } else {
    thumbStart = int(double(first) * track / double(total));
    thumbEnd = int(track - double(after) * track / double(total) + minThumb);
  }

  if (IsVertical())
    thumb = {r.lx, r.ty + firstArrow + thumbStart, r.rx, r.ty + firstArrow + thumbEnd};
  else
    thumb = {r.lx + firstArrow + thumbStart, r.ty, r.lx + firstArrow + thumbEnd, r.by};
}

void QuorScrollBarObj::Draw() {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  QuorRect r, thumb;
  GetCorners(r);
  GetThumbRect(r, thumb);
  // A bar too short for its arrows and thumb would draw them past its ends.
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  const QuorRect &clip = Quor::GetClip();
  if (clip.lx < clip.rx && clip.ty < clip.by) skin->DrawScrollbar(IsVertical(), r, thumb, HasArrows());
  Quor::PopClip();
}

void QuorScrollBarObj::StartDrag(bool thumb) {
  SetFlag(SCROLLBAR_DRAGGING, true);
  dragThumb = thumb;
  // Held until the release, even when the pointer leaves the bar.
  if (Quor::GetActiveObj() != this) Quor::PushActiveObj(this);
}

int QuorScrollBarObj::DragAmount() const {
  const int moved = IsVertical() ? Quor::GetMouseDY() : Quor::GetMouseDX();
  if (moved == 0) return 0;
  const int64_t total = int64_t(first) + shown + after;
  // Pixels of track to units; a bar with no track left moves a unit a pixel.
  int64_t amount = trackLength > 0 ? moved * total / trackLength : 0;
  // However small the total, a movement always asks for something.
  if (amount == 0) amount = moved;
  amount = std::max(amount, -int64_t(first));
  amount = std::min(amount, int64_t(after));
  return int(amount);
}

bool QuorScrollBarObj::UpdateInput() {
  QuorRect r, thumb;
  GetCorners(r);
  GetThumbRect(r, thumb);
  int firstArrow, secondArrow, minThumb;
  GetSizes(firstArrow, secondArrow, minThumb);

  int amount = 0;
  const bool pressed = Quor::GetMouseClickFirst();
  if (pressed) {
    const int pos = IsVertical() ? Quor::GetMouseY() - r.ty : Quor::GetMouseX() - r.lx;
    const int length = IsVertical() ? r.by - r.ty : r.rx - r.lx;
    if (HasArrows() && pos < firstArrow) {
      amount = -arrowStep;
      StartDrag(false);
    } else if (HasArrows() && pos >= length - secondArrow) {
      amount = arrowStep;
      StartDrag(false);
    } else if (pos >= firstArrow + thumbStart && pos < firstArrow + thumbEnd) {
      StartDrag(true);
    } else {
      amount = pos < firstArrow + thumbStart ? -shown : shown;
    }
  }

  if (IsDragging()) {
    if (!Quor::GetMouseFirst()) {
      SetFlag(SCROLLBAR_DRAGGING, false);
    } else if (dragThumb && !pressed) {
      // The pointer's movement in the tick of the press came before the
      // thumb was held: counting it would make the thumb jump on the press.
      if (int moved = DragAmount()) amount = moved;
    }
  }

  if (amount != 0) {
    QuorEvent event;
    event.SetDataWord(0, amount);
    // The handler may delete the bar.
    QuorObjWatch self(this);
    CallEvent(EVENT_AFTERUPDATE, event);
    if (!self.Alive()) return true;
  }

  if (!IsDragging() && Quor::GetActiveObj() == this) Quor::PopActiveObj();
  return true;
}

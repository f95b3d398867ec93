// quorscrollarea.h: QuorScrollAreaObj, a container whose children live on a
// content plane larger than itself, and QuorScroller, the same scrolling for a
// container of another kind.
//
// What it shows: a view of the content plane (content width x content height,
// SetContentSize) on a white background, a vertical scroll bar along its right
// edge and a horizontal one along its bottom edge. The vertical bar runs the
// full height; the horizontal one stops short of the bottom-right square.
// Children are placed in content coordinates and shown shifted by the scroll
// offsets.
//
// What the user does with it:
//   - the bars' arrows (10 pixels a press), track (a page) and thumb scroll the
//     view (QuorScrollBarObj);
//   - the mouse wheel over the area scrolls it by 80 pixels a notch (up for a
//     positive wheel) and is used up, so that nothing else scrolls with it;
//   - the rest of the input goes to the children under the mouse.
// Scrolling glides: the wanted offsets are a target held by a scroll follower,
// and the offsets shown move toward it over a few input ticks; the bars show
// the target at once. The target never goes below 0 nor past the content's
// size less the visible size.
//
// Events: the area sends none of its own; the children's events are theirs.
//
// The bars and the follower belong to the area (or the scroller) and go with
// it. The bars' parent is the area, but they are in no child list.
#pragma once

#include <memory>

#include "quorobj.h"
#include "quorscrollbar.h"

class QuorScrollFollower;

// The bars and the gliding follower for an owning container: it drives the
// owner's scroll offsets and places the bars over the owner's child zone. The
// owner calls DrawBars from its Draw, UpdateInput from its UpdateInput and
// FollowerMoved from its CalcChildZone (so that a resize re-places the bars).
class QuorScroller {
 public:
  QuorScroller(QuorContainerObj *owner, int arrowStep);
  QuorScroller(const QuorScroller &) = delete;
  QuorScroller &operator=(const QuorScroller &) = delete;
  // The follower leaves the tick's callbacks; the bars go.
  ~QuorScroller();

  // The owner's size for an inside of w x h: one bar's thickness more each
  // way, whichever bars are present.
  void SetInsideSize(int w, int h);
  // The content plane's size; the target is kept within it.
  void SetContentSize(int w, int h);
  int GetContentWidth() const { return contentWidth; }
  int GetContentHeight() const { return contentHeight; }
  // Which bars are present (both, to begin with).
  void SetBars(bool horizontal, bool vertical);
  bool HasHorizontalBar() const { return (flags & SCROLLER_HORIZONTAL) != 0; }
  bool HasVerticalBar() const { return (flags & SCROLLER_VERTICAL) != 0; }

  // The owner's size less a present bar's thickness.
  int GetVisibleWidth() const;
  int GetVisibleHeight() const;

  // Move the target by amount pixels, kept within 0 and the content's size
  // less the visible size; the bars show the new target.
  void ScrollY(int amount);
  void ScrollX(int amount);
  // Gives both bars the target and the sizes.
  void UpdateBars();
  // The owner's scroll offsets := the follower's shown position; the bars
  // are placed again (kept still on screen) and the owner redrawn.
  void FollowerMoved();

  // Shrinks r (the owner's corners) by the present bars and draws them.
  void DrawBars(QuorRect &r);
  // The input over r: a held or hovered bar takes it; a wheel movement
  // scrolls. True when a bar used it; otherwise false, so that the owner goes
  // on with its own input (the wheel is used up either way).
  bool UpdateInput(const QuorRect &r);

  QuorScrollBarObj &GetVerticalBar() { return vertical; }
  QuorScrollBarObj &GetHorizontalBar() { return horizontal; }
  QuorScrollFollower &GetFollower() { return *follower; }

 private:
  enum : unsigned {
    SCROLLER_HORIZONTAL = 1,
    SCROLLER_VERTICAL = 2,
  };

  static void OnVerticalBar(void *scroller, QuorEvent &event);
  static void OnHorizontalBar(void *scroller, QuorEvent &event);
  static void OnFollower(void *scroller, QuorEvent &event);
  // The new target of one axis, within 0 and content less visible.
  static int Limit(int target, int content, int visible);

  QuorContainerObj *owner;
  int contentWidth = 0;
  int contentHeight = 0;
  unsigned flags = SCROLLER_HORIZONTAL | SCROLLER_VERTICAL;
  // Owned; held by pointer so that its plumbing stays out of this header.
  std::unique_ptr<QuorScrollFollower> follower;
  QuorScrollBarObj horizontal;
  QuorScrollBarObj vertical;
};

// A container of one group whose child zone is the whole area, bars included.
class QuorScrollAreaObj : public QuorContainerObj {
 public:
  QuorScrollAreaObj();

  // The bars, then the children over a white background, clipped to the view.
  void Draw() override;
  // Nothing unless the mouse is over the area; then a held or hovered bar,
  // the wheel, and the children under the mouse.
  bool UpdateInput() override;
  // The child zone := the whole area; the bars are placed again.
  void CalcChildZone() override;

  void SetInsideSize(int w, int h) { scroller.SetInsideSize(w, h); }
  void SetContentSize(int w, int h) { scroller.SetContentSize(w, h); }
  int GetContentWidth() const { return scroller.GetContentWidth(); }
  int GetContentHeight() const { return scroller.GetContentHeight(); }
  void SetBars(bool horizontal, bool vertical) { scroller.SetBars(horizontal, vertical); }
  void ScrollY(int amount) { scroller.ScrollY(amount); }
  void ScrollX(int amount) { scroller.ScrollX(amount); }
  void UpdateBars() { scroller.UpdateBars(); }
  void FollowerMoved() { scroller.FollowerMoved(); }
  QuorScroller &GetScroller() { return scroller; }

 private:
  QuorScroller scroller;
};

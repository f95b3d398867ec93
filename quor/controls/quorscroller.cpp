// QuorScroller: the target offsets kept within the content, the bars given the
// target and placed over the owner's child zone, and the owner's scroll
// offsets taken from the gliding follower.
#include <algorithm>
#include <cstdint>

#include "quorinput_follower.h"
#include "quorscrollarea.h"
#include "quorskin.h"

namespace {

// The wheel's notch in pixels; a positive wheel scrolls up.
constexpr int kWheelStep = -80;

// Without a skin the bar counts as 0 pixels wide, so the visible size falls back to the whole
// zone.
int BarWidth() {
  QuorSkin *skin = Quor::GetSkin();
  return skin ? skin->GetScrollbarWidth() : 0;
}

int BarHeight() {
  QuorSkin *skin = Quor::GetSkin();
  return skin ? skin->GetScrollbarHeight() : 0;
}

}  // namespace

// Both bars are members attached to the owner, and their handlers get this scroller as the pointer
// that the static functions cast back. An arrow press then asks for arrowStep pixels, since
// ScrollX and ScrollY count in pixels.
QuorScroller::QuorScroller(QuorContainerObj *owner, int arrowStep)
    : owner(owner), follower(new QuorScrollFollower) {
  vertical.SetArrowStep(arrowStep);
  owner->AttachUnlisted(&vertical);
  vertical.SetVert();
  vertical.SetEventHandler(this, OnVerticalBar);
  horizontal.SetArrowStep(arrowStep);
  owner->AttachUnlisted(&horizontal);
  horizontal.SetHorz();
  horizontal.SetEventHandler(this, OnHorizontalBar);
  follower->GetHandler().Set(this, OnFollower);
}

QuorScroller::~QuorScroller() = default;

void QuorScroller::OnVerticalBar(void *scroller, QuorEvent &event) {
  if (event.GetEvent() == EVENT_AFTERUPDATE) static_cast<QuorScroller *>(scroller)->ScrollY(event.GetDataWord(0));
}

void QuorScroller::OnHorizontalBar(void *scroller, QuorEvent &event) {
  if (event.GetEvent() == EVENT_AFTERUPDATE) static_cast<QuorScroller *>(scroller)->ScrollX(event.GetDataWord(0));
}

void QuorScroller::OnFollower(void *scroller, QuorEvent &event) {
  if (event.GetEvent() == EVENT_CURSORMOVED) static_cast<QuorScroller *>(scroller)->FollowerMoved();
}

// Room for both bars is added whatever the flags say; a bar that is switched off leaves its strip
// to the visible part.
void QuorScroller::SetInsideSize(int w, int h) { owner->SetSize(w + BarWidth(), h + BarHeight()); }

void QuorScroller::SetContentSize(int w, int h) {
  contentWidth = std::max(0, w);
  contentHeight = std::max(0, h);
  // A smaller plane may leave the target past its new end.
  ScrollX(0);
  ScrollY(0);
}

// Switching a bar changes the visible size across it, so both targets are limited again.
// FollowerMoved is called directly because a bar just switched on needs its zone even if the
// follower does not move.
void QuorScroller::SetBars(bool horizontalOn, bool verticalOn) {
  flags = (horizontalOn ? SCROLLER_HORIZONTAL : 0u) | (verticalOn ? SCROLLER_VERTICAL : 0u);
  ScrollX(0);
  ScrollY(0);
  FollowerMoved();
}

int QuorScroller::GetVisibleWidth() const { return owner->GetZoneW() - (HasVerticalBar() ? BarWidth() : 0); }

int QuorScroller::GetVisibleHeight() const { return owner->GetZoneH() - (HasHorizontalBar() ? BarHeight() : 0); }

// The lower bound comes last, so content smaller than the view gives 0: content 500, visible 200
// and target 350 give 300; content 100 gives -100, then 0.
int QuorScroller::Limit(int target, int content, int visible) {
  // 64 bits: an amount from a bar or the caller may be anything.
  int64_t t = std::min<int64_t>(target, int64_t(content) - visible);
  return int(std::max<int64_t>(t, 0));
}

// The amount is added to the target, not to the gliding position, so quick presses add up: from
// target 100, two steps of 30 give 160 wherever the follower is.
void QuorScroller::ScrollY(int amount) {
  int target = Limit(int(std::clamp<int64_t>(int64_t(follower->GetTargetY()) + amount, INT32_MIN, INT32_MAX)),
                     contentHeight, GetVisibleHeight());
  follower->SetTarget(follower->GetTargetX(), target);
  UpdateBars();
}

void QuorScroller::ScrollX(int amount) {
  int target = Limit(int(std::clamp<int64_t>(int64_t(follower->GetTargetX()) + amount, INT32_MIN, INT32_MAX)),
                     contentWidth, GetVisibleWidth());
  follower->SetTarget(target, follower->GetTargetY());
  UpdateBars();
}

// The bars show where the glide will end: content 500, shown 200 and target 120 leave 180 after.
void QuorScroller::UpdateBars() {
  if (HasVerticalBar()) {
    int y = follower->GetTargetY(), shown = GetVisibleHeight();
    vertical.SetValues(y, shown, std::max(0, contentHeight - shown - y));
  }
  if (HasHorizontalBar()) {
    int x = follower->GetTargetX(), shown = GetVisibleWidth();
    horizontal.SetValues(x, shown, std::max(0, contentWidth - shown - x));
  }
}

void QuorScroller::FollowerMoved() {
  const int sx = follower->GetX(), sy = follower->GetY();
  owner->SetScroll(sx, sy);
  UpdateBars();
  // The bars' parent is the owner, so they too are shifted by the scroll
  // offsets: placed in content coordinates they stay still on screen.
  const QuorZone &zone = owner->GetChildZone();
  const int barWidth = BarWidth(), barHeight = BarHeight();
  // With a zone 300 wide, a scroll of 40 and a bar of 16, the left edge is 324, which the scroll
  // brings back to 284.
  if (HasVerticalBar()) vertical.SetZone(zone.GetZoneW() + sx - barWidth, sy, barWidth, zone.GetZoneH());
  if (HasHorizontalBar())
    horizontal.SetZone(sx, zone.GetZoneH() + sy - barHeight, zone.GetZoneW() - barWidth, barHeight);
  owner->Dirty();
}

// On return r has lost the strips of the bars shown, leaving the area for the content.
void QuorScroller::DrawBars(QuorRect &r) {
  if (HasHorizontalBar()) {
    r.by -= BarHeight();
    horizontal.Draw();
  }
  if (HasVerticalBar()) {
    r.rx -= BarWidth();
    vertical.Draw();
  }
}

bool QuorScroller::UpdateInput(const QuorRect &r) {
  if (!Quor::MouseOver(r)) return false;
  QuorScrollBarObj *bars[2] = {HasHorizontalBar() ? &horizontal : nullptr, HasVerticalBar() ? &vertical : nullptr};
  for (QuorScrollBarObj *bar : bars) {
    if (!bar) continue;
    QuorRect corners;
    bar->GetCorners(corners);
    // A held bar keeps the input after the pointer leaves its corners, while still over r.
    if (bar->IsDragging() || Quor::MouseOver(corners)) return bar->UpdateInput();
  }
  const int wheel = Quor::GetMouseWheel();
  // Cleared once read, so that nothing later in the tick scrolls by the same notch.
  Quor::ClearMouseWheel();
  if (wheel != 0) ScrollY(int(std::clamp<int64_t>(int64_t(wheel) * kWheelStep, INT32_MIN, INT32_MAX)));
  return false;
}

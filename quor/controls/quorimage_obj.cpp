// quorimage_obj.cpp: the picture viewer (QuorImageObj) and the object showing
// a shared picture (QuorImageRefObj).
#include "quorimage_obj.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "quorobj_window.h"
#include "quorscrollbar.h"
#include "quorskin.h"

namespace {

constexpr int kWheelStep = 16;   // pixels the picture moves per wheel step
constexpr int kHintRise = 15;    // the tooltip sits this far above the pointer
// Scaled sizes are held below this, so that offsets and differences of them
// stay far inside an int whatever scale a picture was given.
constexpr double kMaxScaledSize = double(1 << 29);

// A scaled size in whole pixels, truncated; a size that is not a number (a
// picture scaled by an unusable factor) is 0.
int WholePixels(double size) {
  if (!(size > 0.0)) return 0;
  return size >= kMaxScaledSize ? int(kMaxScaledSize) : int(size);
}

// An animation runs only while its object can be seen (QuorObj::IsShown): in
// the tree under the background, its window shown and not minimised, its page
// current, on the root window's area. The objects of a closed or minimised
// window, or of a page behind another, keep no update callback running;
// drawing them again starts it again. An object with no parent at all is
// drawn by its owner directly, onto the root surface or one of its own: it
// animates while its rectangle lies on the root window's area, and stops
// outside it until its next draw, like every other.
bool AnimationShown(const QuorObj &object) {
  if (object.GetParent()) return object.IsShown();
  const QuorWindowObj *root = Quor::GetRootWindow();
  if (!root) return false;
  QuorRect r;
  object.GetCorners(r);
  return r.lx < root->GetZoneW() && r.rx > 0 && r.ty < root->GetZoneH() && r.by > 0;
}

// Counts the tick towards the current frame's delay and moves to the next
// frame (after the last, the first) once the delay is reached; true when the
// frame changed.
bool AdvanceFrame(const QuorImage &image, int &frameTime, int &currentFrame) {
  frameTime += Quor::GetTickTime();
  if (frameTime < image.GetFrameDelay(unsigned(currentFrame))) return false;
  frameTime = 0;
  currentFrame++;
  if (currentFrame >= int(image.GetNumFrames())) currentFrame = 0;
  return true;
}

// A draw that reports false drew nothing: the picture's pixels could not be
// had, or none of it fell inside the clip, or its opacity draws nothing. Only
// the first is shown as a white area; the others leave what lies beneath, so
// that a repaint of part of the object (next to the picture) gives the same
// pixels as a repaint of the whole.
bool ShowsNoPixels(const QuorImage &picture) { return picture.GetNumFrames() == 0; }

// A viewer's bar is placed when the viewer draws: before that it has no area.
bool MouseOverBar(const QuorScrollBarObj *bar) {
  QuorRect r;
  bar->GetCorners(r);
  return r.lx < r.rx && r.ty < r.by && Quor::MouseOver(r);
}

}  // namespace

// --- QuorImageObj: sizes and scrolling --------------------------------------------------

QuorImageObj::QuorImageObj() = default;

QuorImageObj::~QuorImageObj() {
  // Quor::Close drops every callback: an object deleted after it has none left.
  if ((flags & IMAGEOBJ_ANIMATING) && Quor::HasUpdateCallback(this, AnimationTick))
    Quor::DelUpdateCallback(this, AnimationTick);
  delete horizontalBar;
  delete verticalBar;
  delete hint;
}

void QuorImageObj::ImageChanged() {
  scrollX = scrollY = 0;
  Dirty();
}

int QuorImageObj::ScaledWidth() const { return WholePixels(GetScaledImageWidth()); }
int QuorImageObj::ScaledHeight() const { return WholePixels(GetScaledImageHeight()); }
int QuorImageObj::VisibleWidth() const { return w - Quor::GetSkin()->GetScrollbarWidth(); }
int QuorImageObj::VisibleHeight() const { return h - Quor::GetSkin()->GetScrollbarHeight(); }

float QuorImageObj::GetFitScale() {
  // Without a picture there is nothing to fit: scaling by the quotient of a
  // division by zero would make every later size meaningless.
  if (!IsValid()) return 1.0f;
  float across = float(w) / float(GetImageWidth());
  float down = float(h) / float(GetImageHeight());
  return std::min(across, down);
}

void QuorImageObj::ShrinkToFit() {
  float fit = GetFitScale();
  double scale = fit < 1.0f ? fit : 1.0;
  SetScale(scale, scale);
  Clamp();
}

void QuorImageObj::ExpandToFit() {
  float fit = GetFitScale();
  double scale = fit > 1.0f ? fit : 1.0;
  SetScale(scale, scale);
  Clamp();
}

void QuorImageObj::Fit() {
  double scale = GetFitScale();
  SetScale(scale, scale);
  Clamp();
}

void QuorImageObj::Centre() {
  int sw = ScaledWidth(), sh = ScaledHeight();
  scrollX = w < sw ? 0 : -((w - sw) >> 1);
  scrollY = h < sh ? 0 : -((h - sh) >> 1);
  Dirty();
}

void QuorImageObj::ScrollX(int amount) {
  int limit = std::max(0, ScaledWidth() - VisibleWidth());
  scrollX = int(std::clamp(int64_t(scrollX) + amount, int64_t(0), int64_t(limit)));
  Clamp();
}

void QuorImageObj::ScrollY(int amount) {
  int limit = std::max(0, ScaledHeight() - VisibleHeight());
  scrollY = int(std::clamp(int64_t(scrollY) + amount, int64_t(0), int64_t(limit)));
  Clamp();
}

void QuorImageObj::Clamp() {
  Dirty();
  int sw = ScaledWidth(), sh = ScaledHeight();
  int vw = VisibleWidth(), vh = VisibleHeight();
  scrollX = sw < vw ? 0 : std::min(scrollX, sw - vw);
  scrollY = sh < vh ? 0 : std::min(scrollY, sh - vh);
  if (flags & IMAGEOBJ_SCROLLBARS) {
    // A picture smaller than the visible part has nothing after it, not less
    // than nothing: the thumb then fills the track instead of running past it.
    horizontalBar->SetValues(scrollX, vw, std::max(0, sw - vw - scrollX));
    verticalBar->SetValues(scrollY, vh, std::max(0, sh - vh - scrollY));
  }
}

void QuorImageObj::SetShowScrollBars(bool on) {
  scrollX = scrollY = 0;
  flags = on ? (flags | IMAGEOBJ_SCROLLBARS) : (flags & ~IMAGEOBJ_SCROLLBARS);
  if (on && !verticalBar) {
    verticalBar = new QuorScrollBarObj;
    verticalBar->SetVert();
    verticalBar->SetEventHandler(this, VerticalBarEvent);
    horizontalBar = new QuorScrollBarObj;
    horizontalBar->SetHorz();
    horizontalBar->SetEventHandler(this, HorizontalBarEvent);
  }
  Clamp();
}

void QuorImageObj::HorizontalBarEvent(void *object, QuorEvent &event) {
  if (event.GetEvent() == EVENT_AFTERUPDATE) static_cast<QuorImageObj *>(object)->ScrollX(event.GetDataWord(0));
}

void QuorImageObj::VerticalBarEvent(void *object, QuorEvent &event) {
  if (event.GetEvent() == EVENT_AFTERUPDATE) static_cast<QuorImageObj *>(object)->ScrollY(event.GetDataWord(0));
}

void QuorImageObj::SetOpacity(double value) {
  if (value == opacity) return;
  opacity = value;
  Dirty();
}

void QuorImageObj::SetAnimate(bool on) {
  flags = on ? (flags | IMAGEOBJ_ANIMATE) : (flags & ~IMAGEOBJ_ANIMATE);
  // The next draw starts the animation; the next tick of a running one stops it.
  Dirty();
}

void QuorImageObj::SetHint(const char *text) { SetOptionalText(hint, text); }

// --- QuorImageObj: drawing and animation ------------------------------------------------

void QuorImageObj::StartAnimation() {
  if (GetNumFrames() < 2 || !(flags & IMAGEOBJ_ANIMATE) || (flags & IMAGEOBJ_ANIMATING)) return;
  flags |= IMAGEOBJ_ANIMATING;
  Quor::AddUpdateCallback(this, AnimationTick);
}

void QuorImageObj::StopAnimation() {
  flags &= ~IMAGEOBJ_ANIMATING;
  Quor::DelUpdateCallback(this, AnimationTick);
}

void QuorImageObj::Draw() {
  QuorRect r;
  GetCorners(r);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  const QuorRect &clip = Quor::GetClip();
  const bool visible = clip.lx < clip.rx && clip.ty < clip.by;
  if (visible && (flags & IMAGEOBJ_SCROLLBARS)) {
    int barWidth = Quor::GetSkin()->GetScrollbarWidth(), barHeight = Quor::GetSkin()->GetScrollbarHeight();
    verticalBar->SetZone(r.rx - barWidth, r.ty, barWidth, r.by - r.ty);
    verticalBar->Draw();
    horizontalBar->SetZone(r.lx, r.by - barHeight, r.rx - r.lx - barWidth, barHeight);
    horizontalBar->Draw();
    r.rx -= barWidth;
    r.by -= barHeight;
    Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  }
  if (visible && IsValid()) {
    if (currentFrame >= int(GetNumFrames())) currentFrame = 0;
    StartAnimation();
    int x = r.lx - scrollX, y = r.ty - scrollY;
    bool drawn = opacity != 1.0 ? DrawAlpha(currentFrame, x, y, opacity) : Draw(currentFrame, x, y);
    if (!drawn && ShowsNoPixels(*this)) Quor::DrawRect(r.lx, r.ty, r.rx, r.by, 0xFFFFFFFF);
    // A picture decodes its frames on its first draw: only now may it be
    // known to have several.
    StartAnimation();
  }
  Quor::PopClip();
}

void QuorImageObj::AnimationTick(void *object) {
  QuorImageObj *self = static_cast<QuorImageObj *>(object);
  if (!AnimationShown(*self) || self->GetNumFrames() == 0 || !(self->flags & IMAGEOBJ_ANIMATE)) {
    self->StopAnimation();
    return;
  }
  if (AdvanceFrame(*self, self->frameTime, self->currentFrame)) self->Dirty();
}

// --- QuorImageObj: input ------------------------------------------------------------

bool QuorImageObj::UpdateInput() {
  QuorRect r;
  GetCorners(r);
  if (Quor::GetShowHint() && hint) Quor::SetToolTip(Quor::GetMouseX(), Quor::GetMouseY() - kHintRise, hint->GetString());

  // The part of the viewer the picture covers.
  QuorRect picture = {std::max(r.lx, r.lx - scrollX), std::max(r.ty, r.ty - scrollY),
                      std::min(r.rx, r.lx - scrollX + ScaledWidth()), std::min(r.by, r.ty - scrollY + ScaledHeight())};
  bool over = picture.lx < picture.rx && picture.ty < picture.by && Quor::MouseOver(picture);
  if (!over && (flags & IMAGEOBJ_SCROLLBARS)) over = MouseOverBar(horizontalBar) || MouseOverBar(verticalBar);

  if ((!over && Quor::GetMouseClick()) || Quor::GetKey()) {
    if (Quor::GetActiveObj() == this) Quor::PopActiveObj();
    return false;
  }
  if (Quor::GetActiveObj() != this && Quor::GetMouseClick()) Quor::PushActiveObj(this);
  if (Quor::GetActiveObj() != this) return false;

  QuorObjWatch watch(this);
  CallEvent(EVENT_INPUTTICK);
  if (!watch.Alive()) return true;

  if (QuorScrollBarObj *bar = BarTakingInput()) return bar->UpdateInput();
  int wheel = Quor::GetMouseWheel();
  Quor::ClearMouseWheel();
  if (wheel != 0) {
    // The host's wheel count is not trusted to stay small.
    ScrollY(int(std::clamp(-int64_t(wheel) * kWheelStep, int64_t(INT_MIN), int64_t(INT_MAX))));
    return true;
  }
  if (Quor::GetMouseFirst() && (Quor::GetMouseDX() != 0 || Quor::GetMouseDY() != 0)) {
    // The picture follows the pointer.
    ScrollX(-Quor::GetMouseDX());
    ScrollY(-Quor::GetMouseDY());
    return true;
  }
  if (Quor::GetMouseDoubleClickFirst()) {
    CallEvent(EVENT_DOUBLECLICK);
    return true;
  }
  if (Quor::GetMouseClickFirst()) {
    CallEvent(EVENT_BUTTONDOWN);
    return true;
  }
  if (Quor::GetMouseClickSecond()) {
    CallEvent(EVENT_RIGHTCLICK);
    return true;
  }
  return false;
}

QuorScrollBarObj *QuorImageObj::BarTakingInput() const {
  if (!(flags & IMAGEOBJ_SCROLLBARS)) return nullptr;
  if (horizontalBar->IsDragging()) return horizontalBar;
  if (verticalBar->IsDragging()) return verticalBar;
  if (MouseOverBar(horizontalBar)) return horizontalBar;
  if (MouseOverBar(verticalBar)) return verticalBar;
  return nullptr;
}

// --- QuorImageRefObj -----------------------------------------------------------------

QuorImageRefObj::~QuorImageRefObj() {
  if (animating && Quor::HasUpdateCallback(this, AnimationTick)) Quor::DelUpdateCallback(this, AnimationTick);
}

void QuorImageRefObj::SetImage(QuorImage *picture) {
  image = picture;
  currentFrame = 0;
  frameTime = 0;
  Dirty();
}

void QuorImageRefObj::SetScale(double sx, double sy) {
  scaleX = sx;
  scaleY = sy;
  Dirty();
}

void QuorImageRefObj::SetOpacity(double value) {
  opacity = value;
  Dirty();
}

void QuorImageRefObj::SetOffset(int dx, int dy) {
  offsetX = dx;
  offsetY = dy;
  Dirty();
}

void QuorImageRefObj::SetAnimate(bool on) {
  animate = on;
  Dirty();
}

void QuorImageRefObj::StartAnimation() {
  if (image->GetNumFrames() < 2 || !animate || animating) return;
  animating = true;
  Quor::AddUpdateCallback(this, AnimationTick);
}

void QuorImageRefObj::StopAnimation() {
  animating = false;
  Quor::DelUpdateCallback(this, AnimationTick);
}

void QuorImageRefObj::Draw() {
  QuorRect r;
  GetCorners(r);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  const QuorRect &clip = Quor::GetClip();
  if (clip.lx < clip.rx && clip.ty < clip.by && image && image->IsValid()) {
    image->SetScale(scaleX, scaleY);
    if (currentFrame >= int(image->GetNumFrames())) currentFrame = 0;
    StartAnimation();
    int x = r.lx + offsetX, y = r.ty + offsetY;
    bool drawn = opacity != 1.0 ? image->DrawAlpha(currentFrame, x, y, opacity) : image->Draw(currentFrame, x, y);
    if (!drawn && ShowsNoPixels(*image)) Quor::DrawRect(x, y, r.rx, r.by, 0xFFFFFFFF);
    StartAnimation();  // the first draw decodes the frames
  }
  Quor::PopClip();
}

void QuorImageRefObj::AnimationTick(void *object) {
  QuorImageRefObj *self = static_cast<QuorImageRefObj *>(object);
  if (!AnimationShown(*self) || !self->image || self->image->GetNumFrames() < 2 || !self->animate) {
    self->StopAnimation();
    return;
  }
  if (AdvanceFrame(*self->image, self->frameTime, self->currentFrame)) self->Dirty();
}

bool QuorImageRefObj::UpdateInput() {
  // The handler may delete the object: after an event only the watch is read.
  QuorObjWatch watch(this);
  if (Quor::GetMouseDoubleClickFirst()) {
    CallEvent(EVENT_DOUBLECLICK);
  } else if (Quor::GetMouseClickFirst()) {
    CallEvent(EVENT_BUTTONDOWN);
  }
  if (!watch.Alive()) return true;
  if (Quor::GetMouseDoubleClickSecond()) {
    CallEvent(EVENT_RIGHTDOUBLECLICK);
  } else if (Quor::GetMouseClickSecond()) {
    CallEvent(EVENT_RIGHTCLICK);
  }
  return true;
}

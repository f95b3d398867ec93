// quorimage_obj.h: the objects that put pictures into the object tree.
//
// QuorImageObj is a picture viewer that is itself the picture: the
// application loads a file into the object (SetFilename, SetMemImage, ...)
// and the viewer shows it at the corner of its rectangle, moved by its scroll
// offsets. It fits the picture to its size, centres it, scrolls it (the wheel,
// or dragging it with the first button once a click has given it the input),
// shows a tooltip, and animates a picture of several frames with the frames'
// own delays once SetAnimate(true) has turned the animate flag on (it is off
// at first: a picture of several frames shows its first frame). It animates
// while it can be seen (QuorObj::IsShown: on the root window's area, in a
// window that is shown and not minimised, on the current page); one with no
// parent, drawn by its owner, while it lies on the root window's area.
// Anything else stops it, and its next draw starts it again. Optional scroll
// bars along its right and bottom edges show and move the scroll offsets.
// Loading another picture shows its top-left corner. A click on the picture
// makes the viewer the active object; a click off the picture or any key
// gives the input back.
// Events it sends:
//   EVENT_INPUTTICK    on every tick in which it holds the input, first
//   EVENT_BUTTONDOWN   a first-button press
//   EVENT_DOUBLECLICK  a first-button double click (on its second release)
//   EVENT_RIGHTCLICK   a second-button press
//
// QuorImageRefObj shows a picture owned elsewhere (it must outlive the
// object, or be taken away with SetImage(nullptr) first) at the object's own
// scale, opacity and offset, so that one loaded picture can appear in several
// places; it animates like the viewer. It takes every tick it is offered.
// Events it sends:
//   EVENT_BUTTONDOWN, EVENT_DOUBLECLICK   as the viewer
//   EVENT_RIGHTCLICK, EVENT_RIGHTDOUBLECLICK   the second button's
//
// Either object's handler may delete it.
#pragma once

#include "quorimage.h"
#include "quorobj.h"
#include "quorstring.h"

class QuorScrollBarObj;

class QuorImageObj : public QuorObj, public QuorImage {
 public:
  QuorImageObj();
  // Stops the animation and frees the scroll bars and the hint.
  ~QuorImageObj() override;

  void Draw() override;
  using QuorImage::Draw;
  bool UpdateInput() override;
  // A new picture: the scroll goes back to (0, 0) and the viewer redraws.
  void ImageChanged() override;

  // The scale at which the whole picture just fits the viewer: the smaller of
  // width / picture width and height / picture height, in single precision;
  // 1 while there is no picture.
  float GetFitScale();
  // Scale the picture to fit when it is larger (ShrinkToFit) or smaller
  // (ExpandToFit) than the viewer, or always (Fit); otherwise to 1. Each ends
  // with Clamp.
  void ShrinkToFit();
  void ExpandToFit();
  void Fit();
  // Centres a picture smaller than the viewer (negative scroll offsets); a
  // larger side is shown from its start. Not clamped.
  void Centre();
  // Scroll by amount pixels, held within the picture's extent beyond the
  // visible part (the viewer less a scroll bar's width and height).
  void ScrollX(int amount);
  void ScrollY(int amount);
  // Holds the scroll offsets within the picture's extent, gives the scroll
  // bars their counts and redraws.
  void Clamp();
  // Shows or hides the scroll bars (made on first showing) along the right and
  // bottom edges, where they cover the picture; the scroll returns to (0, 0).
  void SetShowScrollBars(bool on);
  bool GetShowScrollBars() const { return (flags & IMAGEOBJ_SCROLLBARS) != 0; }
  // Null until the bars are first shown.
  QuorScrollBarObj *GetHorizontalBar() const { return horizontalBar; }
  QuorScrollBarObj *GetVerticalBar() const { return verticalBar; }

  int GetScrollX() const { return scrollX; }
  int GetScrollY() const { return scrollY; }
  // 1.0 draws opaque; any other value blends the picture over what is behind.
  void SetOpacity(double value);
  double GetOpacity() const { return opacity; }
  // Animates a picture of several frames from its next draw on.
  void SetAnimate(bool on);
  bool GetAnimate() const { return (flags & IMAGEOBJ_ANIMATE) != 0; }
  bool IsAnimationRunning() const { return (flags & IMAGEOBJ_ANIMATING) != 0; }
  int GetCurrentFrame() const { return currentFrame; }
  // Tooltip text shown while the mouse rests on the viewer; null or "" for none.
  void SetHint(const char *text);

 private:
  enum : unsigned {
    IMAGEOBJ_ANIMATE = 1,    // animate pictures of several frames
    IMAGEOBJ_ANIMATING = 2,  // the animation's update callback is installed
    IMAGEOBJ_SCROLLBARS = 4, // the scroll bars are shown
  };

  static void AnimationTick(void *object);
  // The bars' handlers: scroll by the amount a bar asks for.
  static void HorizontalBarEvent(void *object, QuorEvent &event);
  static void VerticalBarEvent(void *object, QuorEvent &event);
  // The shown bar under the mouse or being dragged, or null.
  QuorScrollBarObj *BarTakingInput() const;
  // The picture's size at its scale, in whole pixels.
  int ScaledWidth() const;
  int ScaledHeight() const;
  // The part of the viewer not taken by scroll bars.
  int VisibleWidth() const;
  int VisibleHeight() const;
  void StartAnimation();
  void StopAnimation();

  double opacity = 1.0;
  int scrollX = 0;
  int scrollY = 0;
  unsigned flags = 0;
  int frameTime = 0;
  int currentFrame = 0;
  // Owned; without a parent, placed on the root surface by Draw.
  QuorScrollBarObj *horizontalBar = nullptr;
  QuorScrollBarObj *verticalBar = nullptr;
  QuorString *hint = nullptr;
};

class QuorImageRefObj : public QuorObj {
 public:
  QuorImageRefObj() = default;
  // Stops the animation; the picture is not the object's.
  ~QuorImageRefObj() override;

  void Draw() override;
  bool UpdateInput() override;

  // The picture shown (not owned), or null for none.
  void SetImage(QuorImage *picture);
  QuorImage *GetImage() const { return image; }
  // The scale the shared picture is given before each draw of this object.
  void SetScale(double sx, double sy);
  void SetOpacity(double value);
  // Pixels from the object's corner to the picture's.
  void SetOffset(int dx, int dy);
  void SetAnimate(bool on);
  bool IsAnimationRunning() const { return animating; }
  int GetCurrentFrame() const { return currentFrame; }

 private:
  static void AnimationTick(void *object);
  // With the picture set.
  void StartAnimation();
  void StopAnimation();

  QuorImage *image = nullptr;
  bool animate = false;
  bool animating = false;  // the animation's update callback is installed
  int frameTime = 0;
  int currentFrame = 0;
  double opacity = 1.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  int offsetX = 0;
  int offsetY = 0;
};

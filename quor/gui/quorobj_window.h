// quorobj_window.h: the root objects of the tree.
//
// QuorBackgroundObj is the root: a container of windows, back to front, that
// paints nothing of its own. Its current child is always its last (front-most)
// window, however the window came there (Quor::AddWindow, AddObject,
// InsertObject) and whichever window left. Quor::Init makes one, the size of
// the screen.
//
// QuorWindowObj is a window: a container drawn by the skin with a frame, a
// title bar (an icon, the title text and up to three buttons: close, minimise,
// full size) and a background, or without a frame as a plain filled area.
// What the user does with it:
//   - a click brings it to the front (unless the front window is modal);
//   - the tab keys move the focus among its children;
//   - dragging the title bar moves it, dragging the right edge, the bottom
//     edge or the bottom-right corner sizes it (never below its minimum size
//     nor beyond the root window), showing the matching cursor;
//   - the minimise button shrinks it to a small bar at the bottom of the root
//     window (or minimises the platform window), the full-size button fills
//     the root window's inside with it, each restored by a second press;
//   - the close button closes it.
// A window bound to the platform window (the root window Quor::Init makes)
// moves and sizes that window through the system object instead of itself.
//
// Events it sends:
//   EVENT_CLOSE  on Close, after it left the background's list. Data byte 0
//                (QuorEvent::MayClose) is 1; a handler that clears it refuses
//                and the window goes back in front. The handler may delete the
//                window.
//   EVENT_MOVED  after the user moved or resized it. A window bound to the
//                platform window (the root window) also sends it whenever
//                its size changes, whoever changed it: the desktop or the
//                host (which set the zone), the application (SetSize), the
//                framework (the user's drag of an edge); one event per
//                change, sent once the new size and child zone are in place.
//                No data: read GetZoneW, GetZoneH or GetChildZone.
#pragma once

#include "quorfont_text.h"
#include "quorobj.h"

class QuorWindowObj;

// The root of the object tree: windows, back to front.
class QuorBackgroundObj : public QuorContainerObj {
 public:
  QuorBackgroundObj();

  // Draws the windows; paints nothing itself.
  void Draw() override;
  bool UpdateInput() override;
  // Closes each window once, first window first. A window whose close is
  // refused goes back in front and is not offered again in the same call, so
  // the call always ends.
  bool CloseAll() override;
  // The last child, or -1 without children: the front window is the current
  // one, whoever added it.
  int GetCurrentChildIndex() override;
  // Whatever the index or child asked for, the last child stays current.
  void SetCurrentChild(int index) override;
  void SetCurrentChild(QuorObj *child) override;
  // The background's own rectangle.
  void CalcChildZone() override;
};

// What a drag of the mouse does to a window.
enum QuorWindowDrag {
  WINDOW_DRAG_MOVE = 0,
  WINDOW_DRAG_RIGHT = 1,   // sizing the right edge
  WINDOW_DRAG_BOTTOM = 2,  // sizing the bottom edge
  WINDOW_DRAG_CORNER = 3,  // sizing the bottom-right corner
  WINDOW_DRAG_IDLE = 4,
};

class QuorWindowObj : public QuorContainerObj {
 public:
  // Framed, with all three buttons, an empty title (size 14, white,
  // centred in the title bar) and a minimum size of 128 x 64.
  QuorWindowObj();
  // A window deleted while it is dragged ends the drag's point sampling.
  ~QuorWindowObj() override;

  // The frame and the face through the skin, then the children; the frame
  // and the face are left out where a child paints all of the clip.
  void Draw() override;
  // Where a child hides the area: a window shows its children over its face.
  bool Hides(const QuorRect &area) const override;
  bool UpdateInput() override;
  // OBJCONTROL_ISWINDOW is true.
  void Control(int code, bool &answer) override;
  bool CloseAll() override { return Close(); }
  // Takes the window out of the background's list and sends EVENT_CLOSE. True
  // when it closed; false when the handler refused (the window is back in
  // front) or deleted the window while refusing.
  virtual bool Close();
  // Framed: inside the skin's frame; otherwise the whole window.
  void CalcChildZone() override;
  // A bound window's change of size is reported (EVENT_MOVED) whoever made it.
  void ZoneChanging() override;
  void ZoneChanged() override;
  // None while minimised.
  bool ShowsChild(const QuorObj &child) override;

  // Bound to the platform window: SetPos and SetSize move and size that window.
  void SetSystemWindow(bool on) { SetState(STATE_BOUND, on); }
  bool IsSystemWindow() const { return (state & STATE_BOUND) != 0; }
  void SetFramed(bool on);
  bool IsFramed() const { return (state & STATE_FRAMED) != 0; }
  bool IsMinimized() const { return (state & STATE_MINIMIZED) != 0; }
  bool IsFullSize() const { return (state & STATE_FULLSIZE) != 0; }
  // The buttons shown (WINDOWBUTTON_... bits of quorskin.h).
  void SetButtons(int bits);
  int GetButtons() const { return buttons; }
  // The button under the mouse, 0 for none.
  int GetHighlightedButton() const { return highlighted; }
  int GetDragState() const { return dragState; }
  // Scaled pictures are drawn averaged again after a drag's point sampling,
  // and the whole root surface is repainted so that none stays point-sampled.
  static void EndPointSampling();
  // Where the window was before it was minimised or made full size.
  const QuorZone &GetRestoreZone() const { return restoreZone; }
  void SetMinSize(int width, int height) {
    minWidth = width;
    minHeight = height;
  }
  int GetMinWidth() const { return minWidth; }
  int GetMinHeight() const { return minHeight; }

  // The title: any change to it redraws the window.
  QuorText &GetTitle() { return title; }

  // Bound: the platform window goes there; the object keeps its own position.
  void SetPos(int x, int y) override;
  // Bound: the platform window is resized and the object takes the size it
  // reports back.
  void SetSize(int w, int h) override;
  // The size that gives children an inside of w x h.
  void SetInsideSize(int w, int h);
  // In the middle of the root window.
  void Centre();
  // Just big enough for the children, 8 pixels to spare, never bigger than now.
  void ShrinkToFit();
  // Big enough for every child, never smaller than now.
  void ExpandToFit();

 private:
  enum : unsigned {
    STATE_FRAMED = 1,
    STATE_MINIMIZED = 2,
    STATE_FULLSIZE = 4,
    STATE_BOUND = 8,
  };

  // The title text, redrawing its window whenever it changes.
  class TitleText : public QuorText {
   public:
    explicit TitleText(QuorWindowObj *owner) : owner(owner) {}
    void TextChanged() override { owner->Dirty(); }
    void StringChanged() override { owner->Dirty(); }

   private:
    QuorWindowObj *owner;
  };

  void SetState(unsigned flag, bool on) { state = on ? (state | flag) : (state & ~flag); }
  // The skin's frame thicknesses: lx left, ty top (the title bar), rx right,
  // by bottom; all 0 without a skin.
  static QuorRect WindowEdges();
  bool IsFrontWindow() const;
  // The parts of UpdateInput.
  bool Drag();
  // The drag is over (the button let go, or the window closed or deleted).
  void EndDrag();
  bool TitleBarInput(bool front);
  bool SizingHandles();
  void MovePlatformWindow(int dx, int dy);
  void Minimize();
  void ToggleFullSize();
  void RestoreZone();
  void SaveZone();
  // The rectangle of the first free place for a minimised window.
  QuorRect FreeMinimizedSlot() const;

  TitleText title;
  unsigned state = STATE_FRAMED;
  int dragState = WINDOW_DRAG_IDLE;
  int highlighted = 0;
  int buttons = 7;  // close, minimise and full size
  QuorZone restoreZone;
  int minWidth = 128;
  int minHeight = 64;
  // The size before the zone change under way.
  int widthBefore = 0;
  int heightBefore = 0;
};

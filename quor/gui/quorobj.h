// quorobj.h: the object tree. Everything the framework shows is an object in
// one tree: the background object at the root, windows as its children, and
// further objects inside windows and other containers.
//
//   QuorZone          a rectangle (x, y, w, h) with hooks around every change
//   QuorObj           a zone with a parent container and an event handler; it
//                     draws itself, takes the input of a tick and answers
//                     questions (OBJCONTROL_...)
//   QuorContainerObj  an object holding children in groups, of which only the
//                     current group is shown; each group has a current child
//                     (the one with the keyboard focus, chosen with the tab keys)
//   QuorEvent         what an object reports to application code: its code, the
//                     source object and a small data area
//   EventHandler      the application's object and function an event goes to
//
// Positions are pixels relative to the parent's child zone. Rectangles on the
// root surface come from GetCorners. An object redraws by marking its area
// dirty (Dirty); the draw pass repaints the dirty areas.
//
// Events sent by the objects of this layer:
//   EVENT_TEST         by SetEventHandler, to check the handler reads its events
//   EVENT_AFTERUPDATE  to every ancestor by NotifyParents
//   EVENT_CLOSE        by a closing window; data byte 0 is the may-close flag,
//                      which the handler clears to refuse (quorobj_window.h)
//   EVENT_MOVED        by a window the user moved or resized, and by the root
//                      window whenever its size changes (quorobj_window.h)
//
// Ownership: a container does not own its children. Whoever made an object
// deletes it; destroying an object detaches it from its container and takes it
// off the active-object stack, and destroying a container detaches its
// children without deleting them (DeleteChildren(true) deletes them).
#pragma once

#include <cstdint>

#include "quor.h"
#include "quorarray.h"

class QuorObj;
class QuorContainerObj;

// Event codes.
enum QuorEventCode {
  EVENT_TEST = 0,          // sent by SetEventHandler
  EVENT_PRESSED = 3,       // a button was clicked (quorbutton.h); a spin arrow was pressed (quorspin.h)
  EVENT_BUTTONDOWN = 4,    // the first mouse button went down on a button, or on a label or picture
  EVENT_RIGHTCLICK = 5,    // the second mouse button went down on an object
  EVENT_DOUBLECLICK = 6,   // a first-button double click on an object
  EVENT_RIGHTDOUBLECLICK = 7,  // a second-button double click on an object
  EVENT_AFTERUPDATE = 8,   // the user changed a value; also sent to every ancestor
  EVENT_NOCHANGE = 9,      // editing ended without a change
  EVENT_EDITSTART = 10,    // editing began with this tick's press or key
  EVENT_CURSORMOVED = 11,  // the text cursor may have moved
  EVENT_CLOSE = 14,        // a window is closing; data byte 0 = may close
  EVENT_MOVED = 15,        // a window was moved or resized by the user; the root window's size changed
  EVENT_INPUTTICK = 16,    // a picture viewer holds the input in this tick
  EVENT_ENTER = 28,        // return in a one-line input box
  EVENT_HEADERCLICK = 32,  // a press on a table's column title; data word 0 = the column
  EVENT_COLUMNSIZED = 33,  // the user sized a table's column; data words 0, 1 = the column, its width
  EVENT_ADDROW = 34,       // a press or return on a table's new row; data word 0 = the number of rows
};

// Questions an object answers through Control.
enum QuorObjControl {
  OBJCONTROL_ISCONTAINER = 0,
  OBJCONTROL_ISWINDOW = 1,
  OBJCONTROL_SKIP = 2,        // passed over when a current child is chosen
  OBJCONTROL_CANCURRENT = 3,  // may become a current child
};

// One event: a data area whose meaning depends on the event, the object that
// sent it, its code, and whether the handler has read the code.
class QuorEvent {
 public:
  static constexpr int kDataSize = 16;

  // Reads the code and records that it was read: every event function must call
  // it on every call (SetEventHandler checks).
  int GetEvent() {
    read = true;
    return code;
  }
  QuorObj *GetObj() const { return source; }
  // Sets the source and the code; the code is unread again.
  void SetEvent(QuorObj *object, int value) {
    source = object;
    code = uint16_t(value);
    read = false;
  }
  bool WasRead() const { return read; }

  // The data area, as bytes or as ints (index counted in ints); an index
  // outside the area is fatal.
  unsigned char GetDataByte(int index) const;
  void SetDataByte(int index, unsigned char value);
  int GetDataWord(int index) const;
  void SetDataWord(int index, int value);
  // EVENT_CLOSE: data byte 0, set on sending; the handler clears it to refuse.
  bool MayClose() const { return data[0] != 0; }
  void SetMayClose(bool on) { data[0] = on ? 1 : 0; }

 private:
  unsigned char data[kDataSize] = {};
  QuorObj *source = nullptr;
  uint16_t code = 0;
  bool read = false;
};

// An event function: the object it was registered with, and the event.
typedef void (*QuorEventFunction)(void *object, QuorEvent &event);

// An event function that calls a member function of T:
//   button->SetEventHandler(this, QuorEventMethod<Dialog, &Dialog::OnButton>);
template <class T, void (T::*Method)(QuorEvent &)>
void QuorEventMethod(void *object, QuorEvent &event) {
  (static_cast<T *>(object)->*Method)(event);
}

// The application object and function an object's events go to.
class EventHandler {
 public:
  // A null object clears the handler. Setting an object while one is set is
  // fatal "Callback already set!": clear it first.
  void Set(void *object, QuorEventFunction function);
  // Calls the function, when one is set, with the object and the event.
  void Call(QuorEvent &event) const {
    if (function) function(object, event);
  }
  void *GetObject() const { return object; }
  QuorEventFunction GetFunction() const { return function; }

 private:
  void *object = nullptr;
  QuorEventFunction function = nullptr;
};

// A rectangle with hooks around every change of its four values.
class QuorZone {
 public:
  QuorZone() = default;
  virtual ~QuorZone() = default;
  // Called just before and just after any of x, y, w, h changes.
  virtual void ZoneChanging() {}
  virtual void ZoneChanged() {}

  // Each does nothing (and calls no hook) when every value it sets is already
  // equal. A window bound to the platform window moves and sizes that window
  // instead (quorobj_window.h), hence virtual.
  void SetZone(int x, int y, int w, int h);
  virtual void SetPos(int x, int y);
  virtual void SetSize(int w, int h);
  int GetZoneX() const { return x; }
  int GetZoneY() const { return y; }
  int GetZoneW() const { return w; }
  int GetZoneH() const { return h; }

 protected:
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A zone with a parent and an event handler. Moving or sizing an attached
// object dirties its old and its new area.
class QuorObj : public QuorZone {
 public:
  QuorObj() = default;
  QuorObj(const QuorObj &) = delete;
  QuorObj &operator=(const QuorObj &) = delete;
  // Takes the object off the active-object stack and out of its container.
  ~QuorObj() override;

  void ZoneChanging() override { Dirty(); }
  void ZoneChanged() override { Dirty(); }
  // Draws the object onto the current surface within the current clip.
  virtual void Draw() = 0;
  // True when Draw paints every pixel of area (on the root surface) itself,
  // whatever lies under it: then what lies under the object is not drawn
  // there. False unless an object knows better; a class that overrides Draw
  // of a class that answers true answers for its own Draw.
  virtual bool Hides(const QuorRect &area) const {
    (void)area;
    return false;
  }
  // Takes the input of this tick; true when the object used it.
  virtual bool UpdateInput() = 0;
  // Answers a question (OBJCONTROL_...): false to the first three, true to
  // OBJCONTROL_CANCURRENT; any other code is fatal "Unhandled object control!".
  virtual void Control(int code, bool &answer);
  // Control as a function.
  bool Answers(int code) {
    bool answer = false;
    Control(code, answer);
    return answer;
  }

  QuorContainerObj *GetParent() const { return parent; }
  // The object's rectangle on the root surface.
  void GetCorners(QuorRect &r) const;
  // Schedules the object's visible area for redrawing: nothing when it is
  // detached, outside the tree, or wholly behind a window in front of its own.
  void Dirty();
  // The same for a part of it, a rectangle on the root surface.
  void Dirty(const QuorRect &area);

  // Sets the handler, then sends it EVENT_TEST: a handler that does not read
  // the code with GetEvent is fatal "Error, EventHandler never called GetEvent".
  // A null object clears the handler.
  void SetEventHandler(void *object, QuorEventFunction function);
  const EventHandler &GetEventHandler() const { return handler; }
  // Sends an event with this object as its source. The handler may delete the
  // object: callers touch nothing of it afterwards.
  void CallEvent(int code);
  void CallEvent(int code, QuorEvent &event);
  // EVENT_AFTERUPDATE to the parent, its parent, and so on up to the root.
  void NotifyParents();
  // Makes the object the current child of its parent, and the parent current in
  // its own parent, up to the root.
  void SetCurrent();
  // True when every ancestor up to the root has the child on the path to this
  // object as its current child; false when detached.
  bool IsCurrent() const;
  // True while the object can be seen: it lies in the tree under the
  // background (its window is not closed), every container on the way shows
  // it (ShowsChild: not minimised, its page current, its group current) and
  // some of it lies inside each container's child zone and on the root
  // window's area. What animates runs only while this holds.
  bool IsShown() const;

 protected:
  // Sets an owned, optional text such as a tooltip: null or "" frees it.
  static void SetOptionalText(QuorString *&text, const char *value);

 private:
  friend class QuorContainerObj;

  QuorContainerObj *parent = nullptr;
  EventHandler handler;
};

// An object with children, in groups; only the current group is shown and
// given input. Each group keeps its children in order (later ones drawn over
// earlier ones) and the index of its current child (-1 for none). Children are
// placed inside the child zone, a rectangle relative to the container's own
// position, shifted by the scroll offsets.
class QuorContainerObj : public QuorObj {
 public:
  enum : unsigned {
    CONTAINER_MODAL = 1,          // set by SetModal: takes all input
    CONTAINER_INPUTTOALL = 2,     // every child under the mouse gets the input
    CONTAINER_CLIPCHILDREN = 4,   // children are drawn clipped to the child zone
  };

  QuorContainerObj() = default;
  // Detaches every child (without deleting it).
  ~QuorContainerObj() override;

  // ZoneChanged dirties the new area and recomputes the child zone.
  void ZoneChanged() override { DirtyAll(); }
  void Control(int code, bool &answer) override;

  virtual int GetCurrentGroup() { return 0; }
  // Closes the children; the background and windows give it its meaning.
  virtual bool CloseAll() { return true; }
  // Offered a tab key (QUORKEY_TAB or QUORKEY_BACKTAB, with control held when
  // Quor::GetWholeText) pressed while focused, this container or an object
  // inside it, has the keyboard focus. The input tick asks the focused
  // object's containers from the innermost out, and moves the focus among
  // focused's siblings itself when none takes the key. True when this
  // container moved the focus (a tab set changes its page, or moves the focus
  // into and out of its pages).
  virtual bool TakeTabKey(QuorObj * /*focused*/, int /*key*/) { return false; }
  // purge: deletes every child of every group; otherwise detaches them.
  virtual void DeleteChildren(bool purge);
  // The current child of the current group, or null.
  virtual QuorObj *GetCurrentChild();
  // Its index; -1 without groups, children or current child.
  virtual int GetCurrentChildIndex();
  // -1 clears the current child; any index outside -1 .. GetNumChildren() - 1
  // is fatal "Illegal Child index, must be between -1 and %d!".
  virtual void SetCurrentChild(int index);
  // Null clears it; a child not in the current group is fatal.
  virtual void SetCurrentChild(QuorObj *child);
  // Whether the container draws the child at all, wherever it lies: a child
  // of the current group, or one in no group (AttachUnlisted). A minimised
  // window shows none; a tab set only its current page.
  virtual bool ShowsChild(const QuorObj &child);
  // Dirty(), then CalcChildZone().
  virtual void DirtyAll();
  // The front-most child of the group whose Draw paints all of area (on the
  // root surface), -1 for none: DrawChildren starts there.
  int FrontHider(int group, const QuorRect &area) const;
  virtual void CalcChildZone() = 0;

  // n groups, each empty with no current child. Children already held are
  // detached (their parent becomes null), as on destruction.
  void SetNumGroups(int n);
  int GetNumGroups() const { return numGroups; }
  // Appends the child to the current group (inserts it at index), detaching it
  // from any container it was in, and dirties it.
  void AddObject(QuorObj *child);
  void InsertObject(QuorObj *child, int index);
  // Makes this container the object's parent without putting it in any child
  // list: the container places, draws and feeds it itself (the scroll bars of
  // a scroll area). Its corners follow the container's position and scroll
  // offsets like a child's.
  void AttachUnlisted(QuorObj *object) { object->parent = this; }
  // Removes the child from the first group holding it; the current index
  // follows the children it pointed at. A child not held is ignored.
  void DelObject(QuorObj *child);
  // The current group's children.
  int GetNumChildren();
  QuorObj *GetChild(int index);
  // Any group's children.
  int GetGroupSize(int group) const;
  QuorObj *GetGroupChild(int group, int index) const;

  // Tab order: the next (1) or previous (-1) child that may become current
  // and is not skipped, wrapping around; false when there is none.
  bool MoveCurrent(int direction);
  // Offers the input to the group's children under the mouse, first to last,
  // stopping at the first (or, with CONTAINER_INPUTTOALL, at the first that
  // uses it). True when a child used it.
  bool UpdateChildren(int group);
  // Draws the group's children, clipped to the child zone when
  // CONTAINER_CLIPCHILDREN is set.
  void DrawChildren(int group);
  // A modal container takes all input: on, it pushes itself as the active object.
  void SetModal(bool on);
  bool IsModal() const { return (flags & CONTAINER_MODAL) != 0; }
  void SetInputToAll(bool on) { SetFlag(CONTAINER_INPUTTOALL, on); }
  void SetClipChildren(bool on) { SetFlag(CONTAINER_CLIPCHILDREN, on); }
  unsigned GetFlags() const { return flags; }

  void SetScroll(int sx, int sy) {
    scrollX = sx;
    scrollY = sy;
  }
  int GetScrollX() const { return scrollX; }
  int GetScrollY() const { return scrollY; }
  // Relative to the container's own x and y.
  const QuorZone &GetChildZone() const { return childZone; }
  // The child zone on the root surface.
  void GetChildCorners(QuorRect &r) const;

 protected:
  QuorZone childZone;

 private:
  void SetFlag(unsigned flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
  // Empties a group's list, telling each child that still names this
  // container as its parent that it has none.
  void DetachChildren(int group);
  // Frees the lists after detaching every child.
  void DropChildren();
  // Takes the entry at index out of a group's list; the current index follows.
  void RemoveAt(int group, int index);
  // The child's index in a group's list, or -1.
  int IndexInGroup(int group, const QuorObj *child) const;
  Array<QuorObj *> &List(int group);

  int numGroups = 0;
  int scrollX = 0;
  int scrollY = 0;
  Array<int> currentChild;
  Array<int> childCount;
  Array<QuorObj *> *lists = nullptr;  // one per group, owned
  unsigned flags = CONTAINER_CLIPCHILDREN;
};

// Watches an object across calls that may delete it (an event handler may
// delete the window that sent the event): Alive() turns false as soon as the
// object is destroyed.
class QuorObjWatch {
 public:
  explicit QuorObjWatch(QuorObj *object);
  QuorObjWatch(const QuorObjWatch &) = delete;
  QuorObjWatch &operator=(const QuorObjWatch &) = delete;
  ~QuorObjWatch();

  bool Alive() const { return object != nullptr; }
  QuorObj *Get() const { return object; }

  // Called by every QuorObj as it is destroyed.
  static void ObjectDestroyed(QuorObj *object);

 private:
  QuorObj *object;
  QuorObjWatch *previous;
  QuorObjWatch *next;
};

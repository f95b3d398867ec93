// The object base: events and their handlers, zones, and what every object
// does (its place on the root surface, dirtying, events, the focus path).
#include <algorithm>
#include <cstring>

#include "quor_surface.h"
#include "quorobj.h"
#include "quorobj_framework.h"
#include "quorobj_window.h"
#include "quorstring.h"

// --- Events ---------------------------------------------------------------------

unsigned char QuorEvent::GetDataByte(int index) const {
  Quor::Assert(index >= 0 && index < kDataSize, "Event data index out of range!");
  return data[index];
}

// Bytes and words share one 16-byte area, so writing byte 0 also changes part of word 0.
void QuorEvent::SetDataByte(int index, unsigned char value) {
  Quor::Assert(index >= 0 && index < kDataSize, "Event data index out of range!");
  data[index] = value;
}

int QuorEvent::GetDataWord(int index) const {
  // With a 4-byte int the 16 bytes hold four words, so the valid indexes are 0 to 3; word 1 covers
  // bytes 4 to 7.
  Quor::Assert(index >= 0 && index < kDataSize / int(sizeof(int)), "Event data index out of range!");
  int value;
  // Copied byte by byte because the area is a plain byte array, which need not be aligned for an
  // int.
  memcpy(&value, data + index * sizeof(int), sizeof value);
  return value;
}

void QuorEvent::SetDataWord(int index, int value) {
  Quor::Assert(index >= 0 && index < kDataSize / int(sizeof(int)), "Event data index out of range!");
  memcpy(data + index * sizeof(int), &value, sizeof value);
}

void EventHandler::Set(void *newObject, QuorEventFunction newFunction) {
  if (!newObject) {
    object = nullptr;
    function = nullptr;
    return;
  }
  // Only the object is compared with null, so setting the same object a second time is fatal too.
  Quor::Assert(object == nullptr, "Callback already set!");
  object = newObject;
  function = newFunction;
}

// --- Zones ------------------------------------------------------------------------

void QuorZone::SetZone(int newX, int newY, int newW, int newH) {
  if (newX == x && newY == y && newW == w && newH == h) return;
  // Must run while the old values still stand: for a QuorObj this hook dirties the area being
  // left, and ZoneChanged below dirties the new one. Without it the old picture would stay on the
  // screen.
  ZoneChanging();
  x = newX;
  y = newY;
  w = newW;
  h = newH;
  ZoneChanged();
}

void QuorZone::SetPos(int newX, int newY) {
  if (newX == x && newY == y) return;
  ZoneChanging();
  x = newX;
  y = newY;
  ZoneChanged();
}

void QuorZone::SetSize(int newW, int newH) {
  if (newW == w && newH == h) return;
  ZoneChanging();
  w = newW;
  h = newH;
  ZoneChanged();
}

// --- Objects ----------------------------------------------------------------------

QuorObj::~QuorObj() {
  if (Quor::GetActiveObj() == this) Quor::PopActiveObj();
  // Pushed more than once, the object may still be saved on the stack: a later
  // pop must not make a deleted object active.
  QuorForgetActiveObj(this);
  QuorObjWatch::ObjectDestroyed(this);
  // The parent's list holds plain pointers, so the entry has to go before the memory does.
  if (parent) parent->DelObject(this);
}

void QuorObj::Control(int code, bool &answer) {
  switch (code) {
    case OBJCONTROL_ISCONTAINER:
    case OBJCONTROL_ISWINDOW:
    case OBJCONTROL_SKIP:
      answer = false;
      return;
    case OBJCONTROL_CANCURRENT:
      answer = true;
      return;
    default:
      Quor::FatalError("Unhandled object control!");
  }
}

// Adds up the offsets on the way to the root. An object at x 10 in a container at x 100, whose
// child zone starts at 4 and is scrolled by 20, gets lx = 10 + 100 + 4 - 20 = 94; with w 30, rx is
// 124, the first column past it.
void QuorObj::GetCorners(QuorRect &r) const {
  int lx = x, ty = y;
  for (const QuorContainerObj *p = parent; p; p = p->parent) {
    const QuorZone &zone = p->GetChildZone();
    lx += p->x + zone.GetZoneX() - p->GetScrollX();
    ty += p->y + zone.GetZoneY() - p->GetScrollY();
  }
  r = {lx, ty, lx + w, ty + h};
}

void QuorObj::Dirty() {
  QuorRect r;
  GetCorners(r);
  Dirty(r);
}

void QuorObj::Dirty(const QuorRect &area) {
  if (!parent) return;
  QuorContainerObj *background = Quor::GetBackground();
  if (!background) return;

  QuorRect r = area;
  const QuorDrawSurface *root = Quor::GetRootSurface();
  if (r.lx < 0) r.lx = 0;
  if (r.ty < 0) r.ty = 0;
  if (r.rx > root->GetWidth()) r.rx = root->GetWidth();
  if (r.by > root->GetHeight()) r.by = root->GetHeight();

  // The window holding the object: the ancestor that is a child of the background.
  const QuorObj *window = this;
  while (window->parent && window->parent != background) window = window->parent;
  // The climb also ends at an object without a parent; such a tree does not hang under the
  // background, so there is nothing to repaint.
  if (window->parent != background) return;

  // An area wholly behind one window in front of its own is not seen.
  for (int i = background->GetNumChildren() - 1; i >= 0; i--) {
    // Later children are drawn over earlier ones, so the walk goes from the front back to the
    // object's own window. Each window is tested alone: two that cover the area only together do
    // not stop the repaint.
    QuorObj *front = background->GetChild(i);
    if (front == window) break;
    QuorRect cover;
    front->GetCorners(cover);
    if (r.lx >= cover.lx && r.ty >= cover.ty && r.rx <= cover.rx && r.by <= cover.by) return;
  }
  Quor::Dirty(r);
}

void QuorObj::SetEventHandler(void *object, QuorEventFunction function) {
  handler.Set(object, function);
  if (!object) return;
  QuorEvent event;
  // The handler is already registered here, so its object must be ready to take events during this
  // call. An object given with a null function fails the check below, since nothing reads the
  // code.
  CallEvent(EVENT_TEST, event);
  Quor::Assert(event.WasRead(), "Error, EventHandler never called GetEvent");
}

void QuorObj::CallEvent(int code) {
  QuorEvent event;
  CallEvent(code, event);
}

void QuorObj::CallEvent(int code, QuorEvent &event) {
  // Leaves the data area as it is, so a caller can fill it beforehand and read the handler's
  // answer from it afterwards.
  event.SetEvent(this, code);
  handler.Call(event);
}

void QuorObj::NotifyParents() {
  QuorContainerObj *ancestor = parent;
  while (ancestor) {
    // A handler may delete its object; the walk stops there.
    QuorObjWatch watch(ancestor);
    ancestor->CallEvent(EVENT_AFTERUPDATE);
    if (!watch.Alive()) return;
    ancestor = ancestor->parent;
  }
}

void QuorObj::SetCurrent() {
  if (!parent) return;
  QuorObj *previous = parent->GetCurrentChild();
  if (previous && previous != this) previous->Dirty();
  parent->SetCurrentChild(this);
  Dirty();
  // Recurses up to the root, where the missing parent ends it.
  parent->SetCurrent();
}

bool QuorObj::IsCurrent() const {
  if (!parent) return false;
  for (const QuorObj *step = this; step->parent; step = step->parent)
    if (step->parent->GetCurrentChild() != step) return false;
  return true;
}

bool QuorObj::IsShown() const {
  const QuorContainerObj *background = Quor::GetBackground();
  const QuorWindowObj *root = Quor::GetRootWindow();
  if (!background || !root || !parent) return false;
  QuorRect seen;
  GetCorners(seen);
  const auto narrow = [&seen](const QuorRect &to) {
    seen = {std::max(seen.lx, to.lx), std::max(seen.ty, to.ty), std::min(seen.rx, to.rx), std::min(seen.by, to.by)};
    // Right and bottom edges are exclusive: against a zone of 0 to 100, an object at 90 to 130
    // keeps 90 to 100 and counts as seen, while one at 100 to 130 keeps nothing.
    return seen.lx < seen.rx && seen.ty < seen.by;
  };
  if (!narrow({0, 0, root->GetZoneW(), root->GetZoneH()})) return false;
  const QuorObj *step = this;
  // step trails holder by one level, so each container is asked about its own direct child.
  for (QuorContainerObj *holder = parent; holder; step = holder, holder = holder->parent) {
    if (!holder->ShowsChild(*step)) return false;
    // A window draws its children inside its frame whatever its flags say.
    if ((holder->GetFlags() & QuorContainerObj::CONTAINER_CLIPCHILDREN) || holder->Answers(OBJCONTROL_ISWINDOW)) {
      QuorRect zone;
      holder->GetChildCorners(zone);
      if (!narrow(zone)) return false;
    }
    if (holder == background) return true;
  }
  return false;  // the top is not the background: a closed window, or one never shown
}

// --- Watches ---------------------------------------------------------------------

namespace {
QuorObjWatch *watches = nullptr;  // the most recent first
}  // namespace

QuorObjWatch::QuorObjWatch(QuorObj *watched) : object(watched), previous(nullptr), next(watches) {
  if (next) next->previous = this;
  watches = this;
}

QuorObjWatch::~QuorObjWatch() {
  if (previous)
    previous->next = next;
  else
    watches = next;
  if (next) next->previous = previous;
}

void QuorObjWatch::ObjectDestroyed(QuorObj *destroyed) {
  // Goes through the whole list, as several watches may name the same object. A cleared watch
  // stays linked until its own destructor.
  for (QuorObjWatch *watch = watches; watch; watch = watch->next)
    if (watch->object == destroyed) watch->object = nullptr;
}

void QuorObj::SetOptionalText(QuorString *&text, const char *value) {
  if (!value || !*value) {
    delete text;
    text = nullptr;
    return;
  }
  if (!text) text = new QuorString;
  text->SetString(value);
}

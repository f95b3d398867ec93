// QuorWindowObj: drawing through the skin, closing, the child zone inside the
// frame, and placing and sizing the window (the platform window when bound).
#include "quorobj_window.h"

#include <algorithm>

#include "quorpc.h"
#include "quorskin.h"

QuorRect QuorWindowObj::WindowEdges() {
  QuorRect edges = {0, 0, 0, 0};
  if (QuorSkin *skin = Quor::GetSkin()) skin->GetWindowEdges(edges);
  return edges;
}

QuorWindowObj::QuorWindowObj() : title(this) {
  SetNumGroups(1);
  title.SetFontSize(14);
  title.SetColour(0xFFFFFFFF);
  title.SetVAlignment(TEXT_VALIGN_CENTRE);
}

void QuorWindowObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_ISWINDOW) {
    answer = true;
    return;
  }
  QuorContainerObj::Control(code, answer);
}

void QuorWindowObj::SetFramed(bool on) {
  if (on == IsFramed()) return;
  SetState(STATE_FRAMED, on);
  DirtyAll();
}

void QuorWindowObj::SetButtons(int bits) {
  buttons = bits & 15;
  Dirty();
}

void QuorWindowObj::CalcChildZone() {
  if (!IsFramed()) {
    childZone.SetZone(0, 0, w, h);
    return;
  }
  QuorRect edges = WindowEdges();
  childZone.SetZone(edges.lx, edges.ty, w - edges.lx - edges.rx, h - edges.ty - edges.by);
}

void QuorWindowObj::ZoneChanging() {
  widthBefore = w;
  heightBefore = h;
  QuorContainerObj::ZoneChanging();
}

void QuorWindowObj::ZoneChanged() {
  QuorContainerObj::ZoneChanged();
  // The platform window's size may change behind the application's back (the
  // desktop, the host): whoever changed it, the application hears of it here.
  if (IsSystemWindow() && (w != widthBefore || h != heightBefore)) CallEvent(EVENT_MOVED);
}

bool QuorWindowObj::ShowsChild(const QuorObj &child) {
  return !IsMinimized() && QuorContainerObj::ShowsChild(child);
}

void QuorWindowObj::Draw() {
  QuorRect r;
  GetCorners(r);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  const QuorRect &clip = Quor::GetClip();
  QuorSkin *skin = Quor::GetSkin();
  if (skin && clip.lx < clip.rx && clip.ty < clip.by && !Hides(clip)) {
    if (IsFramed())
      skin->DrawWindow(this, r, buttons, highlighted);
    else
      skin->DrawWindowNoFrame(this, r);
  }
  if (!IsMinimized()) {
    QuorRect inside;
    GetChildCorners(inside);
    Quor::PushClip();
    Quor::ShrinkClip(inside.lx, inside.ty, inside.rx, inside.by);
    const QuorRect &insideClip = Quor::GetClip();
    if (insideClip.lx < insideClip.rx && insideClip.ty < insideClip.by) DrawChildren(0);
    Quor::PopClip();
  }
  Quor::PopClip();
}

bool QuorWindowObj::Hides(const QuorRect &area) const {
  if (IsMinimized()) return false;
  QuorRect inside;
  GetChildCorners(inside);
  return area.lx >= inside.lx && area.ty >= inside.ty && area.rx <= inside.rx && area.by <= inside.by &&
         FrontHider(0, area) >= 0;
}

QuorWindowObj::~QuorWindowObj() {
  if (dragState != WINDOW_DRAG_IDLE) EndDrag();
}

bool QuorWindowObj::Close() {
  if (dragState != WINDOW_DRAG_IDLE) EndDrag();
  Quor::CloseWindow(this);
  QuorEvent event;
  event.SetMayClose(true);
  // The handler may delete the window.
  QuorObjWatch self(this);
  CallEvent(EVENT_CLOSE, event);
  if (event.MayClose()) return true;
  // Refused: back in front, unless the handler deleted the window all the same.
  if (self.Alive()) Quor::AddWindow(this);
  return false;
}

// --- Place and size ---------------------------------------------------------------------

void QuorWindowObj::SetPos(int newX, int newY) {
  if (IsSystemWindow()) {
    if (QuorSystem *system = Quor::GetSystem()) system->MoveWindow(newX, newY);
    return;
  }
  QuorZone::SetPos(newX, newY);
}

void QuorWindowObj::SetSize(int newW, int newH) {
  if (IsSystemWindow()) {
    if (QuorSystem *system = Quor::GetSystem()) {
      system->ResizeWindow(newW, newH);
      // The platform may not give the size asked for; without a window the
      // size asked for stands.
      int ignoredX = 0, ignoredY = 0;
      system->GetWindowPlacement(ignoredX, ignoredY, newW, newH);
    }
  }
  QuorZone::SetSize(newW, newH);
}

void QuorWindowObj::SetInsideSize(int insideW, int insideH) {
  if (IsFramed()) {
    QuorRect edges = WindowEdges();
    insideW += edges.lx + edges.rx;
    insideH += edges.ty + edges.by;
  }
  SetSize(insideW, insideH);
}

void QuorWindowObj::Centre() {
  QuorWindowObj *root = Quor::GetRootWindow();
  int rootW = root ? root->GetZoneW() : 0;
  int rootH = root ? root->GetZoneH() : 0;
  // An arithmetic shift: an odd difference rounds down, also when negative.
  SetPos((rootW - w) >> 1, (rootH - h) >> 1);
}

void QuorWindowObj::ShrinkToFit() {
  int right = 0, bottom = 0;
  for (int i = 0; i < GetNumChildren(); i++) {
    QuorObj *child = GetChild(i);
    right = std::max(right, child->GetZoneX() + child->GetZoneW());
    bottom = std::max(bottom, child->GetZoneY() + child->GetZoneH());
  }
  SetInsideSize(std::min(right + 8, w), std::min(bottom + 8, h));
}

void QuorWindowObj::ExpandToFit() {
  int right = w - 4, bottom = h - 4;
  for (int i = 0; i < GetNumChildren(); i++) {
    QuorObj *child = GetChild(i);
    right = std::max(right, child->GetZoneX() + child->GetZoneW());
    bottom = std::max(bottom, child->GetZoneY() + child->GetZoneH());
  }
  SetInsideSize(right + 4, bottom + 4);
}

// QuorWindowObj's input: coming to the front, the tab keys, dragging to move
// and to size, the title-bar buttons (minimise, full size, close), and handing
// the rest to the children.
#include <algorithm>

#include "quor_surface.h"
#include "quorimage.h"
#include "quorobj_window.h"
#include "quorpc.h"
#include "quorskin.h"

namespace {

// The pointer over rows ty .. by - 1 and columns lx .. rx - 1.
bool MouseInside(int lx, int ty, int rx, int by) { return Quor::MouseOver({lx, ty, rx - 1, by - 1}); }

// Marks a rectangle of the root surface dirty, cut to the surface.
void DirtyOnRoot(const QuorRect &r) {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  // The cut keeps rx and by exclusive: columns -10 to 30 become 0 to 30. A rectangle wholly off
  // the surface ends with lx >= rx or ty >= by and marks nothing.
  QuorRect cut = {std::max(r.lx, 0), std::max(r.ty, 0), std::min(r.rx, root->GetWidth()),
                  std::min(r.by, root->GetHeight())};
  if (cut.lx < cut.rx && cut.ty < cut.by) Quor::Dirty(cut);
}

}  // namespace

bool QuorWindowObj::IsFrontWindow() const {
  QuorBackgroundObj *background = Quor::GetBackground();
  // A window inside another object is given input only through its holder.
  if (GetParent() != background) return true;
  return background->GetCurrentChild() == this;
}

// The order of the steps decides who gets the input: raising the window, the tab keys, a drag
// under way, the title bar, the sizing edges, and last the children. A step that returns true
// keeps the input from those after it.
bool QuorWindowObj::UpdateInput() {
  bool front = IsFrontWindow();
  if (Quor::GetMouseClick() && !front) {
    QuorObj *frontWindow = Quor::GetBackground()->GetCurrentChild();
    // IsModal belongs to containers, so the front object must answer OBJCONTROL_ISCONTAINER before
    // the cast.
    bool modalInFront = frontWindow && frontWindow->Answers(OBJCONTROL_ISCONTAINER) &&
                        static_cast<QuorContainerObj *>(frontWindow)->IsModal();
    if (!modalInFront) {
      // A bound window keeps its place in the list, yet counts as front for the rest of this call,
      // so the same click still reaches its buttons and children.
      if (!IsSystemWindow()) Quor::BringToFront(this);
      front = true;
    }
  }

  int key = Quor::GetKey();
  if (key == QUORKEY_TAB || key == QUORKEY_BACKTAB) {
    MoveCurrent(key == QUORKEY_TAB ? 1 : -1);
    // Without this, UpdateChildren below could still see the same tab key after the focus has
    // moved.
    Quor::ClearKey();
  }

  // A drag is followed wherever the pointer is, since a fast mouse can leave the title bar or the
  // edge. The idle test also keeps WINDOW_DRAG_IDLE away from Drag, whose cursor table has no
  // entry for it.
  if (Quor::GetActiveObj() == this && dragState != WINDOW_DRAG_IDLE) return Drag();
  if (IsFramed() && TitleBarInput(front)) return true;
  // The right-edge strip runs the full height and overlaps the title bar. Because TitleBarInput
  // goes first, a press there moves the window.
  if (!IsMinimized() && SizingHandles()) return true;
  return front ? UpdateChildren(0) : false;
}

// --- Dragging ------------------------------------------------------------------------

bool QuorWindowObj::Drag() {
  if (!Quor::GetMouseFirst()) {
    EndDrag();
    // A modal window stays the active object after its drag; another window gives up the place it
    // took when the drag began.
    if (IsModal()) return true;
    Quor::PopActiveObj();
    return false;
  }

  const int moveX = Quor::GetMouseDX(), moveY = Quor::GetMouseDY();
  int newX = x, newY = y, newW = w, newH = h;
  const bool bound = IsSystemWindow();
  if (dragState == WINDOW_DRAG_MOVE) {
    if (bound) {
      MovePlatformWindow(moveX, moveY);
    } else {
      // Held at the root's top-left corner, the platform window moves instead.
      int platformX = 0, platformY = 0;
      newX = x + moveX;
      newY = y + moveY;
      if (newX < 0) {
        newX = 0;
        platformX = moveX;
      }
      if (newY < 0) {
        newY = 0;
        platformY = moveY;
      }
      if (platformX || platformY) MovePlatformWindow(platformX, platformY);
    }
  } else {
    QuorWindowObj *root = Quor::GetRootWindow();
    int maxW = bound ? Quor::GetScreenWidth() : (root ? root->GetZoneW() : 0);
    int maxH = bound ? Quor::GetScreenHeight() : (root ? root->GetZoneH() : 0);
    // The minimum is applied before the maximum, so the maximum wins if they conflict. With w 200,
    // moveX -100 and minWidth 128, the sum 100 is raised to 128, then held to maxW.
    if (dragState == WINDOW_DRAG_RIGHT || dragState == WINDOW_DRAG_CORNER)
      newW = std::min(std::max(w + moveX, minWidth), maxW);
    if (dragState == WINDOW_DRAG_BOTTOM || dragState == WINDOW_DRAG_CORNER)
      newH = std::min(std::max(h + moveY, minHeight), maxH);
    if (bound && (newW != w || newH != h)) {
      if (QuorSystem *system = Quor::GetSystem()) system->ResizeWindow(newW, newH);
    }
    // Indexed by dragState, so the order must match QuorWindowDrag. The arrow only fills the place
    // of WINDOW_DRAG_MOVE, which never gets to this branch.
    static const int shapes[] = {QUORCURSOR_ARROW, QUORCURSOR_SIZE_WE, QUORCURSOR_SIZE_NS, QUORCURSOR_SIZE_NWSE};
    Quor::SetMouseCursor(shapes[dragState]);
  }

  if (newX != x || newY != y || newW != w || newH != h) {
    // A bound window reports its change of size from SetZone itself.
    const bool reported = bound && (newW != w || newH != h);
    SetZone(newX, newY, newW, newH);
    // Scaled pictures are point-sampled while the window moves.
    QuorImage::SetFastDraw(true);
    if (!reported) CallEvent(EVENT_MOVED);
  }
  return true;
}

void QuorWindowObj::EndDrag() {
  dragState = WINDOW_DRAG_IDLE;
  EndPointSampling();
}

void QuorWindowObj::EndPointSampling() {
  // A press and release without movement never turned point sampling on, so it costs no repaint of
  // the whole surface.
  if (!QuorImage::GetFastDraw()) return;
  // Every part of the screen repainted during the drag holds point-sampled
  // pictures, not only the dragged window: what it uncovered and what it was
  // dragged over too.
  QuorImage::SetFastDraw(false);
  DirtyOnRoot({0, 0, Quor::GetRootSurface()->GetWidth(), Quor::GetRootSurface()->GetHeight()});
}

void QuorWindowObj::MovePlatformWindow(int moveX, int moveY) {
  QuorSystem *system = Quor::GetSystem();
  if (!system) return;
  int oldX = 0, oldY = 0, width = 0, height = 0;
  system->GetWindowPlacement(oldX, oldY, width, height);
  system->MoveWindow(oldX + moveX, oldY + moveY);
  // Starting from the old position makes the offset 0 if the second query fills nothing in. The
  // position is read back because the system may not grant the whole move: asked for 10 pixels and
  // moved by 4, the pointer goes back by 4.
  int newX = oldX, newY = oldY;
  system->GetWindowPlacement(newX, newY, width, height);
  // The pointer stays where it is on the screen, so inside the window it moves
  // back by as much as the window really moved.
  Quor::OffsetMouse(oldX - newX, oldY - newY);
}

// --- The title bar -----------------------------------------------------------------------

bool QuorWindowObj::TitleBarInput(bool front) {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return false;
  QuorRect r;
  GetCorners(r);
  QuorRect closeButton, fullButton, minimizeButton;
  skin->GetWindowButtonPositions(buttons, r, closeButton, fullButton, minimizeButton);

  int over = 0;
  // The three tests differ on purpose: minimise works on a window behind others, close needs the
  // front window, and full size is not offered on a modal one.
  if ((buttons & WINDOWBUTTON_MINIMIZE) && Quor::MouseOver(minimizeButton))
    over = WINDOWBUTTON_MINIMIZE;
  else if ((buttons & WINDOWBUTTON_CLOSE) && front && Quor::MouseOver(closeButton))
    over = WINDOWBUTTON_CLOSE;
  else if ((buttons & WINDOWBUTTON_FULLSIZE) && !IsModal() && Quor::MouseOver(fullButton))
    over = WINDOWBUTTON_FULLSIZE;
  if (over != highlighted) {
    // All three are marked because the highlight may leave one button as it enters another.
    DirtyOnRoot(closeButton);
    DirtyOnRoot(fullButton);
    DirtyOnRoot(minimizeButton);
    highlighted = over;
  }

  if (over) {
    // Buttons act when the mouse is let go, not when it is pressed.
    if (Quor::GetMouseReleaseFirst()) {
      if (over == WINDOWBUTTON_MINIMIZE) {
        Minimize();
      } else if (over == WINDOWBUTTON_FULLSIZE) {
        ToggleFullSize();
      } else {
        if (!IsSystemWindow()) Dirty();
        Close();  // may delete the window: nothing of it is touched afterwards
      }
    }
    // Taken even without a release, so a press on a button never starts a move of the window.
    return true;
  }

  QuorRect edges = WindowEdges();
  if (Quor::GetMouseClickFirst() && MouseInside(r.lx, r.ty, r.rx, r.ty + edges.ty)) {
    dragState = WINDOW_DRAG_MOVE;
    // UpdateInput continues a drag only for the active object. A window that is active already, as
    // a modal one may be, is not pushed a second time.
    if (Quor::GetActiveObj() != this) Quor::PushActiveObj(this);
    return true;
  }
  return false;
}

void QuorWindowObj::SaveZone() { restoreZone.SetZone(x, y, w, h); }

void QuorWindowObj::RestoreZone() {
  SetZone(restoreZone.GetZoneX(), restoreZone.GetZoneY(), restoreZone.GetZoneW(), restoreZone.GetZoneH());
}

void QuorWindowObj::Minimize() {
  const bool bound = IsSystemWindow();
  // Going back to the normal zone first means SaveZone below records that zone and not the
  // full-size one. It also keeps the minimised and full-size states from being set together.
  if (IsFullSize() && !bound) {
    SetState(STATE_FULLSIZE, false);
    RestoreZone();
  }
  if (IsMinimized()) {
    SetState(STATE_MINIMIZED, false);
    RestoreZone();
  } else if (bound) {
    if (QuorSystem *system = Quor::GetSystem()) system->MinimizeWindow();
  } else {
    // Must come before SetZone, which overwrites the position and size that a second press brings
    // back.
    SaveZone();
    SetState(STATE_MINIMIZED, true);
    QuorRect slot = FreeMinimizedSlot();
    SetZone(slot.lx, slot.ty, slot.rx - slot.lx, slot.by - slot.ty);
  }
}

void QuorWindowObj::ToggleFullSize() {
  if (IsSystemWindow()) return;
  // A minimised window takes its normal zone back first; otherwise SaveZone would store the small
  // bar as the zone to restore.
  if (IsMinimized()) {
    SetState(STATE_MINIMIZED, false);
    RestoreZone();
  }
  if (IsFullSize()) {
    SetState(STATE_FULLSIZE, false);
    RestoreZone();
    return;
  }
  SaveZone();
  SetState(STATE_FULLSIZE, true);
  if (QuorWindowObj *root = Quor::GetRootWindow()) {
    const QuorZone &inside = root->GetChildZone();
    SetZone(inside.GetZoneX(), inside.GetZoneY(), inside.GetZoneW(), inside.GetZoneH());
  }
}

QuorRect QuorWindowObj::FreeMinimizedSlot() const {
  int slotW = 0, slotH = 0;
  if (QuorSkin *skin = Quor::GetSkin()) skin->GetMinimizedWindowSize(slotW, slotH);
  QuorWindowObj *root = Quor::GetRootWindow();
  const int rootH = root ? root->GetZoneH() : 0;
  const int surfaceW = Quor::GetRootSurface()->GetWidth();
  QuorBackgroundObj *background = Quor::GetBackground();

  // Places are tried left to right from the bottom row, then upwards, 2 pixels apart. With rootH
  // 600, a 100 x 24 slot and a surface 320 wide, the row at y 574 offers x 0, 102 and 204; 306
  // would end at 406, so the next try is x 0, y 548.
  int slotX = 0, slotY = rootH - slotH - 2;
  for (;;) {
    QuorRect slot = {slotX, slotY, slotX + slotW, slotY + slotH};
    bool taken = false;
    for (int i = 0; background && i < background->GetNumChildren() && !taken; i++) {
      QuorObj *window = background->GetChild(i);
      // A window counts as minimised by its size alone; one of any other size may be covered by
      // the bar.
      if (window->GetZoneW() != slotW || window->GetZoneH() != slotH) continue;
      QuorRect other;
      window->GetCorners(other);
      // The edges are exclusive, so rectangles that merely touch do not overlap.
      taken = other.lx < slot.rx && slot.lx < other.rx && other.ty < slot.by && slot.ty < other.by;
    }
    if (!taken) return slot;
    slotX += slotW + 2;
    if (slotX + slotW > surfaceW) {
      slotX = 0;
      slotY -= slotH + 2;
    }
  }
}

// --- Sizing handles ------------------------------------------------------------------------

bool QuorWindowObj::SizingHandles() {
  QuorRect r;
  GetCorners(r);
  QuorRect edges = WindowEdges();
  struct Handle {
    QuorRect area;
    int cursor;
    int drag;
  };
  // The corner comes first because it lies inside both other strips, and the loop stops at the
  // first area under the pointer.
  const Handle handles[] = {
      {{r.rx - edges.rx, r.by - edges.by, r.rx, r.by}, QUORCURSOR_SIZE_NWSE, WINDOW_DRAG_CORNER},
      {{r.rx - edges.rx, r.ty, r.rx, r.by}, QUORCURSOR_SIZE_WE, WINDOW_DRAG_RIGHT},
      {{r.lx, r.by - edges.by, r.rx, r.by}, QUORCURSOR_SIZE_NS, WINDOW_DRAG_BOTTOM},
  };
  for (const Handle &handle : handles) {
    if (!MouseInside(handle.area.lx, handle.area.ty, handle.area.rx, handle.area.by)) continue;
    Quor::SetMouseCursor(handle.cursor);
    // Hovering only changes the cursor; returning false lets the children still have the input.
    if (!Quor::GetMouseClickFirst()) return false;
    dragState = handle.drag;
    if (Quor::GetActiveObj() != this) Quor::PushActiveObj(this);
    return true;
  }
  return false;
}

// The open list of a drop-down: placed below or above the box, in front of
// every window, holding all the input until a choice, escape or a press
// outside closes it.
#include "quordropdown_popup.h"

#include <algorithm>
#include <cstdint>

#include "quorcontrol_parts.h"
#include "quordropdown.h"
#include "quor_surface.h"
#include "quorobj_window.h"

using namespace QuorControlParts;

QuorDropDownPopup::QuorDropDownPopup(QuorDropDownObj *owner) : owner(owner) {
  SetNumGroups(1);
  list.SetOptions(QuorTableObj::TABLE_FILLWIDTH | QuorTableObj::TABLE_HOVERTRACK);
  AddObject(&list);
}

QuorDropDownPopup::~QuorDropDownPopup() {
  if (IsShown()) Hide();
  DelObject(&list);
}

void QuorDropDownPopup::CalcChildZone() {
  childZone.SetZone(0, 0, w, h);
  // A one-pixel dark border round the list.
  list.SetZone(1, 1, std::max(0, w - 2), std::max(0, h - 2));
}

void QuorDropDownPopup::Show(const QuorRect &at, int rows) {
  box = at;
  maxShown = std::max(1, rows);
  Place();
  list.SetCurrentRow(owner->GetChosen());
  // A modal window that held the input before gets it back on closing.
  restore.reset(Quor::GetActiveObj() ? new QuorObjWatch(Quor::GetActiveObj()) : nullptr);
  Quor::AddWindow(this);
  Quor::PushActiveObj(this);
  Quor::AddUpdateCallback(this, Watch);
}

void QuorDropDownPopup::SetMaxShown(int rows) {
  maxShown = std::max(1, rows);
  if (IsShown()) Place();
}

void QuorDropDownPopup::Place() {
  const int rowHeight = std::max(1, list.GetRowHeight());
  int rows = std::max(1, std::min(list.GetNumItems(), maxShown));
  const QuorWindowObj *root = Quor::GetRootWindow();
  const int screen = root ? root->GetZoneH() : Quor::GetRootSurface() ? Quor::GetRootSurface()->GetHeight() : 0;
  const int below = screen - box.by, above = box.ty;
  // The one-pixel border above and below the rows; counted in 64 bits, as
  // the rows of a long list at a large row height may pass an int before
  // they are cut to the room.
  const auto height = [rowHeight](int count) { return int64_t(count) * rowHeight + 2; };
  bool up = false;
  if (height(rows) > below) {
    if (height(rows) <= above) {
      up = true;
    } else {
      up = above > below;
      rows = std::max(1, std::min(rows, ((up ? above : below) - 2) / rowHeight));
    }
  }
  const int shownHeight = int(height(rows));
  const int top = up ? box.ty - shownHeight : box.by;
  // Unchanged, the rows stay where the user scrolled them.
  if (x == box.lx && y == top && w == box.rx - box.lx && h == shownHeight) return;
  SetZone(box.lx, top, box.rx - box.lx, shownHeight);
  CalcChildZone();
  // Taller than before, the list fills its new rows rather than showing
  // empty ones after its last item.
  list.SetTopRow(list.GetTopRow());
  list.ShowRow(list.GetCurrentRow());
}

void QuorDropDownPopup::Watch(void *object) {
  QuorDropDownPopup *self = static_cast<QuorDropDownPopup *>(object);
  QuorBackgroundObj *background = Quor::GetBackground();
  const bool front = background && background->GetNumChildren() > 0 &&
                     background->GetChild(background->GetNumChildren() - 1) == self;
  if (!front || !Shown(*self->owner)) {
    self->owner->CloseChoosing(false);
    return;
  }
  self->Place();
}

void QuorDropDownPopup::Hide() {
  if (!IsShown()) return;
  if (Quor::HasUpdateCallback(this, Watch)) Quor::DelUpdateCallback(this, Watch);
  Quor::CloseWindow(this);
  if (restore && restore->Alive()) Quor::PushActiveObj(restore->Get());
  restore.reset();
}

void QuorDropDownPopup::Draw() {
  const ClipToObject clipped(*this);
  if (!clipped.Visible()) return;
  const QuorRect &r = clipped.Corners();
  Quor::DrawRect(r.lx, r.ty, r.rx, r.by, kText);
  DrawChildren(0);
}

bool QuorDropDownPopup::UpdateInput() {
  // The box's window closed or its object left the tree: nothing to return to.
  if (!Shown(*owner)) {
    owner->CloseChoosing(false);
    return true;
  }
  switch (Quor::GetKey()) {
    case QUORKEY_ESCAPE:
      Quor::ClearKey();
      owner->CloseChoosing(false);
      return true;
    case QUORKEY_RETURN:
      Quor::ClearKey();
      owner->CloseChoosing(true);
      return true;
    case QUORKEY_TAB:
    case QUORKEY_BACKTAB:
      // The current item is chosen and the focus moves on, from the box.
      owner->CloseChoosing(true);
      return false;
    default:
      break;
  }
  QuorRect r;
  GetCorners(r);
  const bool over = Quor::MouseOver(r);
  if (Quor::GetMouseClick() && !over) {
    owner->CloseChoosing(false);
    return true;
  }
  const int row = list.RowAt(Quor::GetMouseX(), Quor::GetMouseY());
  if (Quor::GetMouseReleaseFirst() && row >= 0) {
    list.SetCurrentRow(row);
    owner->CloseChoosing(true);
    return true;
  }
  list.UpdateInput();
  return true;
}

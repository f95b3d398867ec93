// QuorDropDownObj: the items, the chosen one, the closed box drawn through the
// skin, and the presses and keys of the closed box. The open list is in
// quordropdown_popup.cpp.
#include "quordropdown.h"

#include <algorithm>

#include "quorcontrol_parts.h"
#include "quordropdown_popup.h"
#include "quorlist.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

constexpr int kArrowRows = 12;       // the height of the skin's arrow part
constexpr double kGreyVeil = 0.6;    // how much of the face covers a disabled arrow

}  // namespace

// The items live in the popup's list, so the popup is made with the control and kept while closed,
// not made on opening.
QuorDropDownObj::QuorDropDownObj() : popup(std::make_unique<QuorDropDownPopup>(this)) {
  text.SetVAlignment(TEXT_VALIGN_CENTRE);
}

// Hidden directly, as Close would also mark the dying control dirty.
QuorDropDownObj::~QuorDropDownObj() {
  if (popup->IsShown()) popup->Hide();
}

// A disabled drop-down answers that it can't become current; other codes go to the base class.
void QuorDropDownObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_CANCURRENT) {
    answer = enabled;
    return;
  }
  QuorObj::Control(code, answer);
}

QuorListObj &QuorDropDownObj::GetList() { return popup->GetList(); }

int QuorDropDownObj::AddItem(const char *item) {
  const int index = GetList().AddItem(item);
  if (IsOpen()) popup->Place();
  return index;
}

void QuorDropDownObj::SetMaxShown(int items) {
  maxShown = items < 1 ? 1 : items;
  popup->SetMaxShown(maxShown);
}

void QuorDropDownObj::Clear() {
  if (IsOpen()) Close();
  GetList().Clear();
  SetChosen(-1);
}

int QuorDropDownObj::GetNumItems() const { return popup->GetList().GetNumItems(); }

const char *QuorDropDownObj::GetItemText(int index) const { return popup->GetList().GetItemText(index); }

// Sets the choice from code without a change event, unlike Choose. An index out of range means
// nothing chosen: with 5 items, both 5 and -3 give -1.
void QuorDropDownObj::SetChosen(int index) {
  if (index < 0 || index >= GetNumItems()) index = -1;
  if (index == chosen) return;
  chosen = index;
  if (IsOpen()) GetList().SetCurrentRow(index);
  Dirty();
}

// Disabling an open control closes its list without taking the highlighted row.
void QuorDropDownObj::SetEnabled(bool on) {
  if (on == enabled) return;
  enabled = on;
  if (!on && IsOpen()) Close();
  Dirty();
}

int QuorDropDownObj::GetPreferredHeight() const { return std::max(19, text.GetLineHeight() + 6); }

bool QuorDropDownObj::IsOpen() const { return popup->IsShown(); }

void QuorDropDownObj::Open() {
  if (IsOpen() || !enabled || GetNumItems() == 0) return;
  QuorRect r;
  GetCorners(r);
  popup->Show(r, maxShown);
  Dirty();
}

void QuorDropDownObj::Close() {
  if (!IsOpen()) return;
  popup->Hide();
  Dirty();
}

// The row is read before closing, and Choose comes last: its handlers then find the list closed,
// and may delete the control.
void QuorDropDownObj::CloseChoosing(bool choose) {
  const int current = GetList().GetCurrentRow();
  Close();
  if (choose && current >= 0) Choose(current);
}

// The user's choice. An index out of range is ignored rather than cleared, so the key handling may
// pass one past either end. The new index is stored before the event so that handlers read it;
// nothing may touch the control after SendChange.
void QuorDropDownObj::Choose(int index) {
  if (index < 0 || index >= GetNumItems() || index == chosen) return;
  chosen = index;
  Dirty();
  SendChange(this, index);
}

bool QuorDropDownObj::UpdateInput() {
  if (!enabled || IsOpen()) return false;
  const int n = GetNumItems();
  const int key = Quor::GetKey();
  switch (key) {
    case 0:
      break;
    case ' ':
      Quor::ClearKey();
      Open();
      return true;
    case QUORKEY_UP:
      Quor::ClearKey();
      // With nothing chosen, up and down both take the first item. On item 0 this passes -1, which
      // Choose ignores.
      Choose(chosen < 0 ? 0 : chosen - 1);
      return true;
    case QUORKEY_DOWN:
      Quor::ClearKey();
      Choose(chosen < 0 ? 0 : chosen + 1);
      return true;
    case QUORKEY_HOME:
      Quor::ClearKey();
      Choose(0);
      return true;
    case QUORKEY_END:
      Quor::ClearKey();
      Choose(n - 1);
      return true;
    default: {
      const int folded = FoldKey(key);
      // Only letters, digits and folded Latin-1 codes start a search; other keys stay uncleared
      // and the mouse is still looked at.
      if (!((folded >= 'a' && folded <= 'z') || (folded >= '0' && folded <= '9') || (folded >= 0xE0 && folded <= 0xFF)))
        break;
      Quor::ClearKey();
      QuorString scratch;
      for (int step = 1; step <= n; step++) {
        // The search starts after the chosen item and wraps: with 5 items and 3 chosen it tries 4,
        // 0, 1, 2, 3. With none chosen it starts at 0.
        const int index = (std::max(chosen, -1) + step) % n;
        scratch.SetString(GetItemText(index));
        if (FoldFirst(scratch) == folded) {
          Choose(index);
          break;
        }
      }
      return true;
    }
  }

  QuorRect r;
  GetCorners(r);
  if (Quor::GetMouseClickFirst() && Quor::MouseOver(r)) {
    SetCurrent();
    Open();
    return true;
  }
  return false;
}

void QuorDropDownObj::Draw() {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  const ClipToObject clipped(*this);
  if (!clipped.Visible()) return;
  const QuorRect &r = clipped.Corners();
  Quor::DrawSunkenBox(r.lx, r.ty, r.rx, r.by, enabled ? kWhite : kFace);
  const int arrow = skin->GetComboArrowWidth();
  // The arrow part is drawn 3 pixels left of and 3 below the point given;
  // its 12 rows are centred in the box.
  const int arrowTop = r.ty + (r.by - r.ty - kArrowRows) / 2;
  skin->DrawComboArrow(r.rx - arrow - 1, arrowTop - 3);
  // Greyed as a disabled tick box is: the window face laid over the part.
  if (!enabled) Quor::DrawRectAlpha(r.rx - arrow - 4, arrowTop, r.rx - 4, arrowTop + kArrowRows, kFace, kGreyVeil);
  // The text stops 2 pixels short of the arrow: with r.rx 200 and an arrow 15 wide, the arrow
  // covers 181 to 196 and the text ends at 179.
  const int textRight = r.rx - arrow - 6;
  if (chosen >= 0) {
    Quor::PushClip();
    Quor::ShrinkClip(r.lx + 2, r.ty + 2, textRight, r.by - 2);
    DrawLine(text, GetItemText(chosen), r.lx + 5, r.ty, r.by - r.ty, enabled ? kText : kDisabledText);
    Quor::PopClip();
  }
  if (IsCurrent() && enabled && !IsOpen()) Quor::DrawFocusRect(r.lx + 3, r.ty + 3, textRight, r.by - 3);
}

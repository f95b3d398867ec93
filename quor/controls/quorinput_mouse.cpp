// QuorInputBoxObj's input tick: starting and ending editing, the mouse
// placing the caret and dragging a selection, the wheel, then the key.
#include <climits>

#include "quorinput.h"
#include "quorscrollbar.h"

namespace {

constexpr int kRepeatMs = 33;      // pace of the caret while a drag is outside the text
constexpr int kLeftDragEdge = 12;  // pixels inside the left edge where a drag moves left

bool IsWordChar(unsigned cp) { return cp > ' ' && cp != 0x7F; }

}  // namespace

bool QuorInputBoxObj::UpdateInput() {
  QuorObjWatch watch(this);
  if (IsEditing() && !IsCurrent()) return LeaveByMouse();

  QuorRect r;
  GetCorners(r);
  if (Quor::GetShowHint() && hint) Quor::SetToolTip(r.lx + 10, r.ty - 15, hint->GetString());
  if (LayoutNeeded()) Layout();

  if (!Quor::MouseOver(r) && Quor::GetMouseClick()) return LeaveByMouse();

  if (Quor::GetMouseDoubleClickFirst()) {
    SetCurrent();
    if (IsEditing()) SelectWord();
    CallEvent(EVENT_DOUBLECLICK);
    return true;
  }
  if (Quor::GetMouseClickSecond()) {
    SetCurrent();
    CallEvent(EVENT_RIGHTCLICK);
    return true;
  }
  bool began = false;
  if (!IsEditing() && (Quor::GetMouseClickFirst() || Quor::GetKey() != 0)) {
    SetCurrent();
    BeginEdit();
    began = true;
  }
  if (!IsEditing()) {
    if (IsCurrent() && Quor::GetBlinkChanged()) Dirty();
    return false;
  }
  return EditInput(began, watch);
}

bool QuorInputBoxObj::EditInput(bool began, QuorObjWatch &watch) {
  if (BarsShown()) {
    QuorRect area = {0, 0, 0, 0};
    UpdateBarValues();
    PlaceBars(area);
    if (QuorScrollBarObj *bar = BarUnderMouse()) {
      if (began) {
        CallEvent(EVENT_EDITSTART);
        if (!watch.Alive()) return true;
      }
      return bar->UpdateInput();
    }
  }
  if (Quor::GetBlinkChanged()) Dirty();
  bool used = false;
  if (Quor::GetMouseFirst()) {
    used = true;
    if (!MouseSelect() || !watch.Alive()) return true;
  }
  if (began) {
    CallEvent(EVENT_EDITSTART);
    if (!watch.Alive()) return true;
  }

  const int wheel = Quor::GetMouseWheel();
  Quor::ClearMouseWheel();
  if (wheel != 0) {
    used = true;
    // The host's wheel count is not trusted to stay small: -INT_MIN is no int.
    bool moved = MoveLines(wheel == INT_MIN ? INT_MAX : -wheel);
    if (!watch.Alive()) return true;
    if (!moved && savedText && SameAsSaved()) {
      EndEdit();
      return false;
    }
  }

  if (const int key = Quor::GetKey()) return KeyInput(key, watch);
  return used || Quor::GetMouseClick() || Quor::GetMouseReleaseFirst();
}

// The first button held while editing. False when the tick ends here for the
// box (a drag above or below the text scrolled a line).
bool QuorInputBoxObj::MouseSelect() {
  QuorRect r;
  GetCorners(r);
  const int mouseX = Quor::GetMouseX(), mouseY = Quor::GetMouseY();
  const bool pressed = Quor::GetMouseClickFirst();
  bool stepNow = false;
  if (!pressed) {
    repeatTimer -= Quor::GetTickTime();
    if (repeatTimer <= 0) {
      repeatTimer += kRepeatMs;
      if (repeatTimer <= 0) repeatTimer = kRepeatMs;
      stepNow = true;
    }
  } else {
    repeatTimer = 0;
  }

  // A drag beyond the text moves the caret at a steady pace; a press places
  // it where the mouse is.
  const int textLeft = r.lx + kTextLeft + indent;
  const int textTop = TextTop(r);
  Line line = GetLineAt(LineOf(cursor));
  if (!pressed && mouseX < r.lx + indent + kLeftDragEdge) {
    if (stepNow && cursor > line.start) cursor -= CharSizeBefore(cursor);
    if (!ShowCursor()) return false;
  } else if (!pressed && mouseX > TextRight(r)) {
    int end = line.soft ? line.end - CharSizeBefore(line.end) : line.end;
    if (stepNow && cursor < end) cursor += CharSizeAt(cursor);
    if (!ShowCursor()) return false;
  } else if (!pressed && mouseY < r.ty) {
    if (stepNow && topLine > 0) {
      topLine--;
      cursor = GetLineAt(topLine).start;
      CountVisibleLines();
    }
    if (anchor != cursor) state |= INPUTSTATE_SELECTION;
    Dirty();
    return false;
  } else if (!pressed && mouseY > TextBottom(r)) {
    if (stepNow && topLine + fullLines < LineCount()) {
      topLine++;
      CountVisibleLines();
      Line last = GetLineAt(topLine + fullLines - 1);
      cursor = last.soft ? last.end - CharSizeBefore(last.end) : last.end;
    }
    if (anchor != cursor) state |= INPUTSTATE_SELECTION;
    Dirty();
    return false;
  } else {
    const int top = GetLineAt(topLine).top;
    int index = text.GetLineNumPix(mouseY - textTop + top);
    if (index >= LineCount()) index = LineCount() - 1;
    // Below the last line of a text ending in a line feed: its empty line.
    if (LineCount() > text.GetNumLines() && mouseY - textTop + top >= text.GetTotalHeight())
      index = LineCount() - 1;
    const Line pointed = GetLineAt(index);
    cursor = FitOnLine(pointed, mouseX + scrollX - textLeft - AlignedLeft(pointed));
    if (!ShowCursor()) return false;
  }
  // A press starts a new selection unless the host reports the extend
  // modifier (shift-click extends the one there is).
  if (pressed && !Quor::GetSelectionExtend()) {
    anchor = cursor;
    state &= ~INPUTSTATE_SELECTION;
  }
  if (anchor != cursor) state |= INPUTSTATE_SELECTION;
  Dirty();
  return true;
}

int QuorInputBoxObj::TextRight(const QuorRect &r) const {
  return r.lx + kTextLeft + indent + usableWidth;
}

int QuorInputBoxObj::TextBottom(const QuorRect &r) const { return r.ty + kTextTop + usableHeight; }

void QuorInputBoxObj::SelectWord() {
  if (LayoutNeeded()) Layout();
  const QuorString &string = text.GetString();
  int start = cursor, end = cursor;
  while (start > 0) {
    int before = start - CharSizeBefore(start);
    if (!IsWordChar(string.GetCodepoint(unsigned(before), nullptr))) break;
    start = before;
  }
  while (end < Length() && IsWordChar(string.GetCodepoint(unsigned(end), nullptr))) end += CharSizeAt(end);
  if (start == end) return;
  anchor = start;
  cursor = end;
  state |= INPUTSTATE_SELECTION;
  Dirty();
}

bool QuorInputBoxObj::LeaveByMouse() {
  QuorObjWatch watch(this);
  if (IsEditing()) {
    EndEdit();
    if (!watch.Alive()) return false;
  }
  if (!ShowCursor()) return false;
  if (!(behaviour & INPUTFLAG_KEEPEDITLOOK)) state &= ~INPUTSTATE_SELECTION;
  return false;
}

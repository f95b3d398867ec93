// QuorInputBoxObj: construction, values, flags, the caret and the selection,
// and the start and end of editing.
#include "quorinput.h"

#include <cstdlib>

#include "quorinput_follower.h"
#include "quorscrollbar.h"

namespace {

// The follower's handler: a glide step redraws the box.
void FollowerMoved(void *box, QuorEvent &event) {
  if (event.GetEvent() == EVENT_CURSORMOVED) static_cast<QuorObj *>(box)->Dirty();
}

}  // namespace

QuorInputBoxObj::QuorInputBoxObj() : text(this), valueType(VALUETYPE_TEXT), inputType(INPUTTYPE_ANY), thousands(0) {
  text.SetBackground(true);
}

QuorInputBoxObj::~QuorInputBoxObj() {
  if (IsEditing()) Quor::SetInputBoxMode(false);
  // Deleting a bar takes it off the active-object stack too.
  delete vbar;
  delete hbar;
  delete follower;
  delete hint;
  delete savedText;
  delete value;
}

void QuorInputBoxObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_SKIP) {
    answer = IsReadOnly();
    return;
  }
  QuorObj::Control(code, answer);
}

void QuorInputBoxObj::SetBehaviour(unsigned flag, bool on) {
  behaviour = on ? (behaviour | flag) : (behaviour & ~flag);
  behaviour |= INPUTFLAG_LAYOUTDIRTY;
  Dirty();
}

void QuorInputBoxObj::SetState(unsigned flag, bool on) {
  state = on ? (state | flag) : (state & ~flag);
  behaviour |= INPUTFLAG_LAYOUTDIRTY;
  Dirty();
}

void QuorInputBoxObj::TextChanged() {
  if (quiet) return;
  behaviour |= INPUTFLAG_LAYOUTDIRTY;
  Dirty();
}

void QuorInputBoxObj::StringChanged() {
  if (quiet) return;
  // Editing changes the string key by key and keeps its place; a text set
  // from outside starts at the top, not where the last one was scrolled to.
  if (!IsEditing()) {
    topLine = scrollX = cursor = anchor = 0;
    state &= ~INPUTSTATE_SELECTION;
  }
  TextChanged();
}

void QuorInputBoxObj::SetThousands(bool on) {
  thousands = on ? 1 : 0;
  Dirty();
}

void QuorInputBoxObj::SetIndent(int pixels) {
  // Kept to what the stored byte holds.
  indent = pixels < 0 ? 0 : pixels > 255 ? 255 : pixels;
  behaviour |= INPUTFLAG_LAYOUTDIRTY;
  Dirty();
}

void QuorInputBoxObj::SetHint(const char *newHint) { SetOptionalText(hint, newHint); }

// --- Values ------------------------------------------------------------------------------

void QuorInputBoxObj::SetInt(int number) { text.GetString().Format("%d", number); }

void QuorInputBoxObj::SetDouble(const char *format, double number) {
  text.GetString().Format(format, number);
  if (!value) value = new QuorString;
  value->SetString(&text.GetString());
  value->TrimZeros();
  valueType = VALUETYPE_NUMBER;
}

void QuorInputBoxObj::SetDouble(const char *format, const char *number) {
  const char *given = number ? number : "";
  // The given text may be the box's own value: copy it before either changes.
  QuorString kept(given);
  text.GetString().Format(format, std::atof(given));
  if (!value) value = new QuorString;
  value->SetString(&kept);
  value->TrimZeros();
  valueType = VALUETYPE_NUMBER;
}

void QuorInputBoxObj::SetValueString(const char *newValue) {
  QuorString kept(newValue ? newValue : "");
  text.SetString(kept.GetString());
  if (!value) value = new QuorString;
  value->SetString(&kept);
  valueType = VALUETYPE_STRING;
}

const QuorString &QuorInputBoxObj::GetValue() const {
  if (valueType != VALUETYPE_TEXT && value) return *value;
  return text.GetString();
}

void QuorInputBoxObj::SetValueType(QuorValueType type) {
  valueType = unsigned(type) & 3;
  if (type == VALUETYPE_TEXT) {
    delete value;
    value = nullptr;
    behaviour |= INPUTFLAG_LAYOUTDIRTY;
    Dirty();
  }
}

// --- The caret and the selection ----------------------------------------------------------

void QuorInputBoxObj::SetCursor(int pos) {
  cursor = anchor = CharStart(pos);
  state &= ~INPUTSTATE_SELECTION;
  Dirty();
}

void QuorInputBoxObj::Select(int anchorPos, int pos) {
  anchor = CharStart(anchorPos);
  cursor = CharStart(pos);
  state |= INPUTSTATE_SELECTION;
  Dirty();
}

void QuorInputBoxObj::SelectAll() {
  anchor = 0;
  cursor = Length();
  state |= INPUTSTATE_SELECTION;
  Dirty();
}

void QuorInputBoxObj::DeleteSelection() {
  state &= ~INPUTSTATE_SELECTION;
  if (anchor == cursor) return;
  int low = anchor < cursor ? anchor : cursor;
  int high = anchor < cursor ? cursor : anchor;
  DeleteBytes(low, high - low);
  cursor = anchor = low;
  Layout();
  Dirty();
}

// --- Editing ---------------------------------------------------------------------------------

void QuorInputBoxObj::BeginEdit() {
  if (IsEditing()) return;
  Quor::PushActiveObj(this);
  SetCurrent();
  Quor::SetInputBoxMode(true);
  SaveText();
  if (LayoutNeeded()) Layout();
  if (!follower) {
    follower = new QuorScrollFollower;
    follower->GetHandler().Set(this, FollowerMoved);
  }
  follower->Set(scrollX, LineTop(topLine));
}

void QuorInputBoxObj::EndEdit() {
  if (!IsEditing()) return;
  Dirty();
  // A bar holding a press gives way first.
  while (Quor::GetActiveObj() != this) Quor::PopActiveObj();
  Quor::PopActiveObj();
  Quor::SetInputBoxMode(false);
  behaviour |= INPUTFLAG_LAYOUTDIRTY;
  bool changed = !savedText || !SameAsSaved();
  if (changed && valueType != VALUETYPE_TEXT) {
    if (!value) value = new QuorString;
    value->SetString(&text.GetString());
  }
  // Freed before the events: a handler may delete the box.
  ClearSaved();
  delete follower;
  follower = nullptr;
  if (changed) {
    QuorObjWatch watch(this);
    NotifyParents();
    if (watch.Alive()) CallEvent(EVENT_AFTERUPDATE);
  } else {
    CallEvent(EVENT_NOCHANGE);
  }
}


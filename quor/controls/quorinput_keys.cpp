// QuorInputBoxObj's keys: the key of a tick while the box edits.
#include "quorinput.h"

bool QuorInputBoxObj::Leave() {
  cursor = anchor = scrollX = 0;
  state &= ~INPUTSTATE_SELECTION;
  if (ShowCursor()) EndEdit();
  // The key stays for the container, which moves the focus with it.
  return false;
}

bool QuorInputBoxObj::KeyInput(int key, QuorObjWatch &watch) {
  const bool readOnly = IsReadOnly();
  switch (key) {
    case QUORKEY_UP:
    case QUORKEY_DOWN:
      if (!MoveLines(key == QUORKEY_UP ? -1 : 1) && watch.Alive() && (behaviour & INPUTFLAG_LEAVEATENDS))
        return Leave();
      break;
    case QUORKEY_PAGEUP:
    case QUORKEY_PAGEDOWN: {
      // A page is the lines wholly shown (a line cut off at the bottom is not).
      int page = fullLines < 1 ? 1 : fullLines;
      MoveLines(key == QUORKEY_PAGEUP ? -page : page);
      break;
    }
    case QUORKEY_LEFT:
      cursor -= CharSizeBefore(cursor);
      break;
    case QUORKEY_RIGHT:
      cursor += CharSizeAt(cursor);
      break;
    case QUORKEY_BACKSPACE:
    case QUORKEY_DELETE:
      if (readOnly) break;
      if (HasSelection()) {
        DeleteSelection();
      } else if (key == QUORKEY_BACKSPACE && cursor > 0) {
        int size = CharSizeBefore(cursor);
        cursor -= size;
        DeleteBytes(cursor, size);
      } else if (key == QUORKEY_DELETE && cursor < Length()) {
        DeleteBytes(cursor, CharSizeAt(cursor));
      }
      anchor = cursor;
      state &= ~INPUTSTATE_SELECTION;
      Layout();
      Dirty();
      break;
    case QUORKEY_HOME:
      if (LayoutNeeded()) Layout();
      cursor = Quor::GetWholeText() ? 0 : GetLineAt(LineOf(cursor)).start;
      break;
    case QUORKEY_END:
    case 272: {
      if (LayoutNeeded()) Layout();
      if (Quor::GetWholeText()) {
        cursor = Length();
      } else {
        Line line = GetLineAt(LineOf(cursor));
        // A wrapped line ends before its last character (the caret at its
        // end would stand at the next line's start).
        cursor = line.soft ? line.end - CharSizeBefore(line.end) : line.end;
      }
      break;
    }
    case QUORKEY_ESCAPE:
      cursor = anchor = scrollX = 0;
      state &= ~INPUTSTATE_SELECTION;
      behaviour |= INPUTFLAG_LAYOUTDIRTY;
      RestoreText();
      if (!ShowCursor()) return true;
      Quor::ClearKey();
      EndEdit();
      return true;
    case QUORKEY_TAB:
      if (behaviour & INPUTFLAG_TABS) {
        InsertTyped('\t');
        break;
      }
      return Leave();
    case QUORKEY_BACKTAB:
      return Leave();
    case QUORKEY_SELECTALL:
      SelectAll();
      break;
    case QUORKEY_COPY:
      CopySelection();
      break;
    case QUORKEY_PASTE:
      Paste();
      break;
    case QUORKEY_CUT:
      if (HasSelection()) {
        CopySelection();
        if (!readOnly) DeleteSelection();
      }
      break;
    case QUORKEY_INSERT:
      break;
    case QUORKEY_RETURN:
      if (IsMultiLine()) {
        InsertTyped('\n');
        break;
      }
      cursor = anchor = scrollX = 0;
      state &= ~INPUTSTATE_SELECTION;
      if (!ShowCursor()) return true;
      Quor::ClearKey();
      EndEdit();
      if (watch.Alive()) CallEvent(EVENT_ENTER);
      return true;
    default:
      if (key < 256)
        InsertTyped(unsigned(key));
      else if (key >= QUORKEY_UNICODE)
        InsertTyped(unsigned(key - QUORKEY_UNICODE));
      break;
  }
  if (!watch.Alive()) return true;
  Quor::ClearKey();
  if (Quor::GetSelectionExtend()) {
    if (anchor != cursor) state |= INPUTSTATE_SELECTION;
  } else if (key != QUORKEY_SELECTALL && key != QUORKEY_COPY) {
    // Select all and copy leave the selection as they found it.
    state &= ~INPUTSTATE_SELECTION;
    anchor = cursor;
  }
  // The caret's event may have deleted the box.
  if (ShowCursor()) Dirty();
  return true;
}

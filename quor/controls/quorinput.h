// quorinput.h: QuorInputBoxObj, the text-entry box.
//
// What it shows: a white sunken box holding a text (a QuorText: font, size,
// colours and, in rich text, per-byte styles), one line or many, wrapped at
// the box's width or scrolled sideways, with a blinking caret, the selection
// drawn inverted, and while editing its own vertical and horizontal scroll
// bars where the text needs them. A password box shows one "*" per character;
// a number box may show thousands separators ("1,234,567") without storing
// them. The user edits with the mouse (click to place the caret, drag to
// select, shift-click to extend, double click to select a word, dragging
// past an edge scrolls, the wheel moves the caret by lines) and the keyboard (the key codes of
// quor.h: arrows, page keys, home and end, backspace and delete, escape back
// to the text editing started with, tab and back-tab, return, select all,
// copy, cut and paste through the system object's clipboard). Filters keep
// integer and decimal boxes to their characters, and a maximum length in
// bytes holds for whatever is typed or pasted.
//
// Text tagged UTF-8 is edited by character: a typed character (a code below
// 256, or QUORKEY_UNICODE + a code point) goes in as its UTF-8 bytes, and the
// caret, deletion, selection and the maximum length never split a character.
// An 8-bit text takes codes below 256 only. Pasted text is outside input:
// UTF-8 is decoded strictly (a byte of no well-formed character becomes
// U+FFFD), 8-bit text is read as Latin-1 (but well-formed multi-byte UTF-8
// from a clipboard that marks everything 8-bit is read as UTF-8), and an 8-bit
// box given UTF-8 becomes UTF-8. Carriage returns, and line feeds and tabs the
// box does not take, are dropped, as are the characters its filter refuses;
// only as many whole characters as the maximum length leaves room for go in,
// at the caret, and the text around them stays.
//
// Editing starts with a press on the box or a key while it has the focus
// (BeginEdit: the box becomes the active object and keeps a copy of its
// text), and ends with escape, tab or back-tab, return in a one-line box,
// leaving at the first or last line when the box is set to, a wheel turn past
// the ends with nothing changed, a press outside, or losing the focus
// (EndEdit).
//
// Events it sends (QuorEvent, its source the box):
//   EVENT_AFTERUPDATE  editing ended and the text differs from the text it
//                      started with; sent first to every ancestor
//                      (NotifyParents), then to the box's own handler. No data.
//   EVENT_NOCHANGE     editing ended with the text unchanged (escape always
//                      ends so, having put the text back). No data.
//   EVENT_ENTER        return in a one-line box, after the change event of
//                      EndEdit. No data.
//   EVENT_EDITSTART    editing began with this tick's press or key.
//   EVENT_CURSORMOVED  the caret may have moved (every PutCursorInView).
//   EVENT_DOUBLECLICK  a double click on the box (while editing, after the
//                      word under the caret was selected).
//   EVENT_RIGHTCLICK   the second button went down on the box.
// Any handler may delete the box: it touches nothing of itself afterwards.
//
// Shift and control are read through Quor::GetSelectionExtend (the caret
// moves extend the selection) and Quor::GetWholeText (home and end go to the
// start and end of the whole text), which the host sets.
#pragma once

#include "quorfont_text.h"
#include "quorobj.h"
#include "quorstring.h"

#include <string>
#include <vector>

class QuorScrollBarObj;
class QuorScrollFollower;

// What a box accepts as characters.
enum QuorInputType {
  INPUTTYPE_ANY = 0,      // tab, line feed and every printable character
  INPUTTYPE_INTEGER = 1,  // "0" to "9" and "-"
  INPUTTYPE_DECIMAL = 2,  // "0" to "9", "$", "-", "." and "e"
};

// What GetValue gives.
enum QuorValueType {
  VALUETYPE_TEXT = 0,    // the text itself
  VALUETYPE_STRING = 1,  // a kept value, set with SetValueString, following the text
  VALUETYPE_NUMBER = 2,  // a kept number, set with SetDouble, following the text
};

class QuorInputBoxObj : public QuorObj {
 public:
  // Behaviour flags.
  enum : unsigned {
    INPUTFLAG_MULTILINE = 1,     // return inserts a line feed; pasted line feeds stay
    INPUTFLAG_TABS = 2,          // tab inserts a tab; pasted tabs stay
    INPUTFLAG_LEAVEATENDS = 4,   // up on the first line or down on the last ends editing
    INPUTFLAG_KEEPEDITLOOK = 8,  // caret (standing still) and selection stay shown when not editing
    INPUTFLAG_SHOWBARS = 16,     // scroll bars shown when not editing too
    INPUTFLAG_VBAR = 32,         // the last layout wanted a vertical bar
    INPUTFLAG_HBAR = 64,         // the last layout wanted a horizontal bar
    INPUTFLAG_LAYOUTDIRTY = 128,
  };
  // State flags.
  enum : unsigned {
    INPUTSTATE_SELECTION = 1,
    INPUTSTATE_READONLY = 2,
    INPUTSTATE_WORDWRAP = 4,
    INPUTSTATE_PASSWORD = 16,
  };

  // An empty one-line 8-bit text with word wrap on, drawn on white.
  QuorInputBoxObj();
  ~QuorInputBoxObj() override;

  void Draw() override;
  bool UpdateInput() override;
  // OBJCONTROL_SKIP: a read-only box is passed over in tab order.
  void Control(int code, bool &answer) override;

  // The edited text. Changing its string or style lays the box out again; a
  // string set while the box is not being edited shows from its start (the
  // caret at 0, the first line at the top, no sideways scroll).
  QuorText &GetText() { return text; }
  const QuorString &GetString() const { return text.GetString(); }
  void SetString(const char *value) { text.SetString(value); }

  // --- Values ---------------------------------------------------------------
  // text := "%d" of value.
  void SetInt(int value);
  // text := number formatted with format (QuorString::Format); value := that
  // text without trailing zeros; value type number.
  void SetDouble(const char *format, double number);
  // text := the number read from value (C atof) formatted with format;
  // value := value without trailing zeros; value type number.
  void SetDouble(const char *format, const char *value);
  // text and value := value; value type string.
  void SetValueString(const char *value);
  // The kept value for value types string and number, else the text.
  const QuorString &GetValue() const;
  // VALUETYPE_TEXT drops the kept value and lays the box out again.
  void SetValueType(QuorValueType type);
  QuorValueType GetValueType() const { return QuorValueType(valueType); }

  // --- Behaviour -------------------------------------------------------------
  void SetMultiLine(bool on) { SetBehaviour(INPUTFLAG_MULTILINE, on); }
  void SetTabsAllowed(bool on) { SetBehaviour(INPUTFLAG_TABS, on); }
  void SetLeaveAtEnds(bool on) { SetBehaviour(INPUTFLAG_LEAVEATENDS, on); }
  void SetKeepEditLook(bool on) { SetBehaviour(INPUTFLAG_KEEPEDITLOOK, on); }
  void SetShowScrollBars(bool on) { SetBehaviour(INPUTFLAG_SHOWBARS, on); }
  unsigned GetBehaviour() const { return behaviour; }
  bool IsMultiLine() const { return (behaviour & INPUTFLAG_MULTILINE) != 0; }

  void SetReadOnly(bool on) { SetState(INPUTSTATE_READONLY, on); }
  void SetWordWrap(bool on) { SetState(INPUTSTATE_WORDWRAP, on); }
  void SetPassword(bool on) { SetState(INPUTSTATE_PASSWORD, on); }
  unsigned GetState() const { return state; }
  bool IsReadOnly() const { return (state & INPUTSTATE_READONLY) != 0; }

  void SetInputType(QuorInputType type) { inputType = type & 3; }
  QuorInputType GetInputType() const { return QuorInputType(inputType); }
  // Numbers drawn with "," every three digits.
  void SetThousands(bool on);
  // Extra left margin in pixels.
  void SetIndent(int pixels);
  // In bytes; -1 for none. The text already there is left as it is.
  void SetMaxLen(int bytes) { maxLen = bytes < 0 ? -1 : bytes; }
  int GetMaxLen() const { return maxLen; }
  // The tooltip shown while the mouse rests on the box; null or "" for none.
  void SetHint(const char *hint);

  // --- The caret and the selection (byte offsets) -----------------------------
  int GetCursor() const { return cursor; }
  int GetAnchor() const { return anchor; }
  // A selection is shown between the anchor and the caret when it is on and
  // they differ.
  bool HasSelection() const { return (state & INPUTSTATE_SELECTION) && anchor != cursor; }
  // The caret at pos, no selection. Offsets are held within the text and
  // moved back to the start of the character they fall in.
  void SetCursor(int pos);
  // The selection from anchor to the caret at pos.
  void Select(int anchorPos, int pos);
  void SelectAll();
  // Deletes the selected bytes; the caret goes to where they started.
  void DeleteSelection();

  // --- Editing -----------------------------------------------------------------
  // True while the box is the active object (or one of its scroll bars is,
  // while a press on it is held).
  bool IsEditing() const {
    const QuorObj *active = Quor::GetActiveObj();
    return active && (active == this || active == (const QuorObj *)vbar || active == (const QuorObj *)hbar);
  }
  void BeginEdit();
  // Ends editing and sends EVENT_AFTERUPDATE or EVENT_NOCHANGE; nothing when
  // the box is not editing. May delete the box (through its handlers).
  void EndEdit();

  // --- Layout and scrolling ---------------------------------------------------------
  // Scrolls so that the caret's line and the caret are in view, the caret
  // kept 24 pixels inside the right edge. Sends EVENT_CURSORMOVED first.
  void PutCursorInView();
  // The caret n lines down (up for negative n), kept at its x; false when it
  // cannot move.
  bool MoveLines(int n);
  // The first line shown moves n lines, never leaving the last lines short.
  void ScrollLines(int n);
  // The text moves pixels sideways, within the text's width.
  void ScrollX(int pixels);
  int GetTopLine() const { return topLine; }
  int GetScrollXPos() const { return scrollX; }
  // The widest line of the last layout.
  int GetTextWidth() const { return textWidth; }
  // Lines that fit wholly in the box (at least 1).
  int GetFullLines() const { return fullLines; }
  // A scroll bar's wanted movement (its EVENT_AFTERUPDATE): lines or pixels.
  void ScrollByBar(QuorObj *bar, int amount);
  // The scroll bars, once a layout wanted them (null before); present while
  // the flags INPUTFLAG_VBAR and INPUTFLAG_HBAR say so.
  QuorScrollBarObj *GetVerticalBar() const { return vbar; }
  QuorScrollBarObj *GetHorizontalBar() const { return hbar; }

 private:
  // The text, laying the box out again whenever it or its style changes.
  class BoxText : public QuorText {
   public:
    explicit BoxText(QuorInputBoxObj *owner) : owner(owner) {}
    void StringChanged() override { owner->StringChanged(); }
    void TextChanged() override { owner->TextChanged(); }

   private:
    QuorInputBoxObj *owner;
  };
  // One line as the caret sees it: a text ending in a line feed has an empty
  // line after its last one.
  struct Line {
    int top, height, start, end;
    bool soft;  // wrapped: its end is the next line's start
    int width;
  };
  // Where the text area starts inside the box (plus the indent on the left).
  static constexpr int kTextLeft = 4;
  static constexpr int kTextTop = 4;

  void SetBehaviour(unsigned flag, bool on);
  void SetState(unsigned flag, bool on);
  void TextChanged();
  // A new text while the box is not being edited shows from its start.
  void StringChanged();

  // --- quorinput_layout.cpp ---
  bool LayoutNeeded() const;
  void Layout();
  int LineCount();
  Line GetLineAt(int index);
  // The top of a line, relative to the text's top (held within the lines).
  int LineTop(int index);
  int LineOf(int pos);
  // Where the caret goes on a line for an x: the last character boundary at
  // or before x, never past a wrapped line's end.
  int FitOnLine(const Line &line, int x);
  int WidthBefore(const Line &line, int pos);
  // The text's alignment: how far right of the text area's left a line
  // starts (centred or right-aligned lines that fit the area; 0 otherwise),
  // and where line 0's top stands on the root surface for a box at r (the
  // text area's top, or the lines centred in the box inside its frame when
  // they fit or are one). Drawing, the caret and the mouse all go by these.
  int AlignedLeft(const Line &line) const;
  int TextTop(const QuorRect &r);
  // PutCursorInView; false when its event deleted the box.
  bool ShowCursor();
  void CountVisibleLines();
  QuorScrollBarObj *MakeBar(bool vertical);
  // Drawn and given input while editing, or always with INPUTFLAG_SHOWBARS.
  bool BarsShown() const;
  void UpdateBarValues();
  // The present bars along the right and bottom edges; area shrinks by them.
  void PlaceBars(QuorRect &area);
  // A present bar the mouse is over or that holds a press.
  QuorScrollBarObj *BarUnderMouse();

  // --- quorinput_edit.cpp ---
  bool IsUTF8() const { return text.GetString().GetEncoding() == ENCODING_UTF8; }
  int Length() const { return int(text.GetString().GetLen()); }
  int CharSizeAt(int pos) const;
  int CharSizeBefore(int pos) const;
  // The start of the character holding byte pos (held within the text).
  int CharStart(int pos) const;
  bool IsAllowed(unsigned codepoint) const;
  bool HasRoom(int bytes) const;
  // Inserts or deletes bytes at pos, keeping rich text's styles in step.
  void InsertBytes(int pos, const char *bytes, int count);
  void DeleteBytes(int pos, int count);
  // A typed character; refused ones (filter, read-only, maximum) change nothing.
  void InsertTyped(unsigned codepoint);
  void CopySelection();
  // The clipboard's bytes as this text's characters, filtered and cut to the room left.
  std::string FilterPasted(const QuorString &pasted, bool pastedIsUTF8) const;
  // The text made UTF-8, the caret and the anchor on the same characters.
  void ConvertToUTF8();
  void Paste();
  void SaveText();
  bool SameAsSaved() const;
  void RestoreText();
  void ClearSaved();

  // --- quorinput_keys.cpp ---
  // The key of this tick; the result of UpdateInput.
  bool KeyInput(int key, QuorObjWatch &watch);
  // Tab, back-tab and leaving at the ends: the caret home and editing over;
  // the key stays for the container.
  bool Leave();

  // --- quorinput_mouse.cpp ---
  bool EditInput(bool began, QuorObjWatch &watch);
  bool MouseSelect();
  // The right and bottom edges of the text area of a box at r.
  int TextRight(const QuorRect &r) const;
  int TextBottom(const QuorRect &r) const;
  // The word around the caret selected (a double click).
  void SelectWord();
  // A press elsewhere, or the focus gone: editing ends.
  bool LeaveByMouse();

  // --- quorinput_draw.cpp ---
  void DrawLines(const QuorRect &r, const QuorRect &area, int cursorPos, int anchorPos, bool caret, bool selection);

  BoxText text;
  unsigned behaviour = INPUTFLAG_LAYOUTDIRTY;
  unsigned state = INPUTSTATE_WORDWRAP;
  unsigned valueType : 2;
  unsigned inputType : 2;
  unsigned thousands : 1;
  int indent = 0;
  int maxLen = -1;
  int textWidth = 0;
  int visibleLines = 1;  // at least partly shown
  int fullLines = 1;     // wholly shown
  int topLine = 0;
  int scrollX = 0;
  int cursor = 0;
  int anchor = 0;
  int repeatTimer = 0;
  QuorString *hint = nullptr;
  QuorString *savedText = nullptr;
  std::vector<QuorTextAttr> savedAttrs;
  QuorString *value = nullptr;
  int laidWidth = -1;
  int laidHeight = -1;
  int usableWidth = 0;
  int usableHeight = 0;
  int wrapWidth = 0;
  QuorScrollBarObj *vbar = nullptr;
  QuorScrollBarObj *hbar = nullptr;
  QuorScrollFollower *follower = nullptr;
  // While drawing swaps in a password or separator copy, its changes are not news.
  bool quiet = false;
};

// quordropdown.h: QuorDropDownObj, a drop-down list: a box showing the chosen
// item, which opens a list of all the items to choose from.
//
// What it shows, closed: a white sunken box with the chosen item's text (empty
// while none is chosen) and the skin's drop-down arrow (GetComboArrowWidth,
// DrawComboArrow) at its right end; the dotted focus mark around the text
// while it has the keyboard focus; greyed text and arrow and no input when
// disabled.
// Open: a list of the items (QuorListObj) just below the box and as wide as
// it, or just above it when the root window has no room below, showing at
// most 12 items at once with the list's scroll bar for the rest; where it fits
// neither below nor above (a small screen), on the side with more room,
// shortened to the items that fit there. The chosen item is current and in
// view. Items added and an item chosen (SetChosen) while it is open show in
// it at once. The open list lies over everything else (it
// is placed on the background, in front of every window) and takes all the
// input until it closes.
//
// What the user does with it:
//   closed: a press on the box, or space while it has the focus, opens it; up
//     and down choose the item before or after the chosen one; home and end
//     the first and the last; a typed letter the next item starting with it;
//   open: moving the pointer over the list makes the item under it current,
//     and the wheel and the scroll bar scroll it; a release of the first
//     button over an item (a click, or a press on the box dragged down to the
//     item) or return chooses the current item and closes; escape, or a press
//     outside the list (the box included), closes without a change; the keys
//     move the current item as in a list.
// Holding alt with down is not told apart from down by the framework's keys,
// so down chooses the next item and space opens.
//
// Events:
//   EVENT_AFTERUPDATE  the user chose another item; data word 0 is its index.
//                      Sent to every ancestor first (without data), then to
//                      the drop-down's handler, which may delete it. Choosing
//                      the item already chosen, and SetChosen, send nothing.
#pragma once

#include <memory>

#include "quorfont_text.h"
#include "quorobj.h"

class QuorListObj;
class QuorDropDownPopup;

class QuorDropDownObj : public QuorObj {
 public:
  QuorDropDownObj();
  // Closes the open list first.
  ~QuorDropDownObj() override;

  void Draw() override;
  bool UpdateInput() override;
  // OBJCONTROL_CANCURRENT: only when enabled.
  void Control(int code, bool &answer) override;

  // Adds an item at the end; an open list shows it at once (and grows).
  int AddItem(const char *text);
  // Closes the open list and removes every item.
  void Clear();
  int GetNumItems() const;
  const char *GetItemText(int index) const;
  // The chosen item, -1 for none. An index outside the items chooses none.
  // An open list makes it its current item and shows it. No event.
  void SetChosen(int index);
  int GetChosen() const { return chosen; }

  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled; }

  // Opens and closes the list as the user does (closing chooses nothing).
  void Open();
  void Close();
  bool IsOpen() const;
  // The open list's items (the drop-down's own items), to style them.
  QuorListObj &GetList();
  // How many items the open list shows at most (12).
  void SetMaxShown(int items);

  // The text the box shows (its font and size; the colour is the box's).
  QuorText &GetText() { return text; }
  // The height of one line of text plus the frame: a good height for the box.
  int GetPreferredHeight() const;

 private:
  friend class QuorDropDownPopup;
  // From the open list: choose (when chosen is set) and close.
  void CloseChoosing(bool choose);
  // Chooses an item for the user: redraws and sends the event on a change.
  void Choose(int index);

  std::unique_ptr<QuorDropDownPopup> popup;
  QuorText text;
  int chosen = -1;
  int maxShown = 12;
  bool enabled = true;
};

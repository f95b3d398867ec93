// quorradio.h: QuorRadioGroupObj, a column of radio buttons of which one at
// most is selected.
//
// What it shows: one row per choice, top to bottom, each the skin's radio
// (GetRadioSize, DrawRadio; filled when selected) centred in its row and the
// choice's caption 5 pixels to its right. Rows are as high as the radio or a
// line of the caption, whichever is higher, plus 4 pixels. While the group has
// the keyboard focus the skin's focus mark rings the selected radio (the
// first enabled one when none is). A disabled group is greyed and takes no
// input; so is a single disabled choice (SetChoiceEnabled), which the user
// cannot select while the others stay as they are.
//
// What the user does with it: a click on a row (pressed and released over the
// same row) selects it; up and left select the previous row, down and right
// the next, wrapping around; home and end the first and the last; the keys
// pass over disabled choices. The group is one tab stop (while it has an
// enabled choice): tab and back-tab pass from it to the objects around it,
// never from radio to radio.
//
// Events:
//   EVENT_AFTERUPDATE  the user selected another row; data word 0 is its index.
//                      Sent to every ancestor first (without data), then to
//                      the group's own handler. A handler may delete the group.
// Selecting the row already selected sends nothing; SetSelected sends nothing.
#pragma once

#include <memory>
#include <vector>

#include "quorfont_text.h"
#include "quorobj.h"

class QuorRadioGroupObj : public QuorObj {
 public:
  QuorRadioGroupObj() = default;

  void Draw() override;
  bool UpdateInput() override;
  // OBJCONTROL_CANCURRENT: an enabled group with at least one enabled choice.
  void Control(int code, bool &answer) override;

  // Appends a choice; returns its index.
  int AddChoice(const char *caption);
  int GetNumChoices() const { return int(choices.size()); }
  // The caption of a choice; index must be one of them.
  QuorText &GetCaption(int index);
  // -1 for none; an index outside the choices selects none. No event. A
  // disabled choice may be selected this way.
  void SetSelected(int index);
  int GetSelected() const { return selected; }

  // The whole group.
  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled; }
  // One choice, enabled when added; index must be one of them.
  void SetChoiceEnabled(int index, bool on);
  bool IsChoiceEnabled(int index) const;

  // The height of one row, and of all of them.
  int GetRowHeight() const;
  // As wide as the widest caption needs and as high as the rows.
  void SizeToContents();
  // The row under a root-surface point, or -1.
  int RowAt(int x, int y) const;

 private:
  struct Choice {
    std::unique_ptr<QuorText> caption;
    bool enabled;
  };

  // Selects a row for the user and sends the event when it changed.
  void Choose(int index);
  // The first enabled choice after from (before it, for direction -1),
  // wrapping round and ending with from itself; -1 when none is enabled.
  int NextEnabled(int from, int direction) const;
  void CheckIndex(int index) const;

  std::vector<Choice> choices;
  int selected = -1;
  int pressedRow = -1;
  bool enabled = true;
};

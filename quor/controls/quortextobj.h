// quortextobj.h: QuorTextObj, a text label. It shows a QuorText inside a
// 3-pixel margin, over its background colour when the text's background
// drawing is on, and grows (never shrinks) to fit its text whenever the text
// or its style changes. A label is passed over in tab order: it never takes
// the keyboard focus.
//
// Events it sends:
//   EVENT_BUTTONDOWN   the first mouse button was released over it
//   EVENT_DOUBLECLICK  that release was a double click (instead of the above)
#pragma once

#include "quorfont_text.h"
#include "quorobj.h"

class QuorTextObj : public QuorObj {
 public:
  QuorTextObj();

  void Draw() override;
  bool UpdateInput() override;
  // OBJCONTROL_SKIP is true.
  void Control(int code, bool &answer) override;

  // The label's text: changing its string or style resizes the label.
  QuorText &GetText() { return text; }
  const QuorText &GetText() const { return text; }

  // Widens the label to the text's width + 6 and heightens it to the line
  // height + 6 where it is smaller; then dirties it.
  void SizeToText();
  // Lowers the font size one step at a time (not below 1) until the text,
  // split into lines for the label's width, fits the label with its margins;
  // the label keeps its size. Returns the height the text then takes
  // (lines x line height + 6), the last one computed when even size 1 is too big.
  int ShrinkFontToFit();

 protected:
  // While set, changes of the text do not resize the label (drawing sets the
  // colour of a spin label's text).
  bool keepSize = false;

 private:
  // The text, handing every change of its string or style to the label.
  class LabelText : public QuorText {
   public:
    explicit LabelText(QuorTextObj *owner) : owner(owner) {}
    void TextChanged() override { owner->TextChanged(); }
    void StringChanged() override { owner->TextChanged(); }

   private:
    QuorTextObj *owner;
  };

  void TextChanged() {
    if (!keepSize) SizeToText();
  }

  LabelText text{this};
};

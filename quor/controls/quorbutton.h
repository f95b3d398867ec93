// quorbutton.h: QuorButtonObj, the framework's push button.
//
// What it shows: a caption text, or a picture instead when one is set, centred
// in the button; by default inside a raised 3-D frame, which looks pushed in
// while the first mouse button, pressed on the button, is held over it. A disabled
// button shows its caption embossed (white with a grey copy one pixel to its
// left) or a grey copy of its picture, and takes no part in anything: it sends
// nothing and swallows the input it is given. The button with the keyboard
// focus shows a dotted focus mark, unless that is switched off. A hint text
// shows as a tooltip once the mouse has rested on the button for a second.
// Without a frame, an enabled caption is drawn in near-black (0xFF101010).
//
// What the user does with it, and the events it sends (no event carries data):
//   EVENT_BUTTONDOWN  the first mouse button went down on it; the button takes
//                     the focus and holds the input (it is the active object)
//                     until the button is released, wherever the mouse goes;
//   EVENT_PRESSED     a click completed on it: the first button went down on it
//                     and came up over it (no event when it came up elsewhere);
//                     or, while it has the focus, the space key (32) or return
//                     (QUORKEY_RETURN) was pressed;
//   EVENT_RIGHTCLICK  the second mouse button went down on it.
// The handler may delete the button (a button that closes its window).
#pragma once

#include "quorfont_text.h"
#include "quorobj.h"

class QuorImage;
class QuorString;

class QuorButtonObj : public QuorObj {
 public:
  // Enabled, framed, with the focus mark; an empty caption in black, centred
  // both ways; no picture, no hint.
  QuorButtonObj();
  // Frees the hint and the grey copy of the picture.
  ~QuorButtonObj() override;
  QuorButtonObj(const QuorButtonObj &) = delete;
  QuorButtonObj &operator=(const QuorButtonObj &) = delete;

  // A new size re-splits the caption for the width less the frame.
  void ZoneChanged() override;
  void Draw() override;
  bool UpdateInput() override;
  // OBJCONTROL_CANCURRENT: only an enabled button takes the focus.
  void Control(int code, bool &answer) override;
  // A change redraws the button; disabling it also lets go of the input.
  virtual void SetEnabled(bool on);
  bool IsEnabled() const { return (flags & BUTTON_ENABLED) != 0; }

  // The caption: changing its text or style re-splits it and redraws the button.
  QuorText &GetCaption() { return caption; }
  void SetCaption(const char *text) { caption.SetString(text); }

  // Shows the picture (not owned: it must outlive the button, or be replaced
  // first) instead of the caption, and makes the grey copy a disabled button
  // shows. Null goes back to the caption.
  void SetImage(QuorImage *image);
  QuorImage *GetImage() const { return image; }
  // The grey copy, or null.
  const QuorImage *GetGreyImage() const { return greyImage; }

  // The tooltip text; null or empty for none.
  void SetHint(const char *text);
  // The tooltip text, or null.
  const char *GetHint() const;

  void SetFramed(bool on);
  bool IsFramed() const { return (flags & BUTTON_FRAMED) != 0; }
  // The dotted mark shown while the button has the focus.
  void SetFocusMark(bool on);
  bool HasFocusMark() const { return (flags & BUTTON_FOCUSMARK) != 0; }
  // Armed: the first mouse button went down on it and has not come up or
  // gone down elsewhere since.
  bool IsArmed() const { return (flags & BUTTON_ARMED) != 0; }
  // Drawn pushed in.
  bool HasPressedLook() const { return (flags & BUTTON_PRESSEDLOOK) != 0; }

  // Just big enough for the picture, or the caption on one line, and the frame.
  void SizeToContents();

 private:
  enum : unsigned {
    BUTTON_ARMED = 1,
    BUTTON_ENABLED = 2,
    BUTTON_PRESSEDLOOK = 4,
    BUTTON_FRAMED = 8,
    BUTTON_FOCUSMARK = 16,
  };

  // The caption, telling its button of every change.
  class Caption : public QuorText {
   public:
    explicit Caption(QuorButtonObj *owner) : owner(owner) {}
    void TextChanged() override { owner->CaptionChanged(); }
    void StringChanged() override { owner->CaptionChanged(); }

   private:
    QuorButtonObj *owner;
  };

  void SetFlag(unsigned flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
  // Sets the pressed look; a change redraws the button.
  void SetPressedLook(bool on);
  // Re-splits the caption and redraws; nothing while drawing sets its colours.
  void CaptionChanged();
  // The picture to draw: the grey copy when disabled; null for the caption.
  QuorImage *ShownImage() const;
  void DrawImageCentred(QuorImage *shown, const QuorRect &r);
  // The caption in a colour at (x, y), the frame's size less 6 both ways.
  void DrawCaption(const QuorRect &r, bool framed, int x, QuorColor colour);

  Caption caption;
  QuorString *hint = nullptr;
  QuorImage *image = nullptr;
  QuorImage *greyImage = nullptr;
  unsigned flags = BUTTON_ENABLED | BUTTON_FRAMED | BUTTON_FOCUSMARK;
  // Set while Draw colours the caption, whose changes then redraw nothing.
  bool colouring = false;
};

// quortickbox.h: QuorTickBoxObj, a tick box with its caption.
//
// What it shows: the skin's 13 x 13 white box (GetTickBoxSize, DrawTickBox),
// ticked or not, centred vertically at the object's left, and the caption 5
// pixels to its right. A box that may take a third state shows that mixed
// state as a small dark square in an unticked box. While the box has the
// keyboard focus the skin's focus mark shows inside it. A disabled box is
// greyed, box and caption, and takes no input.
//
// What the user does with it: a click (the first button pressed and released
// over the box or its caption) or the space key while it has the focus moves
// it to its next state: unticked -> ticked -> unticked, or, with three
// states, unticked -> ticked -> mixed -> unticked. A press takes the focus
// and holds the input until the release, wherever the pointer goes; a
// release away from it changes nothing.
//
// Events:
//   EVENT_AFTERUPDATE  the user changed the state; data word 0 is the new
//                      state (TICK_OFF 0, TICK_ON 1, TICK_MIXED 2). Sent to
//                      every ancestor first (without data), then to the
//                      box's own handler.
// SetState changes the state without an event. A handler may delete the box.
//
// Keys: space toggles; tab and back-tab reach it (a disabled box is passed over).
#pragma once

#include "quorfont_text.h"
#include "quorobj.h"

class QuorTickBoxObj : public QuorObj {
 public:
  enum State { TICK_OFF = 0, TICK_ON = 1, TICK_MIXED = 2 };

  // Unticked, two states, enabled, an empty caption in the default font.
  QuorTickBoxObj();

  void Draw() override;
  bool UpdateInput() override;
  // OBJCONTROL_CANCURRENT: only an enabled box takes the focus.
  void Control(int code, bool &answer) override;

  // The caption; a change of its text or style redraws the box.
  QuorText &GetCaption() { return caption; }
  void SetCaption(const char *text) { caption.SetString(text); }

  // TICK_OFF, TICK_ON or TICK_MIXED; TICK_MIXED is kept only for a box with
  // three states (otherwise it reads as TICK_ON). No event.
  void SetState(int state);
  int GetState() const { return state; }
  void SetTicked(bool on) { SetState(on ? TICK_ON : TICK_OFF); }
  bool IsTicked() const { return state == TICK_ON; }
  // Whether the user's clicks pass through the mixed state.
  void SetThreeState(bool on);
  bool IsThreeState() const { return threeState; }

  // Disabling also lets go of a held press.
  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled; }
  // The first button went down on it and has not come up since.
  bool IsArmed() const { return armed; }

  // Just big enough for the box, the gap and the caption on one line.
  void SizeToContents();

 private:
  class Caption : public QuorText {
   public:
    explicit Caption(QuorTickBoxObj *owner) : owner(owner) {}
    void TextChanged() override { owner->Dirty(); }
    void StringChanged() override { owner->Dirty(); }

   private:
    QuorTickBoxObj *owner;
  };

  // The next state in the user's cycle, then the event.
  void Advance();

  Caption caption;
  int state = TICK_OFF;
  bool threeState = false;
  bool enabled = true;
  bool armed = false;
};

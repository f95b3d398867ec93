// quorcontrol_parts.h: what the tick box, radio group, drop-down list, tab
// set, progress bar, list and table share (plumbing, not a public header):
// their colours, the change event, one line of text drawn in a box, the clip
// of their drawing, and whether an object can be seen.
#pragma once

#include "quorfont_text.h"
#include "quorobj.h"

namespace QuorControlParts {

constexpr QuorColor kWhite = 0xFFFFFFFF;
constexpr QuorColor kText = 0xFF1E1E1E;
// Captions of disabled controls, the raised frames' shadow grey.
constexpr QuorColor kDisabledText = 0xFFACA899;
// The window face the skin paints under every control.
constexpr QuorColor kFace = 0xFFECE9D8;
// Selected rows: white text on this blue.
constexpr QuorColor kSelection = 0xFF316AC5;
// The lines between rows and columns of a table.
constexpr QuorColor kGrid = 0xFFE2E0D6;
// The tab set's pane and its rim.
constexpr QuorColor kPane = 0xFFF5F3EA;
constexpr QuorColor kPaneRim = 0xFFA09C8C;

// NotifyParents, then EVENT_AFTERUPDATE with the event's data to the object's
// own handler. Either handler may delete the object: false when it is gone.
bool SendChange(QuorObj *object, QuorEvent &event);
// The same with data word 0 set to value.
bool SendChange(QuorObj *object, int value);

// One line of text in colour, its box's top-left at (x, y), height high and
// centred in it vertically; drawn within the current clip.
void DrawLine(QuorText &text, const char *line, int x, int y, int height, QuorColor colour);

// QuorObj::IsShown: the object can be seen (its window shown, its page
// current, on the root window's area). An animation runs only then.
inline bool Shown(const QuorObj &object) { return object.IsShown(); }

// The lower-case form of a Latin-1 character code, for typing a letter to
// jump to an item; other codes are returned as they are.
int FoldKey(int code);
// The first character of a UTF-8 or Latin-1 text, folded as above; 0 for "".
int FoldFirst(const QuorString &text);
int FoldFirst(const char *text, bool utf8);

// The clip narrowed to the object's rectangle on the root surface while this
// lives, as every control's Draw begins. Visible() is false when nothing of the
// object is left inside the clip.
class ClipToObject {
 public:
  explicit ClipToObject(const QuorObj &object) {
    object.GetCorners(corners);
    Quor::PushClip();
    Quor::ShrinkClip(corners.lx, corners.ty, corners.rx, corners.by);
  }
  ClipToObject(const ClipToObject &) = delete;
  ClipToObject &operator=(const ClipToObject &) = delete;
  ~ClipToObject() { Quor::PopClip(); }

  const QuorRect &Corners() const { return corners; }
  bool Visible() const {
    const QuorRect &clip = Quor::GetClip();
    return clip.lx < clip.rx && clip.ty < clip.by;
  }

 private:
  QuorRect corners;
};

// Pushes the object as the active object unless it already is; pops it when
// it is.
void Hold(QuorObj *object);
void LetGo(QuorObj *object);

}  // namespace QuorControlParts

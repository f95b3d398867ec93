// QuorButtonObj: setting up the button (caption, picture and its grey copy,
// hint, frame and focus mark), enabling it, and sizing it to what it shows.
// Its input is in quorbutton_input.cpp, its drawing in quorbutton_draw.cpp.
#include "quorbutton.h"

#include "quorimage.h"
#include "quorstring.h"

QuorButtonObj::QuorButtonObj() : caption(this) {
  caption.SetColour(0xFF000000);
  caption.SetAlignment(TEXT_ALIGN_CENTRE);
  caption.SetVAlignment(TEXT_VALIGN_CENTRE);
}

QuorButtonObj::~QuorButtonObj() {
  delete hint;
  delete greyImage;
}

void QuorButtonObj::ZoneChanged() {
  caption.CalcLines(w - 6);
  QuorObj::ZoneChanged();
}

void QuorButtonObj::CaptionChanged() {
  if (colouring) return;
  caption.CalcLines(w - 6);
  Dirty();
}

void QuorButtonObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_CANCURRENT) {
    answer = IsEnabled();
    return;
  }
  QuorObj::Control(code, answer);
}

void QuorButtonObj::SetEnabled(bool on) {
  if (on == IsEnabled()) return;
  SetFlag(BUTTON_ENABLED, on);
  if (!on) {
    // A disabled button takes no part in anything: one disabled while it is
    // held (by its own EVENT_BUTTONDOWN handler, say) would otherwise keep the
    // input of every later tick, since it returns at once without letting go.
    SetFlag(BUTTON_ARMED | BUTTON_PRESSEDLOOK, false);
    if (Quor::GetActiveObj() == this) Quor::PopActiveObj();
  }
  Dirty();
}

void QuorButtonObj::SetImage(QuorImage *newImage) {
  image = newImage;
  // A fresh copy each time: one that cannot be made must not leave the grey
  // copy of the previous picture behind.
  delete greyImage;
  greyImage = nullptr;
  if (image) {
    greyImage = new QuorImage;
    greyImage->CopyImage(*image);
    greyImage->GreyImage(0);
  }
  Dirty();
}

void QuorButtonObj::SetHint(const char *text) { SetOptionalText(hint, text); }

const char *QuorButtonObj::GetHint() const { return hint ? hint->GetString() : nullptr; }

void QuorButtonObj::SetFramed(bool on) {
  if (on == IsFramed()) return;
  SetFlag(BUTTON_FRAMED, on);
  Dirty();
}

void QuorButtonObj::SetFocusMark(bool on) {
  if (on == HasFocusMark()) return;
  SetFlag(BUTTON_FOCUSMARK, on);
  Dirty();
}

void QuorButtonObj::SetPressedLook(bool on) {
  if (on == HasPressedLook()) return;
  SetFlag(BUTTON_PRESSEDLOOK, on);
  Dirty();
}

void QuorButtonObj::SizeToContents() {
  // 3 pixels of frame on every side.
  if (image)
    SetSize(int(image->GetImageWidth()) + 6, int(image->GetImageHeight()) + 6);
  else
    SetSize(caption.GetWidth() + 6, caption.GetLineHeight() + 6);
}

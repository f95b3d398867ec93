// QuorButtonObj's drawing: the raised frame (pushed in while pressed), the
// picture or its grey copy centred, the caption in its colour or embossed
// when disabled, and the focus mark.
#include "quorbutton.h"

#include "quorimage.h"

namespace {

constexpr QuorColor kEmbossLight = 0xFFFFFFFF;
constexpr QuorColor kEmbossGrey = 0xFFACA899;
constexpr QuorColor kUnframedText = 0xFF101010;

}  // namespace

QuorImage *QuorButtonObj::ShownImage() const {
  if (!image) return nullptr;
  return IsEnabled() ? image : greyImage;
}

void QuorButtonObj::DrawImageCentred(QuorImage *shown, const QuorRect &r) {
  if (!shown) return;
  // Centred by the picture's own size; the shift halves toward minus infinity.
  shown->Draw(0, r.lx + ((r.rx - r.lx - int(image->GetImageWidth())) >> 1),
              r.ty + ((r.by - r.ty - int(image->GetImageHeight())) >> 1));
}

void QuorButtonObj::DrawCaption(const QuorRect &r, bool framed, int x, QuorColor colour) {
  const int width = r.rx - r.lx - 6, height = r.by - r.ty - 6;
  if (framed) {
    caption.DrawColour(x, r.ty + 3, width, height, colour);
    return;
  }
  // Unframed captions are drawn in their own colour, which is set here and
  // stays set; setting it must not redraw the button from inside the draw.
  colouring = true;
  caption.SetColour(colour);
  colouring = false;
  caption.Draw(x, r.ty + 3, width, height);
}

void QuorButtonObj::Draw() {
  QuorRect r;
  GetCorners(r);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  const QuorRect &clip = Quor::GetClip();
  if (clip.lx >= clip.rx || clip.ty >= clip.by) {
    Quor::PopClip();
    return;
  }

  // Another object took the focus while the mouse was held here.
  if (GetParent() && GetParent()->GetCurrentChild() != this) SetFlag(BUTTON_PRESSEDLOOK, false);

  const bool framed = IsFramed();
  if (framed) {
    Quor::DrawRaisedBox(r.lx, r.ty, r.rx, r.by, HasPressedLook());
    Quor::PushClip();
    Quor::ShrinkClip(r.lx + 3, r.ty + 3, r.rx - 3, r.by - 3);
  }

  if (image) {
    DrawImageCentred(ShownImage(), r);
  } else if (IsEnabled()) {
    DrawCaption(r, framed, r.lx + 3, framed ? caption.GetColour() : kUnframedText);
  } else {
    // Embossed: white, then grey one pixel to its left.
    DrawCaption(r, framed, r.lx + 3, kEmbossLight);
    DrawCaption(r, framed, r.lx + 2, kEmbossGrey);
  }

  if (framed) Quor::PopClip();
  if (IsCurrent() && HasFocusMark()) {
    if (framed)
      Quor::DrawFocusRect(r.lx + 5, r.ty + 5, r.rx - 5, r.by - 5);
    else
      Quor::DrawFocusRect(r.lx, r.ty, r.rx - 1, r.by - 1);
  }
  Quor::PopClip();
}

// QuorDefaultSkin's drawing: windows, progress blocks and busy stripes, tabs,
// scroll bars, table headers, tick boxes, radios, arrow bars and drop-down
// arrows, each put together from the part pictures. A part that did not load
// draws nothing and measures 0, so everything still computes.
#include <algorithm>

#include "quorobj_window.h"
#include "quorskin.h"

namespace {

constexpr QuorColor kBlack = 0xFF000000;
constexpr QuorColor kWhite = 0xFFFFFFFF;

}  // namespace

void QuorDefaultSkin::DrawScaledTo(int part, int x, int y, double sx, double sy) {
  QuorImage &image = parts[part];
  // The size is needed for the scale; a part purged by the picture limit
  // reads 0 until its pixels are back. A box with no room inside draws none.
  if (sx <= 0 || sy <= 0 || !image.LoadPixels()) return;
  image.SetScale(sx / image.GetImageWidth(), sy / image.GetImageHeight());
  image.Draw(0, x, y);
}

void QuorDefaultSkin::DrawWindow(QuorWindowObj *window, const QuorRect &r, int buttons, int over) {
  int close = over == WINDOWBUTTON_CLOSE ? SKINPART_CLOSELIT : SKINPART_CLOSE;
  int full = over == WINDOWBUTTON_FULLSIZE ? SKINPART_FULLSIZELIT : SKINPART_FULLSIZE;
  int minimize = over == WINDOWBUTTON_MINIMIZE ? SKINPART_MINIMIZELIT : SKINPART_MINIMIZE;
  int top = r.ty + H(SKINPART_TITLELEFT);

  Draw(SKINPART_TITLELEFT, r.lx, r.ty);
  SpreadRows(SKINPART_TITLE, r.lx + W(SKINPART_TITLELEFT), r.ty, r.rx - W(SKINPART_TITLERIGHT), top);
  Draw(SKINPART_TITLERIGHT, r.rx - W(SKINPART_TITLERIGHT), r.ty);

  QuorRect closeRect, fullRect, minimizeRect;
  GetWindowButtonPositions(buttons, r, closeRect, fullRect, minimizeRect);
  if (buttons & WINDOWBUTTON_CLOSE) Draw(close, closeRect.lx, closeRect.ty);
  if (buttons & WINDOWBUTTON_FULLSIZE) Draw(full, fullRect.lx, fullRect.ty);
  if (buttons & WINDOWBUTTON_MINIMIZE) Draw(minimize, minimizeRect.lx, minimizeRect.ty);

  SpreadColumns(SKINPART_LEFTEDGE, r.lx, top, r.lx + W(SKINPART_LEFTEDGE), r.by - H(SKINPART_BOTTOMLEFT));
  SpreadColumns(SKINPART_RIGHTEDGE, r.rx - W(SKINPART_RIGHTEDGE), top, r.rx, r.by - H(SKINPART_BOTTOMRIGHT));

  Draw(SKINPART_BOTTOMLEFT, r.lx, r.by - H(SKINPART_BOTTOMLEFT));
  Draw(SKINPART_BOTTOMRIGHT, r.rx - W(SKINPART_BOTTOMRIGHT), r.by - H(SKINPART_BOTTOMRIGHT));
  SpreadRows(SKINPART_BOTTOM, r.lx + W(SKINPART_BOTTOMLEFT), r.by - H(SKINPART_BOTTOM),
             r.rx - W(SKINPART_BOTTOMRIGHT), r.by);

  Quor::DrawRect(r.lx + W(SKINPART_LEFTEDGE), top, r.rx - W(SKINPART_RIGHTEDGE), r.by - H(SKINPART_BOTTOM),
                 colours[1]);

  int tx = r.lx + W(SKINPART_TITLELEFT);
  if (parts[SKINPART_WINDOWICON].IsValid()) {
    Draw(SKINPART_WINDOWICON, tx, r.ty + (H(SKINPART_TITLE) - H(SKINPART_WINDOWICON)) / 2);
    tx += W(SKINPART_WINDOWICON) + 3;
  }

  Quor::PushClip();
  Quor::ShrinkClip(tx, r.ty, r.rx - W(SKINPART_TITLERIGHT) - 3, top);
  // A long title stops short of the buttons instead of running over them.
  for (const QuorRect *button : {&closeRect, &fullRect, &minimizeRect})
    if (button->lx < button->rx) Quor::ShrinkClipRX(button->lx - 3);
  // The title's vertical alignment centres it in the title strip.
  if (window) window->GetTitle().Draw(tx, r.ty, 0, H(SKINPART_TITLELEFT));
  Quor::PopClip();
}

void QuorDefaultSkin::DrawWindowNoFrame(QuorWindowObj *window, const QuorRect &r) {
  (void)window;
  Quor::DrawRect(r.lx, r.ty, r.rx, r.by, colours[1]);
}

void QuorDefaultSkin::DrawProgressBlocks(const QuorRect &r) {
  for (int x = r.lx; x < r.rx; x += 12) SpreadRows(SKINPART_TITLE, x, r.ty, std::min(x + 10, r.rx), r.by);
}

void QuorDefaultSkin::DrawBusyStripes(const QuorRect &r, int offset) {
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  // Each row starts one pixel further left than the row above, which slants
  // the stripes. A one-row band takes the average of the whole strip.
  int shift = (offset % 22 + 22) % 22;  // a modulus, also for negative offsets
  for (int y = r.ty; y < r.by; y++, shift++)
    for (int x = r.lx - shift; x < r.rx; x += 22) SpreadRows(SKINPART_TITLE, x, y, x + 20, y + 1);
  Quor::PopClip();
}

void QuorDefaultSkin::DrawTab(int x, int y, int width, bool current, bool over, bool close) {
  int raise = 0;
  if (current) {
    // The current tab: first a copy at the others' height, then the tab
    // itself 3 pixels up and out.
    Draw(SKINPART_TABLEFT, x - 3, y);
    SpreadRows(SKINPART_TAB, x + W(SKINPART_TABLEFT) - 3, y, x + width + 3, y + H(SKINPART_TAB));
    Draw(SKINPART_TABRIGHT, x + width + 3, y);
    raise = 3;
  }
  int lx = x - raise, ty = y - raise;
  Draw(SKINPART_TABLEFT, lx, ty);
  SpreadRows(SKINPART_TAB, lx + W(SKINPART_TABLEFT), ty, x + width + raise, ty + H(SKINPART_TAB));
  Draw(SKINPART_TABRIGHT, x + width + raise, ty);

  if (current || over) {
    Draw(SKINPART_TABLITLEFT, lx, ty);
    SpreadRows(SKINPART_TABLIT, lx + W(SKINPART_TABLITLEFT), ty, x + width + raise, ty + H(SKINPART_TABLIT));
    Draw(SKINPART_TABLITRIGHT, x + width + raise, ty);
  }
  if (close) Draw(current ? SKINPART_TABCLOSE : SKINPART_TABCLOSEOTHER, x + W(SKINPART_TABLEFT) + width - 16, y + 2);
}

void QuorDefaultSkin::DrawScrollbar(bool vertical, const QuorRect &bar, const QuorRect &thumb, bool arrows) {
  if (vertical) {
    int start = 0, end = 0;
    if (arrows) {
      Draw(SKINPART_VUP, bar.lx, bar.ty);
      start = H(SKINPART_VUP);
      Draw(SKINPART_VDOWN, bar.lx, bar.by - H(SKINPART_VDOWN));
      end = H(SKINPART_VDOWN);
    }
    SpreadColumns(SKINPART_VTRACK, bar.lx, bar.ty + start, bar.lx + W(SKINPART_VTRACK), bar.by - end);

    // The rows the caps and grip leave over are split around the grip, the
    // odd one below it (integer division toward zero).
    int y = thumb.ty;
    int spare = (thumb.by - thumb.ty) - (H(SKINPART_VTHUMBTOP) + H(SKINPART_VTHUMBGRIP) + H(SKINPART_VTHUMBBOTTOM));
    int first = spare / 2, second = spare - first;
    Draw(SKINPART_VTHUMBTOP, thumb.lx, y);
    y += H(SKINPART_VTHUMBTOP);
    if (first != 0) {
      SpreadColumns(SKINPART_VTHUMBFILL, thumb.lx, y, thumb.rx, y + first);
      y += first;
    }
    Draw(SKINPART_VTHUMBGRIP, thumb.lx, y);
    y += H(SKINPART_VTHUMBGRIP);
    if (second != 0) {
      SpreadColumns(SKINPART_VTHUMBFILL, thumb.lx, y, thumb.rx, y + second);
      y += second;
    }
    Draw(SKINPART_VTHUMBBOTTOM, thumb.lx, y);
    return;
  }

  int start = 0, end = 0;
  if (arrows) {
    Draw(SKINPART_HLEFT, bar.lx, bar.ty);
    start = W(SKINPART_HLEFT);
    Draw(SKINPART_HRIGHT, bar.rx - W(SKINPART_HRIGHT), bar.ty);
    end = W(SKINPART_HRIGHT);
  }
  SpreadRows(SKINPART_HTRACK, bar.lx + start, bar.ty, bar.rx - end, bar.ty + H(SKINPART_HTRACK));

  int x = thumb.lx;
  int spare = (thumb.rx - thumb.lx) - (W(SKINPART_HTHUMBLEFT) + W(SKINPART_HTHUMBGRIP) + W(SKINPART_HTHUMBRIGHT));
  int first = spare / 2, second = spare - first;
  Draw(SKINPART_HTHUMBLEFT, x, thumb.ty);
  x += W(SKINPART_HTHUMBLEFT);
  if (first != 0) {
    SpreadRows(SKINPART_HTHUMBFILL, x, thumb.ty, x + first, thumb.by);
    x += first;
  }
  Draw(SKINPART_HTHUMBGRIP, x, thumb.ty);
  x += W(SKINPART_HTHUMBGRIP);
  if (second != 0) {
    SpreadRows(SKINPART_HTHUMBFILL, x, thumb.ty, x + second, thumb.by);
    x += second;
  }
  Draw(SKINPART_HTHUMBRIGHT, x, thumb.ty);
}

void QuorDefaultSkin::DrawRowHeader(const QuorRect &r, bool selected, bool current, bool newrow) {
  int rx = r.lx + kCellWidth;
  if (newrow) {
    Quor::DrawRaisedBox(r.lx, r.ty, rx, r.by, false);
    Draw(SKINPART_NEWROW, r.lx + 4, r.ty + 3);
    return;
  }
  if (selected)
    Quor::DrawSunkenBox(r.lx, r.ty, rx, r.by, kBlack);
  else
    Quor::DrawRaisedBox(r.lx, r.ty, rx, r.by, false);
  if (current) Draw(selected ? SKINPART_ROWMARKERSELECTED : SKINPART_ROWMARKER, r.lx + 4, r.ty + 3);
}

void QuorDefaultSkin::DrawRowMarker(const QuorRect &r) {
  QuorImage &marker = parts[SKINPART_ROWMARKER];
  // A cell no taller than the marker's margins has no room for it.
  if (r.by - r.ty <= 6 || !marker.LoadPixels()) return;
  double scale = double(r.by - r.ty - 6) / marker.GetImageHeight();
  marker.SetScale(scale, scale);
  marker.Draw(0, r.lx + 4, r.ty + 3);
}

void QuorDefaultSkin::DrawHeaderCell(const QuorRect &r) {
  SpreadColumns(SKINPART_TITLE, r.lx, r.ty, r.lx + kCellWidth, r.by);
}

void QuorDefaultSkin::DrawTickBox(const QuorRect &r, bool scaled, bool ticked, bool focus) {
  if (scaled) {
    Quor::DrawSunkenBox(r.lx, r.ty, r.rx, r.by, kWhite);
    if (ticked) DrawScaledTo(SKINPART_TICK, r.lx + 3, r.ty + 3, r.rx - r.lx - 6, r.by - r.ty - 6);
  } else {
    Quor::DrawSunkenBox(r.lx, r.ty, r.lx + kTickBoxSize, r.ty + kTickBoxSize, kWhite);
    if (ticked) {
      parts[SKINPART_TICK].SetScale(1.0, 1.0);
      Draw(SKINPART_TICK, r.lx + 3, r.ty + 3);
    }
  }
  if (focus) Quor::DrawFocusRect(r.lx + 2, r.ty + 2, r.rx - 2, r.by - 2);
}

void QuorDefaultSkin::DrawRadio(const QuorRect &r, bool scaled, bool selected, bool focus) {
  int part = selected ? SKINPART_RADIOSELECTED : SKINPART_RADIO;
  if (scaled) {
    DrawScaledTo(part, r.lx, r.ty, r.rx - r.lx, r.by - r.ty);
  } else {
    parts[part].SetScale(1.0, 1.0);
    Draw(part, r.lx, r.ty);
  }
  if (focus) Quor::DrawFocusRect(r.lx, r.ty, r.rx - 1, r.by - 1);
}

void QuorDefaultSkin::DrawArrowBar(const QuorRect &r) {
  Draw(SKINPART_HLEFT, r.lx, r.ty);
  Draw(SKINPART_HRIGHT, r.rx - W(SKINPART_HRIGHT), r.ty);
  SpreadRows(SKINPART_HTRACK, r.lx + W(SKINPART_HLEFT), r.ty, r.rx - W(SKINPART_HRIGHT), r.ty + H(SKINPART_HTRACK));
}

void QuorDefaultSkin::DrawComboArrow(int x, int y) { Draw(SKINPART_COMBOARROW, x - 3, y + 3); }

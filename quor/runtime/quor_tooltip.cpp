// The tooltip: one box of text that an object shows once the mouse has rested
// on it (Quor::GetShowHint), drawn by the draw pass over everything else and
// hidden by the next input.
#include <algorithm>

#include "quor_input_state.h"
#include "quor_runtime.h"
#include "quor_surface.h"
#include "quorfont_text.h"

namespace {

QuorRect toolTipRect = {0, 0, 0, 0};

QuorText &ToolTipText() {
  static QuorText *text = new QuorText;  // lives to the end of the program
  return *text;
}

// The tooltip's box, cut to the root surface it is drawn on (a tooltip wider
// than the surface would reach past its left edge).
void DirtyToolTip() {
  const QuorDrawSurface *surface = Quor::GetRootSurface();
  if (!surface) return;
  QuorRect r = toolTipRect;
  r.lx = std::max(r.lx, 0);
  r.ty = std::max(r.ty, 0);
  r.rx = std::min(r.rx, surface->GetWidth());
  r.by = std::min(r.by, surface->GetHeight());
  if (r.lx < r.rx && r.ty < r.by) Quor::Dirty(r);
}

}  // namespace

void QuorResetToolTip() {
  QuorText &text = ToolTipText();
  text.SetString("");
  text.SetFontSize(9);
  text.SetColour(0xFF000000);
  toolTipRect = {0, 0, 0, 0};
}

void QuorHideToolTip() {
  QuorText &text = ToolTipText();
  if (text.GetString().GetLen()) {
    text.SetString("");
    DirtyToolTip();
  }
}

void QuorDrawToolTip() {
  QuorText &text = ToolTipText();
  if (!text.GetString().GetLen()) return;
  const QuorRect &r = toolTipRect;
  Quor::DrawBox(r.lx, r.ty, r.rx, r.by, 0xFFFFFFFF, 0xFF202020, 1.0);
  text.Draw(r.lx + 2, r.ty + 4, 0, 0);
}

void Quor::SetToolTip(int x, int y, const char *value) {
  QuorText &text = ToolTipText();
  // The box shown so far goes, whether the new one is elsewhere or none.
  if (text.GetString().GetLen()) DirtyToolTip();
  text.SetString(value ? value : "");
  if (text.GetString().GetLen()) {
    int width = 0, height = 0;
    text.GetWidth(0, int(text.GetString().GetLen()), width, height);
    QuorRect r;
    r.lx = std::max(x, 0);
    r.ty = std::max(y, 0);
    r.rx = r.lx + width + 8;
    r.by = r.ty + height + 8;
    // Kept on the root surface: moved left and up by what passes its edges.
    if (const QuorDrawSurface *surface = GetRootSurface()) {
      int over = r.rx - surface->GetWidth();
      if (over > 0) {
        r.lx -= over;
        r.rx -= over;
      }
      over = r.by - surface->GetHeight();
      if (over > 0) {
        r.ty -= over;
        r.by -= over;
      }
    }
    toolTipRect = r;
    DirtyToolTip();
  }
  QuorGetInputState().toolTipReady = false;
}

QuorText &Quor::GetToolTip() { return ToolTipText(); }

const QuorRect &Quor::GetToolTipRect() { return toolTipRect; }

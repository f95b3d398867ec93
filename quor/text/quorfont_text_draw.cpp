// QuorText's drawing: whole texts aligned in a box, runs of characters on one
// line, and the blend of one glyph's coverage into the current surface.
//
// Glyphs of sizes below 24 and characters below 128 are rendered by FreeType
// once and then drawn from the face's cache; everything else is rendered on
// every draw.
#include <algorithm>
#include <utility>
#include <vector>

#include "quor_surface.h"
#include "quorfont_render.h"
#include "quorfont_text.h"
#include "quorfont_text_measure.h"
#include "quorpc.h"

// --- Whole texts ---------------------------------------------------------------------

int QuorText::AlignedX(int x, int w, int width) const {
  switch (hAlign) {
    case TEXT_ALIGN_RIGHT: return x + w - width;
    case TEXT_ALIGN_CENTRE: return x + ((w - width) >> 1);  // arithmetic shift: rounds down
    default: return x;
  }
}

void QuorText::Draw(int x, int y, int w, int h) {
  int lineHeight = GetLineHeight();
  int block = numLines >= 2 ? totalHeight : lineHeight + 2;
  if (vAlign == TEXT_VALIGN_CENTRE)
    y += (h - block) / 2;
  else if (vAlign == TEXT_VALIGN_BOTTOM)
    y += h - block;

  if (numLines < 2) {
    DrawRun(0, int(text.GetLen()), x, AlignedX(x, w, GetWidth()), y, lineHeight);
    return;
  }
  for (int i = 0; i < numLines; i++) {
    const QuorTextLine line = *lines.GetEntry(uint32_t(i));
    DrawRun(line.start, line.end - line.start, x, AlignedX(x, w, line.width), y, line.height);
    y += line.height + 2;
  }
}

void QuorText::DrawColour(int x, int y, int w, int h, QuorColor value) {
  // Every line is as high as the text's own line height here, and centring
  // divides by 2 truncating toward zero.
  int lineHeight = GetLineHeight();
  int block = (lineHeight + 2) * std::max(numLines, 1) - 2;
  if (vAlign == TEXT_VALIGN_CENTRE)
    y += (h - block) / 2;
  else if (vAlign == TEXT_VALIGN_BOTTOM)
    y += h - block;

  auto aligned = [&](int width) {
    switch (hAlign) {
      case TEXT_ALIGN_RIGHT: return x + w - width;
      case TEXT_ALIGN_CENTRE: return x + (w - width) / 2;
      default: return x;
    }
  };
  if (numLines < 2) {
    DrawRunColour(0, int(text.GetLen()), x, aligned(GetWidth()), y, lineHeight, value);
    return;
  }
  for (int i = 0; i < numLines; i++) {
    const QuorTextLine line = *lines.GetEntry(uint32_t(i));
    DrawRunColour(line.start, line.end - line.start, x, aligned(line.width), y, lineHeight, value);
    y += lineHeight + 2;
  }
}

// --- Runs ----------------------------------------------------------------------------

void QuorText::DrawRun(int start, int len, int tabx, int x, int y, int lineheight) {
  Run(start, len, tabx, x, y, lineheight, false, 0);
}

void QuorText::DrawRunColour(int start, int len, int tabx, int x, int y, int lineheight, QuorColor value) {
  Run(start, len, tabx, x, y, lineheight, true, value);
}

// Draws a run; `forced` draws plain text in one colour, without background,
// selection or listener.
void QuorText::Run(int start, int len, int tabx, int x, int y, int lineheight, bool forced,
                   QuorColor forcedColour) {
  if (fontSize <= 0) return;
  QuorDrawSurface *surface = Quor::GetCurrentSurface();
  if (!surface) return;
  Measure measure(*this, forced);
  const QuorRect clip = Quor::GetClip();
  const int64_t end = int64_t(start) + len;

  // Every character stands on one baseline, as far above the line's bottom as
  // the deepest descent among the run's styles (plain text: its own).
  int64_t baseline;
  if (!measure.rich) {
    int64_t top = int64_t(y) + lineheight - measure.face->GetPixHeight(fontSize);
    if (top >= clip.by) return;
    baseline = top + measure.face->GetAscent(fontSize);
  } else {
    int deepest = 0;
    for (int64_t pos = start; pos < end;) {
      int bytes;
      ReadChar(int(pos), bytes);
      QuorTextAttr style = GetAttr(int(pos));
      if (style.size > 0) deepest = std::max(deepest, GetFace(style.fontID)->GetDescent(style.size));
      pos += bytes;
    }
    baseline = int64_t(y) + lineheight - deepest;
    measure.Use(fontID, fontSize);
  }

  QuorPrintJob *listener = forced ? nullptr : surface->GetRectListener();
  std::vector<QuorPrintCharacter> drawn;
  const int selLow = std::min(selStart, selEnd), selHigh = std::max(selStart, selEnd);
  const bool drawBackground = !forced && (flags & TEXT_FLAG_BACKGROUND);
  const QuorTextAttr base = BaseAttr();

  int64_t penX = x;
  int styleID = -1, styleSize = -1;
  int charTop = 0, charBottom = 0;
  for (int64_t pos = start; pos < end;) {
    int bytes;
    unsigned code = ReadChar(int(pos), bytes);
    QuorTextAttr style = base;
    if (measure.rich) {
      style = GetAttr(int(pos));
      measure.Use(style.fontID, style.size);
    }
    pos += bytes;
    if (measure.size <= 0) continue;  // a rich record of size 0 draws nothing
    if (measure.fontID != styleID || measure.size != styleSize) {
      styleID = measure.fontID;
      styleSize = measure.size;
      charTop = QuorClampToInt(baseline - measure.face->GetAscent(styleSize));
      charBottom = QuorClampToInt(int64_t(charTop) + measure.face->GetPixHeight(styleSize));
    }

    QuorColor ink = forced ? forcedColour : style.colour, paper = style.background;
    bool background = drawBackground;
    if (!forced && int64_t(selLow) <= pos - bytes && pos - bytes < int64_t(selHigh)) {
      std::swap(ink, paper);
      background = true;
    }

    const int left = QuorClampToInt(penX);
    if (code == '\t') {
      int width = TabAdvance(penX - tabx, measure);
      if (background) Quor::DrawRect(left, charTop, QuorClampToInt(penX + width), charBottom, paper);
      penX += int64_t(width) + spacing;
      if (penX > clip.rx) break;
      continue;
    }

    QuorGlyph metrics;
    const unsigned char *coverage;
    int pitch;
    if (const QuorGlyph *cached = measure.face->GetGlyph(styleSize, code)) {
      metrics = *cached;
      coverage = cached->GetCoverage();
      pitch = cached->width;
    } else {
      Quor::SelectFace(measure.face, styleSize);
      QuorRenderedGlyph rendered;
      if (!QuorRenderGlyph(measure.face->GetFTFace(), code, styleSize, rendered)) continue;
      metrics = rendered.metrics;
      coverage = rendered.coverage;
      pitch = rendered.pitch;
      measure.face->StoreGlyph(styleSize, code, metrics, coverage, pitch);
    }

    int right = QuorClampToInt(penX + metrics.advance);
    if (background) Quor::DrawRect(left, charTop, right, charBottom, paper);
    if (coverage)
      DrawGlyphRows(coverage, pitch, QuorClampToInt(penX + metrics.left), QuorClampToInt(baseline - metrics.top),
                    metrics.width, metrics.rows, ink);
    if (listener) {
      int ox = surface->GetOffsetX(), oy = surface->GetOffsetY();
      drawn.push_back({code, left + ox, charTop + oy, right + ox, charBottom + oy, ink});
    }
    penX += int64_t(metrics.advance) + spacing;
    if (penX > clip.rx) break;
  }

  if (listener && !drawn.empty())
    listener->DrawText(fontSize, GetFace(fontID)->GetName().GetString(), int(drawn.size()), drawn.data());
}

// --- Glyphs --------------------------------------------------------------------------

namespace {

// One pixel moved toward the colour by a / 256 of the way per channel, each
// step truncated toward zero; the top byte becomes 0xFF.
inline QuorColor BlendPixel(QuorColor pixel, int a, int red, int green, int blue) {
  int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
  r += a * (red - r) / 256;
  g += a * (green - g) / 256;
  b += a * (blue - b) / 256;
  return 0xFF000000u | QuorColor(r) << 16 | QuorColor(g) << 8 | QuorColor(b);
}

// A row of coverage at full alpha. Written without a branch so that the
// compiler can blend several pixels at once; pixels without coverage keep
// their value (top byte included). The coverage never lies in the surface.
void BlendRow(const unsigned char *__restrict from, QuorColor *__restrict to, int count, QuorColor colour) {
  const int red = int((colour >> 16) & 0xFF), green = int((colour >> 8) & 0xFF), blue = int(colour & 0xFF);
  for (int i = 0; i < count; i++) {
    int a = from[i];
    QuorColor pixel = to[i];
    QuorColor blended = BlendPixel(pixel, a, red, green, blue);
    to[i] = a ? blended : pixel;
  }
}

// A row of coverage scaled by the alpha, each byte truncated.
void BlendRowScaled(const unsigned char *from, QuorColor *to, int count, QuorColor colour, double alpha) {
  const int red = int((colour >> 16) & 0xFF), green = int((colour >> 8) & 0xFF), blue = int(colour & 0xFF);
  for (int i = 0; i < count; i++) {
    int a = int(from[i] * alpha);
    if (a > 0) to[i] = BlendPixel(to[i], a, red, green, blue);
  }
}

}  // namespace

void QuorText::DrawGlyph(const unsigned char *bitmap, int x, int y, int width, int rows, QuorColor value) {
  DrawGlyphRows(bitmap, width, x, y, width, rows, value);
}

// Each covered pixel moves toward the colour by coverage / 256 of the way, per
// channel, truncated toward zero: full coverage of black over white leaves 1,
// not 0.
void QuorText::DrawGlyphRows(const unsigned char *coverage, int pitch, int x, int y, int width, int rows,
                             QuorColor value) {
  if (width <= 0 || rows <= 0 || !coverage) return;
  int64_t right = int64_t(x) + width, bottom = int64_t(y) + rows;
  const QuorRect &clip = Quor::GetClip();
  if (x >= clip.rx || right <= clip.lx || y >= clip.by || bottom <= clip.ty) return;
  QuorDrawSurface *surface = Quor::GetCurrentSurface();
  if (!surface) return;

  const QuorWideRect area = QuorDrawableArea(*surface);
  int64_t lx = std::max<int64_t>(x, area.lx), rx = std::min<int64_t>(right, area.rx);
  int64_t ty = std::max<int64_t>(y, area.ty), by = std::min<int64_t>(bottom, area.by);
  if (lx < rx && ty < by) {
    const int count = int(rx - lx);
    for (int64_t row = ty; row < by; row++) {
      const unsigned char *from = coverage + (row - y) * pitch + (lx - x);
      QuorColor *to = surface->GetSurfacePtr(int(lx), int(row));
      if (alpha == 1.0)
        BlendRow(from, to, count, value);
      else
        BlendRowScaled(from, to, count, value, alpha);
    }
  }
  if (flags & TEXT_FLAG_UNDERLINE) {
    int lineY = QuorClampToInt(bottom);
    Quor::DrawLine(x, lineY, QuorClampToInt(right), lineY, value);
  }
}

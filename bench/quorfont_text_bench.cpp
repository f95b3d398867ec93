// Text drawing and line splitting. A paragraph of about 1,000 characters is
// drawn at size 12, whose glyphs come from the faces' cache after the first
// draw, and at size 40, which FreeType renders on every draw; a plain blend of
// one coverage bitmap shows what the cached path costs per pixel when nothing
// but the blend is done. CalcLines splits a long text for a width.
//
// Items are characters (pixels for the blend); "glyph_pixels" counts the
// coverage pixels one paragraph draw blends.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "quor.h"
#include "quor_surface.h"
#include "quorfont.h"
#include "quorfont_text.h"

namespace {

const char kSentence[] =
    "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. ";

// The engine with VeraMoBd.ttf as font 0; false when the font is missing.
bool FontReady() {
  static int loaded = [] {
    std::string path = std::string(QUOR_VERA_FONT_DIR) + "/VeraMoBd.ttf";
    if (!std::ifstream(path) || !InitFontEngine()) return -1;
    return LoadFont(path.c_str());
  }();
  return loaded == 0;
}

std::string Paragraph(size_t characters) {
  std::string text;
  while (text.size() < characters) text += kSentence;
  text.resize(characters);
  return text;
}

QuorDrawSurface &Surface(int width, int height) {
  static QuorDrawSurface surface;
  if (surface.GetWidth() != width || surface.GetHeight() != height) surface.Init(width, height);
  surface.Clear(0xFFFFFFFF);
  Quor::SetCurrentSurface(&surface);
  Quor::SetClipCount(1);
  Quor::ResetClip();
  return surface;
}

void BM_DrawParagraph(benchmark::State &state) {
  if (!FontReady()) {
    state.SkipWithError("VeraMoBd.ttf not found: install ttf-bitstream-vera");
    return;
  }
  int size = int(state.range(0));
  QuorText text;
  text.SetFontSize(size);
  text.SetString(Paragraph(1000).c_str());
  int width = size < 24 ? 640 : 1600;
  text.CalcLines(width);
  QuorDrawSurface &surface = Surface(width, text.GetTotalHeight());
  text.Draw(0, 0, width, 0);  // the cache fills on the first draw
  // The coverage pixels one draw blends.
  int64_t pixels = 0;
  QuorFace *face = GetFace(0);
  for (char c : text.GetString().GetString() ? std::string(text.GetString().GetString()) : std::string()) {
    if (const QuorGlyph *glyph = face->GetGlyph(size, (unsigned char)c)) pixels += int64_t(glyph->width) * glyph->rows;
  }
  for (auto _ : state) {
    text.Draw(0, 0, width, 0);
    benchmark::DoNotOptimize(surface.GetRawPtr(0, 0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.GetString().GetLen()));
  if (size < 24) state.counters["glyph_pixels"] = double(pixels);
  state.counters["lines"] = text.GetNumLines();
}
BENCHMARK(BM_DrawParagraph)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

// The blend alone: one bitmap of varied coverage, drawn again and again.
void BM_BlendCoverage(benchmark::State &state) {
  int side = int(state.range(0));
  Surface(side, side);
  std::vector<unsigned char> coverage(size_t(side) * side);
  for (size_t i = 0; i < coverage.size(); i++) coverage[i] = (unsigned char)(i * 37);
  QuorText text;
  for (auto _ : state) {
    text.DrawGlyph(coverage.data(), 0, 0, side, side, 0xFF102030);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_BlendCoverage)->Arg(8)->Arg(256);

void BM_CalcLines(benchmark::State &state) {
  if (!FontReady()) {
    state.SkipWithError("VeraMoBd.ttf not found: install ttf-bitstream-vera");
    return;
  }
  QuorText text;
  text.SetFontSize(12);
  std::string long_text = Paragraph(size_t(state.range(0)));
  for (size_t at = 997; at < long_text.size(); at += 997) long_text[at] = '\n';
  text.SetString(long_text.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(text.CalcLines(500));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(long_text.size()));
  state.counters["lines"] = text.GetNumLines();
}
BENCHMARK(BM_CalcLines)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

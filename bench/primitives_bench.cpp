// Fill rates of the opaque and the blended rectangle fill over square areas of
// a 1024 x 1024 surface, from a few pixels to the whole surface.
#include <benchmark/benchmark.h>

#include "quor.h"
#include "quor_surface.h"

namespace {

constexpr int kSide = 1024;

// A current, fully clipped surface of kSide x kSide pixels.
QuorDrawSurface &BenchSurface() {
  static QuorDrawSurface surface;
  if (surface.GetWidth() != kSide) {
    surface.Init(kSide, kSide);
    surface.Clear(0xFF336699);
  }
  Quor::SetCurrentSurface(&surface);
  Quor::SetClipCount(1);
  Quor::ResetClip();
  return surface;
}

void BM_DrawRect(benchmark::State &state) {
  BenchSurface();
  int side = int(state.range(0));
  for (auto _ : state) {
    Quor::DrawRect(0, 0, side, side, 0xFF102030);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_DrawRect)->Arg(8)->Arg(16)->Arg(64)->Arg(kSide);

void BM_DrawRectAlpha(benchmark::State &state) {
  BenchSurface();
  int side = int(state.range(0));
  for (auto _ : state) {
    Quor::DrawRectAlpha(0, 0, side, side, 0xFF102030, 0.3);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_DrawRectAlpha)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(kSide);

}  // namespace

BENCHMARK_MAIN();

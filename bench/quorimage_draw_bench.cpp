// Drawing a 4096 x 4096 RGBA picture onto a surface of its scaled size: at 0.25
// and 0.5 (boxes of whole pixels), 1.0 (the unscaled loop), 2.0 (boxes inside
// one pixel) and at factors whose boxes straddle pixels (0.3, 2.2, 3/11). The
// rate is source megapixels drawn per second. The JPEG layout at 0.3 is the
// converter's usual case for a photograph.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "quor.h"
#include "quor_surface.h"
#include "quorimage.h"

namespace {

constexpr unsigned kSide = 4096;

// A picture of varied colours; most of it opaque, with transparent and
// translucent patches so that every branch of the compositing is taken.
std::vector<unsigned char> MakePicture(int bytesPerPixel) {
  std::vector<unsigned char> pixels(size_t(kSide) * kSide * bytesPerPixel);
  uint32_t state = 12345;
  unsigned char *p = pixels.data();
  for (unsigned y = 0; y < kSide; y++)
    for (unsigned x = 0; x < kSide; x++, p += bytesPerPixel) {
      state = state * 1664525u + 1013904223u;
      p[0] = (unsigned char)(state >> 24);
      p[1] = (unsigned char)(state >> 16);
      p[2] = (unsigned char)(x ^ y);
      if (bytesPerPixel == 4) {
        unsigned patch = (x / 64 + y / 64) % 8;
        p[3] = patch == 0 ? 0 : patch == 1 ? (unsigned char)(state >> 8) : 255;
      }
    }
  return pixels;
}

void DrawAtScale(benchmark::State &state, int format, int bytesPerPixel, double scale) {
  static std::vector<unsigned char> pictures[5];
  std::vector<unsigned char> &pixels = pictures[bytesPerPixel];
  if (pixels.empty()) pixels = MakePicture(bytesPerPixel);
  QuorImage image;
  image.SetMemImage(0, format, kSide, kSide, bytesPerPixel, pixels.data());
  int side = int(kSide * scale);
  auto surface = std::make_unique<QuorDrawSurface>();
  surface->Init(side, side);
  // Touches every page, so that the first draw does not pay for mapping them.
  surface->Clear(0xFF336699);
  Quor::SetCurrentSurface(surface.get());
  Quor::SetClipCount(1);
  Quor::ResetClip();
  image.SetScale(double(side) / kSide, double(side) / kSide);
  for (auto _ : state) {
    benchmark::DoNotOptimize(image.Draw(0, 0, 0));
    benchmark::ClobberMemory();
  }
  state.counters["source_Mpixels"] =
      benchmark::Counter(double(kSide) * kSide / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  Quor::SetCurrentSurface(nullptr);
}

void BM_DrawRGBA(benchmark::State &state) {
  DrawAtScale(state, IMAGEFORMAT_RGBA, 4, double(state.range(0)) / double(state.range(1)));
}
BENCHMARK(BM_DrawRGBA)
    ->ArgNames({"scale_num", "den"})
    ->Args({1, 4})
    ->Args({1, 2})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 10})
    ->Args({22, 10})
    ->Args({3, 11})
    ->Unit(benchmark::kMillisecond);

void BM_DrawJPG(benchmark::State &state) {
  DrawAtScale(state, IMAGEFORMAT_JPG, 3, double(state.range(0)) / double(state.range(1)));
}
BENCHMARK(BM_DrawJPG)->ArgNames({"scale_num", "den"})->Args({3, 10})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

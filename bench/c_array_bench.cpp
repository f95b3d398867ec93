// The array printer against a printf-per-value loop, both printing a 2048 x 2048
// surface to a null stream.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "c_array.h"
#include "quor_surface.h"

namespace {

// Both benchmarks print one shared pseudo-random surface, filled on first use. Each opens and
// closes its stream outside the timed loop, then gets its byte count from a separate untimed
// print, so both rates rest on the same figure.
constexpr int kSide = 2048;

const QuorDrawSurface &TestSurface() {
  static QuorDrawSurface surface;
  // Once Init has set the width, later calls skip the fill.
  if (surface.GetWidth() != kSide) {
    surface.Init(kSide, kSide);
    uint32_t state = 12345;
    for (int y = 0; y < kSide; y++)
      for (int x = 0; x < kSide; x++) {
        // Unsigned wraparound keeps the sequence identical on every run; the shift empties the top
        // byte for 0xFF.
        state = state * 1664525u + 1013904223u;
        *surface.GetSurfacePtr(x, y) = 0xFF000000u | (state >> 8);
      }
  }
  return surface;
}

// Bytes of the printed text, for the throughput figure.
size_t PrintedSize(const QuorDrawSurface &surface) {
  FILE *tmp = tmpfile();
  PrintCArray(tmp, "image", surface);
  // Read before fclose, which also deletes the temporary file.
  long size = ftell(tmp);
  fclose(tmp);
  return size_t(size);
}

void BM_PrintCArray(benchmark::State &state) {
  const QuorDrawSurface &surface = TestSurface();
  FILE *null = fopen("/dev/null", "wb");
  for (auto _ : state) PrintCArray(null, "image", surface);
  fclose(null);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PrintedSize(surface)));
}
BENCHMARK(BM_PrintCArray)->Unit(benchmark::kMillisecond);

void BM_NaivePrintfPerValue(benchmark::State &state) {
  const QuorDrawSurface &surface = TestSurface();
  FILE *null = fopen("/dev/null", "wb");
  for (auto _ : state) {
    int width = surface.GetWidth(), height = surface.GetHeight(), count = 0;
    fprintf(null, "const u16 %s[]={%d,%d", "image", width, height);
    for (int x = 0; x < width; x++)
      for (int l = 0; l < height; l++) {
        // Goes column by column, bottom row first: l = 0 reads y = 2047.
        fprintf(null, ",%u", unsigned(PackPixel(*surface.GetSurfacePtr(x, height - 1 - l))));
        // A column's 2048 values fill exactly 64 lines, so count is 0 again at each new column.
        if (++count == 32) {
          count = 0;
          fprintf(null, "\n");
        }
      }
    fprintf(null, "};\n\n");
  }
  fclose(null);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PrintedSize(surface)));
}
BENCHMARK(BM_NaivePrintfPerValue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

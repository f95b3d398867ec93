// Drawing from the random pool: a 4-byte draw (as the input tick makes) costs a
// full 16-byte round of nine compressions; a 4096-byte draw shows throughput.
#include <benchmark/benchmark.h>

#include <vector>

#include "quorfont_random.h"

namespace {

void BM_GetRandom(benchmark::State &state) {
  const int length = int(state.range(0));
  QuorRandom pool;
  pool.AddEntropy("benchmark", 9);
  std::vector<unsigned char> buffer(static_cast<size_t>(length));
  for (auto _ : state) {
    pool.GetRandom(buffer.data(), length);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * length);
}
BENCHMARK(BM_GetRandom)->Arg(4)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();

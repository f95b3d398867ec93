// Reading a disk file through a data handle with and without the block cache:
// whole passes in chunks of 1, 64 and 4096 bytes, and small reads at random
// offsets over the whole file or over a hot region that fits the cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datahandle.h"

namespace {

constexpr size_t kFileSize = 1 << 20;
constexpr unsigned kBlockShift = 12;
constexpr unsigned kBuffers = 32;  // 128 KiB of cache

// A 1 MiB file in the temporary directory, removed at exit.
class TestFile {
 public:
  TestFile() {
    char pattern[] = "/tmp/quor-cache-bench-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) abort();
    path = pattern;
    std::vector<char> bytes(kFileSize);
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = char(i * 31 + (i >> 10));
    if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) abort();
    close(fd);
  }
  ~TestFile() { remove(path.c_str()); }
  std::string path;
};

const char *FilePath() {
  static TestFile file;
  return file.path.c_str();
}

void SequentialPass(benchmark::State &state, bool cached) {
  const unsigned chunk = unsigned(state.range(0));
  std::vector<char> buffer(chunk);
  DataHandle handle;
  handle.SetFilename(FilePath());
  for (auto _ : state) {
    if (!handle.Open()) abort();
    if (cached) handle.EnableCaching(kBlockShift, kBuffers);
    while (handle.Read(buffer.data(), chunk)) benchmark::DoNotOptimize(buffer.data());
    handle.Close();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileSize));
}

void BM_SequentialPlain(benchmark::State &state) { SequentialPass(state, false); }
void BM_SequentialCached(benchmark::State &state) { SequentialPass(state, true); }
BENCHMARK(BM_SequentialPlain)->Arg(1)->Arg(64)->Arg(4096);
BENCHMARK(BM_SequentialCached)->Arg(1)->Arg(64)->Arg(4096);

// 1000 reads of 64 bytes per iteration at offsets spread over range bytes.
void RandomReads(benchmark::State &state, bool cached) {
  const uint64_t range = uint64_t(state.range(0));
  std::vector<uint64_t> offsets(1000);
  unsigned seed = 1;
  for (uint64_t &offset : offsets) {
    seed = seed * 1103515245u + 12345u;
    offset = (seed >> 4) % (range - 64);
  }
  char buffer[64];
  DataHandle handle;
  handle.SetFilename(FilePath());
  if (!handle.Open()) abort();
  if (cached) handle.EnableCaching(kBlockShift, kBuffers);
  for (auto _ : state) {
    for (uint64_t offset : offsets) {
      handle.Seek(offset);
      handle.Read(buffer, sizeof buffer);
      benchmark::DoNotOptimize(buffer);
    }
  }
  handle.Close();
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(offsets.size()));
}

void BM_RandomPlain(benchmark::State &state) { RandomReads(state, false); }
void BM_RandomCached(benchmark::State &state) { RandomReads(state, true); }
BENCHMARK(BM_RandomPlain)->Arg(64 << 10)->Arg(kFileSize);
BENCHMARK(BM_RandomCached)->Arg(64 << 10)->Arg(kFileSize);

}  // namespace

BENCHMARK_MAIN();

// Speed of the MD5 digest over a 64 KiB buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "digest/md5.h"

namespace {

// Digests the same 64 KiB each iteration through a newly built MD5 object, so no digest state
// carries over; the buffer gets its repeating byte pattern once, before timing starts.
void BM_Md5Of64KiB(benchmark::State& state) {
  constexpr std::uint32_t kSize = 64 * 1024;
  std::vector<std::uint8_t> buffer(kSize);
  for (std::uint32_t i = 0; i < kSize; ++i) buffer[i] = static_cast<std::uint8_t>(i * 31 + 7);
  for (auto _ : state) {
    ivra::digest::MD5 md5;
    benchmark::DoNotOptimize(md5.update(buffer.data(), 0, kSize));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_Md5Of64KiB);

}  // namespace

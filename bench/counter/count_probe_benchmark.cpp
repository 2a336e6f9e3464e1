// The probe's frame timed natively: how a library's benchmark looks.
#include "probe_frame.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProbeFrame(benchmark::State &state) {
    uint32_t digest = 1;
    for (auto _ : state) {
        digest = probe::runFrame(digest);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_ProbeFrame);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The VSWAP family's own work on the shareware file: laying out the whole file in memory and
// compiling every sprite (its read and save through the worker thread are in the files program).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "lifecycle/EManager.h"

namespace {

const SharewareCore& Core() {
    static SharewareCore core;
    return core;
}

// The whole file in memory: sounds split, walls transposed, sprites compiled, tables laid out.
void BM_BuildVswapFile(benchmark::State& state) {
    if (!Core().Ok())
        return state.SkipWithError(Core().Failure().c_str());
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = Manager->Vswap.BuildVswapFile("bench").size();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_BuildVswapFile)->Unit(benchmark::kMillisecond);

void BM_CompileAllSprites(benchmark::State& state) {
    if (!Core().Ok())
        return state.SkipWithError(Core().Failure().c_str());
    for (auto _ : state)
        for (const auto& sprite : Manager->Vswap.SpriteList)
            benchmark::DoNotOptimize(Manager->Vswap.BuildSprite(*sprite));
    state.SetItemsProcessed(static_cast<std::int64_t>(Manager->Vswap.SpriteList.size()) * state.iterations());
}
BENCHMARK(BM_CompileAllSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

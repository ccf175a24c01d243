// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the 3D view: one frame of a shareware level as the game draws it.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "render/ConnectedView.h"

namespace {

// Frames at the player start of the first level and of the busiest one (level 4, many
// statics and guards in sight), at the game's largest view and at 640 by 400.
void BM_RenderFrame(benchmark::State& state) {
    static SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    const int level = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    const render::ViewLevel view = render::ConnectedLevel(level, 3);
    const render::ViewPages pages = render::ConnectedPages();
    render::RayCaster caster(width, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const render::Viewpoint at{view.startX, view.startY, view.startAngle};
    for (auto _ : state) {
        caster.Draw(view, pages, at, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_RenderFrame)->Args({0, 304, 152})->Args({0, 640, 400})->Args({3, 640, 400})->Unit(benchmark::kMicrosecond);

// Turning on the spot: every frame another angle, so no frame repeats the last one's rays.
void BM_RenderTurning(benchmark::State& state) {
    static SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    const render::ViewLevel view = render::ConnectedLevel(0, 3);
    const render::ViewPages pages = render::ConnectedPages();
    render::RayCaster caster(640, 400);
    std::vector<std::uint8_t> pixels(640 * 400);
    int angle = 0;
    for (auto _ : state) {
        caster.Draw(view, pages, {view.startX, view.startY, angle}, pixels.data());
        angle = (angle + 7) % 360;
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_RenderTurning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

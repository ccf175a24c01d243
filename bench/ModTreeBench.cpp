// SPDX-License-Identifier: GPL-3.0-or-later
// The shareware game unpacked into a tree of files and packed back into a new game folder.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "mapeditor/ListManager.h"
#include "modtree/ModTree.h"

namespace {

// From the connected game: the manifest, the levels as Tiled maps with their tile sheets, every
// page and picture as PNG, the sounds, texts and chunks.
void BM_UnpackShareware(benchmark::State& state) {
    SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    ListManager->UpdateLists();
    ScratchFolder scratch;
    int n = 0;
    for (auto _ : state) {
        const std::string error = modtree::UnpackConnected(scratch.Path() / ("tree" + std::to_string(n++)));
        if (!error.empty())
            return state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_UnpackShareware)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The whole pack: manifest, every file of the tree read and checked, the eight files built by the
// families' writers and written into a new folder.
void BM_PackShareware(benchmark::State& state) {
    SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    ListManager->UpdateLists();
    ScratchFolder scratch;
    const fs::path tree = scratch.Path() / "tree";
    if (const std::string error = modtree::UnpackConnected(tree); !error.empty())
        return state.SkipWithError(error.c_str());
    int n = 0;
    for (auto _ : state) {
        modtree::TreeGame game;
        const std::string error = modtree::PackTreeInto(tree, scratch.Path() / ("game" + std::to_string(n++)), {},
                                                        game);
        if (!error.empty())
            return state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_PackShareware)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the map editing operations that touch a whole level: flood fill, AutoFloor, the
// undo of a whole-level paste and the map view's full redraw.
#include <benchmark/benchmark.h>

#include <functional>

#include "BenchSupport.h"
#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapRenderer.h"
#include "mapeditor/Undo.h"

namespace {

// A core with one empty level as the current level.
struct EditorCore {
    HeadlessSession session;
    EditorCore() {
        Manager->Levels.Maps = std::make_unique<EMaps>(1);
        G->LevelCount = 1;
        G->ConnectState = 1;
        Manager->Levels.CurrentLevel = 0;
    }
};

void BM_FloodFillEmptyLevel(benchmark::State& state) {
    EditorCore core;
    int code = 1;
    for (auto _ : state) {
        UndoManager->StartRecording(1);
        MapEditor->FloodFill(0, 0, MapEditor->GetMapCode(0, 0), code, 1, 0);
        code = code == 1 ? 2 : 1;
        state.PauseTiming();
        UndoManager->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloodFillEmptyLevel)->Unit(benchmark::kMicrosecond);

void BM_AutoFloorShareware(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> maphead = SharewareFile("MAPHEAD.WL1"), gamemaps = SharewareFile("GAMEMAPS.WL1");
    if (maphead.empty() || gamemaps.empty())
        return state.SkipWithError("shareware data not found");
    const StoredLevel stored = ReadStoredLevel(maphead, gamemaps, level);
    EditorCore core;
    Manager->Levels.Maps->Grid(0).SetPlanes(stored.Plane0, stored.Plane1);
    for (auto _ : state) {
        MapEditor->AutoFloor();
        state.PauseTiming();
        UndoManager->Clear();
        Manager->Levels.Maps->Grid(0).SetPlanes(stored.Plane0, stored.Plane1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoFloorShareware)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

void BM_UndoWholeLevelPaste(benchmark::State& state) {
    EditorCore core;
    std::vector<std::uint16_t> plane0(4096), plane1(4096);
    for (std::size_t k = 0; k < plane0.size(); ++k) {
        plane0[k] = static_cast<std::uint16_t>(k % 150);
        plane1[k] = static_cast<std::uint16_t>(k % 7);
    }
    ClipboardManager->AddNewFromLVL(plane0.data(), plane1.data(), "bench.lvl", 0);
    ClipboardManager->PasteLast();
    MapEditor->MapMouseDown(0, 0, 0);
    for (auto _ : state) {
        UndoManager->Undo();
        state.PauseTiming();
        UndoManager->Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoWholeLevelPaste)->Unit(benchmark::kMicrosecond);

// Connects a scratch copy of the shareware game, builds the lists and installs the view, then
// times `redraw` on level `level`.
void OnSharewareView(benchmark::State& state, int level, const std::function<void()>& before,
                     const std::function<void()>& redraw) {
    SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    CreateDirectXManager("OnSharewareView");
    MapEditor->SetCurrentLevel(level);
    before();
    for (auto _ : state)
        redraw();
    DestroyDirectXManager();
}

void FullRedraw() {
    MapEditor->RequestFullRedraw();
    DirectXManager->RenderMap();
    benchmark::DoNotOptimize(DirectXManager->Shown().constBits());
}

// Every cell of a shareware level painted into the map surface and the view composed, as the
// 100 ms refresh does after a level change.
void BM_FullRedrawShareware(benchmark::State& state) {
    OnSharewareView(
        state, static_cast<int>(state.range(0)), [] {}, FullRedraw);
}
BENCHMARK(BM_FullRedrawShareware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same in the game's own images at zoom 1..4 (448 to 1792 pixels square), the shrunk pages
// made again each time as after a level change; level 1 of the shareware episode.
void BM_TexturedRedrawShareware(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    OnSharewareView(
        state, 1, [zoom] { DirectXManager->SetViewMode(zoom, true); }, FullRedraw);
}
BENCHMARK(BM_TexturedRedrawShareware)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

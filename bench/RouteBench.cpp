// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the route check and its tint after an edit: what the map page does at each render.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <algorithm>

#include "BenchSupport.h"
#include "formats/LevelFiles.h"
#include "formats/Maps.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/LevelTotals.h"
#include "mapeditor/RouteCheck.h"
#include "mapeditor/RouteTint.h"

namespace {

bool LoadLevel(ELvlGrid& level, int index) {
    const auto maphead = SharewareFile("MAPHEAD.WL1"), gamemaps = SharewareFile("GAMEMAPS.WL1");
    if (maphead.empty() || gamemaps.empty())
        return false;
    const StoredLevel stored = ReadStoredLevel(maphead, gamemaps, index);
    level.SetPlanes(stored.Plane0, stored.Plane1);
    return true;
}

// The tint painted as the map view paints it: clipped to the part of the map in view, the whole
// 448 by 448 map at zoom 1, a 1280 by 800 view of the 1792 by 1792 map at zoom 4.
void PaintInView(QImage& map, const QImage& tint, int zoom) {
    QPainter painter(&map);
    painter.setClipRect(0, 0, std::min(map.width(), 1280), std::min(map.height(), 800));
    PaintRouteTint(painter, tint, 7 * zoom);
}

// One cell toggled between floor and wall, then the route traced, the level checked, the totals
// counted and the tint made and painted: what the map page does at the render after an edit.
void BM_RouteAfterEdit(benchmark::State& state) {
    ELvlGrid level;
    if (!LoadLevel(level, 1))
        return state.SkipWithError("shareware data not found");
    const GameFacts& facts = FactsFor("WL1", 10);
    const int zoom = static_cast<int>(state.range(0));
    QImage map(448 * zoom, 448 * zoom, QImage::Format_RGB32), tint;
    map.fill(Qt::black);
    MapCell& cell = level.Cells[64 * 30 + 30];
    const int original = cell.MapCode;
    for (auto _ : state) {
        cell.MapCode = cell.MapCode == original ? 1 : original;
        const RouteMap route = TraceRoute(level, facts);
        benchmark::DoNotOptimize(CheckLevelAndRoute(level, facts));
        benchmark::DoNotOptimize(CountTotals(level, facts));
        MakeRouteTint(route, tint);
        PaintInView(map, tint, zoom);
    }
}
BENCHMARK(BM_RouteAfterEdit)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_TraceRoute(benchmark::State& state) {
    ELvlGrid level;
    if (!LoadLevel(level, 1))
        return state.SkipWithError("shareware data not found");
    const GameFacts& facts = FactsFor("WL1", 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(TraceRoute(level, facts));
}
BENCHMARK(BM_TraceRoute)->Unit(benchmark::kMicrosecond);

void BM_CheckLevelAndRoute(benchmark::State& state) {
    ELvlGrid level;
    if (!LoadLevel(level, 1))
        return state.SkipWithError("shareware data not found");
    const GameFacts& facts = FactsFor("WL1", 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckLevelAndRoute(level, facts));
}
BENCHMARK(BM_CheckLevelAndRoute)->Unit(benchmark::kMicrosecond);

void BM_PaintTint(benchmark::State& state) {
    ELvlGrid level;
    if (!LoadLevel(level, 1))
        return state.SkipWithError("shareware data not found");
    const int zoom = static_cast<int>(state.range(0));
    QImage map(448 * zoom, 448 * zoom, QImage::Format_RGB32), tint;
    map.fill(Qt::black);
    MakeRouteTint(TraceRoute(level, FactsFor("WL1", 10)), tint);
    for (auto _ : state)
        PaintInView(map, tint, zoom);
}
BENCHMARK(BM_PaintTint)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

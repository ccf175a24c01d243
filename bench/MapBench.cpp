// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the plane codecs and of laying out and reading all shareware levels in memory.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "formats/LevelFiles.h"

namespace {

// Times the plane codecs on level 0, and reading and laying out ten levels, all from memory.
// Files() loads MAPHEAD and GAMEMAPS on first use and keeps them for every later benchmark, so
// disk reads stay out of the timed loops. Each benchmark checks ok first, because StoredPlane0 and
// the level reads need both files present.
struct SharewareFiles {
    std::vector<std::uint8_t> maphead = SharewareFile("MAPHEAD.WL1"), gamemaps = SharewareFile("GAMEMAPS.WL1");
    bool ok = !maphead.empty() && !gamemaps.empty();
};

const SharewareFiles& Files() {
    static SharewareFiles files;
    return files;
}

// The stored plane 0 of shareware level 0 (Carmack and RLEW).
std::vector<std::uint8_t> StoredPlane0() {
    const auto& f = Files();
    // Offsets are stored low byte first: bytes 0x10, 0x27, 0x00 give 0x2710, or 10000. This one,
    // after the first two bytes of MAPHEAD, leads to the level's header in GAMEMAPS.
    const std::size_t h = f.maphead[2] | (f.maphead[3] << 8) | (f.maphead[4] << 16);
    const std::size_t at = f.gamemaps[h] | (f.gamemaps[h + 1] << 8) | (f.gamemaps[h + 2] << 16);
    // The header starts with plane 0's three-byte offset; its two-byte length is at 12.
    const std::size_t len = f.gamemaps[h + 12] | (f.gamemaps[h + 13] << 8);
    return {f.gamemaps.begin() + at, f.gamemaps.begin() + at + len};
}

void BM_ExpandPlane(benchmark::State& state) {
    if (!Files().ok)
        return state.SkipWithError("shareware data not found");
    const auto stored = StoredPlane0();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandPlane(stored.data(), stored.size()));
}
BENCHMARK(BM_ExpandPlane);

void BM_Compress(benchmark::State& state) {
    if (!Files().ok)
        return state.SkipWithError("shareware data not found");
    // Expanded before the loop, so that only the compression is timed.
    const StoredLevel level = ReadStoredLevel(Files().maphead, Files().gamemaps, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompressPlane(level.Plane0));
}
BENCHMARK(BM_Compress);

void BM_ReadAllLevels(benchmark::State& state) {
    if (!Files().ok)
        return state.SkipWithError("shareware data not found");
    // One iteration reads all ten levels, so the reported time is for the whole set.
    for (auto _ : state)
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(ReadStoredLevel(Files().maphead, Files().gamemaps, i));
}
BENCHMARK(BM_ReadAllLevels)->Unit(benchmark::kMicrosecond);

void BM_WriteLevelImages(benchmark::State& state) {
    if (!Files().ok)
        return state.SkipWithError("shareware data not found");
    std::vector<StoredLevel> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(Files().maphead, Files().gamemaps, i));
    for (auto _ : state) {
        // Both start empty in each pass, since AppendStoredLevel adds to them; their growth is
        // part of the time.
        std::vector<std::uint8_t> maphead, gamemaps;
        StartLevelFiles(maphead, gamemaps);
        for (const StoredLevel& l : levels)
            AppendStoredLevel(l, maphead, gamemaps);
        benchmark::DoNotOptimize(gamemaps.data());
    }
}
BENCHMARK(BM_WriteLevelImages)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of the plane codecs and of reading and writing all shareware levels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "platform/GameFile.h"

namespace fs = std::filesystem;

namespace {

fs::path ShareWare() {
    const char* env = std::getenv("QUORVIK_TEST_DATA");
    return fs::path(env && *env ? env : QUORVIK_TEST_DATA_DEFAULT) / "wl1";
}

struct ShareWareFiles {
    std::vector<std::uint8_t> maphead, gamemaps;
    bool ok = platform::ReadFileBytes(ShareWare() / "MAPHEAD.WL1", maphead) &&
              platform::ReadFileBytes(ShareWare() / "GAMEMAPS.WL1", gamemaps);
};

const ShareWareFiles& Files() {
    static ShareWareFiles files;
    return files;
}

// The stored plane 0 of shareware level 0 (Carmack and RLEW).
std::vector<std::uint8_t> StoredPlane0() {
    const auto& f = Files();
    const std::size_t h = f.maphead[2] | (f.maphead[3] << 8) | (f.maphead[4] << 16);
    const std::size_t at = f.gamemaps[h] | (f.gamemaps[h + 1] << 8) | (f.gamemaps[h + 2] << 16);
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
    const StoredLevel level = ReadStoredLevel(Files().maphead, Files().gamemaps, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompressPlane(level.Plane0));
}
BENCHMARK(BM_Compress);

void BM_ReadAllLevels(benchmark::State& state) {
    if (!Files().ok)
        return state.SkipWithError("shareware data not found");
    for (auto _ : state)
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(ReadStoredLevel(Files().maphead, Files().gamemaps, i));
}
BENCHMARK(BM_ReadAllLevels)->Unit(benchmark::kMicrosecond);

// The whole save of the level family through the worker thread: build, temporary files with
// flush, backups, renames.
void BM_SaveAllLevels(benchmark::State& state) {
    if (!Files().ok)
        return state.SkipWithError("shareware data not found");
    const fs::path dir = fs::temp_directory_path() / "quorvik-bench-maps";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(ShareWare())) {
        fs::copy_file(e.path(), dir / e.path().filename());
        fs::permissions(dir / e.path().filename(), fs::perms::owner_write, fs::perm_options::add);
    }
    HeadlessSession session;
    G->AutoDetectGame = true;
    if (!Manager->Connect(dir.string()))
        return state.SkipWithError("connect failed");
    for (auto _ : state) {
        G->SetMapsChanged(true);
        Manager->SaveAll();
    }
    Manager->Disconnect();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveAllLevels)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WriteLevelImages(benchmark::State& state) {
    if (!Files().ok)
        return state.SkipWithError("shareware data not found");
    std::vector<StoredLevel> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(Files().maphead, Files().gamemaps, i));
    for (auto _ : state) {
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

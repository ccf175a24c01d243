// Reading and writing the shareware VSWAP through the real jobs, and compiling all its sprites.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "lifecycle/Threads.h"
#include "platform/GameFile.h"

namespace {

namespace fs = std::filesystem;

fs::path ShareWareVswap() {
    const char* env = std::getenv("QUORVIK_TEST_DATA");
    const fs::path root = env && *env ? fs::path(env) : fs::path(QUORVIK_TEST_DATA_DEFAULT);
    return root / "wl1" / "VSWAP.WL1";
}

// A scratch game folder holding a copy of the shareware VSWAP, read once by the real reader.
class Fixture {
public:
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "quorvik-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        ok_ = fs::exists(ShareWareVswap()) && platform::CopyWholeFile(dir_ / "VSWAP.WL1", ShareWareVswap());
        Manager->Directory = dir_.string();
        G->Extension = "WL1";
        if (ok_)
            Read();
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }
    void Read() { Manager->Vswap.TH_ReadVSWAP(); }

private:
    HeadlessSession session_;
    fs::path dir_;
    bool ok_ = false;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_ReadVswap(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.Ok())
        return state.SkipWithError("shareware VSWAP not found");
    for (auto _ : state)
        f.Read();
    state.counters["sprites"] = static_cast<double>(Manager->Vswap.SpriteList.size());
}
BENCHMARK(BM_ReadVswap)->Unit(benchmark::kMillisecond);

// The whole file in memory: sounds split, walls transposed, sprites compiled, tables laid out.
void BM_BuildVswapFile(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.Ok())
        return state.SkipWithError("shareware VSWAP not found");
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = Manager->Vswap.BuildVswapFile("bench").size();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_BuildVswapFile)->Unit(benchmark::kMillisecond);

// The full write job: build, then VSWAP.QVK written and flushed, the backup, the rename.
void BM_WriteVswap(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.Ok())
        return state.SkipWithError("shareware VSWAP not found");
    G->SetVswapChanged(true);
    for (auto _ : state)
        Manager->Vswap.TH_WriteVSWAP();
    G->SetChanged(false);
}
BENCHMARK(BM_WriteVswap)->Unit(benchmark::kMillisecond);

void BM_CompileAllSprites(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.Ok())
        return state.SkipWithError("shareware VSWAP not found");
    for (auto _ : state)
        for (const auto& sprite : Manager->Vswap.SpriteList)
            benchmark::DoNotOptimize(Manager->Vswap.BuildSprite(*sprite));
    state.SetItemsProcessed(static_cast<std::int64_t>(Manager->Vswap.SpriteList.size()) * state.iterations());
}
BENCHMARK(BM_CompileAllSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The shareware game through the editor's own file paths: reading the eight files as a plain
// copy does (the floor the other figures are compared with), connecting, each family's read
// and save through its worker thread, Save all, and the export of every level.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "cli/LevelExport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"

namespace {

// Reads the whole file at `path` into `buffer`, which keeps its capacity from one call to the
// next; the bytes read, or -1.
ssize_t ReadInto(const std::filesystem::path& path, std::vector<std::uint8_t>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    buffer.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return static_cast<ssize_t>(done);
}

// The floor every figure is compared with: what a plain copy of the eight files costs, each
// opened, read whole into one buffer reused for every file and run, and closed.
void BM_CatEightFiles(benchmark::State& state) {
    std::vector<std::uint8_t> buffer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const char* name : kSharewareFiles) {
            const ssize_t n = ReadInto(SharewareDir() / name, buffer);
            if (n < 0)
                return state.SkipWithError("shareware data not found");
            bytes += static_cast<std::size_t>(n);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_CatEightFiles)->Unit(benchmark::kMicrosecond);

// The whole connect of the editor: recognition, the checks, all four families read on their
// threads, the object type; then the disconnect.
void BM_ConnectShareware(benchmark::State& state) {
    SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    Manager->Disconnect();
    bool connected = true;
    for (auto _ : state) {
        connected = Manager->Connect(core.Folder().string()) && connected;
        state.PauseTiming();
        Manager->Disconnect();
        state.ResumeTiming();
    }
    Manager->Connect(core.Folder().string());
    if (!connected)
        state.SkipWithError("connect failed");
}
BENCHMARK(BM_ConnectShareware)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Family {
    std::function<void()> requestRead;
    SignalFlag Globals::*busy;
    void (Globals::*markChanged)(bool);
};

const Family kFamilies[] = {
    {[] { Manager->Levels.RequestReadWolf(); }, &Globals::MapsBusy, &Globals::SetMapsChanged},
    {[] { Manager->Vswap.RequestReadVswap(); }, &Globals::VswapBusy, &Globals::SetVswapChanged},
    {[] { Manager->Vga.RequestReadVga(); }, &Globals::VgaBusy, &Globals::SetVgaChanged},
    {[] { Manager->Audiot.RequestReadAudiot(); }, &Globals::AudiotBusy, &Globals::SetAudiotChanged},
};

// One family read again on a connected game: the request wakes its thread, the main thread
// waits for the busy flag.
void BM_ReadFamily(benchmark::State& state, int which) {
    const Family& family = kFamilies[which];
    SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    for (auto _ : state) {
        family.requestRead();
        G->BusySignal->Wait([&] { return !(G.get()->*family.busy); });
    }
}
BENCHMARK_CAPTURE(BM_ReadFamily, levels, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFamily, vswap, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFamily, vga, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFamily, audiot, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save all with one family changed, or all four (kAll): the writers, the temporary files
// flushed to disk, the backups and the commits.
constexpr int kAll = 4;
void BM_SaveFamily(benchmark::State& state, int which) {
    SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    bool saved = true;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i)
            if (which == kAll || which == i)
                (G.get()->*kFamilies[i].markChanged)(true);
        saved = Manager->SaveAll() && saved;
    }
    G->SetChanged(false);
    if (!saved)
        state.SkipWithError("saving failed");
}
BENCHMARK_CAPTURE(BM_SaveFamily, levels, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveFamily, vswap, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveFamily, vga, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveFamily, audiot, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveFamily, all, kAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The level part of the command-line export: every level as a level file and a map image, into
// a fresh folder each time (files written over are another matter for the file system).
void BM_ExportEveryLevel(benchmark::State& state) {
    SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        auto out = std::make_unique<ScratchFolder>();
        state.ResumeTiming();
        if (const std::string failed = ExportLevels(out->Path().string()); !failed.empty())
            error = failed;
        state.PauseTiming();
        out.reset();
        state.ResumeTiming();
    }
    if (!error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK(BM_ExportEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

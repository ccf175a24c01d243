// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering the first shareware song on the emulated OPL2 chip, in the blocks playback uses.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "formats/AudioFiles.h"
#include "synth/SoundRenderer.h"

namespace {

AudioBytes FirstSong() {
    const AudioBytes head = SharewareFile("AUDIOHED.WL1"), audiot = SharewareFile("AUDIOT.WL1");
    if (head.empty() || audiot.empty())
        return {};
    const auto chunks = ReadAudiotChunks(ReadAudiohed(head), audiot);
    return chunks.size() > 261 ? chunks[261] : AudioBytes{};
}

// "realtime" is the rate in seconds of music per second of rendering.
void BM_RenderFirstSong(benchmark::State& state) {
    const AudioBytes song = FirstSong();
    if (song.empty())
        return state.SkipWithError("shareware AUDIOT not found");
    std::vector<std::int16_t> block(static_cast<std::size_t>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        auto renderer = MakeSoundRenderer(AudioKind::Music, song);
        while (renderer->Render(block.data(), block.size()) > 0)
            benchmark::DoNotOptimize(block.data());
        seconds += static_cast<double>(renderer->TotalSamples()) / kRenderRate;
    }
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFirstSong)->Arg(4096)->Unit(benchmark::kMillisecond);

// What playing costs before the first samples reach the device: a new renderer and its first
// block.
void BM_FirstBlockOfFirstSong(benchmark::State& state) {
    const AudioBytes song = FirstSong();
    if (song.empty())
        return state.SkipWithError("shareware AUDIOT not found");
    std::vector<std::int16_t> block(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto renderer = MakeSoundRenderer(AudioKind::Music, song);
        benchmark::DoNotOptimize(renderer->Render(block.data(), block.size()));
    }
}
BENCHMARK(BM_FirstBlockOfFirstSong)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

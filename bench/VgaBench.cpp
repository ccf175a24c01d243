// SPDX-License-Identifier: GPL-3.0-or-later
// The Huffman codec on every chunk of the shareware VGAGRAPH: expansion by the lookup tables and
// by the bit-by-bit walk, and compression; laying out the files after one picture changed (the
// family's read and save through its thread are in the files program).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "formats/Huffman.h"
#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The shareware VGA files with every chunk whose length is in range expanded once.
struct Files {
    Files() {
        const Bytes dictFile = SharewareFile("VGADICT.WL1");
        graph = SharewareFile("VGAGRAPH.WL1");
        offsets = ReadVgaHead(SharewareFile("VGAHEAD.WL1"));
        ok = dictFile.size() >= kHuffmanDictBytes && offsets.size() > 1;
        dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
        Huffman::CookDict(dict);
        Huffman huffman;
        for (std::size_t i = 0; ok && i + 1 < offsets.size(); ++i) {
            const VgaStoredChunk c = StoredChunk(graph, offsets, i);
            Bytes out;
            if (ExpandChunk(c, huffman, dict, out)) {
                stored.push_back(c);
                expanded.push_back(std::move(out));
                expandedBytes += expanded.back().size();
            }
        }
    }
    bool ok = false;
    HuffmanDict dict{};
    Bytes graph;
    std::vector<std::int32_t> offsets;
    std::vector<VgaStoredChunk> stored;
    std::vector<Bytes> expanded;
    std::size_t expandedBytes = 0;
};

// Built on the first call and shared by the three benchmarks, so loading and the first expansion
// stay outside their timed loops.
Files& Shared() {
    static Files files;
    return files;
}

// Runs `expand` on every stored chunk in each iteration. Taking the callable as a template
// parameter lets the compiler inline it, so both decoders are measured through the same loop
// without an indirect call.
template <class Expand>
void ExpandEveryChunk(benchmark::State& state, Expand expand) {
    Files& f = Shared();
    if (!f.ok)
        return state.SkipWithError("shareware VGA files not found");
    // One buffer of the greatest permitted length serves all chunks, each written over the one
    // before, so no allocation is timed.
    Bytes out(kMaxExpandedLength);
    for (auto _ : state)
        for (const VgaStoredChunk& c : f.stored)
            benchmark::DoNotOptimize(expand(c, out.data()));
    state.SetBytesProcessed(static_cast<std::int64_t>(f.expandedBytes) * state.iterations());
    state.counters["chunks"] = static_cast<double>(f.stored.size());
}

void BM_ExpandEveryChunk(benchmark::State& state) {
    Huffman huffman;
    ExpandEveryChunk(state, [&](const VgaStoredChunk& c, std::uint8_t* out) {
        return huffman.Expand(c.Compressed(), c.CompressedSize(), out, static_cast<std::size_t>(c.storedLength),
                              Shared().dict);
    });
}
BENCHMARK(BM_ExpandEveryChunk)->Unit(benchmark::kMillisecond);

void BM_ExpandEveryChunkBitwise(benchmark::State& state) {
    // Needs no Huffman object, as the bitwise walk is a static function that is given only the
    // dictionary.
    ExpandEveryChunk(state, [](const VgaStoredChunk& c, std::uint8_t* out) {
        return Huffman::ExpandBitwise(c.Compressed(), c.CompressedSize(), out, static_cast<std::size_t>(c.storedLength),
                                      Shared().dict);
    });
}
BENCHMARK(BM_ExpandEveryChunkBitwise)->Unit(benchmark::kMillisecond);

void BM_CompressEveryChunk(benchmark::State& state) {
    Files& f = Shared();
    if (!f.ok)
        return state.SkipWithError("shareware VGA files not found");
    Huffman huffman;
    Bytes out;
    for (auto _ : state)
        for (const Bytes& chunk : f.expanded)
            benchmark::DoNotOptimize(huffman.Compress(chunk.data(), chunk.size(), out, f.dict));
    // Counts the uncompressed input, the same total the expansion benchmarks report, so the
    // throughput figures can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(f.expandedBytes) * state.iterations());
}
BENCHMARK(BM_CompressEveryChunk)->Unit(benchmark::kMillisecond);

// VGAHEAD and VGAGRAPH laid out after a pixel of the first picture changed, as a save does.
void BM_BuildVgaFilesOnePictureChanged(benchmark::State& state) {
    static SharewareCore core;
    if (!core.Ok())
        return state.SkipWithError(core.Failure().c_str());
    EVgaFamily& vga = Manager->Vga;
    if (vga.PictureList.empty())
        return state.SkipWithError("no picture");
    Bytes head, graph;
    for (auto _ : state) {
        vga.PictureList[0]->pixels[0] ^= 1;
        vga.BuildVgaFiles(head, graph, "bench");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(graph.size()) * state.iterations());
}
BENCHMARK(BM_BuildVgaFilesOnePictureChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The VGA family on the shareware files: the connect check and the reader, the whole save, and
// the Huffman codec on every chunk (lookup tables against the bit-by-bit walk, compression).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/Huffman.h"
#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "platform/GameFile.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path ShareWare() {
    const char* env = std::getenv("QUORVIK_TEST_DATA");
    const fs::path root = env && *env ? fs::path(env) : fs::path(QUORVIK_TEST_DATA_DEFAULT);
    return root / "wl1";
}

Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shareware VGA files with every chunk whose length is in range expanded once.
struct Files {
    Files() {
        const Bytes dictFile = Read(ShareWare() / "VGADICT.WL1");
        graph = Read(ShareWare() / "VGAGRAPH.WL1");
        offsets = ReadVgaHead(Read(ShareWare() / "VGAHEAD.WL1"));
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

Files& Shared() {
    static Files files;
    return files;
}

template <class Expand>
void ExpandEveryChunk(benchmark::State& state, Expand expand) {
    Files& f = Shared();
    if (!f.ok)
        return state.SkipWithError("shareware VGA files not found");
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
    state.SetBytesProcessed(static_cast<std::int64_t>(f.expandedBytes) * state.iterations());
}
BENCHMARK(BM_CompressEveryChunk)->Unit(benchmark::kMillisecond);

// A scratch game folder holding copies of the shareware VGA files.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quorvik-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        ok_ = true;
        for (const char* name : {"VGADICT.WL1", "VGAHEAD.WL1", "VGAGRAPH.WL1"})
            ok_ = ok_ && platform::CopyWholeFile(dir_ / name, ShareWare() / name);
        Manager->Directory = dir_.string();
        G->Extension = "WL1";
        ok_ = ok_ && Manager->Vga.OpenVGA();
        if (ok_)
            Manager->Vga.TH_ReadVGA();
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }

private:
    HeadlessSession session_;
    fs::path dir_;
    bool ok_ = false;
};

Folder& SharedFolder() {
    static Folder folder;
    return folder;
}

// The connect check (dictionary, offsets, picture table), then every chunk into its object.
void BM_ConnectAndReadVga(benchmark::State& state) {
    if (!SharedFolder().Ok())
        return state.SkipWithError("shareware VGA files not found");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Manager->Vga.OpenVGA());
        Manager->Vga.TH_ReadVGA();
    }
    state.counters["pictures"] = static_cast<double>(Manager->Vga.PictureList.size());
}
BENCHMARK(BM_ConnectAndReadVga)->Unit(benchmark::kMillisecond);

void BM_ReadVga(benchmark::State& state) {
    if (!SharedFolder().Ok())
        return state.SkipWithError("shareware VGA files not found");
    for (auto _ : state)
        Manager->Vga.TH_ReadVGA();
}
BENCHMARK(BM_ReadVga)->Unit(benchmark::kMillisecond);

// The whole save: every chunk packed and compressed, both files committed with their backups.
void BM_WriteVga(benchmark::State& state) {
    if (!SharedFolder().Ok())
        return state.SkipWithError("shareware VGA files not found");
    G->SetVgaChanged(true);
    for (auto _ : state)
        Manager->Vga.TH_WriteVGA();
    G->SetChanged(false);
}
BENCHMARK(BM_WriteVga)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

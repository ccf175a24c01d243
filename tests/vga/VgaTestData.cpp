// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/VgaTestData.h"

#include <fstream>

#include "formats/VgaFiles.h"

// Gives tests raw file bytes and a decoded VGA set. The VgaFileSet constructor reads its three
// files through ReadBytes, and the dictionary must be cooked before the loop expands chunks with
// it.
Bytes ReadBytes(const fs::path& file) {
    const std::string text = ReadText(file);
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

fs::path ExecutableDir() { return fs::canonical("/proc/self/exe").parent_path(); }

VgaFileSet::VgaFileSet(const fs::path& dir, const std::string& extension) {
    const Bytes dictFile = ReadBytes(dir / ("VGADICT." + extension));
    dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
    Huffman::CookDict(dict);
    head = ReadBytes(dir / ("VGAHEAD." + extension));
    graph = ReadBytes(dir / ("VGAGRAPH." + extension));
    offsets = ReadVgaHead(head);
    Huffman huffman;
    // One offset more than there are chunks: the last only marks an end.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        Bytes chunk;
        expanded.push_back(ExpandChunk(StoredChunk(graph, offsets, i), huffman, dict, chunk));
        // A failed expansion stores an empty chunk, so chunks and expanded keep matching indices.
        chunks.push_back(expanded.back() ? chunk : Bytes{});
    }
}

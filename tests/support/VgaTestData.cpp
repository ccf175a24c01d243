// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/VgaTestData.h"


#include "formats/VgaFiles.h"

// Locates the running test program through Linux's /proc and decodes a game folder's VGA files.
// The dictionary is converted to its internal form before the first expansion, and chunks and
// expanded stay parallel, one entry per pair of neighbouring offsets.
fs::path ExecutableDir() { return fs::canonical("/proc/self/exe").parent_path(); }

VgaFileSet::VgaFileSet(const fs::path& dir, const std::string& extension) {
    const Bytes dictFile = ReadBytes(dir / ("VGADICT." + extension));
    dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
    Huffman::CookDict(dict);
    head = ReadBytes(dir / ("VGAHEAD." + extension));
    graph = ReadBytes(dir / ("VGAGRAPH." + extension));
    offsets = ReadVgaHead(head);
    Huffman huffman;
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        Bytes chunk;
        expanded.push_back(ExpandChunk(StoredChunk(graph, offsets, i), huffman, dict, chunk));
        // A failed chunk still takes a place, so indexes match the offsets.
        chunks.push_back(expanded.back() ? chunk : Bytes{});
    }
}

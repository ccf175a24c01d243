// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the VGA family: files as bytes and the shareware VGA files decoded.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/Huffman.h"
#include "support/TestData.h"

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const Bytes& bytes);
// The folder of the test program, where the build puts the templates and tables.
fs::path ExecutableDir();

// VGADICT (internal form), VGAHEAD and VGAGRAPH of a game folder, and its chunks expanded
// without the objects under test (a chunk whose length is out of range stays empty).
struct VgaFileSet {
    explicit VgaFileSet(const fs::path& dir, const std::string& extension = "WL1");
    HuffmanDict dict{};
    Bytes head, graph;
    std::vector<std::int32_t> offsets;
    std::vector<Bytes> chunks;
    std::vector<bool> expanded;  // the chunk's stored length was in range and fully decoded
};

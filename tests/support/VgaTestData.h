// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the VGA family: the test program's folder and the shareware VGA files decoded.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/Huffman.h"
#include "support/FileBytes.h"
#include "support/TestData.h"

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

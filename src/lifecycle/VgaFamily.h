// The VGA family: VGAHEAD, VGAGRAPH and VGADICT; for now the check made when connecting.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/Huffman.h"
#include "platform/GameFile.h"

class EManager;

class EVgaFamily {
public:
    explicit EVgaFamily(EManager& manager) : manager_(manager) {}
    EVgaFamily(const EVgaFamily&) = delete;
    EVgaFamily& operator=(const EVgaFamily&) = delete;

    // Reads the dictionary and the chunk offsets, then closes the files; false (all closed)
    // when one of the three files cannot be opened.
    bool OpenVGA();
    bool OpenVgaFiles();
    void CloseVgaFiles();
    void CloseVGA();

    const std::string VgaheadName = "VGAHEAD.";
    const std::string VgagraphName = "VGAGRAPH.";
    const std::string VgadictName = "VGADICT.";

    HuffmanDict VgaDict{};  // internal form
    std::int64_t VgaheadSize = 0;
    int VgaChunkCount = 0;
    std::array<std::int32_t, 1024> VgaOffsets{};
    platform::ExclusiveFile VgadictHandle, VgaheadHandle, VgagraphHandle;

private:
    EManager& manager_;
};

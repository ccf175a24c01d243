// The VGA family's connect check and its files.
#include "lifecycle/VgaFamily.h"

#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/LittleEndian.h"

bool EVgaFamily::OpenVGA() {
    if (!OpenVgaFiles()) {
        CloseVgaFiles();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    VgadictHandle.ReadAll(bytes);
    VgaDict.fill(0);
    for (std::size_t i = 0; i < VgaDict.size() && 2 * i + 1 < bytes.size(); ++i)
        VgaDict[i] = static_cast<std::uint16_t>(LittleEndian(bytes, 2 * i, 2));
    Huffman::CookDict(VgaDict);

    VgaheadHandle.ReadAll(bytes);
    VgaheadSize = static_cast<std::int64_t>(bytes.size());
    VgaChunkCount = static_cast<int>(VgaheadSize / 3);
    VgaOffsets.fill(0);
    for (std::size_t i = 0; i < VgaOffsets.size() && i < static_cast<std::size_t>(VgaChunkCount); ++i)
        VgaOffsets[i] = static_cast<std::int32_t>(LittleEndian(bytes, 3 * i, 3));
    CloseVgaFiles();
    return true;
}

bool EVgaFamily::OpenVgaFiles() {
    return manager_.OpenGameFile(VgadictHandle, VgadictName) && manager_.OpenGameFile(VgaheadHandle, VgaheadName) &&
           manager_.OpenGameFile(VgagraphHandle, VgagraphName);
}

void EVgaFamily::CloseVgaFiles() {
    VgagraphHandle.Close();
    VgadictHandle.Close();
    VgaheadHandle.Close();
}

void EVgaFamily::CloseVGA() { CloseVgaFiles(); }

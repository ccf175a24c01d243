// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/EImf.h"

#include <limits>

#include "platform/GameFile.h"

void EImf::LoadChunk(const std::uint8_t* bytes, std::uint32_t length) { data.assign(bytes, bytes + length); }

bool EImf::ExportFile(const std::string& path) const { return platform::WriteFileBytes(path, data); }

bool EImf::ImportFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // The file is read into a local vector, so a failed read leaves the present bytes alone. The
    // size limit keeps the cast in Length() from cutting off high bits.
    if (!platform::ReadFileBytes(path, bytes) || bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    data = std::move(bytes);
    return true;
}

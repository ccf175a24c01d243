// SPDX-License-Identifier: GPL-3.0-or-later
// One AUDIOT chunk as raw bytes, with its export to and import from a raw file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EImf {
public:
    // Replaces the bytes by a copy of `length` bytes at `data`.
    void LoadChunk(const std::uint8_t* data, std::uint32_t length);
    // A copy of the bytes, to be written.
    std::vector<std::uint8_t> PackChunk() const { return data; }
    std::uint32_t Length() const { return static_cast<std::uint32_t>(data.size()); }
    const std::vector<std::uint8_t>& Data() const { return data; }

    // Writes the bytes to a new file; false when it cannot be created or written.
    bool ExportFile(const std::string& path) const;
    // Replaces the bytes by the whole file (an empty file gives length 0); false, and nothing
    // changes, when the file cannot be read or holds more than 4 GiB. The caller marks the
    // AUDIOT family changed.
    bool ImportFile(const std::string& path);

private:
    std::vector<std::uint8_t> data;
};

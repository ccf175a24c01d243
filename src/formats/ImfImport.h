// SPDX-License-Identifier: GPL-3.0-or-later
// IMF music files (type 0 without a length, type 1 with one, either with a trailer or without)
// as AUDIOT music chunks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ImfImport {
    std::vector<std::uint8_t> chunk;  // a 16-bit length, the events, then the file's trailer
    std::string name;                 // the song's name from the trailer; empty without one
};

// Type 1 when the first word is a non-zero multiple of 4 that fits the file (the bytes after it
// are the trailer); otherwise type 0, the whole file (in whole events) being the music. Nullopt,
// with the reason in `problem`, for a file of no whole event or of more than 65535 bytes of
// events.
std::optional<ImfImport> MusicChunkFromImf(const std::vector<std::uint8_t>& file, std::string& problem);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ImfImport.h"

#include <algorithm>

#include "formats/AudioChunks.h"

// Turns an IMF file into a music chunk by picking one of two layouts from the first word, then
// copying the events, and a trailer if the layout has one, behind a freshly written 16-bit length.
std::optional<ImfImport> MusicChunkFromImf(const std::vector<std::uint8_t>& file, std::string& problem) {
    const std::size_t word = file.size() >= 2 ? static_cast<std::size_t>(file[0] | (file[1] << 8)) : 0;
    const bool typeOne = word != 0 && word % 4 == 0 && word + 2 <= file.size();
    const std::size_t start = typeOne ? 2 : 0;
    // Without a usable length word, the 1 to 3 bytes after the last whole event are dropped: 4099
    // bytes give 4096.
    const std::size_t events = typeOne ? word : file.size() / 4 * 4;
    if (events == 0) {
        problem = "the file holds no IMF event";
        return std::nullopt;
    }
    if (events > 0xFFFF) {
        problem = "the music has " + std::to_string(events) + " bytes of events; a music chunk holds at most 65535";
        return std::nullopt;
    }
    ImfImport music;
    const std::size_t trailer = typeOne ? file.size() - start - events : 0;
    music.chunk.resize(2 + events + trailer);
    music.chunk[0] = static_cast<std::uint8_t>(events & 0xFF);
    music.chunk[1] = static_cast<std::uint8_t>(events >> 8);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(start), events + trailer, music.chunk.begin() + 2);
    // The chunk is complete by now, so a trailer that does not parse only leaves the name empty.
    if (const auto parsed = ParseImfMusic(music.chunk))
        music.name = parsed->Name;
    return music;
}

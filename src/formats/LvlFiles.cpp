// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/LvlFiles.h"

#include <cstring>

namespace {

// Converts level planes between 16-bit words and bytes, low byte first, and splits a level file
// into its records. ParseLevelFile returns pointers into the caller's vector, which must therefore
// stay alive and unchanged while they are in use. Each one can go to ReadLevelRecord, the reverse
// of LevelRecordOf.
void PutWords(const LevelPlaneWords& words, std::uint8_t* out) {
    for (std::size_t k = 0; k < words.size(); ++k) {
        out[2 * k] = static_cast<std::uint8_t>(words[k] & 0xFF);
        out[2 * k + 1] = static_cast<std::uint8_t>(words[k] >> 8);
    }
}

void WordsOf(const std::uint8_t* bytes, LevelPlaneWords& words) {
    for (std::size_t k = 0; k < words.size(); ++k)
        words[k] = static_cast<std::uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
}

}  // namespace

LevelFileContents ParseLevelFile(const std::vector<std::uint8_t>& bytes) {
    LevelFileContents contents;
    // The exact size alone decides here, before the magic is looked at.
    if (bytes.size() == kFloorFileBytes) {
        contents.valid = contents.floorFile = true;
        contents.records.push_back(bytes.data());
        return contents;
    }
    if (bytes.size() < kLevelFileMagicSize || std::memcmp(bytes.data(), kLevelFileMagic, kLevelFileMagicSize) != 0)
        return contents;
    // From here on the file counts as valid, even if it yields no records because the header is
    // short.
    contents.valid = true;
    if (bytes.size() < kLevelFileHeaderSize)
        return contents;
    const auto count = static_cast<std::int32_t>(bytes[5] | (bytes[6] << 8) | (bytes[7] << 16) |
                                                 (std::uint32_t(bytes[8]) << 24));
    // A count that is negative or above the limit gives no records at all, instead of being
    // clamped.
    for (std::int32_t r = 0; count <= kMaxLevelFileRecords && r < count; ++r) {
        const std::size_t at = kLevelFileHeaderSize + static_cast<std::size_t>(r) * kLevelRecordBytes;
        // A record the file holds only in part ends the loop, and the whole ones before it are
        // kept.
        if (at + kLevelRecordBytes > bytes.size())
            break;
        contents.records.push_back(bytes.data() + at);
    }
    return contents;
}

// The count follows the five characters, low byte first: 300 is stored as 44, 1, 0, 0.
std::array<std::uint8_t, kLevelFileHeaderSize> LevelFileHeader(std::uint32_t count) {
    return {'Q',
            'K',
            '1',
            '.',
            '0',
            static_cast<std::uint8_t>(count & 0xFF),
            static_cast<std::uint8_t>(count >> 8),
            static_cast<std::uint8_t>(count >> 16),
            static_cast<std::uint8_t>(count >> 24)};
}

LevelRecord LevelRecordOf(const LevelPlaneWords& plane0, const LevelPlaneWords& plane1) {
    LevelRecord record{};
    PutWords(plane0, record.data());
    PutWords(plane1, record.data() + kLevelPlaneBytes);
    return record;
}

void ReadLevelRecord(const std::uint8_t* record, LevelPlaneWords& plane0, LevelPlaneWords& plane1) {
    WordsOf(record, plane0);
    WordsOf(record + kLevelPlaneBytes, plane1);
}

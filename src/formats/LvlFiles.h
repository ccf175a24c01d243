// SPDX-License-Identifier: GPL-3.0-or-later
// Level files (*.lvl: "QK1.0", a 32-bit record count, whole levels) and floor files (*.flr: one
// record without a header) as bytes. A record is both planes of a level, 64 x 64 16-bit words
// each, column by column: word k is cell (k / 64, k % 64).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr const char* kLevelFileMagic = "QK1.0";
inline constexpr std::size_t kLevelFileMagicSize = 5;
inline constexpr std::size_t kLevelFileHeaderSize = 9;
inline constexpr std::size_t kLevelPlaneBytes = 8192;
inline constexpr std::size_t kLevelRecordBytes = 2 * kLevelPlaneBytes;
// A floor file (*.flr) is exactly one record without a header.
inline constexpr std::size_t kFloorFileBytes = kLevelRecordBytes;
// No game has more levels, so a level file never holds more records.
inline constexpr int kMaxLevelFileRecords = 999;

// The most bytes a level file can use: its header and 999 records.
inline constexpr std::size_t kMaxLevelFileBytes = kLevelFileHeaderSize + kMaxLevelFileRecords * kLevelRecordBytes;

using LevelRecord = std::array<std::uint8_t, kLevelRecordBytes>;
using LevelPlaneWords = std::array<std::uint16_t, 64 * 64>;

// What a file read as a level file holds: a floor file (exactly 16384 bytes, whatever its
// name) gives one record; a level file its records up to its count or the first incomplete
// one (a count of 0 or less, or above 999, none). `valid` is false without the magic.
struct LevelFileContents {
    bool valid = false;
    bool floorFile = false;
    std::vector<const std::uint8_t*> records;  // 16384 bytes each, inside the bytes given
};
LevelFileContents ParseLevelFile(const std::vector<std::uint8_t>& bytes);

// The 9-byte header of a level file of `count` records.
std::array<std::uint8_t, kLevelFileHeaderSize> LevelFileHeader(std::uint32_t count);

// A record of the two planes, each in record order (word k is cell (k / 64, k % 64)).
LevelRecord LevelRecordOf(const LevelPlaneWords& plane0, const LevelPlaneWords& plane1);
// The planes of the 16384 record bytes at `record`.
void ReadLevelRecord(const std::uint8_t* record, LevelPlaneWords& plane0, LevelPlaneWords& plane1);

// Level files ("QK1.0" packages of whole levels) and floor files (*.flr): sizes and layout.
#pragma once

#include <cstddef>
#include <QtGlobal>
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

// What a file read as a level file holds: a floor file (exactly 16384 bytes, whatever its
// name) gives one record; a level file its records up to its count or the first incomplete
// one (a count of 0 or less, or above 999, none). `valid` is false without the magic.
struct LevelFileContents {
    bool valid = false;
    bool floorFile = false;
    std::vector<const std::uint8_t*> records;  // 16384 bytes each, inside the bytes given
};
LevelFileContents ParseLevelFile(const std::vector<std::uint8_t>& bytes);

inline constexpr const char* kInvalidLevelFileText = QT_TRANSLATE_NOOP("Quorvik", "Invalid file format!");
inline constexpr const char* kInvalidLevelFileTitle = QT_TRANSLATE_NOOP("Quorvik", "Error importing LVL-file");
inline constexpr const char* kLevelExportFailedText =
    QT_TRANSLATE_NOOP("Quorvik", "Unable to write levels to LVL-file\n\nNote: File MUST NOT be write-protected!");

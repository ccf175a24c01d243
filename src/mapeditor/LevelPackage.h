// Level files ("QK1.0" packages of whole levels) and floor files (*.flr): sizes and layout.
#pragma once

#include <cstddef>

inline constexpr const char* kLevelFileMagic = "QK1.0";
inline constexpr std::size_t kLevelFileMagicSize = 5;
inline constexpr std::size_t kLevelFileHeaderSize = 9;
inline constexpr std::size_t kLevelPlaneBytes = 8192;
inline constexpr std::size_t kLevelRecordBytes = 2 * kLevelPlaneBytes;
// A floor file (*.flr) is exactly one record without a header.
inline constexpr std::size_t kFloorFileBytes = kLevelRecordBytes;
// No game has more levels, so a level file never holds more records.
inline constexpr int kMaxLevelFileRecords = 999;

inline constexpr const char* kInvalidLevelFileText = "Invalid file format!";
inline constexpr const char* kInvalidLevelFileTitle = "Error importing LVL-file";
inline constexpr const char* kLevelExportFailedText =
    "Unable to write levels to LVL-file\n\nNote: File MUST NOT be write-protected!";

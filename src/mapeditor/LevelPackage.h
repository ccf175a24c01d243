// SPDX-License-Identifier: GPL-3.0-or-later
// Level files and floor files in the editor: their messages, and a level's record from the maps.
#pragma once

#include <QtGlobal>

#include "formats/LvlFiles.h"

class EMaps;

// Both planes of level `level` as a level file record.
LevelRecord RecordOfLevel(const EMaps& maps, int level);

inline constexpr const char* kInvalidLevelFileText = QT_TRANSLATE_NOOP("Quorvik", "Invalid file format!");
inline constexpr const char* kInvalidLevelFileTitle = QT_TRANSLATE_NOOP("Quorvik", "Error importing LVL-file");
inline constexpr const char* kLevelExportFailedText =
    QT_TRANSLATE_NOOP("Quorvik", "Unable to write levels to LVL-file\n\nNote: File MUST NOT be write-protected!");

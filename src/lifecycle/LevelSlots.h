// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-level operations on the level family's slots: rename, copy, swap, clear.
#pragma once

#include <string>

#include "formats/LevelFiles.h"
#include "formats/Maps.h"

class ELevelFamily;

// The longest level name the map header holds.
inline constexpr int kLevelNameLength = 16;

// Why `name` cannot be a level name (empty, holding a character outside printable ASCII, which the
// game's font and the map header cannot show, or longer than 16 characters); empty when it can.
std::string LevelNameProblem(const std::string& name);
// The same verdict as a kind, for callers that word it themselves.
enum class LevelNameFault { None, Empty, Characters, Length };
LevelNameFault CheckLevelName(const std::string& name);

// Everything a level slot holds: both planes, the name, absence and the third plane's block.
struct LevelSlot {
    ELvlGrid grid;
    LevelBlock third;
};

// Each returns false and changes nothing when a level number is outside the family's levels.
// Each marks the maps changed otherwise (callers save).
bool TakeSlot(const ELevelFamily& levels, int level, LevelSlot& slot);
bool PutSlot(ELevelFamily& levels, int level, const LevelSlot& slot);

// False, changing nothing, for a level outside the family or a name LevelNameProblem refuses.
bool RenameLevel(ELevelFamily& levels, int level, const std::string& name);
// Level `to` becomes a copy of level `from` (planes, name, third plane); false outside the levels.
bool CopyLevel(ELevelFamily& levels, int from, int to);
// Levels `a` and `b` trade planes, names and third planes; false outside the levels.
bool SwapLevels(ELevelFamily& levels, int a, int b);
// Level `level` keeps its name and third plane; its edge cells become `wallCode` (the game needs
// a closed level), every other cell `floorCode`, and its objects plane empty. False outside the levels.
bool ClearLevel(ELevelFamily& levels, int level, int wallCode, int floorCode);

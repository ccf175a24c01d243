// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/LevelSlots.h"

#include <utility>

#include "lifecycle/Globals.h"
#include "lifecycle/LevelFamily.h"

namespace {

// Edits whole levels in memory by copying a level out into a LevelSlot and putting it back.
// InFamily guards each operation, and PutSlot is the shared way in for copy, swap and clear, so
// statistics and the changed mark are handled there. RenameLevel works on the grid directly and
// sets the mark itself.
bool InFamily(const ELevelFamily& levels, int level) {
    return levels.Maps && level >= 0 && level < levels.Maps->Count() &&
           level < static_cast<int>(levels.LevelBlocks.size());
}

}  // namespace

// Characters are checked before length, so a long name with a tab reports Characters. Sixteen
// characters pass, seventeen give Length.
LevelNameFault CheckLevelName(const std::string& name) {
    if (name.empty())
        return LevelNameFault::Empty;
    for (const char c : name) {
        // Made unsigned so that a byte such as 0xE9 compares as 233 whether or not char is signed.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E)
            return LevelNameFault::Characters;
    }
    return name.size() > static_cast<std::size_t>(kLevelNameLength) ? LevelNameFault::Length : LevelNameFault::None;
}

std::string LevelNameProblem(const std::string& name) {
    switch (CheckLevelName(name)) {
    case LevelNameFault::Empty: return "A level name needs at least one character.";
    case LevelNameFault::Characters:
        return "A level name holds only the letters, digits, spaces and punctuation of plain ASCII.";
    case LevelNameFault::Length:
        return "A level name holds at most 16 characters; \"" + name + "\" has " + std::to_string(name.size()) + ".";
    case LevelNameFault::None: break;
    }
    return {};
}

bool TakeSlot(const ELevelFamily& levels, int level, LevelSlot& slot) {
    if (!InFamily(levels, level))
        return false;
    slot.grid = levels.Maps->Grid(level);
    slot.third = levels.LevelBlocks[static_cast<std::size_t>(level)];
    return true;
}

// Statistics are recomputed because the caller may have altered the cells of the slot, as
// ClearLevel does.
bool PutSlot(ELevelFamily& levels, int level, const LevelSlot& slot) {
    if (!InFamily(levels, level))
        return false;
    ELvlGrid& grid = levels.Maps->Grid(level);
    grid = slot.grid;
    grid.ComputeStatistics();
    levels.LevelBlocks[static_cast<std::size_t>(level)] = slot.third;
    G->SetMapsChanged(true);
    return true;
}

bool RenameLevel(ELevelFamily& levels, int level, const std::string& name) {
    if (!InFamily(levels, level) || !LevelNameProblem(name).empty())
        return false;
    ELvlGrid& grid = levels.Maps->Grid(level);
    grid.SetName(name);
    // Naming an absent level makes it a present one.
    grid.Absent = false;
    G->SetMapsChanged(true);
    return true;
}

bool CopyLevel(ELevelFamily& levels, int from, int to) {
    LevelSlot slot;
    return InFamily(levels, to) && TakeSlot(levels, from, slot) && PutSlot(levels, to, slot);
}

bool SwapLevels(ELevelFamily& levels, int a, int b) {
    LevelSlot first, second;
    // Both levels are copied out before either is put back, since the first PutSlot overwrites
    // level a.
    if (!TakeSlot(levels, a, first) || !TakeSlot(levels, b, second))
        return false;
    return PutSlot(levels, a, second) && PutSlot(levels, b, first);
}

bool ClearLevel(ELevelFamily& levels, int level, int wallCode, int floorCode) {
    LevelSlot slot;
    if (!TakeSlot(levels, level, slot))
        return false;
    for (MapCell& cell : slot.grid.Cells) {
        // Columns and rows run from 0 to 63: cell (0, 5) gets wallCode, cell (1, 1) floorCode.
        const bool edge = cell.X == 0 || cell.Y == 0 || cell.X == 63 || cell.Y == 63;
        cell.MapCode = edge ? wallCode : floorCode;
        cell.ObjectCode = 0;
    }
    slot.grid.Absent = false;
    return PutSlot(levels, level, slot);
}

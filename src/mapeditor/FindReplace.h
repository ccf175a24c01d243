// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a code or a range of codes in one plane, and replacing them level by level.
#pragma once

#include <string>
#include <vector>

class GameFacts;

struct FindQuery {
    int plane = 1;     // 1 walls/floor, 2 objects
    unsigned low = 0;  // the codes low..high, both included
    unsigned high = 0;
    // When not empty: exactly these codes (in ascending order) in place of low..high.
    std::vector<unsigned> codes;
    enum Scope { Selection, Level, AllLevels } scope = Level;
};

struct FoundCell {
    int level = 0, x = 0, y = 0;
    unsigned code = 0;
};

// An actor of a game with every code that spawns it, in all directions and at all
// difficulties: "any guard of this kind at any difficulty".
struct GuardKind {
    std::string name;
    std::vector<unsigned> codes;  // ascending
};
// The game's actors by their first code, from its spawns table.
std::vector<GuardKind> GuardKinds(const GameFacts& facts);

// The cells holding a code of the query's range, by level, then row, then column. Selection is
// the current level's selection (nothing without one), Level the current level.
std::vector<FoundCell> FindCells(const FindQuery& query);

// Writes `code` into every cell FindCells finds, as one undo step in the history of each level
// that changed (the current level stays shown); marks the maps changed and requests a redraw
// when any did. Returns the number of cells changed, per level in `perLevel` when given
// ({level, count} for each level that changed).
int ReplaceCells(const FindQuery& query, unsigned code, std::vector<std::pair<int, int>>* perLevel = nullptr);

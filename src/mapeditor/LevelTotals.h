// SPDX-License-Identifier: GPL-3.0-or-later
// The totals the game itself counts when it loads a level, for each difficulty: what the end of
// level screen measures the kill, secret and treasure ratios against.
#pragma once

#include <array>

#include "mapeditor/GameFacts.h"

class ELvlGrid;

struct LevelTotals {
    int kills = 0;     // actors that count as kills, bosses included, the player not
    int secrets = 0;   // push walls of the objects plane, wherever they stand
    int treasure = 0;  // treasure and extra lives
    int statics = 0;   // static object slots
    int doors = 0;
    int actors = 0;  // actor slots besides the player's: the kills and the dead guards
};

// By Difficulty: easy, normal, hard.
std::array<LevelTotals, 3> CountTotals(const ELvlGrid& level, const GameFacts& facts);

// SPDX-License-Identifier: GPL-3.0-or-later
// The route check: which cells the player can reach from the start, through doors once their key
// is in hand and through push walls, and what in the level that leaves out of reach.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "mapeditor/LevelCheck.h"

class ELvlGrid;

enum class Reach : std::uint8_t {
    None,    // not reachable (or no player start)
    Open,    // reachable without opening a push wall
    Secret,  // reachable only through a push wall
};

struct RouteMap {
    std::array<Reach, 4096> cells{};
    int startX = -1, startY = -1;  // the start the game uses; -1 without one

    Reach At(int x, int y) const { return cells[static_cast<std::size_t>(64 * y + x)]; }
    bool Reached(int x, int y) const { return At(x, y) != Reach::None; }
};

// Floods from the start the game uses (the last in row order). Floor cells and open doors pass;
// walls, blocking statics and a door with a lock pass not, a gold or silver key door only once its
// key (or a boss that drops it) is reached without passing the door; a push wall with a free cell
// (or another push wall) behind it opens the cells beyond it, marked Secret. The pushed wall's
// resting cell is taken as passable.
RouteMap TraceRoute(const ELvlGrid& level, const GameFacts& facts);

// In this order: no exit reached (the elevator switch, used from east or west, the end-game
// trigger, a boss whose death ends the game, the spear), locked doors whose key cannot be reached
// before them, each closed area's unreachable treasure, keys, weapons and health, its actors (one
// finding per difficulty they start at), push walls that cannot move. Nothing without a start.
std::vector<LevelFinding> CheckRoute(const ELvlGrid& level, const GameFacts& facts, const RouteMap& route);

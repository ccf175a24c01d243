// SPDX-License-Identifier: GPL-3.0-or-later
// The level check: what in a level the game will not play as the map shows it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mapeditor/GameFacts.h"

class ELvlGrid;

enum class FindingKind {
    PlayerStart,
    Door,
    PushWall,
    ObjectOnWall,
    MissingFloor,
    StaticLimit,
    DoorLimit,
    ActorLimit,
    // The route check's: what the player cannot reach from the start.
    NoExit,
    LockedDoor,
    Unreachable,
    ActorUnreachable,
    StuckPushWall
};

struct LevelFinding {
    FindingKind kind;
    // The cell to look at; -1, -1 when there is none (no player start).
    int x = -1, y = -1;
    std::string text;
    // The easiest difficulty it applies at (and every harder one), when it depends on one.
    std::optional<Difficulty> difficulty = std::nullopt;
};

// The counts of what the level spawns, as the game counts them at its hardest difficulty (codes
// that spawn nothing take no actor slot).
struct LevelCounts {
    int playerStarts = 0, statics = 0, doors = 0, actors = 0;
};

// "playerStart", "door", ... as the command-line tool names the kinds.
const char* FindingKindName(FindingKind kind);

// Every finding of the level, in this order: player starts, doors, push walls, objects on
// walls, cells without a floor code, then the three limits. Each limit finding points at the
// object the game stops at.
std::vector<LevelFinding> CheckLevel(const ELvlGrid& level, const GameFacts& facts);
// CheckLevel's findings, then the route check's (RouteCheck.h): what the map page and the
// command-line tool list.
std::vector<LevelFinding> CheckLevelAndRoute(const ELvlGrid& level, const GameFacts& facts);
LevelCounts CountLevel(const ELvlGrid& level, const GameFacts& facts);

// SPDX-License-Identifier: GPL-3.0-or-later
// What the games' engines make of map codes: the objects each game spawns and their sprites,
// the doors, and the limits of one level. Read from the tables in data/tables, which are built
// into the program; the games are those of lifecycle/GameValues.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mapeditor/SpawnFacts.h"

struct DoorFact {
    // Vertical doors (even codes) have their sides above and below them; horizontal ones left
    // and right.
    bool vertical = false;
    // The door's image, counted from the first door page (the last eight wall pages).
    int page = 0;
};

// Map codes below this are walls and doors; from it on floor codes and markers.
inline constexpr int kFirstFloorCode = 106;
inline constexpr int kDoorPages = 8;
// The wall the player uses, facing east or west, to end the level (the elevator switch).
inline constexpr int kElevatorSwitchCode = 21;

class GameFacts {
public:
    std::string game;  // "WL1", "WL6", "SOD"
    // The largest counts one level may hold before the game stops.
    int maxStatics = 0, maxDoors = 0, maxActors = 0;

    SpawnKind Kind(unsigned int objectCode) const;
    // The sprite that shows the object, counted from VSWAP's first sprite page; -1 for none.
    int Sprite(unsigned int objectCode) const;
    // Everything the table says of the code; a fact of kind None for codes it does not list.
    const SpawnFact& Fact(unsigned int objectCode) const;
    // The door of a walls-plane code; null for any other code.
    const DoorFact* Door(int mapCode) const;
    // A wall: a code from 1 below kFirstFloorCode that is no door.
    bool IsWall(int mapCode) const { return mapCode >= 1 && mapCode < kFirstFloorCode && !Door(mapCode); }

    // The table's name of what the code spawns, without its direction and difficulty ("Guard",
    // "SS patrol"); empty for codes it does not list.
    const std::string& KindName(unsigned int objectCode) const;

    using Spawn = SpawnFact;
    std::vector<Spawn> spawns;           // by object code
    std::vector<std::string> kindNames;  // by object code
    std::array<DoorFact, kFirstFloorCode> doors{};
    std::array<bool, kFirstFloorCode> isDoor{};
};

// The facts of a game: those of the base game its row of the table of games names (the extension
// in any letter case), else those of the base game of its level count (as the object type
// templates are chosen), else WL6's. Throws std::runtime_error naming the table when the
// built-in tables cannot be read.
const GameFacts& FactsFor(const std::string& extension, int levelCount);
// The facts of the connected game (G's extension and level count).
const GameFacts& ConnectedGameFacts();

// SPDX-License-Identifier: GPL-3.0-or-later
// A level as the game sets it up for drawing: its tile map, doors, static objects and actors.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "mapeditor/GameColours.h"

class GameFacts;

namespace render {

// Bits of a tile of the game's tile map: a door (its number in the low bits), or a wall beside
// a door (drawn with the door frame page on that side).
inline constexpr std::uint8_t kDoorTile = 0x80;
inline constexpr std::uint8_t kDoorSide = 0x40;
// The game's floor and ceiling colours.
using ::CeilingColour;
using ::kFloorColour;

struct ViewDoor {
    int x = 0, y = 0;
    bool vertical = false;  // the way through runs east-west
    int page = 0;           // the door's page, counted from the first door page
    // 0 closed to 0xFFFF open: how far the door has slid into its frame.
    std::uint16_t position = 0;
};

struct ViewSprite {
    std::int32_t x = 0, y = 0;  // 16.16 global position
    int tileX = 0, tileY = 0;   // the tile that decides whether it is seen
    int sprite = 0;             // counted from the first sprite page
    // Actors: the direction they face (0 east, counting eighths of a turn anticlockwise) and
    // whether their sprite turns with it; -1 for none.
    int dir = -1;
    bool rotates = false;
};

struct ViewLevel {
    // tiles[x * 64 + y] as the game's tile map: 0 floor, a wall code, kDoorTile | door number.
    std::array<std::uint8_t, 64 * 64> tiles{};
    std::vector<ViewDoor> doors;
    std::vector<ViewSprite> statics, actors;  // in the game's spawn order
    std::uint8_t ceiling = 0, floor = kFloorColour;
    // The player start, if the level has one: 16.16 position and angle in degrees.
    bool hasStart = false;
    std::int32_t startX = 0, startY = 0;
    int startAngle = 0;

    std::uint8_t Tile(int x, int y) const { return tiles[static_cast<std::size_t>(x * 64 + y)]; }
    // The door at (x, y), or null.
    ViewDoor* DoorAt(int x, int y);
};

// Wall code and object code of cell (x, y), x to the east and y to the south.
using CellCodes = std::function<void(int x, int y, int& mapCode, unsigned int& objectCode)>;

// Sets the level up as the game's SetupGameLevel and ScanInfoPlane do, at difficulty 0 (baby)
// to 3 (hard): walls, doors and the walls beside them, the ambush floor marker cleared, static
// objects, actors of that difficulty in their spawn frames, the player start. `levelIndex`
// chooses the ceiling colour; `spear` the Spear Of Destiny table and spawns.
ViewLevel BuildViewLevel(const CellCodes& cells, const GameFacts& facts, int levelIndex, int difficulty, bool spear);

}  // namespace render

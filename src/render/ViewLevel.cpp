// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ViewLevel.h"

#include "mapeditor/GameFacts.h"
#include "render/Projection.h"

// Facts of the published Wolfenstein 3D source: WL_GAME.C (SetupGameLevel, ScanInfoPlane),
// WL_ACT1.C (SpawnDoor, SpawnStatic), WL_ACT2.C (SpawnStand, SpawnPatrol and the actors' spawn
// states) and WL_AGENT.C (SpawnPlayer).

namespace render {

namespace {

constexpr int kAreaTile = 107;    // codes from here on are floor
constexpr int kAmbushTile = 106;  // the deaf-guard marker, floor to the game
constexpr int kMaxDoorNumber = 0x3F;

// An actor code of a group of four (one per direction) that turns with the viewer.
struct ActorGroup {
    int base;      // the code facing east at the easiest difficulty
    bool patrol;   // patrols start one tile further in their direction
    int copyStep;  // the same group for difficulty 2 and 3 lies this many codes further on
    bool spawns;   // the game's SpawnStand has no case for standing dogs: nothing appears
};
constexpr ActorGroup kGroups[] = {
    {108, false, 36, true}, {112, true, 36, true}, {116, false, 36, true},  {120, true, 36, true},
    {126, false, 36, true}, {130, true, 36, true}, {134, false, 36, false}, {138, true, 36, true},
    {216, false, 18, true}, {220, true, 18, true},
};

struct ActorSpawn {
    bool found = false;
    const ActorGroup* group = nullptr;
    int minDifficulty = 0;
    int dir = 0;  // 0 east, 1 north, 2 west, 3 south
};

ActorSpawn GroupOf(unsigned int code) {
    for (const ActorGroup& g : kGroups)
        for (int level = 0; level < 3; ++level) {
            const int first = g.base + level * g.copyStep;
            if (static_cast<int>(code) >= first && static_cast<int>(code) < first + 4)
                return {true, &g, level == 0 ? 0 : level + 1, static_cast<int>(code) - first};
        }
    return {};
}

std::int32_t Centre(int tile) { return (tile << 16) + kTileGlobal / 2; }

}  // namespace

ViewDoor* ViewLevel::DoorAt(int x, int y) {
    const std::uint8_t t = Tile(x, y);
    if (!(t & kDoorTile) || (t & kDoorSide))
        return nullptr;
    const std::size_t n = t & kMaxDoorNumber;
    return n < doors.size() ? &doors[n] : nullptr;
}

ViewLevel BuildViewLevel(const CellCodes& cells, const GameFacts& facts, int levelIndex, int difficulty, bool spear) {
    ViewLevel level;
    level.ceiling = CeilingColour(levelIndex, spear);
    int codes[64][64];
    unsigned int objects[64][64];
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            cells(x, y, codes[x][y], objects[x][y]);
            const int code = codes[x][y];
            level.tiles[static_cast<std::size_t>(x * 64 + y)] = code > 0 && code < kAreaTile
                                                                    ? static_cast<std::uint8_t>(code)
                                                                    : 0;
        }
    // Doors, in the order of the map; the walls along a door's axis show the door frame.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const DoorFact* door = facts.Door(codes[x][y]);
            if (!door || static_cast<int>(level.doors.size()) > kMaxDoorNumber)
                continue;
            level.tiles[static_cast<std::size_t>(x * 64 + y)] = static_cast<std::uint8_t>(kDoorTile |
                                                                                          level.doors.size());
            level.doors.push_back({x, y, door->vertical, door->page, 0});
        }
    for (const ViewDoor& d : level.doors) {
        const int sides[2][2] = {{d.vertical ? d.x : d.x - 1, d.vertical ? d.y - 1 : d.y},
                                 {d.vertical ? d.x : d.x + 1, d.vertical ? d.y + 1 : d.y}};
        for (const auto& s : sides) {
            if (s[0] < 0 || s[0] > 63 || s[1] < 0 || s[1] > 63)
                continue;
            std::uint8_t& t = level.tiles[static_cast<std::size_t>(s[0] * 64 + s[1])];
            if (t != 0 && !(t & kDoorTile))  // only walls take the frame
                t |= kDoorSide;
        }
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const unsigned int code = objects[x][y];
            if (code == 0)
                continue;
            const SpawnKind kind = facts.Kind(code);
            if (kind == SpawnKind::Player) {
                level.hasStart = true;
                level.startX = Centre(x);
                level.startY = Centre(y);
                level.startAngle = ((1 - static_cast<int>(code - 19)) * 90 + kAngles) % kAngles;
            } else if (kind == SpawnKind::Static) {
                if (facts.Sprite(code) >= 0)
                    level.statics.push_back({Centre(x), Centre(y), x, y, facts.Sprite(code), -1, false});
            } else if (kind == SpawnKind::Actor) {
                const ActorSpawn spawn = GroupOf(code);
                if (spawn.found && (!spawn.group->spawns || difficulty < spawn.minDifficulty))
                    continue;
                ViewSprite actor{Centre(x), Centre(y), x, y, facts.Sprite(code), -1, false};
                if (spawn.found) {
                    actor.dir = 2 * spawn.dir;
                    actor.rotates = true;
                    if (spawn.group->patrol) {
                        const int step[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
                        actor.tileX += step[spawn.dir][0];
                        actor.tileY += step[spawn.dir][1];
                    }
                }
                if (actor.sprite >= 0)
                    level.actors.push_back(actor);
            }
        }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (codes[x][y] == kAmbushTile)
                level.tiles[static_cast<std::size_t>(x * 64 + y)] = 0;
    return level;
}

}  // namespace render

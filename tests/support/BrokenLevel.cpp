// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BrokenLevel.h"

#include <functional>

namespace {

// Damages the two 64 by 64 planes in place so that a level check has known faults to find. First
// scans row by row and returns the topmost, then leftmost cell that fits. The door is moved, then
// the start added, then the static objects filled up, and each search sees the changes made before
// it.
std::size_t At(int x, int y) { return static_cast<std::size_t>(64 * y + x); }

bool IsWall(const Plane& walls, int x, int y) {
    // The bounds come first, so a neighbour outside the map is never looked up.
    return x >= 0 && x < 64 && y >= 0 && y < 64 && walls[At(x, y)] >= 1 && walls[At(x, y)] < 90;
}

bool IsEmptyFloor(const Plane& walls, const Plane& objects, int x, int y) {
    return x >= 0 && x < 64 && y >= 0 && y < 64 && walls[At(x, y)] >= 108 && objects[At(x, y)] == 0;
}

std::pair<int, int> First(const std::function<bool(int, int)>& wanted) {
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (wanted(x, y))
                return {x, y};
    return {-1, -1};
}

}  // namespace

BrokenLevel BreakLevelZero(Plane& walls, Plane& objects) {
    BrokenLevel broken;
    const auto [dx, dy] = First([&](int x, int y) { return walls[At(x, y)] == 90; });
    walls[At(dx, dy)] = walls[At(dx - 1, dy)];  // the floor of the way through
    broken.movedDoor = First([&](int x, int y) {
        return IsEmptyFloor(walls, objects, x, y) && IsWall(walls, x, y - 1) &&
               IsEmptyFloor(walls, objects, x, y + 1) && walls[At(x - 1, y)] >= 108 && walls[At(x + 1, y)] >= 108;
    });
    walls[At(broken.movedDoor.first, broken.movedDoor.second)] = 90;
    // The moved door's cell now holds 90, so it no longer counts as empty floor and cannot be
    // chosen.
    broken.secondStart = First([&](int x, int y) { return IsEmptyFloor(walls, objects, x, y); });
    objects[At(broken.secondStart.first, broken.secondStart.second)] = 20;
    // Adds 1 for each code from 23 to 74; the start just added, 20, is not counted.
    for (std::uint16_t code : objects)
        broken.statics += code >= 23 && code <= 74;
    for (int i = 0; i < 4096 && broken.statics < 401; ++i)
        if (IsEmptyFloor(walls, objects, i % 64, i / 64)) {
            objects[static_cast<std::size_t>(i)] = 23;
            ++broken.statics;
        }
    return broken;
}

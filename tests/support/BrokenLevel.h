// SPDX-License-Identifier: GPL-3.0-or-later
// Shareware level 0 with three faults the level check must find, made on its two planes.
#pragma once

#include <utility>

#include "formats/MapCodec.h"

struct BrokenLevel {
    std::pair<int, int> movedDoor;    // the door's new cell: below it lies an open cell
    std::pair<int, int> secondStart;  // the added player start
    int statics = 0;                  // static objects after the additions (401)
};

// Moves the first vertical door to a floor cell with a wall above and floor below it, adds a
// second player start and puddles on empty floor cells up to 401 static objects. A wall here is a
// code 1..89, a floor cell one of 108 and above with no object on it.
BrokenLevel BreakLevelZero(Plane& walls, Plane& objects);

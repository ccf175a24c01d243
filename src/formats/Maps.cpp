// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Maps.h"

#include <utility>

namespace {

// One lookup shared by all grids, built on first use, so that installing it does not depend on the
// order of static initialization.
ObjectCategoryLookup& CategoryLookup() {
    static ObjectCategoryLookup lookup;
    return lookup;
}

bool IsDoor(int mapCode) { return (mapCode >= 90 && mapCode <= 95) || mapCode == 100 || mapCode == 101; }

constexpr unsigned int kSecretDoor = 98;

}  // namespace

void SetObjectCategoryLookup(ObjectCategoryLookup lookup) { CategoryLookup() = std::move(lookup); }

// Row by row, the same order as 64 * y + x in EMaps::Cell: cell 130 is X 2, Y 2.
ELvlGrid::ELvlGrid() {
    for (int i = 0; i < kPlaneWords; ++i) {
        Cells[static_cast<std::size_t>(i)].X = i % 64;
        Cells[static_cast<std::size_t>(i)].Y = i / 64;
    }
}

// The statistics keep their old values until ComputeStatistics runs.
void ELvlGrid::SetPlanes(const Plane& plane0, const Plane& plane1) {
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        Cells[i].MapCode = plane0[i];
        Cells[i].ObjectCode = plane1[i];
    }
}

void ELvlGrid::GetPlanes(Plane& plane0, Plane& plane1) const {
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        plane0[i] = static_cast<std::uint16_t>(Cells[i].MapCode & 0xFFFF);
        plane1[i] = static_cast<std::uint16_t>(Cells[i].ObjectCode & 0xFFFF);
    }
}

void ELvlGrid::ComputeStatistics() {
    Doors = StaticObjects = SecretDoors = 0;
    Level1Guards = Level3Guards = Level4Guards = Superguards = 0;
    const ObjectCategoryLookup& lookup = CategoryLookup();
    for (const MapCell& cell : Cells) {
        // Doors come from the map code, so a door cell may also count for its object; Doors is not
        // part of TotalObjects.
        if (IsDoor(cell.MapCode))
            ++Doors;
        if (cell.ObjectCode == 0)
            continue;
        if (cell.ObjectCode == kSecretDoor) {
            ++SecretDoors;
            continue;
        }
        // An empty std::function tests false and gives category 0. A category outside 0 to 4 is
        // left out of the totals too.
        switch (lookup ? lookup(cell.ObjectCode) : 0) {
        case 0: ++StaticObjects; break;
        case 1: ++Level1Guards; break;
        case 2: ++Level3Guards; break;
        case 3: ++Level4Guards; break;
        case 4: ++Superguards; break;
        default: break;
        }
    }
    TotalGuards = Level1Guards + Level3Guards + Level4Guards + Superguards;
    TotalObjects = TotalGuards + SecretDoors + StaticObjects;
}

// The values are matched by position, so their order must follow the fields of LevelStatistics.
LevelStatistics ELvlGrid::Statistics() const {
    return {Name,         Absent,       Doors,       StaticObjects, SecretDoors, Level1Guards,
            Level3Guards, Level4Guards, Superguards, TotalGuards,   TotalObjects};
}

EMaps::EMaps(int levelCount) : levels_(static_cast<std::size_t>(levelCount > 0 ? levelCount : 0)) {}

LevelStatistics EMaps::Statistics(int level) {
    Grid(level).ComputeStatistics();
    return Grid(level).Statistics();
}

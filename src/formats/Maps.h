// SPDX-License-Identifier: GPL-3.0-or-later
// The level store: 64 by 64 cells per level with both plane codes, names and statistics.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "formats/MapCodec.h"

struct MapCell {
    int MapCode = 0;
    unsigned int ObjectCode = 0;
    int Y = 0;
    int X = 0;
};

// How an absent level (no level in its MAPHEAD slot) is listed.
inline constexpr const char* kAbsentLevelName = "(absent)";

struct LevelStatistics {
    std::string Name;
    bool Absent = false;
    int Doors = 0;
    int StaticObjects = 0;
    int SecretDoors = 0;
    int Level1Guards = 0;
    int Level3Guards = 0;
    int Level4Guards = 0;
    int Superguards = 0;
    int TotalGuards = 0;
    int TotalObjects = 0;
};

// Object category of an object code (0 static, 1..3 guards by difficulty, 4 superguard).
using ObjectCategoryLookup = std::function<int(unsigned int objectCode)>;

// Installs the lookup the statistics use; without one every object counts as category 0.
void SetObjectCategoryLookup(ObjectCategoryLookup lookup);

class ELvlGrid {
public:
    ELvlGrid();

    std::array<MapCell, kPlaneWords> Cells;
    std::string Name;
    // No level in this slot of MAPHEAD (entry 0) and not edited since: written back absent.
    bool Absent = false;
    int Doors = 0, StaticObjects = 0, SecretDoors = 0;
    int Level1Guards = 0, Level3Guards = 0, Level4Guards = 0, Superguards = 0;
    int TotalGuards = 0, TotalObjects = 0;

    void SetPlanes(const Plane& plane0, const Plane& plane1);
    void GetPlanes(Plane& plane0, Plane& plane1) const;
    void SetName(const std::string& text) { Name = text; }
    // The name, or "(absent)" for an absent level.
    std::string ShownName() const { return Absent ? kAbsentLevelName : Name; }
    void ComputeStatistics();
    LevelStatistics Statistics() const;
};

class EMaps {
public:
    explicit EMaps(int levelCount);

    int Count() const { return static_cast<int>(levels_.size()); }
    ELvlGrid& Grid(int level) { return levels_[static_cast<std::size_t>(level)]; }
    const ELvlGrid& Grid(int level) const { return levels_[static_cast<std::size_t>(level)]; }

    int GetMapCode(int x, int y, int level) const { return Cell(x, y, level).MapCode; }
    unsigned int GetObjectCode(int x, int y, int level) const { return Cell(x, y, level).ObjectCode; }
    // Setting a code makes an absent level a level.
    void SetMapCode(int x, int y, int value, int level) {
        Grid(level).Absent = false;
        Cell(x, y, level).MapCode = value;
    }
    void SetObjectCode(int x, int y, unsigned int value, int level) {
        Grid(level).Absent = false;
        Cell(x, y, level).ObjectCode = value;
    }

    // Recomputes the level's statistics and returns them.
    LevelStatistics Statistics(int level);

private:
    MapCell& Cell(int x, int y, int level) { return Grid(level).Cells[static_cast<std::size_t>(64 * y + x)]; }
    const MapCell& Cell(int x, int y, int level) const {
        return Grid(level).Cells[static_cast<std::size_t>(64 * y + x)];
    }

    std::vector<ELvlGrid> levels_;
};

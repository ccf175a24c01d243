// SPDX-License-Identifier: GPL-3.0-or-later
// The level family's read and write jobs and its commit.
#include <string>

#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"
#include "lifecycle/LevelFamily.h"

// Turns the levels held in memory into the MAPHEAD and GAMEMAPS images and back. On a read, both
// files are loaded whole, then each level is split between its grid in Maps, its LevelBlocks entry
// and its ReadDamage entry, which DamageLines later reports from. On a write, StoredLevelAt joins
// grid and block again, and both images are complete before CommitFamily gets them. FinishMaphead
// must come last, as it takes the final level count.
void ELevelFamily::BuildLevelFiles(const std::vector<StoredLevel>& levels, std::vector<std::uint8_t>& maphead,
                                   std::vector<std::uint8_t>& gamemaps) {
    StartLevelFiles(maphead, gamemaps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, maphead, gamemaps);
    FinishMaphead(maphead, static_cast<int>(levels.size()));
}

void ELevelFamily::WriteLevelFiles(const std::vector<StoredLevel>& levels, const std::string& context) {
    std::vector<std::uint8_t> maphead, gamemaps;
    BuildLevelFiles(levels, maphead, gamemaps);

    CommitContexts contexts(context);
    // The lambda holds its own copy of the context. A label of MAPHEAD turns
    // "ThreadWolf::TH_WriteWolf()" into "ThreadWolf::TH_WriteWolf() - CopyMachine(MAPHEAD)".
    contexts.backup = [context](const std::string& label) { return context + " - CopyMachine(" + label + ")"; };
    CommitFamily(folder_,
                 {{folder_.GameFile(MapheadName), maphead, "MAPHEAD"},
                  {folder_.GameFile(GamemapsName), gamemaps, "GAMEMAPS"}},
                 contexts);
}

// The index must be valid in both Maps and LevelBlocks, because the third plane is kept outside
// the grid. Damage is not filled in.
StoredLevel ELevelFamily::StoredLevelAt(int index) const {
    StoredLevel level;
    const ELvlGrid& grid = Maps->Grid(index);
    grid.GetPlanes(level.Plane0, level.Plane1);
    level.Third = LevelBlocks[static_cast<std::size_t>(index)];
    level.Name = grid.Name;
    level.Absent = grid.Absent;
    return level;
}

void ELevelFamily::TH_ReadWolf() {
    Gauge& gauge = Gauges.Gamemaps;
    if (!OpenWolfFiles())
        ReportFatal(12, "ThreadWolf::TH_ReadWolf()");
    std::vector<std::uint8_t> maphead, gamemaps;
    if (!MapheadHandle.ReadAll(maphead) || !GamemapsHandle.ReadAll(gamemaps))
        ReportFatal(12, "ThreadWolf::TH_ReadWolf()");
    gauge.SetRange(G->LevelCount - 1, 0);
    // Both lists get their full size before the loop, which stores by index; assign also drops
    // what an earlier read left.
    LevelBlocks.assign(static_cast<std::size_t>(G->LevelCount), LevelBlock{});
    ReadDamage.assign(static_cast<std::size_t>(G->LevelCount), LevelDamage::None);
    for (int i = 0; i < G->LevelCount; ++i) {
        gauge.Position = i;
        StoredLevel level = ReadStoredLevel(maphead, gamemaps, i);
        ReadDamage[static_cast<std::size_t>(i)] = level.Damage;
        LevelBlocks[static_cast<std::size_t>(i)] = std::move(level.Third);
        ELvlGrid& grid = Maps->Grid(i);
        grid.SetPlanes(level.Plane0, level.Plane1);
        grid.SetName(level.Name);
        grid.Absent = level.Absent;
    }
    CloseWolfFiles();
}

std::vector<std::string> ELevelFamily::DamageLines() const {
    return DescribeLevelDamage(ReadDamage, folder_.GameFile(MapheadName).filename().string(),
                               folder_.GameFile(GamemapsName).filename().string());
}

void ELevelFamily::TH_WriteWolf() {
    Gauge& gauge = Gauges.Gamemaps;
    // Without changes no level is gathered and neither file is committed.
    if (!G->MapsChanged()) {
        gauge.SetRange(1, 1);
        return;
    }
    // The loop's last Position is LevelCount - 1, hence the first argument.
    gauge.SetRange(G->LevelCount - 1, 0);
    std::vector<StoredLevel> levels;
    for (int i = 0; i < G->LevelCount; ++i) {
        gauge.Position = i;
        levels.push_back(StoredLevelAt(i));
    }
    const std::string context = "ThreadWolf::TH_WriteWolf()";
    WriteLevelFiles(levels, context);
}

void ELevelFamily::ReadJob() { TH_ReadWolf(); }

void ELevelFamily::WriteJob() { TH_WriteWolf(); }

// The level family's read and write jobs and its commit.
#include <string>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Progress.h"

void ELevelFamily::WriteLevelFiles(const std::vector<StoredLevel>& levels, const std::string& context) {
    std::vector<std::uint8_t> maphead, gamemaps;
    StartLevelFiles(maphead, gamemaps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, maphead, gamemaps);
    FinishMaphead(maphead, static_cast<int>(levels.size()));

    const auto mapheadTemp = manager_.TempFile(MapheadName);
    const auto gamemapsTemp = manager_.TempFile(GamemapsName);
    if (!platform::WriteNewFile(mapheadTemp, maphead)) {
        platform::RemoveFile(mapheadTemp);
        throw WriteFailure(9, context + " - MAPHEAD.QVK");
    }
    if (!platform::WriteNewFile(gamemapsTemp, gamemaps)) {
        platform::RemoveFile(mapheadTemp);
        platform::RemoveFile(gamemapsTemp);
        throw WriteFailure(9, context + " - GAMEMAPS.QVK");
    }
}

void ELevelFamily::CommitLevelFiles(const std::string& context) {
    const std::string names[2] = {MapheadName, GamemapsName};
    const std::string labels[2] = {"MAPHEAD", "GAMEMAPS"};
    auto dropTemporaries = [&] {
        for (const std::string& name : names)
            platform::RemoveFile(manager_.TempFile(name));
    };

    platform::ExclusiveFile check;
    for (const std::string& name : names) {
        if (!check.Open(manager_.GameFile(name))) {
            dropTemporaries();
            throw WriteFailure(12, context);
        }
        check.Close();
    }
    for (int i = 0; i < 2; ++i) {
        if (!G->CopyFile(manager_.BackupFile(names[i]), manager_.GameFile(names[i]))) {
            dropTemporaries();
            throw WriteFailure(10, context + " - CopyMachine(" + labels[i] + ")");
        }
    }
    const auto mapheadGame = manager_.GameFile(MapheadName);
    if (!platform::RenameFile(manager_.TempFile(MapheadName), mapheadGame)) {
        dropTemporaries();
        throw WriteFailure(10, context + " - rename(MAPHEAD)");
    }
    if (!platform::RenameFile(manager_.TempFile(GamemapsName), manager_.GameFile(GamemapsName))) {
        // Put the old MAPHEAD back so that the pair still belongs together.
        const auto restore = manager_.TempFile(MapheadName);
        if (platform::CopyWholeFile(restore, manager_.BackupFile(MapheadName)))
            platform::RenameFile(restore, mapheadGame);
        dropTemporaries();
        throw WriteFailure(10, context + " - rename(GAMEMAPS)");
    }
    platform::SyncDirectory(manager_.Directory);
}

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
    LevelBlocks.assign(static_cast<std::size_t>(G->LevelCount), LevelBlock{});
    for (int i = 0; i < G->LevelCount; ++i) {
        gauge.Position = i;
        StoredLevel level = ReadStoredLevel(maphead, gamemaps, i);
        LevelBlocks[static_cast<std::size_t>(i)] = std::move(level.Third);
        ELvlGrid& grid = Maps->Grid(i);
        grid.SetPlanes(level.Plane0, level.Plane1);
        grid.SetName(level.Name);
        grid.Absent = level.Absent;
    }
    CloseWolfFiles();
}

void ELevelFamily::TH_WriteWolf() {
    Gauge& gauge = Gauges.Gamemaps;
    if (!G->MapsChanged()) {
        gauge.SetRange(1, 1);
        return;
    }
    gauge.SetRange(G->LevelCount - 1, 0);
    std::vector<StoredLevel> levels;
    for (int i = 0; i < G->LevelCount; ++i) {
        gauge.Position = i;
        levels.push_back(StoredLevelAt(i));
    }
    const std::string context = "ThreadWolf::TH_WriteWolf()";
    WriteLevelFiles(levels, context);
    CommitLevelFiles(context);
}

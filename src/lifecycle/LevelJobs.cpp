// The level family's read and write jobs and its commit.
#include <string>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Progress.h"
#include "lifecycle/Threads.h"

void EManager::WriteLevelFiles(const std::vector<StoredLevel>& levels, const std::string& context) {
    std::vector<std::uint8_t> maphead, gamemaps;
    StartLevelFiles(maphead, gamemaps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, maphead, gamemaps);
    FinishMaphead(maphead, static_cast<int>(levels.size()));

    const auto mapheadTemp = TempFile(MapheadName);
    const auto gamemapsTemp = TempFile(GamemapsName);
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

void EManager::CommitLevelFiles(const std::string& context) {
    const std::string names[2] = {MapheadName, GamemapsName};
    const std::string labels[2] = {"MAPHEAD", "GAMEMAPS"};
    auto dropTemporaries = [&] {
        for (const std::string& name : names)
            platform::RemoveFile(TempFile(name));
    };

    platform::ExclusiveFile check;
    for (const std::string& name : names) {
        if (!check.Open(GameFile(name))) {
            dropTemporaries();
            throw WriteFailure(12, context);
        }
        check.Close();
    }
    for (int i = 0; i < 2; ++i) {
        if (!G->CopyFile(BackupFile(names[i]), GameFile(names[i]))) {
            dropTemporaries();
            throw WriteFailure(10, context + " - CopyMachine(" + labels[i] + ")");
        }
    }
    const auto mapheadGame = GameFile(MapheadName);
    if (!platform::RenameFile(TempFile(MapheadName), mapheadGame)) {
        dropTemporaries();
        throw WriteFailure(10, context + " - rename(MAPHEAD)");
    }
    if (!platform::RenameFile(TempFile(GamemapsName), GameFile(GamemapsName))) {
        // Put the old MAPHEAD back so that the pair still belongs together.
        const auto restore = TempFile(MapheadName);
        if (platform::CopyWholeFile(restore, BackupFile(MapheadName)))
            platform::RenameFile(restore, mapheadGame);
        dropTemporaries();
        throw WriteFailure(10, context + " - rename(GAMEMAPS)");
    }
    platform::SyncDirectory(Directory);
}

void ThreadWolf::TH_ReadWolf() {
    Gauge& gauge = Gauges.Gamemaps;
    EManager& m = *Manager;
    if (!m.OpenWolfFiles())
        ReportFatal(12, "ThreadWolf::TH_ReadWolf()");
    std::vector<std::uint8_t> maphead, gamemaps;
    if (!m.MapheadHandle.ReadAll(maphead) || !m.GamemapsHandle.ReadAll(gamemaps))
        ReportFatal(12, "ThreadWolf::TH_ReadWolf()");
    gauge.SetRange(G->LevelCount - 1, 0);
    m.LevelBlocks.assign(static_cast<std::size_t>(G->LevelCount), LevelBlock{});
    for (int i = 0; i < G->LevelCount; ++i) {
        gauge.Position = i;
        StoredLevel level = ReadStoredLevel(maphead, gamemaps, i);
        m.LevelBlocks[static_cast<std::size_t>(i)] = std::move(level.Third);
        ELvlGrid& grid = m.Maps->Grid(i);
        grid.SetPlanes(level.Plane0, level.Plane1);
        grid.SetName(level.Name);
    }
    m.CloseWolfFiles();
}

void ThreadWolf::TH_WriteWolf() {
    Gauge& gauge = Gauges.Gamemaps;
    if (!G->MapsChanged()) {
        gauge.SetRange(1, 1);
        return;
    }
    EManager& m = *Manager;
    gauge.SetRange(G->LevelCount - 1, 0);
    std::vector<StoredLevel> levels(static_cast<std::size_t>(G->LevelCount));
    for (int i = 0; i < G->LevelCount; ++i) {
        gauge.Position = i;
        StoredLevel& level = levels[static_cast<std::size_t>(i)];
        const ELvlGrid& grid = m.Maps->Grid(i);
        grid.GetPlanes(level.Plane0, level.Plane1);
        level.Third = m.LevelBlocks[static_cast<std::size_t>(i)];
        level.Name = grid.Name;
    }
    const std::string context = "ThreadWolf::TH_WriteWolf()";
    m.WriteLevelFiles(levels, context);
    m.CommitLevelFiles(context);
}

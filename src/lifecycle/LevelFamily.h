// SPDX-License-Identifier: GPL-3.0-or-later
// The level family: MAPHEAD and GAMEMAPS, the levels read from them, their jobs and commit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/LevelFiles.h"
#include "formats/Maps.h"
#include "lifecycle/FileFamily.h"
#include "platform/GameFile.h"

// The extensions of the games auto-detection recognises: "WL1", "WL6", "SOD".
std::vector<std::string> KnownGameExtensions();

class ELevelFamily : public IFileFamily {
public:
    using IFileFamily::IFileFamily;

    std::vector<std::string> FileNames() const override { return {MapheadName, GamemapsName}; }
    bool Open() override { return ConnectWolf(); }
    // Why the last DetectGame recognised no game; empty when it did.
    std::string OpenFailure() const override { return UnknownGame.reason; }
    void Close() override { CloseWolf(); }
    void Free() override { Maps.reset(); }
    void RequestRead() override { RequestReadWolf(); }
    void RequestWrite() override { RequestWriteWolf(); }
    void ReadJob() override;
    void WriteJob() override;
    bool Changed() const override;
    void SetChanged(bool changed) override;

    // Detects the game, checks that both files open and sets up one block per level; false
    // when the game is not recognised or a file cannot be opened (the files are then closed).
    bool ConnectWolf();
    // Sets LevelCount and Extension from the MAPHEAD file found; true without auto-detection.
    // False when no known game's MAPHEAD is there, UnknownGame then saying what was found.
    bool DetectGame();
    // Opens both files; false (both closed) when one is missing or locked, or when a
    // user-defined level count does not fit the size of MAPHEAD (after its message).
    bool OpenWolfFiles();
    void CloseWolfFiles();
    void CloseWolf();

    void RequestReadWolf();
    void RequestWriteWolf();
    // Reads every level into Maps and LevelBlocks; fatal (code 12) when the files cannot be read.
    void TH_ReadWolf();
    // Writes the levels when they changed; throws WriteFailure when the files cannot be written.
    void TH_WriteWolf();

    // Level `index` of the store as it is written: both planes, its third plane block, its name.
    StoredLevel StoredLevelAt(int index) const;

    // RLEW compression of one plane with its outer length word.
    std::vector<std::uint8_t> Compress(const Plane& plane) const;
    // MAPHEAD and GAMEMAPS holding `levels`, as WriteLevelFiles writes them.
    static void BuildLevelFiles(const std::vector<StoredLevel>& levels, std::vector<std::uint8_t>& maphead,
                                std::vector<std::uint8_t>& gamemaps);
    // Writes MAPHEAD and GAMEMAPS with `levels` through the temporary files MAPHEAD.QVK and
    // GAMEMAPS.QVK, with backups; throws WriteFailure (context + " - <file>") saying what the
    // files now hold when a step fails.
    void WriteLevelFiles(const std::vector<StoredLevel>& levels, const std::string& context);

    const std::string MapheadName = "MAPHEAD.";
    const std::string GamemapsName = "GAMEMAPS.";
    platform::ExclusiveFile MapheadHandle, GamemapsHandle;
    std::vector<LevelBlock> LevelBlocks;
    // How the last read found each level damaged, and the lines that say so naming the files
    // (none when whole).
    std::vector<LevelDamage> ReadDamage;
    std::vector<std::string> DamageLines() const override;
    std::unique_ptr<EMaps> Maps;
    int CurrentLevel = 0;

    // What the last failed DetectGame found: why no game was recognised, and the extension of
    // another game's MAPHEAD in the folder with the levels it holds (else empty and 0).
    struct Unrecognised {
        std::string reason;
        std::string extension;
        int levelCount = 0;
    };
    Unrecognised UnknownGame;
};

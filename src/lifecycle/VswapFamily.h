// SPDX-License-Identifier: GPL-3.0-or-later
// The VSWAP family: the walls, sprites and digitized sounds of VSWAP, its jobs and commit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lifecycle/FileFamily.h"
#include "platform/GameFile.h"
#include "resources/EChunk.h"

class EVswapFamily : public IFileFamily {
public:
    using IFileFamily::IFileFamily;

    std::vector<std::string> FileNames() const override { return {VswapName}; }
    bool Open() override { return OpenVSWAP(); }
    void Close() override { CloseVSWAP(); }
    void RequestRead() override { RequestReadVswap(); }
    void RequestWrite() override { RequestWriteVswap(); }
    void ReadJob() override;
    void WriteJob() override;
    bool Changed() const override;
    void SetChanged(bool changed) override;

    // Checks that VSWAP opens, then closes it; false when it cannot be opened.
    bool OpenVSWAP();
    bool OpenVswapFile();
    void CloseVswapFile();
    void CloseVSWAP();

    void RequestReadVswap();
    void RequestWriteVswap();
    // Reads every page into the kind lists and cooks the sounds; fatal (code 12) when VSWAP
    // cannot be read.
    void TH_ReadVSWAP();
    // Writes VSWAP when it changed; throws WriteFailure when it cannot be written.
    void TH_WriteVSWAP();

    // Builds DigiList from the sound pages (null for an empty one), the info page last, freeing
    // each page once its sounds are built, and frees Raw_SOUND; never reads outside the pages.
    void CookSounds(const std::vector<std::vector<std::uint8_t>*>& soundPages);
    // Splits DigiList into Raw_SOUND pages with the sound info page last; throws WriteFailure
    // when the info table cannot be stored in one page.
    void UnCookSounds();
    // Every page of the file in page order, as the writer lays it out (UnCookSounds first, its
    // pages freed again); throws WriteFailure when a sprite cannot be compiled or the file
    // cannot be expressed.
    std::vector<std::uint8_t> BuildVswapFile(const std::string& context);
    // Replaces VSWAP by `file` through VSWAP.QVK, with its backup VSWAP.BAK; throws WriteFailure
    // saying what VSWAP now holds when a step fails.
    void CommitVswapFile(const std::vector<std::uint8_t>& file, const std::string& context);
    // Compiles the chunk's pixels into its data; false (data unchanged) when it cannot.
    bool BuildSprite(EChunk& chunk);
    // Adds a pair of wall pages from "empty_wall.bmp" before the last `doors` pages; false after
    // "Out of Wall IDs" or when the template cannot be loaded.
    bool AddNewWall(int doors);
    // Appends a sprite from "empty_sprite.bmp"; false when the template cannot be loaded.
    bool AddNewSprite();
    // Appends a digitized sound of one sample of silence.
    void AddNewSound();
    // Inserts a wall before the last `doors` chunks of WallList (all of them when fewer) and
    // adds 1 to their index.
    void InsertBeforeDoors(std::unique_ptr<EChunk> chunk, int doors);
    // The wall, sprite or digitized sound at its browsing position; null for another kind or
    // a position outside the list.
    EChunk* CurrentChunk(int kind) const;

    const std::string VswapName = "VSWAP.";
    platform::ExclusiveFile VswapHandle;
    std::uint16_t VswapChunks = 0, VswapSpriteStart = 0, VswapSoundStart = 0;
    // What the last read found damaged in VSWAP (clauses of formats/Damage.h), and the line that
    // says so naming the file (none when whole).
    std::vector<std::string> ReadDamage;
    std::vector<std::string> DamageLines() const override;
    // Raw_SOUND: while a file is built, the sound pages to write, the info page last.
    ChunkList PageList, WallList, SpriteList, DigiList, Raw_SOUND;
    int WallCount = 0, SpriteCount = 0, SoundCount = 0, LostDigiCount = 0;

private:
    // Appends a chunk read from VSWAP to the list of its kind (Raw_SOUND for a sound page).
    void AddToKindList(std::unique_ptr<EChunk> chunk);
};

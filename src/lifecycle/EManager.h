// The central object: the connected game folder, its files and everything read from them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/Huffman.h"
#include "formats/LevelFiles.h"
#include "formats/Maps.h"
#include "platform/GameFile.h"
#include "resources/EChunk.h"

class QImage;
struct EListItem;

inline constexpr const char* kQvkRefusedText =
    "The extension 'QVK' is not allowed, since Quorvik uses this extension for temporary files!";

inline constexpr const char* kConnectFailureText =
    "Unable to connect to Wolfenstein! Check the following:\n"
    "-The files MUST NOT be write-protected (CD-ROM ?\?\?)\n"
    "-Don't put more than one version in a directory\n"
    "-In a network, make sure you have access rights\n"
    "-Some file(s) are missing";

class EManager {
public:
    EManager();
    ~EManager();
    EManager(const EManager&) = delete;
    EManager& operator=(const EManager&) = delete;

    // Recognises the game in `folder`, checks every file family, reads them all on the worker
    // threads; false when it could not connect (the state is then disconnected).
    bool Connect(const std::string& folder);
    bool ConnectWolf();
    bool DetectGame();
    bool OpenWolfFiles();
    void CloseWolfFiles();
    void CloseWolf();
    void Disconnect();

    bool OpenVSWAP();
    bool OpenVswapFile();
    void CloseVswapFile();
    void CloseVSWAP();

    bool OpenVGA();
    bool OpenVgaFiles();
    void CloseVgaFiles();
    void CloseVGA();

    bool OpenAUDIOT();
    bool OpenAudiotFiles();
    void CloseAudiotFiles();
    void CloseAUDIOT();

    void RequestReadWolf();
    void RequestWriteWolf();
    void RequestReadVswap();
    void RequestWriteVswap();

    // Writes every changed family on its thread and waits; false when a writer failed (its
    // failure has been shown, its files and change flag are as before).
    bool SaveAll();

    // The one-line entry preview of a list item (see mapeditor/Symbols.h); nothing without one.
    void PaintToThat(QImage& canvas, const EListItem* item) const;

    // RLEW compression of one plane with its outer length word.
    std::vector<std::uint8_t> Compress(const Plane& plane) const;

    // VSWAP pages and digitized sounds (VswapJobs.cpp, VswapChunks.cpp).
    // Builds DigiList from Raw_SOUND and frees Raw_SOUND; never reads outside the pages.
    void CookSounds();
    // Splits DigiList into Raw_SOUND pages with the sound info page last; throws WriteFailure
    // when the info table cannot be stored in one page.
    void UnCookSounds();
    // Every page of the file in page order, as the writer lays it out (UnCookSounds first);
    // throws WriteFailure when a sprite cannot be compiled or the file cannot be expressed.
    std::vector<std::uint8_t> BuildVswapFile(const std::string& context);
    // Writes VSWAP.QVK, flushes it, backs VSWAP up to VSWAP.BAK and renames the temporary file
    // over it; throws WriteFailure and leaves VSWAP as it was when any step fails.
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
    // Writes the temporary level files MAPHEAD.QVK and GAMEMAPS.QVK, flushed; throws
    // WriteFailure(9, context + " - <file>") when they cannot be written.
    void WriteLevelFiles(const std::vector<StoredLevel>& levels, const std::string& context);
    // Replaces the game's level files by the temporary ones, after backing them up; throws
    // WriteFailure and leaves the game files as they were when any step fails.
    void CommitLevelFiles(const std::string& context);

    // Paths in the game folder: the game file (found ignoring case), its temporary and backup.
    platform::fs::path GameFile(const std::string& baseName) const;
    platform::fs::path TempFile(const std::string& baseName) const;
    platform::fs::path BackupFile(const std::string& baseName) const;

    std::string Directory;
    const std::string MapheadName = "MAPHEAD.";
    const std::string GamemapsName = "GAMEMAPS.";
    const std::string VgaheadName = "VGAHEAD.";
    const std::string VgagraphName = "VGAGRAPH.";
    const std::string VgadictName = "VGADICT.";
    const std::string AudiohedName = "AUDIOHED.";
    const std::string AudiotName = "AUDIOT.";
    const std::string VswapName = "VSWAP.";

    platform::ExclusiveFile MapheadHandle, GamemapsHandle;
    std::vector<LevelBlock> LevelBlocks;
    std::unique_ptr<EMaps> Maps;
    int CurrentLevel = 0;
    bool Connected = false;

    platform::ExclusiveFile VswapHandle;
    std::uint16_t VswapChunks = 0, VswapSpriteStart = 0, VswapSoundStart = 0;
    // Raw_SOUND: the sound pages while reading (null for an empty page), the info page last;
    // after a write the pages written.
    ChunkList PageList, WallList, SpriteList, DigiList, Raw_SOUND;
    int WallCount = 0, SpriteCount = 0, SoundCount = 0, LostDigiCount = 0;

    HuffmanDict VgaDict{};  // internal form
    std::int64_t VgaheadSize = 0;
    int VgaChunkCount = 0;
    std::array<std::int32_t, 1024> VgaOffsets{};
    platform::ExclusiveFile VgadictHandle, VgaheadHandle, VgagraphHandle;

    int AudiotChunkCount = 0;
    std::array<std::uint32_t, 1024> AudiotOffsets{};
    platform::ExclusiveFile AudiohedHandle, AudiotHandle;

    // Map editing share, on the current level (mapeditor/MapEditing.cpp, LevelPackage.cpp).
    int GetMapCode(int x, int y) const;
    unsigned int GetObjectCode(int x, int y) const;
    void SetMapCode(int x, int y, int code);
    void SetObjectCode(int x, int y, unsigned int code);
    void MapMouseDown(int button, int x, int y);
    void MapMouseMove(int x, int y);
    void MapMouseUp();
    void ApplyTool(int x, int y);
    // plane 1 fills the walls/floor plane, 2 the objects plane (only cells on `wallCode`).
    void FloodFill(int x, int y, int oldCode, int newCode, int plane, int wallCode);
    void DeleteSelection();
    void AutoFloor();
    // false (nothing changes) outside 0..LevelCount - 1; clears the undo history otherwise.
    bool SetCurrentLevel(int n);
    void RequestFullRedraw();
    // Paints the whole current level into the map view when a full redraw is pending, then
    // clears the request (mapeditor/MapView.cpp).
    void FlushFullRedraw();
    LevelStatistics GetLevelStatistics();
    void ListLevelNames(std::vector<std::string>& names) const;
    // false when the file cannot be created or written (no file is left then).
    bool WriteLevelFile(const std::vector<std::string>& levels, const std::string& path);
    void ReadLevelFile(const std::string& path);
    bool MouseDown = false;
    int MouseButton = 0;
    bool FullRedrawPending = false;

private:
    // Refuses a user-defined extension of "QVK" or one no file name can hold, and level counts
    // outside 1..999, each with its message.
    bool CheckUserDefined();
    void WaitForWorkers();
    bool OpenGameFile(platform::ExclusiveFile& file, const std::string& baseName);
};

extern std::unique_ptr<EManager> Manager;

// SPDX-License-Identifier: GPL-3.0-or-later
// Play-test scratch folders: made fresh under the user's cache folder, filled with what Save
// all would write, locked while in use and removed afterwards (or by the next start).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/FolderLock.h"
#include "playtest/PlaytestEngine.h"

class EManager;

namespace fs = std::filesystem;

// $XDG_CACHE_HOME/quorvik/playtest (~/.cache/quorvik/playtest without it).
fs::path PlaytestRoot();

// A fresh folder under PlaytestRoot, locked while this object holds it and removed with it.
class ScratchFolder {
public:
    // Makes and locks a new folder; nullopt, with `error` saying why, when that fails.
    static std::optional<ScratchFolder> Create(std::string& error);
    ScratchFolder(ScratchFolder&&) noexcept = default;
    ScratchFolder& operator=(ScratchFolder&&) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const fs::path& Path() const { return path_; }
    // Removes the folder and everything in it now.
    void Remove();

private:
    ScratchFolder(fs::path path, platform::FolderLock lock) : path_(std::move(path)), lock_(std::move(lock)) {}
    fs::path path_;
    platform::FolderLock lock_;
};

// Removes the scratch folders under PlaytestRoot that no running play-test holds (left by a
// crash or a killed editor); returns how many it removed.
int RemoveStaleScratchFolders();

enum class Facing { North, East, South, West };

struct PlayerStart {
    int x = 0, y = 0;
    Facing facing = Facing::North;
};

// Fills the empty `folder` for `engine`: every family as Save all would leave it (unsaved edits
// included, change flags untouched), the game folder's files matching the engine's patterns,
// and, with `start`, level `level`'s player start moved there. False, with `error` set, when a
// step failed; the game folder is never written.
bool FillScratch(EManager& manager, const PlaytestEngine& engine, const fs::path& folder, int level,
                 const std::optional<PlayerStart>& start, std::string& error);

// Leaves level `level` of the level files in `folder` (named as `manager`'s, lower case when
// `lowerCase`) with one player start, at (x, y) facing `start.facing`; every other player
// start of the level is removed. False, with `error`, for a wall or door cell, or when the files
// cannot be read or written.
bool MovePlayerStart(const EManager& manager, const fs::path& folder, bool lowerCase, int level,
                     const PlayerStart& start, std::string& error);

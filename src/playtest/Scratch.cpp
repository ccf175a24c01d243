// SPDX-License-Identifier: GPL-3.0-or-later
#include "playtest/Scratch.h"

#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <fnmatch.h>
#include <set>
#include <unistd.h>

#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "platform/GameFile.h"

namespace {

// Makes, fills and clears away the folders that play-test engines run in. Create makes a uniquely
// named folder under PlaytestRoot and takes an exclusive lock on it, and the ScratchFolder object
// then owns both until Remove. FillScratch works in a fixed order: the manager's own files first,
// then the matching extras from the game folder, then the moved player start, which rewrites level
// files the first step wrote. The lock doubles as the sign of life: RemoveStaleScratchFolders
// deletes just those folders whose lock it can take itself.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Splits at semicolons, commas, spaces and tabs, so a pattern cannot contain a space. The extra
// ";" flushes the last word without a second push after the loop, and runs of separators yield no
// empty patterns: "*.cfg; *.wl6" gives two.
std::vector<std::string> Patterns(const std::string& text) {
    std::vector<std::string> patterns;
    std::string current;
    for (const char c : text + ";") {
        if (c == ';' || c == ' ' || c == '\t' || c == ',') {
            if (!current.empty())
                patterns.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return patterns;
}

// A pattern has to match the whole name, not a part of it, and case is ignored. An empty list
// matches nothing.
bool Matches(const std::vector<std::string>& patterns, const std::string& name) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0; });
}

// The editor's own files in a game folder, never handed to an engine.
bool IsEditorFile(const std::string& name) {
    const std::string ext = Lower(fs::path(name).extension().string());
    return ext == ".bak" || ext == ".qvk";
}

bool CopyMatchingFiles(const EManager& manager, const PlaytestEngine& engine, const fs::path& folder,
                       std::string& error) {
    const std::vector<std::string> patterns = Patterns(engine.copyPatterns);
    if (patterns.empty())
        return true;
    // Lower-case names of what the folder already holds. Files the manager wrote there, unsaved
    // edits included, thus win over the game folder's copies, whatever the case of either name.
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(folder))
        present.insert(Lower(entry.path().filename().string()));
    std::error_code ec;
    // When the game folder cannot be opened, the iterator starts at its end, so the loop is
    // skipped and the check of ec below reports it.
    for (const auto& entry : fs::directory_iterator(manager.Folder.Directory, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || IsEditorFile(name) || !Matches(patterns, name) || present.count(Lower(name)))
            continue;
        const fs::path copy = folder / (engine.lowerCase ? Lower(name) : name);
        std::error_code copyError;
        // Without copy options an existing target is an error, not an overwrite; the test against
        // `present` keeps that from happening for names met before.
        if (!fs::copy_file(entry.path(), copy, copyError)) {
            error = "Cannot copy " + entry.path().string() + " to the scratch folder: " + copyError.message() + ".";
            return false;
        }
        // Also covers two game files whose names differ only in case: the first one listed is
        // copied, the second skipped.
        present.insert(Lower(name));
    }
    if (ec) {
        error = "Cannot list the game folder " + manager.Folder.Directory + ": " + ec.message() + ".";
        return false;
    }
    return true;
}

}  // namespace

fs::path PlaytestRoot() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return fs::path(cache.toStdString()) / "quorvik" / "playtest";
}

std::optional<ScratchFolder> ScratchFolder::Create(std::string& error) {
    static std::atomic<int> counter{0};
    const fs::path root = PlaytestRoot();
    std::error_code ec;
    fs::create_directories(root, ec);
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The process id separates running editors, the counter separates folders of one process, and
    // the clock's digits make a clash with a leftover of an earlier process of the same id
    // unlikely.
    const fs::path path = root / (std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                                  std::to_string(stamp % 1000000));
    // create_directory returns false without setting ec when the folder is already there. That
    // counts as a failure too, since FillScratch expects an empty folder.
    if (ec || !fs::create_directory(path, ec)) {
        error = "The scratch folder cannot be made in " + root.string() + ": " +
                (ec ? ec.message() : std::string("it exists already")) + ".";
        return std::nullopt;
    }
    platform::FolderLock lock;
    if (!lock.Acquire(path, platform::FolderLock::Mode::Exclusive)) {
        // Nobody would own the folder after this return, so it is deleted here. This call
        // overwrites ec, which is why the message does not use it.
        fs::remove_all(path, ec);
        error = "The scratch folder " + path.string() + " cannot be locked.";
        return std::nullopt;
    }
    return ScratchFolder(path, std::move(lock));
}

ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
    if (this != &other) {
        // The folder held so far has to go before its path and lock are replaced, or nothing would
        // remember to delete it.
        Remove();
        path_ = std::move(other.path_);
        lock_ = std::move(other.lock_);
        other.path_.clear();
    }
    return *this;
}

ScratchFolder::~ScratchFolder() { Remove(); }

void ScratchFolder::Remove() {
    // Makes a second call, or a call on an emptied object, do nothing; a folder whose lock is not
    // held is left alone.
    if (path_.empty() || !lock_.Held())
        return;
    std::error_code ec;
    // Deleted while still locked, so that a stale-folder sweep elsewhere does not start on it
    // halfway. An error is ignored; a later sweep can take what remains.
    fs::remove_all(path_, ec);
    lock_.Release();
    path_.clear();
}

int RemoveStaleScratchFolders() {
    int removed = 0;
    std::error_code ec;
    // A root that does not exist yet gives an empty loop and a result of 0.
    for (const auto& entry : fs::directory_iterator(PlaytestRoot(), ec)) {
        if (!entry.is_directory())
            continue;
        platform::FolderLock probe;
        if (!probe.Acquire(entry.path(), platform::FolderLock::Mode::Exclusive))
            continue;  // a running play-test holds it
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
        removed += removeError ? 0 : 1;
    }
    return removed;
}

bool FillScratch(EManager& manager, const PlaytestEngine& engine, const fs::path& folder, int level,
                 const std::optional<PlayerStart>& start, std::string& error) {
    if (!manager.WriteAllTo(folder, engine.lowerCase, error))
        return false;
    if (!CopyMatchingFiles(manager, engine, folder, error))
        return false;
    // Without a start the level keeps the one it has, and the fill is complete here.
    return !start || MovePlayerStart(manager, folder, engine.lowerCase, level, *start, error);
}

bool MovePlayerStart(const EManager& manager, const fs::path& folder, bool lowerCase, int level,
                     const PlayerStart& start, std::string& error) {
    const FolderTarget target{folder, lowerCase};
    const fs::path mapheadPath = target.FileFor(manager.Folder.GameFile(manager.Levels.MapheadName));
    const fs::path gamemapsPath = target.FileFor(manager.Folder.GameFile(manager.Levels.GamemapsName));
    std::vector<std::uint8_t> maphead, gamemaps;
    if (!platform::ReadFileBytes(mapheadPath, maphead) || !platform::ReadFileBytes(gamemapsPath, gamemaps)) {
        error = "Cannot read the level files in the scratch folder " + folder.string() + ".";
        return false;
    }
    // Checked before `level` and the cell are used as indexes below.
    if (start.x < 0 || start.x >= 64 || start.y < 0 || start.y >= 64 || level < 0 || level >= G->LevelCount) {
        error = "There is no cell " + std::to_string(start.x) + ", " + std::to_string(start.y) + " in level " +
                std::to_string(level) + ".";
        return false;
    }
    const GameFacts& facts = FactsFor(G->Extension, G->LevelCount);
    // Every level is read, not just the edited one, because both files are rebuilt from nothing
    // and the others must be carried over in the same order.
    std::vector<StoredLevel> levels;
    for (int i = 0; i < G->LevelCount; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    StoredLevel& edited = levels[static_cast<std::size_t>(level)];
    // Planes are stored row by row, 64 cells each: cell (3, 2) is entry 131.
    const std::size_t cell = static_cast<std::size_t>(start.y * 64 + start.x);
    const int wall = edited.Plane0[cell];
    // Refused before anything is changed, so the files in the folder stay as they were.
    if (facts.IsWall(wall) || facts.Door(wall)) {
        error = "The player cannot start at " + std::to_string(start.x) + ", " + std::to_string(start.y) +
                ": the cell holds a " + (facts.Door(wall) ? "door." : "wall.");
        return false;
    }
    for (std::uint16_t& code : edited.Plane1)
        if (facts.Kind(code) == SpawnKind::Player)
            code = 0;
    // The games' player starts: 19 north, 20 east, 21 south, 22 west.
    edited.Plane1[cell] = static_cast<std::uint16_t>(19 + static_cast<int>(start.facing));
    // The level now holds a player start, so it must not be stored as an absent one.
    edited.Absent = false;
    std::vector<std::uint8_t> newMaphead, newGamemaps;
    StartLevelFiles(newMaphead, newGamemaps);
    for (const StoredLevel& stored : levels)
        AppendStoredLevel(stored, newMaphead, newGamemaps);
    FinishMaphead(newMaphead, G->LevelCount);
    if (!platform::WriteFileBytes(mapheadPath, newMaphead) || !platform::WriteFileBytes(gamemapsPath, newGamemaps)) {
        error = "Cannot write the level files in the scratch folder " + folder.string() + ".";
        return false;
    }
    return true;
}

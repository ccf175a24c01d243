// SPDX-License-Identifier: GPL-3.0-or-later
// The connected game folder as the file families see it: where their files are, how they open,
// and where the writers commit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Commit.h"
#include "platform/GameFile.h"

class CommitBatch;

// Where EManager::WriteAllTo directs the writers: a folder outside the game folder, and whether
// the files get lower-case names there.
struct FolderTarget {
    platform::fs::path folder;
    bool lowerCase = false;
    // The name a game file gets in `folder`.
    platform::fs::path FileFor(const platform::fs::path& gameFile) const;
};

class GameFolder {
public:
    // The path of a game file (a base name such as "MAPHEAD.") under the game's extension,
    // found in Directory ignoring case.
    platform::fs::path GameFile(const std::string& baseName) const;
    // Opens the game file of `baseName` (shared when ReadOnly); false when it is missing, not
    // writable or locked, the reason then kept for LastOpenFailure on this thread.
    bool OpenGameFile(platform::ExclusiveFile& file, const std::string& baseName) const;
    // What the last failed OpenGameFile on this thread found, one sentence; empty after
    // ClearOpenFailure.
    static const std::string& LastOpenFailure();
    static void ClearOpenFailure();

    // Sets the base names of every family's files, one list per family in the order the
    // families connect.
    void SetFamilyNames(std::vector<std::vector<std::string>> names) { familyNames_ = std::move(names); }
    // Every game file of the connected game, found or not.
    std::vector<platform::fs::path> AllGameFiles() const;
    // The game files of each family under `extension` (by default the connected one), found or
    // not: the files one commit replaces together.
    platform::GameFamilies FamilyFiles(const std::string& extension = {}) const;

    // The folder of a running EManager::WriteAllTo, or null while the writers commit to the game
    // folder.
    const FolderTarget* WriteTarget() const { return writeTarget_ ? &*writeTarget_ : nullptr; }
    void SetWriteTarget(std::optional<FolderTarget> target) { writeTarget_ = std::move(target); }
    // The running EManager::SaveAll's commit, in which the writers stage their files; null
    // otherwise.
    CommitBatch* SaveBatch() const { return saveBatch_; }
    void SetSaveBatch(CommitBatch* batch) { saveBatch_ = batch; }

    std::string Directory;
    // Set before connecting for a connection that only reads: the game files are opened for
    // reading only, and such a connection must not save.
    bool ReadOnly = false;

private:
    std::vector<std::vector<std::string>> familyNames_;
    std::optional<FolderTarget> writeTarget_;
    CommitBatch* saveBatch_ = nullptr;
};

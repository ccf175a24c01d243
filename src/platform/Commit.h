// SPDX-License-Identifier: GPL-3.0-or-later
// Crash-safe replacement of a family of game files, and the recovery of a replacement that a
// crash interrupted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// One game file of a commit.
struct CommitFile {
    fs::path game;                        // the file to replace, in the game folder
    std::span<const std::uint8_t> bytes;  // its new contents
    std::string label;                    // its name in messages, e.g. "MAPHEAD"
};

enum class CommitStep {
    GameFile,  // a game file is missing, not a regular file or held by another program
    Link,      // a game file is a link to a file outside the game folder
    Create,    // a temporary file cannot be created
    Write,
    Flush,
    Backup,  // a backup cannot be made
    Record,  // the commit record cannot be written, or an earlier one cannot be completed
    Rename,  // a temporary file cannot replace its game file
    Sync,    // the folder cannot be flushed after the renames
};

struct CommitFailure {
    CommitStep step;
    std::string label;   // the file the step failed for
    std::string reason;  // the system's reason, e.g. "No space left on device"
    bool unchanged;      // every game file still holds what it held before
    std::string state;   // one sentence saying what the game files now hold
};

// The game files of each family. When given, a commit record is followed only when every file
// it replaces belongs to one of them and it replaces no file twice.
using GameFamilies = std::vector<std::vector<fs::path>>;

struct CommitOptions {
    GameFamilies families;
    // A game file that links outside the game folder is replaced by a file in the folder; without
    // this such a commit fails at step Link before writing anything.
    bool replaceOutsideLinks = false;
};

// Replaces every game file by its new contents: flushed temporary files created exclusively
// (stale ones removed first, never followed), backups renamed over the old ones (hard links to
// the old files where the file system allows, else flushed copies), a
// commit record holding each temporary file's size and SHA-256, the renames. A game file that
// links to a file in the game folder is replaced at its target. A commit record left in the
// folder is completed first; one that is not followed (see RecoverCommit) fails the commit at
// step Record. Returns the failure, or nullopt when every file holds its new contents. Commits
// of one process run one at a time.
std::optional<CommitFailure> CommitFiles(const fs::path& dir, const std::vector<CommitFile>& files,
                                         const CommitOptions& options = {});

// One family's files as StageFiles left them for CommitStaged: flushed temporary files and
// backups made. The temporary files stay until committed or discarded.
class StagedFiles {
public:
    StagedFiles();
    ~StagedFiles();
    StagedFiles(StagedFiles&&) noexcept;
    StagedFiles& operator=(StagedFiles&&) noexcept;
    bool Empty() const;
    // The labels of its files, in order.
    std::vector<std::string> Labels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend std::optional<CommitFailure> StageFiles(const fs::path&, const std::vector<CommitFile>&,
                                                   const CommitOptions&, StagedFiles&);
    friend std::optional<CommitFailure> CommitStaged(const fs::path&, std::vector<StagedFiles>&);
    friend void DiscardStaged(StagedFiles&);
};

// CommitFiles split in two, so that the families of one save write and flush their files at the
// same time, each on its own thread, and one commit record then replaces them all. StageFiles
// completes an earlier record, writes and flushes the temporary files and makes the backups
// (hard links to the old files where the file system allows, else flushed copies); on failure
// nothing of `files` is left and the game files are unchanged.
std::optional<CommitFailure> StageFiles(const fs::path& dir, const std::vector<CommitFile>& files,
                                        const CommitOptions& options, StagedFiles& staged);
// Writes one commit record for every staged family's files, renames them all and flushes the
// folder; on failure the renames are undone (or the record is left to complete them) and
// `state` names every family's files. The staged files are used up either way.
std::optional<CommitFailure> CommitStaged(const fs::path& dir, std::vector<StagedFiles>& families);
// Removes the temporary files of a family that is not committed.
void DiscardStaged(StagedFiles& staged);

struct Recovery {
    enum class Outcome { Nothing, Completed, Removed, NotFollowed, Unfinished };
    Outcome outcome = Outcome::Nothing;
    std::string line;    // what was done or found, one line; empty for Nothing
    std::string reason;  // for NotFollowed and Unfinished: why
    // For Unfinished: a whole record could not be completed, so the game files may be part old,
    // part new. False when only stale temporary files could not be removed.
    bool recordLeft = false;
};

// Finishes what an interrupted commit left in `dir`: with its record, completes the renames;
// without, removes the stale temporary files of `gameFiles` (the family files a commit may
// replace, found or not). A whole record is followed only when it renames, within the folder,
// each family file's own temporary file onto it (or onto the file in the folder it links to),
// or game files to another extension, each source a regular file of the size and SHA-256 the
// record holds; when `families` is given, only files of one of them. Otherwise, and for a
// record that is no regular file of at most 64 KiB, the outcome is NotFollowed and nothing is
// changed. Unfinished when the folder cannot be changed.
Recovery RecoverCommit(const fs::path& dir, const std::vector<fs::path>& gameFiles, const GameFamilies& families = {});

// True when `dir` holds a commit record or temporary files of `gameFiles`; changes nothing.
bool HasUnfinishedCommit(const fs::path& dir, const std::vector<fs::path>& gameFiles);

// One rename of RenameFiles.
struct FileRename {
    fs::path from, to;
    std::string label;  // its name in messages, e.g. "MAPHEAD"
};

// Renames every file, none over an existing one: a commit record naming the renames is written
// first, so that the next recovery in `dir` completes an interrupted run; when a rename fails,
// those before it are undone. Returns the failure (`unchanged` when every file has its old name
// again), or nullopt when every file has its new name. `families` as for RecoverCommit.
std::optional<CommitFailure> RenameFiles(const fs::path& dir, const std::vector<FileRename>& renames,
                                         const GameFamilies& families = {});

// The sibling of `file` with its extension replaced by `extension`, in the letter case of the
// file's name (lower case for an all lower-case name); an existing entry of that name in
// another case keeps its own name.
fs::path SiblingFile(const fs::path& file, const std::string& extension);

// The commit record's name in the game folder.
inline constexpr const char* kCommitRecordName = "QUORVIK.QVK";
// The largest commit record that is read.
inline constexpr std::size_t kCommitRecordLimit = 64 * 1024;

}  // namespace platform

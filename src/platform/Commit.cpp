// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Commit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <sys/stat.h>

#include "platform/GameFile.h"

namespace platform {
namespace {

constexpr const char* kTempExtension = "QVK";
constexpr const char* kBackupTempExtension = "QVB";
constexpr const char* kBackupExtension = "BAK";
constexpr const char* kRecordMagic = "QUORVIK COMMIT 1";

std::mutex g_commitMutex;

enum class Holds { Old, New, Missing };

struct Entry {
    std::string label;
    fs::path game;    // as named in the game folder
    fs::path target;  // the file replaced: the game file, or the target of its link
    fs::path temp;    // beside the target
    fs::path backup, backupTemp;
    unsigned mode = 0644;
    std::span<const std::uint8_t> bytes;
    std::vector<std::uint8_t> old;
    Holds holds = Holds::Old;
};

// One entry of a commit record: the rename still to do.
struct Rename {
    std::string label;
    fs::path temp, target;
};

bool Exists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Reason() {
    if (errno == EWOULDBLOCK)
        return "the file is in use by another program";
    return SystemReason(errno);
}

std::string Join(const std::vector<std::string>& labels) {
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0)
            text += i + 1 == labels.size() ? " and " : ", ";
        text += labels[i];
    }
    return text;
}

std::string Verb(const std::vector<std::string>& labels, const char* one, const char* many) {
    return Join(labels) + (labels.size() == 1 ? one : many);
}

// What the game files hold; `recordLeft`: the next connect completes the commit.
std::string Describe(const std::vector<Entry>& entries, bool recordLeft) {
    std::vector<std::string> fresh, old, missing;
    for (const Entry& e : entries)
        (e.holds == Holds::New ? fresh : e.holds == Holds::Old ? old : missing).push_back(e.label);
    if (!recordLeft && fresh.empty() && missing.empty())
        return Verb(old, " is unchanged.", " are unchanged.");
    if (!recordLeft && old.empty() && missing.empty())
        return Verb(fresh, " holds the new version.", " hold the new version.");
    std::vector<std::string> parts;
    if (!fresh.empty())
        parts.push_back(Verb(fresh, " now holds the new version", " now hold the new version"));
    if (!old.empty())
        parts.push_back(Verb(old, " still holds the old version", " still hold the old version"));
    if (!missing.empty())
        parts.push_back(Verb(missing, " is missing", " are missing"));
    return Join(parts) + "; the next connect to this folder completes the save.";
}

CommitFailure Fail(CommitStep step, const std::string& label, std::string reason,
                   const std::vector<Entry>& entries, bool recordLeft = false) {
    bool unchanged = !recordLeft;
    for (const Entry& e : entries)
        unchanged = unchanged && e.holds == Holds::Old;
    return {step, label, std::move(reason), unchanged, Describe(entries, recordLeft)};
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '\t' || c == '\n') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

std::uint32_t Checksum(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Paths in the game folder are stored by name, so that a moved folder still recovers.
std::string StoredPath(const fs::path& dir, const fs::path& path) {
    return path.parent_path() == dir ? path.filename().string() : fs::absolute(path).string();
}

fs::path LoadedPath(const fs::path& dir, const std::string& stored) {
    const fs::path path(stored);
    return path.is_absolute() ? path : dir / path;
}

std::string RecordText(const fs::path& dir, const std::vector<Entry>& entries) {
    std::string text = std::string(kRecordMagic) + "\n";
    for (const Entry& e : entries)
        text += Escape(e.label) + "\t" + Escape(StoredPath(dir, e.temp)) + "\t" +
                Escape(StoredPath(dir, e.target)) + "\n";
    return text + "END " + Hex(Checksum(text)) + "\n";
}

// `name` with its extension replaced by `extension`, in the letter case of the name.
std::string SiblingName(const std::string& name, const std::string& extension) {
    const std::size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
    bool lower = false, upper = false;
    for (unsigned char c : name) {
        lower = lower || std::islower(c);
        upper = upper || std::isupper(c);
    }
    std::string ext = extension;
    for (char& c : ext)
        c = static_cast<char>(lower && !upper ? std::tolower(static_cast<unsigned char>(c))
                                              : std::toupper(static_cast<unsigned char>(c)));
    return base + ext;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// True when `target` is in the game folder or is the target of a link there.
bool BelongsToFolder(const fs::path& dir, const fs::path& target) {
    if (target.parent_path() == dir)
        return true;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        if (it->is_symlink(linkError) && fs::canonical(it->path(), linkError) == target && !linkError)
            return true;
    }
    return false;
}

// A record renames within the game folder, or a linked game file's own temporary file over its
// target: one that asks for more was not written here and is not followed.
bool Plausible(const fs::path& dir, const Rename& r) {
    if (r.temp.parent_path() != r.target.parent_path())
        return false;
    return r.target.parent_path() == dir ||
           (SameName(r.temp.filename().string(), SiblingName(r.target.filename().string(), kTempExtension)) &&
            BelongsToFolder(dir, r.target));
}

// The renames of a whole record; nullopt for a record that was not written to its end.
std::optional<std::vector<Rename>> ParseRecord(const fs::path& dir, const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t end = text.rfind("END ");
    if (end == std::string::npos || text.compare(0, std::string(kRecordMagic).size() + 1,
                                                 std::string(kRecordMagic) + "\n") != 0)
        return std::nullopt;
    const std::string body = text.substr(0, end);
    if (text.substr(end) != "END " + Hex(Checksum(body)) + "\n")
        return std::nullopt;
    std::vector<Rename> renames;
    std::size_t at = std::string(kRecordMagic).size() + 1;
    while (at < body.size()) {
        const std::size_t eol = body.find('\n', at);
        if (eol == std::string::npos)
            return std::nullopt;
        const std::string line = body.substr(at, eol - at);
        at = eol + 1;
        const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos)
            return std::nullopt;
        auto label = Unescape(line.substr(0, tab1));
        auto temp = Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
        auto target = Unescape(line.substr(tab2 + 1));
        if (!label || !temp || !target)
            return std::nullopt;
        renames.push_back({*label, LoadedPath(dir, *temp), LoadedPath(dir, *target)});
        if (!Plausible(dir, renames.back()))
            return std::nullopt;
    }
    return renames;
}

// The file a game file stands for: itself, or the target of its link; nullopt (errno set) for
// a link that leads nowhere.
std::optional<fs::path> Target(const fs::path& game) {
    std::error_code ec;
    if (!fs::is_symlink(game, ec))
        return game;
    fs::path target = fs::canonical(game, ec);
    if (!ec)
        return target;
    errno = ec.value();
    return std::nullopt;
}

std::vector<Entry> Entries(const std::vector<CommitFile>& files) {
    std::vector<Entry> entries(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        entries[i].label = files[i].label;
        entries[i].game = files[i].game.lexically_normal();
        entries[i].bytes = files[i].bytes;
    }
    return entries;
}

std::optional<CommitFailure> Prepare(std::vector<Entry>& entries) {
    for (Entry& e : entries) {
        const auto target = Target(e.game);
        struct stat st {};
        if (!target || ::stat(target->c_str(), &st) != 0)
            return Fail(CommitStep::GameFile, e.label, Reason(), entries);
        ExclusiveFile check;
        if (!S_ISREG(st.st_mode) || !check.Open(*target))
            return Fail(CommitStep::GameFile, e.label, S_ISREG(st.st_mode) ? Reason() : "not a regular file", entries);
        e.target = *target;
        e.mode = st.st_mode & 07777;
        e.temp = SiblingFile(e.target, kTempExtension);
        e.backup = SiblingFile(e.game, kBackupExtension);
        e.backupTemp = SiblingFile(e.game, kBackupTempExtension);
    }
    return std::nullopt;
}

void RemoveTemporaries(const std::vector<Entry>& entries) {
    for (const Entry& e : entries)
        RemoveFile(e.temp);
}

std::optional<CommitFailure> WriteTemporaries(std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        ExclusiveFile out;
        CommitStep step = CommitStep::Create;
        bool ok = RemoveFile(e.temp) && out.CreateNew(e.temp, e.mode);
        if (ok) {
            step = CommitStep::Write;
            ok = out.Write(e.bytes.data(), e.bytes.size());
        }
        if (ok) {
            step = CommitStep::Flush;
            ok = out.Flush();
        }
        if (!ok) {
            std::string reason = Reason();
            out.Close();
            RemoveTemporaries(entries);
            return Fail(step, e.label, std::move(reason), entries);
        }
    }
    return std::nullopt;
}

std::optional<CommitFailure> WriteBackups(std::vector<Entry>& entries) {
    for (Entry& e : entries) {
        ExclusiveFile in;
        bool ok = in.Open(e.target) && in.ReadAll(e.old);
        in.Close();
        ok = ok && WriteFlushedCopy(e.backupTemp, e.old, e.mode);
        if (ok && !RenameFile(e.backupTemp, e.backup)) {
            const int error = errno;
            RemoveFile(e.backupTemp);
            errno = error;
            ok = false;
        }
        if (!ok) {
            std::string reason = Reason();
            RemoveTemporaries(entries);
            return Fail(CommitStep::Backup, e.label, std::move(reason), entries);
        }
    }
    return std::nullopt;
}

bool WriteRecord(const fs::path& record, const std::string& text) {
    ExclusiveFile out;
    return RemoveFile(record) && out.CreateNew(record, 0644) && out.Write(text.data(), text.size()) && out.Flush();
}

bool SyncFolders(const fs::path& dir, const std::vector<fs::path>& targets) {
    std::set<fs::path> folders{dir};
    for (const fs::path& target : targets)
        folders.insert(target.parent_path());
    bool ok = true;
    for (const fs::path& folder : folders)
        ok = SyncDirectory(folder) && ok;
    return ok;
}

std::vector<fs::path> Targets(const std::vector<Entry>& entries) {
    std::vector<fs::path> targets;
    for (const Entry& e : entries)
        targets.push_back(e.target);
    return targets;
}

// Puts the old contents back under the game name. The new contents go back to their temporary
// name first, so that until the end the record still completes the commit.
bool Restore(Entry& e) {
    if (!WriteFlushedCopy(e.backupTemp, e.old, e.mode))
        return false;
    if (!RenameFile(e.target, e.temp)) {
        RemoveFile(e.backupTemp);
        return false;
    }
    e.holds = Holds::Missing;
    if (!RenameFile(e.backupTemp, e.target)) {
        RemoveFile(e.backupTemp);
        if (RenameFile(e.temp, e.target))
            e.holds = Holds::New;
        return false;
    }
    e.holds = Holds::Old;
    return true;
}

// After the rename of entry `failed` failed: undoes the renames before it, newest first. When
// one cannot be undone, the record stays and the next connect completes the commit.
CommitFailure RollBack(const fs::path& record, std::vector<Entry>& entries, std::size_t failed, std::string reason) {
    const std::string label = entries[failed].label;
    const fs::path dir = record.parent_path();
    for (std::size_t j = failed; j-- > 0;) {
        if (!Restore(entries[j])) {
            SyncFolders(dir, Targets(entries));
            return Fail(CommitStep::Rename, label, std::move(reason), entries, true);
        }
    }
    const bool recordLeft = !RemoveFile(record);
    if (!recordLeft)
        RemoveTemporaries(entries);
    SyncFolders(dir, Targets(entries));
    return Fail(CommitStep::Rename, label, std::move(reason), entries, recordLeft);
}

std::vector<fs::path> StaleFiles(const fs::path& dir, const std::vector<fs::path>& gameFiles) {
    std::set<fs::path> candidates;
    for (const fs::path& file : gameFiles) {
        const fs::path game = file.lexically_normal();
        candidates.insert(SiblingFile(game, kTempExtension));
        candidates.insert(SiblingFile(game, kBackupTempExtension));
        if (auto target = Target(game); target && *target != game)
            candidates.insert(SiblingFile(*target, kTempExtension));
    }
    if (auto record = FindFile(dir, kCommitRecordName))
        candidates.insert(*record);
    std::vector<fs::path> stale;
    for (const fs::path& path : candidates)
        if (Exists(path))
            stale.push_back(path);
    return stale;
}

Recovery Unfinished() {
    const std::string reason = Reason();
    return {Recovery::Outcome::Unfinished, "A save in this folder is unfinished and cannot be completed: " + reason + ".",
            reason};
}

Recovery RemoveStale(const fs::path& dir, const std::vector<fs::path>& gameFiles) {
    const std::vector<fs::path> stale = StaleFiles(dir, gameFiles);
    if (stale.empty())
        return {};
    std::vector<std::string> names;
    for (const fs::path& path : stale) {
        if (!RemoveFile(path))
            return Unfinished();
        names.push_back(path.filename().string());
    }
    if (!SyncDirectory(dir))
        return Unfinished();
    return {Recovery::Outcome::Removed, "Removed the temporary files of an unfinished save (" + Join(names) +
                                            "); the game files are as they were.", ""};
}

// Completes the commit of a whole record; nullopt when the record is torn (no rename was made).
std::optional<Recovery> CompleteRecord(const fs::path& dir, const fs::path& record) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(record, bytes))
        return Unfinished();
    const auto renames = ParseRecord(dir, bytes);
    if (!renames)
        return std::nullopt;
    std::vector<std::string> labels;
    std::vector<fs::path> targets;
    for (const Rename& r : *renames) {
        if (Exists(r.temp) && !RenameFile(r.temp, r.target))
            return Unfinished();
        labels.push_back(r.label);
        targets.push_back(r.target);
    }
    if (!SyncFolders(dir, targets) || !RemoveFile(record) || !SyncDirectory(dir))
        return Unfinished();
    return Recovery{Recovery::Outcome::Completed,
                    "Completed an unfinished save: " + Verb(labels, " now holds", " now hold") + " the saved version.", ""};
}

// The folder as the paths in it name it: "game/" and "game" are one folder.
fs::path Folder(const fs::path& dir) {
    fs::path normal = dir.lexically_normal();
    return normal.has_filename() || !normal.has_parent_path() ? normal : normal.parent_path();
}

Recovery RecoverLocked(const fs::path& rawDir, const std::vector<fs::path>& gameFiles) {
    const fs::path dir = Folder(rawDir);
    Recovery completed;
    if (auto record = FindFile(dir, kCommitRecordName)) {
        auto done = CompleteRecord(dir, *record);
        if (done && done->outcome == Recovery::Outcome::Unfinished)
            return *done;
        if (done)
            completed = *done;
    }
    Recovery removed = RemoveStale(dir, gameFiles);
    if (completed.outcome == Recovery::Outcome::Nothing || removed.outcome == Recovery::Outcome::Unfinished)
        return removed;
    return completed;
}

}  // namespace

fs::path SiblingFile(const fs::path& file, const std::string& extension) {
    return GamePath(file.parent_path(), SiblingName(file.filename().string(), extension));
}

std::optional<CommitFailure> CommitFiles(const fs::path& rawDir, const std::vector<CommitFile>& files) {
    std::lock_guard lock(g_commitMutex);
    const fs::path dir = Folder(rawDir);
    std::vector<Entry> entries = Entries(files);
    const Recovery earlier = RecoverLocked(dir, {});
    if (earlier.outcome == Recovery::Outcome::Unfinished)
        return Fail(CommitStep::Record, kCommitRecordName, earlier.reason, entries);
    if (auto failure = Prepare(entries))
        return failure;
    if (auto failure = WriteTemporaries(entries))
        return failure;
    if (auto failure = WriteBackups(entries))
        return failure;

    const fs::path record = GamePath(dir, kCommitRecordName);
    if (!WriteRecord(record, RecordText(dir, entries)) || !SyncDirectory(dir)) {
        std::string reason = Reason();
        RemoveFile(record);
        RemoveTemporaries(entries);
        return Fail(CommitStep::Record, kCommitRecordName, std::move(reason), entries);
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (!RenameFile(entries[k].temp, entries[k].target))
            return RollBack(record, entries, k, Reason());
        entries[k].holds = Holds::New;
    }
    if (!SyncFolders(dir, Targets(entries))) {
        std::string reason = Reason();
        RemoveFile(record);
        return Fail(CommitStep::Sync, entries.back().label, std::move(reason), entries);
    }
    // Every game file is whole and new: a record that cannot be removed only makes the next
    // connect say that it completed the save.
    RemoveFile(record);
    SyncDirectory(dir);
    return std::nullopt;
}

std::optional<CommitFailure> RenameFiles(const fs::path& rawDir, const std::vector<FileRename>& renames) {
    std::lock_guard lock(g_commitMutex);
    const fs::path dir = Folder(rawDir);
    auto failure = [](CommitStep step, const std::string& label, std::string reason, bool recordLeft) {
        return CommitFailure{step, label, std::move(reason), !recordLeft,
                             recordLeft ? "Some files have their new names; the next connect to this folder "
                                          "completes the renaming."
                                        : "Every file has its old name."};
    };
    std::vector<Entry> entries(renames.size());
    for (std::size_t i = 0; i < renames.size(); ++i) {
        entries[i].label = renames[i].label;
        entries[i].temp = renames[i].from.lexically_normal();
        entries[i].target = renames[i].to.lexically_normal();
    }
    const Recovery earlier = RecoverLocked(dir, {});
    if (earlier.outcome == Recovery::Outcome::Unfinished)
        return failure(CommitStep::Record, kCommitRecordName, earlier.reason, false);
    for (const Entry& e : entries) {
        if (!Exists(e.temp))
            return failure(CommitStep::GameFile, e.label, "the file is missing", false);
        if (Exists(e.target))
            return failure(CommitStep::GameFile, e.label, e.target.filename().string() + " already exists", false);
    }
    const fs::path record = GamePath(dir, kCommitRecordName);
    if (!WriteRecord(record, RecordText(dir, entries)) || !SyncDirectory(dir)) {
        std::string reason = Reason();
        RemoveFile(record);
        return failure(CommitStep::Record, kCommitRecordName, std::move(reason), false);
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (RenameFile(entries[k].temp, entries[k].target))
            continue;
        std::string reason = Reason();
        bool undone = true;
        for (std::size_t j = k; undone && j-- > 0;)
            undone = RenameFile(entries[j].target, entries[j].temp);
        SyncDirectory(dir);
        // Undone: the record would redo the renames. Not undone: it completes them.
        const bool recordLeft = !undone || !RemoveFile(record);
        SyncDirectory(dir);
        return failure(CommitStep::Rename, entries[k].label, std::move(reason), recordLeft);
    }
    SyncDirectory(dir);
    RemoveFile(record);
    SyncDirectory(dir);
    return std::nullopt;
}

Recovery RecoverCommit(const fs::path& dir, const std::vector<fs::path>& gameFiles) {
    std::lock_guard lock(g_commitMutex);
    return RecoverLocked(dir, gameFiles);
}

bool HasUnfinishedCommit(const fs::path& dir, const std::vector<fs::path>& gameFiles) {
    return !StaleFiles(dir, gameFiles).empty();
}

}  // namespace platform

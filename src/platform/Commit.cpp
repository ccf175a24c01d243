// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Commit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>

#include "platform/GameFile.h"

namespace platform {
namespace {

// Replaces or renames several game files as one unit that survives an interruption. A save writes
// temporary files and backups, then a checksummed record of the renames still to do, then renames,
// and finally removes the record. If a rename fails, the earlier ones are undone from the backups.
// Recovery, run before a new save or renaming and by RecoverCommit, finishes the renames of a
// whole record and clears away a torn one. Entries carry each file's paths, digest and current
// state through these steps, and one mutex guards recovery and commits.
constexpr const char* kTempExtension = "QVK";
// A backup is built under this name and then renamed over the previous one, so the old backup
// stays until its replacement is complete.
constexpr const char* kBackupTempExtension = "QVB";
constexpr const char* kBackupExtension = "BAK";
// First line of the record, compared in full by ParseRecord. A change of the record's format needs
// a new text here, or records in the old format would be read by the new rules.
constexpr const char* kRecordMagic = "QUORVIK COMMIT 2";

// Functions ending in Locked expect the caller to hold this. It is not recursive, so code that
// holds it must call RecoverLocked and not RecoverCommit.
std::mutex g_commitMutex;

// What is found under the game file's name at this moment. It starts as Old, becomes New after the
// rename, and is Missing between the two renames of an undo. Failure messages are built from it,
// so it must be updated right after each rename.
enum class Holds { Old, New, Missing };

// One file of a commit. RenameFiles uses the same type with `temp` as the present name and
// `target` as the new one, which lets both operations share the record format and the recovery.
struct Entry {
    std::string label;
    fs::path game;    // as named in the game folder
    fs::path target;  // the file replaced: the game file, or the target of its link
    fs::path temp;    // beside the target
    fs::path backup, backupTemp;
    unsigned mode = 0644;
    // A view, not a copy: the caller's buffers must stay alive until Stage has returned.
    std::span<const std::uint8_t> bytes;  // until the temporary file is written
    Holds holds = Holds::Old;
    std::uint64_t size = 0;  // of what `temp` holds when the record is written
    std::string sha256;      // of the same
};

// One entry of a commit record: the rename still to do, and what its source holds.
struct Rename {
    std::string label;
    fs::path temp, target;
    std::uint64_t size = 0;
    std::string sha256;
};

// Uses lstat, so a link that leads nowhere still counts as existing. A path that cannot be
// examined counts as absent.
bool Exists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Reads errno, so it must be called before any cleanup that could change it. That is why callers
// store its result before they close or remove files.
std::string Reason() {
    if (errno == EWOULDBLOCK)
        return "the file is in use by another program";
    return SystemReason(errno);
}

std::string Join(const std::vector<std::string>& labels) {
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // One label gives "A", two give "A and B", three give "A, B and C".
        if (i > 0)
            text += i + 1 == labels.size() ? " and " : ", ";
        text += labels[i];
    }
    return text;
}

// Both endings begin with their own space, since nothing is put between the labels and the verb.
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
    // Reached when a record is left or the states differ. With A new and B old the result is "A
    // now holds the new version and B still holds the old version; the next connect to this folder
    // completes the save."
    std::vector<std::string> parts;
    if (!fresh.empty())
        parts.push_back(Verb(fresh, " now holds the new version", " now hold the new version"));
    if (!old.empty())
        parts.push_back(Verb(old, " still holds the old version", " still hold the old version"));
    if (!missing.empty())
        parts.push_back(Verb(missing, " is missing", " are missing"));
    return Join(parts) + "; the next connect to this folder completes the save.";
}

CommitFailure Fail(CommitStep step, const std::string& label, std::string reason, const std::vector<Entry>& entries,
                   bool recordLeft = false) {
    // A failure counts as unchanged only when no record is left and every entry is Old. With a
    // record left, the next connect would still change files, even if none has changed yet.
    bool unchanged = !recordLeft;
    for (const Entry& e : entries)
        unchanged = unchanged && e.holds == Holds::Old;
    return {step, label, std::move(reason), unchanged, Describe(entries, recordLeft)};
}

// Tabs and line ends separate the record's fields and lines, so they must not occur inside one.
// The percent sign is escaped too, which makes the result reversible: "a%b" becomes "a%25b" and a
// tab becomes "%09".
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
        // A percent sign needs two hex digits after it: "%25" gives "%", while "%4" at the end or
        // "%zz" makes the whole text invalid. The test also means std::stoi below cannot throw.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

// Tells a completely written record from a torn one. The multiplication wraps at 32 bits, which
// unsigned arithmetic defines. Changing the calculation would make records already on disk look
// torn, and recovery would then discard them.
std::uint32_t Checksum(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// Eight digits with leading zeros, so 255 becomes "000000ff". ParseRecord compares this text
// exactly, which makes width and letter case part of the format.
std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Paths in the game folder are stored by name, so that a moved folder still recovers.
std::string StoredPath(const fs::path& dir, const fs::path& path) {
    return path.parent_path() == dir ? path.filename().string() : fs::absolute(path).string();
}

// Reverses StoredPath: a bare name is placed in the folder as it is called now, and an absolute
// path is kept.
fs::path LoadedPath(const fs::path& dir, const std::string& stored) {
    const fs::path path(stored);
    return path.is_absolute() ? path : dir / path;
}

// After the first line comes one line per entry with five fields separated by tabs: label,
// temporary path, target path, size and SHA-256. The closing END line holds the checksum of
// everything before it. ParseRecord expects this order.
std::string RecordText(const fs::path& dir, const std::vector<Entry>& entries) {
    std::string text = std::string(kRecordMagic) + "\n";
    for (const Entry& e : entries)
        text += Escape(e.label) + "\t" + Escape(StoredPath(dir, e.temp)) + "\t" + Escape(StoredPath(dir, e.target)) +
                "\t" + std::to_string(e.size) + "\t" + e.sha256 + "\n";
    return text + "END " + Hex(Checksum(text)) + "\n";
}

// Gives 64 lowercase hex digits. ParseRecord insists on that length, and ReadChecked compares the
// text as it stands.
std::string Sha256(std::span<const std::uint8_t> bytes) {
    const QByteArrayView view(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return QCryptographicHash::hash(view, QCryptographicHash::Sha256).toHex().toStdString();
}

// `name` with its extension replaced by `extension`, in the letter case of the name.
std::string SiblingName(const std::string& name, const std::string& extension) {
    const std::size_t dot = name.rfind('.');
    // Cuts at the last dot and keeps it. A name without a dot gets one, so "SAVE" with "QVK"
    // becomes "SAVE.QVK".
    const std::string base = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
    bool lower = false, upper = false;
    for (unsigned char c : name) {
        lower = lower || std::islower(c);
        upper = upper || std::isupper(c);
    }
    std::string ext = extension;
    // Lowercase is used only for a name that has lowercase letters and no capitals: "maps.abc"
    // gives "maps.qvk", while "MAPS.ABC" and "Maps.abc" get "QVK".
    for (char& c : ext)
        c = static_cast<char>(lower && !upper ? std::tolower(static_cast<unsigned char>(c))
                                              : std::toupper(static_cast<unsigned char>(c)));
    return base + ext;
}

// Ignores letter case, as recovery may meet game files written in either case. The sizes are
// compared first because std::equal would otherwise read past the end of a shorter `b`.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The text after the last dot, without the dot, unlike fs::path::extension. Empty when there is no
// dot.
std::string Extension(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Without a dot rfind returns npos, and substr then gives the whole name.
std::string Stem(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.substr(0, name.rfind('.'));
}

// The extensions a save gives its own files. Recovery uses this to refuse a record that treats
// such a file as a game file.
bool IsOwnExtension(const fs::path& path) {
    const std::string ext = Extension(path);
    return SameName(ext, kTempExtension) || SameName(ext, kBackupTempExtension) || SameName(ext, kBackupExtension);
}

// Resolves links as far as the path exists. On an error the path comes back as it was given, so a
// comparison with it can still be made.
fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical;
}

// What kind of entry `mode` is, for messages: "a folder", "a named pipe".
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no regular file";
}

// Opens `path` for reading when it is a regular file, never through a link and never waiting
// on a pipe; -1 with `why` ("is a folder") or errno set otherwise.
int OpenRegular(const fs::path& path, std::string& why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        why = "is " + KindOf(st.st_mode);
        return -1;
    }
    // The entry may change between lstat and open. O_NOFOLLOW refuses a link put there meanwhile,
    // O_NONBLOCK keeps a pipe from stalling the open, and the fstat below checks the file that was
    // really opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            why = "is a link";
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "is " + KindOf(st.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

// What ReadChecked found: why the file is not as wanted ("is a folder", "holds other bytes"),
// empty when it is; `error`, the system's error when it could not be read.
struct Check {
    std::string why;
    int error = 0;
};

// Keeps the system's error number with the text, so that CompleteRecord can tell a record it could
// not read from one it read and refused.
Check ReadError(int error) { return {"cannot be read: " + SystemReason(error), error}; }

// Reads the regular file `path` of at most `limit` bytes, or checks that it holds `size` bytes
// of SHA-256 `sha256` (when `bytes` is null).
Check ReadChecked(const fs::path& path, std::uint64_t limit, std::vector<std::uint8_t>* bytes, std::uint64_t size = 0,
                  const std::string& sha256 = {}) {
    std::string why;
    const int fd = OpenRegular(path, why);
    if (fd < 0)
        return why.empty() ? ReadError(errno) : Check{why};
    struct stat st {};
    ::fstat(fd, &st);
    const auto length = static_cast<std::uint64_t>(st.st_size);
    // Size is compared before any reading, so a file of the wrong length is refused without
    // hashing it. When the bytes are wanted, the limit bounds the memory used.
    if (length > limit || (!bytes && length != size)) {
        ::close(fd);
        return {bytes ? "is larger than " + std::to_string(limit / 1024) + " KiB" : "holds other bytes"};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<std::uint8_t> buffer(65536);
    std::uint64_t done = 0;
    while (done < length) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A read interrupted by a signal has taken nothing and is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::uint64_t>(n);
        if (bytes)
            bytes->insert(bytes->end(), buffer.begin(), buffer.begin() + n);
        else
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(buffer.data()), n));
    }
    // Saved at once because close can overwrite errno.
    const int error = errno;
    ::close(fd);
    if (done != length)
        return ReadError(error);
    if (!bytes && hash.result().toHex().toStdString() != sha256)
        return {"holds other bytes"};
    return {};
}

// The renames of a whole record; nullopt for a record that was not written to its end. `why`
// says what makes a whole record unreadable (empty when it is read).
std::optional<std::vector<Rename>> ParseRecord(const fs::path& dir, const std::vector<std::uint8_t>& bytes,
                                               std::string& why) {
    const std::string text(bytes.begin(), bytes.end());
    // Searches from the back because a label or path may itself contain "END ".
    const std::size_t end = text.rfind("END ");
    if (end == std::string::npos)
        return std::nullopt;
    const std::string body = text.substr(0, end);
    // The tail must match to the last character, so a cut line, bytes added after it or a changed
    // body all count as torn.
    if (text.substr(end) != "END " + Hex(Checksum(body)) + "\n")
        return std::nullopt;
    std::vector<Rename> renames;
    const std::string magic = std::string(kRecordMagic) + "\n";
    // Tested after the checksum: a whole record in another format is reported and kept, while a
    // torn one leads to cleaning up.
    if (body.compare(0, magic.size(), magic) != 0) {
        why = "it was not written by this version";
        return renames;
    }
    // Set in advance, so that each early return below reports a malformed line. It is cleared once
    // every line has been read.
    why = "it cannot be read";
    std::size_t at = magic.size();
    while (at < body.size()) {
        const std::size_t eol = body.find('\n', at);
        if (eol == std::string::npos)
            return renames;
        std::vector<std::string> fields;
        for (std::size_t from = at;;) {
            const std::size_t tab = body.find('\t', from);
            // A tab beyond the line's end belongs to a later line, so the current field stops at
            // the line end.
            if (tab == std::string::npos || tab > eol) {
                fields.push_back(body.substr(from, eol - from));
                break;
            }
            fields.push_back(body.substr(from, tab - from));
            from = tab + 1;
        }
        at = eol + 1;
        // A number of up to 19 digits fits in 64 bits unsigned, whose largest value has 20, so
        // std::stoull cannot overflow.
        if (fields.size() != 5 || fields[3].empty() || fields[3].size() > 19 ||
            fields[3].find_first_not_of("0123456789") != std::string::npos || fields[4].size() != 64)
            return renames;
        auto label = Unescape(fields[0]);
        auto temp = Unescape(fields[1]);
        auto target = Unescape(fields[2]);
        if (!label || !temp || !target)
            return renames;
        renames.push_back(
            {*label, LoadedPath(dir, *temp), LoadedPath(dir, *target), std::stoull(fields[3]), fields[4]});
    }
    why.clear();
    return renames;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// True when `path` names an entry directly in `dir`.
bool InFolder(const fs::path& dir, const fs::path& path) {
    const std::string name = path.filename().string();
    // The comparison is by text and resolves nothing. A path such as "dir/sub/../a" has the parent
    // "dir/sub/.." and is refused, even though it leads back into the folder.
    return path.parent_path() == dir && !name.empty() && name != "." && name != "..";
}

// The game file whose temporary file `r.temp` is, when `r` replaces it or the file in the folder
// it links to.
std::optional<fs::path> GameOfTemporary(const fs::path& dir, const Rename& r) {
    const std::string temp = r.temp.filename().string();
    if (IsOwnExtension(r.target))
        return std::nullopt;
    // The plain case: the temporary file is named after the very file it replaces.
    if (SameName(SiblingName(r.target.filename().string(), kTempExtension), temp))
        return r.target;
    std::error_code ec;
    // For a link, Prepare names the temporary file after the link but records the linked file as
    // the target. If A.ABC links to B.ABC, the record renames A.QVK over B.ABC, so the folder is
    // searched for a link that has that temporary name and leads to that target.
    const fs::path target = Canonical(dir) / r.target.filename();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        if (SameName(SiblingName(it->path().filename().string(), kTempExtension), temp) && it->is_symlink(linkError) &&
            fs::canonical(it->path(), linkError) == target && !linkError)
            return it->path();
    }
    return std::nullopt;
}

// The family of `families` holding a game file named `name`, if any.
std::optional<std::size_t> FamilyOf(const GameFamilies& families, const fs::path& name) {
    for (std::size_t f = 0; f < families.size(); ++f)
        for (const fs::path& game : families[f])
            if (SameName(game.filename().string(), name.filename().string()))
                return f;
    return std::nullopt;
}

// Why a source and its destination cannot be renamed as recorded; empty when they can.
std::string SourceProblem(const Rename& r, bool replacing) {
    const std::string from = r.temp.filename().string(), to = r.target.filename().string();
    // A missing source with an existing destination means this rename was done before the
    // interruption. Accepting it lets a partly completed record be followed to its end.
    if (!Exists(r.temp))
        return Exists(r.target) ? "" : "neither " + from + " nor " + to + " exists";
    if (!replacing && Exists(r.target))
        return to + " already exists";
    // No separate limit is needed here, because the recorded size already decides how much is
    // read.
    const Check check = ReadChecked(r.temp, UINT64_MAX, nullptr, r.size, r.sha256);
    return check.why.empty() ? "" : from + " " + check.why;
}

// Why a whole record is not followed; empty when it is a save's or a renaming's own record.
std::string RecordProblem(const fs::path& dir, const std::vector<Rename>& renames, const GameFamilies& families) {
    if (renames.empty())
        return "it names no file";
    // The first entry decides whether the record is a save or a renaming, and the others must
    // agree with it.
    const bool replacing = SameName(Extension(renames.front().temp), kTempExtension);
    std::set<std::string> targets;
    std::optional<std::pair<std::string, std::string>> extensions;
    for (const Rename& r : renames) {
        const std::string from = r.temp.filename().string(), to = r.target.filename().string();
        for (const fs::path* path : {&r.temp, &r.target})
            if (!InFolder(dir, *path))
                return "it names " + path->string() + ", outside the game folder";
        if (SameName(Extension(r.temp), kTempExtension) != replacing)
            return "it mixes a save with a renaming";
        std::optional<std::size_t> of;
        if (replacing) {
            const auto game = GameOfTemporary(dir, r);
            if (!game)
                return "it renames " + from + " over " + to + ", which is not that temporary file's game file";
            of = FamilyOf(families, *game);
        } else {
            const std::pair<std::string, std::string> pair{Extension(r.temp), Extension(r.target)};
            // A renaming may change just the extension, and each entry must change it in the same
            // way. A.ABC to A.XYZ followed by B.ABC to B.XYZ passes, while B.ABC to B.QQQ or to
            // C.XYZ is refused.
            if (!SameName(Stem(r.temp), Stem(r.target)) || SameName(pair.first, pair.second) ||
                IsOwnExtension(r.temp) || IsOwnExtension(r.target) ||
                (extensions &&
                 (!SameName(extensions->first, pair.first) || !SameName(extensions->second, pair.second))))
                return "it renames " + from + " to " + to;
            extensions = pair;
            // The families may list the files under their old or their new names, so both are
            // tried.
            of = FamilyOf(families, r.temp);
            if (!of)
                of = FamilyOf(families, r.target);
        }
        // An empty list of families means the caller does not know the game's files, and this test
        // is then left out.
        if (!families.empty() && !of)
            return to + " is not a game file of this game";
        // A save of several families replaces each file once.
        if (!targets.insert(Lower(r.target.filename().string())).second)
            return "it replaces " + to + " twice";
        // File contents are examined after the names have passed. As CompleteRecord renames
        // nothing until the whole record has been checked, a problem in the last entry leaves the
        // earlier files untouched.
        if (std::string why = SourceProblem(r, replacing); !why.empty())
            return why;
    }
    return {};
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
    // The filesystem library reports through `ec`, while callers word their message from errno.
    errno = ec.value();
    return std::nullopt;
}

// Fills in what is known without touching the disk. Prepare adds target, temporary and backup
// paths, mode and digest. The path is normalised so that its parent compares equal to the folder.
std::vector<Entry> Entries(const std::vector<CommitFile>& files) {
    std::vector<Entry> entries(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        entries[i].label = files[i].label;
        entries[i].game = files[i].game.lexically_normal();
        entries[i].bytes = files[i].bytes;
        entries[i].size = files[i].bytes.size();
    }
    return entries;
}

// Finds each game file's target, which must be a regular file in the game folder: a link to a
// file outside it fails, or with `replaceOutsideLinks` the link itself is replaced.
std::optional<CommitFailure> Prepare(const fs::path& dir, std::vector<Entry>& entries, bool replaceOutsideLinks) {
    // Link targets come back in canonical form, so the folder must be in that form too before the
    // two are compared.
    const fs::path home = Canonical(dir);
    for (Entry& e : entries) {
        const auto target = Target(e.game);
        struct stat st {};
        if (!target || ::stat(target->c_str(), &st) != 0)
            return Fail(CommitStep::GameFile, e.label, Reason(), entries);
        // Opening the target here finds a file that is in use before anything has been written.
        // The object lasts for this pass of the loop.
        ExclusiveFile check;
        if (!S_ISREG(st.st_mode) || !check.Open(*target))
            return Fail(CommitStep::GameFile, e.label, S_ISREG(st.st_mode) ? Reason() : "not a regular file", entries);
        const bool outside = *target != e.game && target->parent_path() != home;
        if (outside && !replaceOutsideLinks)
            return Fail(CommitStep::Link, e.label,
                        e.game.filename().string() + " is a link to " + target->string() + ", outside the game folder",
                        entries);
        // A target in the folder by the folder's own name, as the record stores it.
        e.target = outside ? e.game : *target == e.game ? e.game : dir / target->filename();
        // Keeps the permission bits and drops the file type: 0100644 becomes 0644. The temporary
        // file is created with them, so the replacement keeps the permissions.
        e.mode = st.st_mode & 07777;
        // Named after the game file, not after a link's target. GameOfTemporary depends on this
        // rule when it checks a record.
        e.temp = SiblingFile(e.game, kTempExtension);
        e.sha256 = Sha256(e.bytes);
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
        // Moves along with the work, so the failure names the operation that went wrong.
        CommitStep step = CommitStep::Create;
        // A leftover temporary file from an earlier save is removed first, since a new file is to
        // be created under that name.
        bool ok = RemoveFile(e.temp) && out.CreateNew(e.temp, e.mode);
        if (ok) {
            step = CommitStep::Write;
            ok = out.Write(e.bytes.data(), e.bytes.size());
        }
        if (ok) {
            step = CommitStep::Flush;
            // The contents must be on disk before CommitEntries writes a record that promises
            // them.
            ok = out.Flush();
        }
        if (!ok) {
            // The reason is taken before closing and removing, which may change errno. The
            // temporary files of all entries then go, including those already finished.
            std::string reason = Reason();
            out.Close();
            RemoveTemporaries(entries);
            return Fail(step, e.label, std::move(reason), entries);
        }
    }
    return std::nullopt;
}

// True when `a` and `b` are links to one file.
bool SameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file. `b` is examined with lstat, so a symbolic link to
    // `a` does not count as the same file.
    return ::stat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<CommitFailure> WriteBackups(std::vector<Entry>& entries) {
    for (Entry& e : entries) {
        bool ok = DuplicateFile(e.target, e.backupTemp, e.mode);
        if (ok && !RenameFile(e.backupTemp, e.backup)) {
            // Removing the half-made backup may change errno, so the rename's error is put back
            // for Reason below.
            const int error = errno;
            RemoveFile(e.backupTemp);
            errno = error;
            ok = false;
        }
        // A backup linked by a save that failed later is already this file, and a rename of one
        // link over another of the same file leaves both.
        if (ok && SameFile(e.target, e.backupTemp))
            RemoveFile(e.backupTemp);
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
    // The chain stops at the first step that fails. Callers remove whatever was written and must
    // also sync the folder, because flushing a new file does not secure its name.
    return RemoveFile(record) && out.CreateNew(record, 0644) && out.Write(text.data(), text.size()) && out.Flush();
}

bool SyncFolders(const fs::path& dir, const std::vector<fs::path>& targets) {
    std::set<fs::path> folders{dir};
    for (const fs::path& target : targets)
        folders.insert(target.parent_path());
    bool ok = true;
    // SyncDirectory stands first so that every folder is synced even after one has failed. The set
    // holds a shared folder once, so it is not synced again for each file.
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
    // Works from a copy, so the backup itself remains after the undo.
    if (!DuplicateFile(e.backup, e.backupTemp, e.mode))
        return false;
    if (!RenameFile(e.target, e.temp)) {
        RemoveFile(e.backupTemp);
        return false;
    }
    // From here until the next rename succeeds, nothing exists under the game name.
    e.holds = Holds::Missing;
    if (!RenameFile(e.backupTemp, e.target)) {
        RemoveFile(e.backupTemp);
        // The old contents could not be put in place, so the new ones are moved back. If that
        // fails too, the entry stays Missing and the record must remain.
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
    // Counts down from the entry before the failed one: with `failed` at 2 it visits 1 and then 0,
    // and with 0 nothing has to be undone.
    for (std::size_t j = failed; j-- > 0;) {
        if (!Restore(entries[j])) {
            SyncFolders(dir, Targets(entries));
            return Fail(CommitStep::Rename, label, std::move(reason), entries, true);
        }
    }
    // The record must go before the temporary files. If it stayed without them, recovery would
    // find existing targets, take the renames for done and report the save as completed. When it
    // cannot be removed, the temporary files are kept so that it can be followed.
    const bool recordLeft = !RemoveFile(record);
    if (!recordLeft)
        RemoveTemporaries(entries);
    SyncFolders(dir, Targets(entries));
    return Fail(CommitStep::Rename, label, std::move(reason), entries, recordLeft);
}

std::vector<fs::path> StaleFiles(const fs::path& dir, const std::vector<fs::path>& gameFiles) {
    // A set, because different game files can share a temporary name.
    std::set<fs::path> candidates;
    for (const fs::path& file : gameFiles) {
        const fs::path game = file.lexically_normal();
        candidates.insert(SiblingFile(game, kTempExtension));
        candidates.insert(SiblingFile(game, kBackupTempExtension));
        // For a link, a temporary file named after the linked file is looked for as well.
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

// Words its message from errno, so it must be called directly after the call that failed, or after
// errno has been set on purpose.
Recovery Unfinished(bool recordLeft = false) {
    const std::string reason = Reason();
    return {Recovery::Outcome::Unfinished,
            "A save in this folder is unfinished and cannot be completed: " + reason + ".", reason, recordLeft};
}

Recovery NotFollowed(const std::string& why) {
    return {Recovery::Outcome::NotFollowed,
            std::string(kCommitRecordName) + " in this folder was not followed: " + why +
                ". Nothing was changed; move it out of the folder to save.",
            std::string(kCommitRecordName) + " was not followed: " + why + "; move it out of the folder to save"};
}

// With an empty list of game files just the record can be found and removed. Commits about to
// start rely on this: temporary files staged for other families stay where they are.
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
    return {Recovery::Outcome::Removed,
            "Removed the temporary files of an unfinished save (" + Join(names) + "); the game files are as they were.",
            ""};
}

// Completes the commit of a whole record; nullopt when the record is torn (no rename was made).
std::optional<Recovery> CompleteRecord(const fs::path& dir, const fs::path& record, const GameFamilies& families) {
    std::vector<std::uint8_t> bytes;
    if (const Check check = ReadChecked(record, kCommitRecordLimit, &bytes); !check.why.empty()) {
        // Closing the file may have changed errno since, so the saved number is restored for
        // Unfinished to read.
        errno = check.error;
        return check.error ? Unfinished(true) : NotFollowed("it " + check.why);
    }
    std::string why;
    const auto renames = ParseRecord(dir, bytes, why);
    if (!renames)
        return std::nullopt;
    if (why.empty())
        why = RecordProblem(dir, *renames, families);
    if (!why.empty())
        return NotFollowed(why);
    std::vector<std::string> labels;
    std::vector<fs::path> targets;
    for (const Rename& r : *renames) {
        // A missing source was renamed in an earlier attempt and is passed over, so recovery can
        // itself be interrupted and run again. Its label is still listed, as its file holds the
        // saved version too.
        if (Exists(r.temp) && !RenameFile(r.temp, r.target))
            return Unfinished(true);
        labels.push_back(r.label);
        targets.push_back(r.target);
    }
    // The renames are synced before the record is removed, and the removal is synced after that.
    // In the other order a power loss could drop both the record and some of the renames.
    if (!SyncFolders(dir, targets) || !RemoveFile(record) || !SyncDirectory(dir))
        return Unfinished(true);
    return Recovery{Recovery::Outcome::Completed,
                    "Completed an unfinished save: " + Verb(labels, " now holds", " now hold") + " the saved version.",
                    ""};
}

// The folder as the paths in it name it: "game/" and "game" are one folder.
fs::path Folder(const fs::path& dir) {
    // A path ending in a slash has no file name, so its parent is taken: "game/./" becomes "game/"
    // and then "game". InFolder compares parents by text and needs this one form.
    fs::path normal = dir.lexically_normal();
    return normal.has_filename() || !normal.has_parent_path() ? normal : normal.parent_path();
}

Recovery RecoverLocked(const fs::path& rawDir, const std::vector<fs::path>& gameFiles, const GameFamilies& families) {
    const fs::path dir = Folder(rawDir);
    Recovery completed;
    if (auto record = FindFile(dir, kCommitRecordName)) {
        auto done = CompleteRecord(dir, *record, families);
        // Stops before the cleaning below, since the temporary files may still be needed to
        // complete the record.
        if (done && (done->outcome == Recovery::Outcome::Unfinished || done->outcome == Recovery::Outcome::NotFollowed))
            return *done;
        if (done)
            completed = *done;
    }
    // Reached without a record, after a torn one and after a completed one. A torn record is
    // removed here together with the temporary files of the given game files.
    Recovery removed = RemoveStale(dir, gameFiles);
    // A failed clean-up outweighs a completed save, because its error has to reach the caller.
    if (completed.outcome == Recovery::Outcome::Nothing || removed.outcome == Recovery::Outcome::Unfinished)
        return removed;
    return completed;
}

// An earlier commit's failure to recover, as the failure of the commit about to start.
std::optional<CommitFailure> EarlierFailure(const Recovery& earlier, const std::vector<Entry>& entries) {
    if (earlier.outcome != Recovery::Outcome::Unfinished && earlier.outcome != Recovery::Outcome::NotFollowed)
        return std::nullopt;
    // The entries have not been touched yet, so the failure reports the files as unchanged.
    return Fail(CommitStep::Record, kCommitRecordName, earlier.reason, entries);
}

}  // namespace

fs::path SiblingFile(const fs::path& file, const std::string& extension) {
    return GamePath(file.parent_path(), SiblingName(file.filename().string(), extension));
}

struct StagedFiles::Impl {
    std::vector<Entry> entries;
};

StagedFiles::StagedFiles() : impl_(std::make_unique<Impl>()) {}
StagedFiles::~StagedFiles() = default;
StagedFiles::StagedFiles(StagedFiles&&) noexcept = default;
StagedFiles& StagedFiles::operator=(StagedFiles&&) noexcept = default;

// A moved-from object has no impl_ and counts as empty.
bool StagedFiles::Empty() const { return !impl_ || impl_->entries.empty(); }

std::vector<std::string> StagedFiles::Labels() const {
    std::vector<std::string> labels;
    for (const Entry& e : impl_->entries)
        labels.push_back(e.label);
    return labels;
}

namespace {

// Writes, flushes and backs up one family's files; on failure nothing of them is left.
std::optional<CommitFailure> Stage(const fs::path& dir, std::vector<Entry>& entries, bool replaceOutsideLinks) {
    if (auto failure = Prepare(dir, entries, replaceOutsideLinks))
        return failure;
    // The new contents are written in full before the first backup is touched, so a full disk
    // found here leaves the earlier backups as they were.
    if (auto failure = WriteTemporaries(entries))
        return failure;
    if (auto failure = WriteBackups(entries))
        return failure;
    // Drops the views, so the caller may free its buffers between staging and committing.
    for (Entry& e : entries)
        e.bytes = {};
    return std::nullopt;
}

// One commit record for every staged entry, the renames, the folders flushed.
std::optional<CommitFailure> CommitEntries(const fs::path& dir, std::vector<Entry>& entries) {
    const fs::path record = GamePath(dir, kCommitRecordName);
    // The record and its folder entry must be on disk before the first rename. From then on an
    // interruption can be completed; without it some files could be new and others old with
    // nothing to say so.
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
    // All renames are done, but they may not be on disk. The failure is reported with every entry
    // as New, so its text says that the files hold the new version.
    if (!SyncFolders(dir, Targets(entries))) {
        std::string reason = Reason();
        RemoveFile(record);
        return Fail(CommitStep::Sync, entries.back().label, std::move(reason), entries);
    }
    // Every game file is whole, new and flushed: a record whose removal is lost is completed
    // with nothing left to rename, so the removal needs no flush of its own.
    RemoveFile(record);
    return std::nullopt;
}

}  // namespace

std::optional<CommitFailure> StageFiles(const fs::path& rawDir, const std::vector<CommitFile>& files,
                                        const CommitOptions& options, StagedFiles& staged) {
    const fs::path dir = Folder(rawDir);
    std::vector<Entry> entries = Entries(files);
    {
        // The lock covers the recovery alone; the staging after it runs without the lock.
        std::lock_guard lock(g_commitMutex);
        if (auto failure = EarlierFailure(RecoverLocked(dir, {}, options.families), entries))
            return failure;
    }
    if (auto failure = Stage(dir, entries, options.replaceOutsideLinks))
        return failure;
    // Handed over on success only, so after a failure `staged` keeps what it had before.
    staged.impl_->entries = std::move(entries);
    return std::nullopt;
}

std::optional<CommitFailure> CommitStaged(const fs::path& rawDir, std::vector<StagedFiles>& families) {
    std::lock_guard lock(g_commitMutex);
    std::vector<Entry> entries;
    // Gathers the entries of all families into one list, so that one record covers them: families
    // of 3 and 2 files give a record with 5 entries. The families are empty afterwards, even when
    // the commit fails, since CommitEntries does the cleaning up.
    for (StagedFiles& family : families) {
        for (Entry& e : family.impl_->entries)
            entries.push_back(std::move(e));
        family.impl_->entries.clear();
    }
    // With nothing staged no record is written and the call succeeds.
    if (entries.empty())
        return std::nullopt;
    return CommitEntries(Folder(rawDir), entries);
}

// Game files have not been touched at this point, so removing the temporary files is enough. The
// backups made while staging stay.
void DiscardStaged(StagedFiles& staged) {
    RemoveTemporaries(staged.impl_->entries);
    staged.impl_->entries.clear();
}

std::optional<CommitFailure> CommitFiles(const fs::path& rawDir, const std::vector<CommitFile>& files,
                                         const CommitOptions& options) {
    // Held from recovery to the last rename, so no other commit in this process comes between
    // staging and renaming.
    std::lock_guard lock(g_commitMutex);
    const fs::path dir = Folder(rawDir);
    std::vector<Entry> entries = Entries(files);
    if (auto failure = EarlierFailure(RecoverLocked(dir, {}, options.families), entries))
        return failure;
    if (auto failure = Stage(dir, entries, options.replaceOutsideLinks))
        return failure;
    return CommitEntries(dir, entries);
}

std::optional<CommitFailure> RenameFiles(const fs::path& rawDir, const std::vector<FileRename>& renames,
                                         const GameFamilies& families) {
    std::lock_guard lock(g_commitMutex);
    const fs::path dir = Folder(rawDir);
    // A renaming gets its own wording, because the texts of Describe speak of old and new versions
    // of the contents.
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
    if (auto earlier = EarlierFailure(RecoverLocked(dir, {}, families), entries))
        return failure(CommitStep::Record, kCommitRecordName, earlier->reason, false);
    // All files are checked and hashed before the record is written, so a problem with the last
    // one is found while every file still has its old name.
    for (Entry& e : entries) {
        std::vector<std::uint8_t> bytes;
        if (!Exists(e.temp))
            return failure(CommitStep::GameFile, e.label, "the file is missing", false);
        // A rename silently replaces an existing destination, and a renaming keeps no backups to
        // restore it from.
        if (Exists(e.target))
            return failure(CommitStep::GameFile, e.label, e.target.filename().string() + " already exists", false);
        if (!ReadFileBytes(e.temp, bytes))
            return failure(CommitStep::GameFile, e.label, Reason(), false);
        e.size = bytes.size();
        e.sha256 = Sha256(bytes);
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
        // Undoes the newest rename first and stops at the first one that fails, because from there
        // the record has to complete the renaming.
        for (std::size_t j = k; undone && j-- > 0;)
            undone = RenameFile(entries[j].target, entries[j].temp);
        SyncDirectory(dir);
        // Undone: the record would redo the renames. Not undone: it completes them.
        const bool recordLeft = !undone || !RemoveFile(record);
        SyncDirectory(dir);
        return failure(CommitStep::Rename, entries[k].label, std::move(reason), recordLeft);
    }
    // The new names are synced before the record goes, so a power loss in between still leaves a
    // record to follow.
    SyncDirectory(dir);
    RemoveFile(record);
    SyncDirectory(dir);
    return std::nullopt;
}

Recovery RecoverCommit(const fs::path& dir, const std::vector<fs::path>& gameFiles, const GameFamilies& families) {
    std::lock_guard lock(g_commitMutex);
    return RecoverLocked(dir, gameFiles, families);
}

// Looks without changing anything and without taking the lock. Files staged but not yet committed
// also make it true, since their temporary files exist.
bool HasUnfinishedCommit(const fs::path& dir, const std::vector<fs::path>& gameFiles) {
    return !StaleFiles(dir, gameFiles).empty();
}

}  // namespace platform

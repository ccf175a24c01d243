// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/Commit.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

using namespace platform;

namespace {

// The stream is a temporary, so the file is closed at the end of the statement and the next call
// sees all the bytes. An existing file is cut to the new text, and binary mode keeps line ends as
// given.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The bytes of a text that outlives the span (a literal), never of a temporary string.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Gives 64 lower-case hex digits, the form a record line carries. The length is passed along, so a
// zero byte in the text would not end it early.
std::string Sha256(const std::string& text) {
    return QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// One line of a record as a save writes it: what `from` holds when it holds `contents`.
struct Line {
    // The cases fill these by position. Only the size and hash of `contents` reach the record,
    // never the bytes, so a case can make the record disagree with the file it plants.
    std::string label, from, to, contents;
};

// A whole record, with the checksum anyone can compute.
std::string RecordText(const std::vector<Line>& lines, const std::string& magic = "QUORVIK COMMIT 2") {
    // The first line can be swapped for another format's; the checksum is computed afterwards and
    // still matches, so a refusal must come from the line itself.
    std::string text = magic + "\n";
    for (const Line& l : lines)
        text += l.label + "\t" + l.from + "\t" + l.to + "\t" + std::to_string(l.contents.size()) + "\t" +
                Sha256(l.contents) + "\n";
    // FNV-1a in 32 bits, over all lines so far with their line ends but without the END line.
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on, and the unsigned char in
    // the loop keeps bytes above 127 from being sign-extended.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    // "END ", eight hex digits and the line end make 13 characters, 14 with the terminating zero,
    // so 16 bytes are enough.
    char end[16];
    std::snprintf(end, sizeof end, "END %08x\n", h);
    return text + end;
}

// Every entry under `root` with its contents (a link with its target, a folder as "<dir>", a
// large file by its size).
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    // The iterator lists a link to a folder but does not descend into it, so a link cannot pull a
    // tree from elsewhere into the snapshot.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path p = it->path();
        const std::string key = fs::relative(p, root).string();
        // The link test must come first, because the other tests look through a link at its
        // target. A file above 1 MiB is told by size alone, so the 3 GB sparse file below becomes
        // "<3221225472 bytes>" instead of being read. A pipe reaches the last branch without being
        // opened, which would wait for a writer.
        if (fs::is_symlink(p))
            entries[key] = "-> " + fs::read_symlink(p).string();
        else if (fs::is_directory(p))
            entries[key] = "<dir>";
        else if (fs::is_regular_file(p) && fs::file_size(p) > (1u << 20))
            entries[key] = "<" + std::to_string(fs::file_size(p)) + " bytes>";
        else if (fs::is_regular_file(p))
            entries[key] = ReadText(p);
        else
            entries[key] = "<special>";
    }
    return entries;
}

// Named constants rather than literals at the point of use, because Bytes makes a view that must
// not outlive its text.
const std::string kHead = "maphead bytes", kMaps = "gamemaps bytes", kVswap = "vswap bytes, the walls";
const std::string kSavedHead = "saved head", kSavedMaps = "saved maps";

// A folder of a few shareware-named game files, with a place outside it.
struct Folder {
    // Both temporary folders are members and so exist before this body runs. The victim is the
    // file that planted records try to reach from the game folder.
    Folder() {
        Write(dir.path() / "MAPHEAD.WL1", kHead);
        Write(dir.path() / "GAMEMAPS.WL1", kMaps);
        Write(dir.path() / "VSWAP.WL1", kVswap);
        Write(outside.path() / "victim.txt", "precious");
    }
    fs::path Path(const std::string& name) const { return dir.path() / name; }
    std::vector<fs::path> Games() const { return {Path("MAPHEAD.WL1"), Path("GAMEMAPS.WL1"), Path("VSWAP.WL1")}; }
    // The two map files form one family, to be replaced together, and VSWAP a family of its own.
    GameFamilies Families(const std::string& ext = "WL1") const {
        return {{Path("MAPHEAD." + ext), Path("GAMEMAPS." + ext)}, {Path("VSWAP." + ext)}};
    }
    // Writes under the record's name directly, without a save, so that a case can state anything
    // in a record.
    void Plant(const std::string& text) const { Write(Path(kCommitRecordName), text); }
    TempDir dir, outside;
};

// Runs `work` in a child process; true when it ended by itself within `seconds`.
bool EndsWithin(double seconds, const std::function<void()>& work) {
    // The child works on a copy of memory: whatever `work` stores is lost to the parent, and the
    // exit status is the one result that comes back.
    const pid_t pid = fork();
    if (pid == 0) {
        work();
        // _exit skips destructors and exit handlers, so objects copied from the parent, such as
        // its TempDir, are not torn down a second time by the child.
        _exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, which is what allows the deadline
    // to be checked between polls.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL cannot be caught or ignored, so the waitpid after it, which does block, is
            // sure to return and reaps the child.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child that ended in time but through a signal, or with a status other than 0, counts as a
    // failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A record handed over with a folder is followed only for a save's own renames: anything else
// changes no file, is said in one line, and keeps a save from writing until it is moved away.
TEST(CommitRecord, APlantedRecordIsNotFollowedAndChangesNothing) {
    // `plant` sets up the folder and `says` is a part of the line recovery must give. With
    // `withFamilies` false recovery is told no families, so the refusal has to follow from the
    // record and the folder alone.
    struct Case {
        const char* what;
        std::function<void(const Folder&)> plant;
        const char* says;  // in the line
        bool withFamilies = true;
    } cases[] = {
        {"another game file over a game file",
         [](const Folder& f) {
             // Size, hash and checksum are all right here; what must stop it is that the source is
             // a game file and not a temporary one.
             f.Plant(RecordText({{"MAPHEAD", "VSWAP.WL1", "MAPHEAD.WL1", kVswap}}));
         },
         "VSWAP.WL1 to MAPHEAD.WL1", false},
        {"a temporary file over a file outside the folder",
         [](const Folder& f) {
             Write(f.Path("MAPHEAD.QVK"), "evil");
             f.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", (f.outside.path() / "victim.txt").string(), "evil"}}));
         },
         "outside the game folder", false},
        {"a temporary file over a file outside the folder, by a relative name",
         [](const Folder& f) {
             Write(f.Path("victim.QVK"), "evil");
             // The relative name leads to the victim because the two temporary folders lie side by
             // side under one parent.
             f.Plant(RecordText(
                 {{"X", "victim.QVK", "../" + f.outside.path().filename().string() + "/victim.txt", "evil"}}));
         },
         "outside the game folder", false},
        {"a temporary file that does not hold what the record says",
         [](const Folder& f) {
             Write(f.Path("MAPHEAD.QVK"), "planted bytes");
             // Both texts have 13 characters, so the size check passes and the hash has to tell
             // them apart.
             f.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL1", "planted bytez"}}));  // same size
         },
         "MAPHEAD.QVK holds other bytes", false},
        {"a temporary file that links to the bytes the record names",
         [](const Folder& f) {
             Write(f.outside.path() / "evil", "evil");
             // Read through the link, the bytes match the record's size and hash, so recovery has
             // to look at the entry itself and not just at its contents.
             fs::create_symlink(f.outside.path() / "evil", f.Path("MAPHEAD.QVK"));
             f.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL1", "evil"}}));
         },
         "MAPHEAD.QVK is a link", false},
        {"a temporary file of another file's name",
         [](const Folder& f) {
             Write(f.Path("VSWAP.QVK"), "evil");
             f.Plant(RecordText({{"MAPHEAD", "VSWAP.QVK", "MAPHEAD.WL1", "evil"}}));
         },
         "VSWAP.QVK over MAPHEAD.WL1", false},
        {"a file that is no game file",
         [](const Folder& f) {
             Write(f.Path("README.TXT"), "notes");
             Write(f.Path("README.QVK"), "evil");
             f.Plant(RecordText({{"README", "README.QVK", "README.TXT", "evil"}}));
         },
         "README.TXT is not a game file of this game"},
        {"a game file of another extension",
         [](const Folder& f) {
             Write(f.Path("MAPHEAD.WL6"), "full version");
             Write(f.Path("MAPHEAD.QVK"), "evil");
             // The temporary file suits its target by name and lies in the folder; the refusal
             // comes from the families, which list WL1 files only.
             f.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL6", "evil"}}));
         },
         "MAPHEAD.WL6 is not a game file of this game"},
        {"two families, the second's temporary file not what the record says",
         [](const Folder& f) {
             Write(f.Path("MAPHEAD.QVK"), "new head");
             Write(f.Path("VSWAP.QVK"), "new vswap");
             // The first line could be followed by itself. The snapshot below shows that MAPHEAD
             // is not renamed either, so the whole record has to be checked before the first
             // rename.
             f.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL1", "new head"},
                                 {"VSWAP", "VSWAP.QVK", "VSWAP.WL1", "new vswaq"}}));
         },
         "VSWAP.QVK holds other bytes"},
        {"two families, one file replaced twice",
         [](const Folder& f) {
             Write(f.Path("MAPHEAD.QVK"), "new head");
             Write(f.Path("VSWAP.QVK"), "new vswap");
             // The last two lines name one file in different letter case. The repeat has to be
             // found without regard to case, and the message uses the later spelling.
             f.Plant(RecordText({{"VSWAP", "VSWAP.QVK", "VSWAP.WL1", "new vswap"},
                                 {"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL1", "new head"},
                                 {"MAPHEAD", "MAPHEAD.QVK", "maphead.wl1", "new head"}}));
         },
         "replaces maphead.wl1 twice"},
        {"a renaming over an existing file",
         [](const Folder& f) {
             Write(f.Path("MAPHEAD.USR"), "another game's");
             // A renaming has the game file itself as its source, so the contents are those the
             // file already holds; only the existing target stands in the way.
             f.Plant(RecordText({{"MAPHEAD", "MAPHEAD.WL1", "MAPHEAD.USR", kHead}}));
         },
         "MAPHEAD.USR already exists"},
        {"a record of an earlier format",
         [](const Folder& f) {
             Write(f.Path("MAPHEAD.QVK"), "new head");
             f.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL1", "new head"}}, "QUORVIK COMMIT 1"));
         },
         "not written by this version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        c.plant(folder);
        // Taken after planting, so the snapshots include the record and the temporary files: the
        // comparison at the end proves that these are left in place as well.
        const auto inside = Snapshot(folder.dir.path()), outside = Snapshot(folder.outside.path());
        const GameFamilies families = c.withFamilies ? folder.Families() : GameFamilies{};

        EXPECT_TRUE(HasUnfinishedCommit(folder.dir.path(), folder.Games()));
        const Recovery recovery = RecoverCommit(folder.dir.path(), folder.Games(), families);
        EXPECT_EQ(recovery.outcome, Recovery::Outcome::NotFollowed) << recovery.line;
        EXPECT_NE(recovery.line.find(c.says), std::string::npos) << recovery.line;
        EXPECT_EQ(recovery.line.find('\n'), std::string::npos) << "one line";

        // A save on top of the refused record. It must stop at its record step and remove its own
        // temporary files without touching the planted ones, or the snapshot would differ.
        const std::vector<CommitFile> save = {{folder.Path("MAPHEAD.WL1"), Bytes(kSavedHead), "MAPHEAD"},
                                              {folder.Path("GAMEMAPS.WL1"), Bytes(kSavedMaps), "GAMEMAPS"}};
        const auto failure = CommitFiles(folder.dir.path(), save, {families});
        ASSERT_TRUE(failure) << "a save does not write over the record";
        EXPECT_EQ(failure->step, CommitStep::Record);
        EXPECT_TRUE(failure->unchanged);
        EXPECT_NE(failure->reason.find("move it out of the folder"), std::string::npos) << failure->reason;

        EXPECT_EQ(Snapshot(folder.dir.path()), inside) << "every file in the folder is as it was";
        EXPECT_EQ(Snapshot(folder.outside.path()), outside) << "every file outside it too";
    }
}

// The other side of the rules above: the record a save writes is followed, for a plain game
// file and for one that links to a file in the folder.
TEST(CommitRecord, ASavesOwnRecordIsCompleted) {
    Folder folder;
    // GAMEMAPS.WL1 becomes a link with a relative target, while the bytes move to levels.dat in
    // the same folder.
    fs::rename(folder.Path("GAMEMAPS.WL1"), folder.Path("levels.dat"));
    fs::create_symlink("levels.dat", folder.Path("GAMEMAPS.WL1"));
    Write(folder.Path("MAPHEAD.QVK"), "new head");
    Write(folder.Path("GAMEMAPS.QVK"), "new maps");
    // The second line names the link's target as the file to replace, but its temporary file is
    // still called after the game file, GAMEMAPS.
    folder.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL1", "new head"},
                             {"GAMEMAPS", "GAMEMAPS.QVK", "levels.dat", "new maps"}}));
    const Recovery recovery = RecoverCommit(folder.dir.path(), folder.Games(), folder.Families());
    EXPECT_EQ(recovery.outcome, Recovery::Outcome::Completed) << recovery.line;
    EXPECT_EQ(ReadText(folder.Path("MAPHEAD.WL1")), "new head");
    EXPECT_EQ(ReadText(folder.Path("GAMEMAPS.WL1")), "new maps");
    // The rename landed on levels.dat; had it landed on GAMEMAPS.WL1, the link would be gone and
    // levels.dat would hold the old maps.
    EXPECT_TRUE(fs::is_symlink(folder.Path("GAMEMAPS.WL1")));
    EXPECT_FALSE(fs::exists(folder.Path(kCommitRecordName)));
}

// A save of several families leaves one record for all of them; it is completed as a whole,
// also when a kill came after some of its renames.
TEST(CommitRecord, ARecordOfSeveralFamiliesIsCompleted) {
    Folder folder;
    Write(folder.Path("MAPHEAD.QVK"), "new head");
    // The record below still lists GAMEMAPS.QVK, which no longer exists. As the target already
    // holds the recorded bytes, recovery must take this rename as done and not as an error.
    Write(folder.Path("GAMEMAPS.WL1"), "new maps");  // renamed before the kill
    Write(folder.Path("VSWAP.QVK"), "new vswap");
    folder.Plant(RecordText({{"MAPHEAD", "MAPHEAD.QVK", "MAPHEAD.WL1", "new head"},
                             {"GAMEMAPS", "GAMEMAPS.QVK", "GAMEMAPS.WL1", "new maps"},
                             {"VSWAP", "VSWAP.QVK", "VSWAP.WL1", "new vswap"}}));
    const Recovery recovery = RecoverCommit(folder.dir.path(), folder.Games(), folder.Families());
    EXPECT_EQ(recovery.outcome, Recovery::Outcome::Completed) << recovery.line;
    EXPECT_EQ(ReadText(folder.Path("MAPHEAD.WL1")), "new head");
    EXPECT_EQ(ReadText(folder.Path("GAMEMAPS.WL1")), "new maps");
    EXPECT_EQ(ReadText(folder.Path("VSWAP.WL1")), "new vswap");
    EXPECT_FALSE(fs::exists(folder.Path(kCommitRecordName)));
    EXPECT_FALSE(fs::exists(folder.Path("VSWAP.QVK")));
}

// Whatever sits under the record's name, recovery returns at once, says what it is and leaves it.
TEST(CommitRecord, ARecordThatIsNoRegularFileIsLeftAndNamed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a named pipe"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a link"},
        {"empty folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
        {"folder with a file",
         [](const fs::path& p) {
             fs::create_directory(p);
             Write(p / "inside", "x");
         },
         "is a folder"},
        {"3 GB sparse file",
         [](const fs::path& p) {
             Write(p, "");
             // The unsigned long long literal matters: 3 << 30 = 3,221,225,472 does not fit a
             // 32-bit int. The file is all hole, so it takes next to no disk space.
             fs::resize_file(p, 3ull << 30);
         },
         "is larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        c.make(folder.Path(kCommitRecordName));
        const auto before = Snapshot(folder.dir.path());
        Recovery recovery;
        // In a child, so that a read that blocks or runs away cannot hang the test.
        EXPECT_TRUE(EndsWithin(1.0, [&] {
            // The outcome is turned into an exit status, 0 for NotFollowed, because the child
            // cannot hand the Recovery back.
            const Recovery r = RecoverCommit(folder.dir.path(), folder.Games(), folder.Families());
            _exit(r.outcome == Recovery::Outcome::NotFollowed ? 0 : 1);
        }));
        // Run once more in the parent, where the line can be inspected. The child's run must have
        // left the entry in place for this one to find it again.
        recovery = RecoverCommit(folder.dir.path(), folder.Games(), folder.Families());
        EXPECT_EQ(recovery.outcome, Recovery::Outcome::NotFollowed);
        EXPECT_NE(recovery.line.find(std::string(kCommitRecordName) + " in this folder was not followed: it " + c.says),
                  std::string::npos)
            << recovery.line;
        EXPECT_EQ(Snapshot(folder.dir.path()), before);
    }
}

// A game file may link to a file in the game folder, which a save replaces; a link out of the
// folder stops the save before anything is written, unless the link is to be replaced.
TEST(CommitRecord, AGameFileLinkedOutOfTheFolderIsNeverWrittenThrough) {
    struct Case {
        const char* what;
        bool outside, replace;
    } cases[] = {
        {"link into the folder", false, false},
        {"link out of the folder", true, false},
        {"link out of the folder, replaced", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const fs::path target = c.outside ? folder.outside.path() / "levels.dat" : folder.Path("levels.dat");
        // The old header moves to the target first, so the game file holds the same bytes as
        // before, now through a link.
        fs::rename(folder.Path("MAPHEAD.WL1"), target);
        fs::create_symlink(target, folder.Path("MAPHEAD.WL1"));
        const auto outside = Snapshot(folder.outside.path());
        const std::vector<CommitFile> save = {{folder.Path("MAPHEAD.WL1"), Bytes(kSavedHead), "MAPHEAD"},
                                              {folder.Path("GAMEMAPS.WL1"), Bytes(kSavedMaps), "GAMEMAPS"}};
        const auto failure = CommitFiles(folder.dir.path(), save, {folder.Families(), c.replace});
        // One of the three cases fails: the link that leads out of the folder when it is not to be
        // replaced.
        EXPECT_EQ(failure.has_value(), c.outside && !c.replace);
        if (failure) {
            EXPECT_EQ(failure->step, CommitStep::Link);
            EXPECT_EQ(failure->label, "MAPHEAD");
            EXPECT_EQ(failure->reason, "MAPHEAD.WL1 is a link to " + target.string() + ", outside the game folder");
            EXPECT_TRUE(failure->unchanged);
            EXPECT_EQ(ReadText(folder.Path("GAMEMAPS.WL1")), kMaps) << "nothing of the family is written";
            EXPECT_FALSE(fs::exists(folder.Path("MAPHEAD.BAK")));
        } else {
            EXPECT_EQ(ReadText(folder.Path("MAPHEAD.WL1")), kSavedHead);
            // The backup holds the old bytes in both passing cases, although the game file was a
            // link when the save began.
            EXPECT_EQ(ReadText(folder.Path("MAPHEAD.BAK")), kHead);
            // A link into the folder stays and its target gets the new bytes. A link out of it,
            // when replaced, becomes a plain file and the target keeps the old bytes.
            EXPECT_EQ(fs::is_symlink(folder.Path("MAPHEAD.WL1")), !c.outside) << "replaced only when asked";
        }
        if (c.outside)
            EXPECT_EQ(Snapshot(folder.outside.path()), outside) << "the link's target is as it was";
        else
            EXPECT_EQ(ReadText(target), kSavedHead);
    }
}

// The folder named through a link of its own: the record of a save through a link into the
// folder still names files in the folder, so that an interrupted save is completed.
TEST(CommitRecord, AnInterruptedSaveThroughALinkIntoTheFolderIsCompleted) {
    Folder folder;
    // The save names its files through this alias, while the link made below points to the
    // folder's own path. Comparing the two as text would put levels.dat outside the folder.
    const fs::path alias = folder.outside.path() / "alias";
    fs::create_symlink(folder.dir.path(), alias);
    fs::rename(folder.Path("MAPHEAD.WL1"), folder.Path("levels.dat"));
    fs::create_symlink(folder.Path("levels.dat"), folder.Path("MAPHEAD.WL1"));
    const std::vector<CommitFile> save = {{alias / "MAPHEAD.WL1", Bytes(kSavedHead), "MAPHEAD"},
                                          {alias / "GAMEMAPS.WL1", Bytes(kSavedMaps), "GAMEMAPS"}};
    const GameFamilies families = {{alias / "MAPHEAD.WL1", alias / "GAMEMAPS.WL1"}};
    // Renames 1 and 2 put the backups in place and 3 replaces MAPHEAD. From the fourth on all
    // fail, the undo of MAPHEAD included, so the record has to stay.
    InjectFileFault(FileOp::Rename, 4, EIO, 1000);  // GAMEMAPS and every rename after it
    const auto failure = CommitFiles(alias, save, {families});
    ClearFileFaults();
    ASSERT_TRUE(failure);
    // If the undo had worked there would be no record left, and the recovery below would prove
    // nothing.
    ASSERT_FALSE(failure->unchanged);
    const Recovery recovery = RecoverCommit(alias, {alias / "MAPHEAD.WL1", alias / "GAMEMAPS.WL1"}, families);
    EXPECT_EQ(recovery.outcome, Recovery::Outcome::Completed) << recovery.line;
    EXPECT_EQ(ReadText(folder.Path("levels.dat")), kSavedHead);
    EXPECT_EQ(ReadText(folder.Path("GAMEMAPS.WL1")), kSavedMaps);
    EXPECT_TRUE(fs::is_symlink(folder.Path("MAPHEAD.WL1")));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "platform/Commit.h"
#include "platform/GameFile.h"
#include "support/LockingChild.h"
#include "support/TestData.h"

using namespace platform;

namespace {

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The span only points into `text`, so callers must pass a string that lives until the save is
// over. A literal would make a temporary that dies with the statement.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Lists one level and keeps letter case, so comparing with an expected set also shows any file
// left over or any name in the wrong case.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// stat follows a link, so this is the mode of the target. The mask drops the file type and keeps
// the permission bits with setuid, setgid and sticky.
unsigned Mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

const std::string kNewHead = "new maphead", kNewMaps = "new gamemaps, longer than before";
const std::string kOldHead = "old maphead", kOldMaps = "old gamemaps";

// A game folder with a level pair and older backups of it.
struct LevelPair {
    // `dir` is declared before the two paths and so exists when they are built from it. The
    // parameters hide the members of the same names, hence `this->` in the body.
    explicit LevelPair(const std::string& head = "MAPHEAD.WL1", const std::string& maps = "GAMEMAPS.WL1")
        : head(dir.path() / head), maps(dir.path() / maps) {
        Write(this->head, kOldHead);
        Write(this->maps, kOldMaps);
    }
    // The order counts: MAPHEAD comes first in each step, and the tests that fail the nth call of
    // an operation depend on it.
    std::vector<CommitFile> Files() const {
        return {{head, Bytes(kNewHead), "MAPHEAD"}, {maps, Bytes(kNewMaps), "GAMEMAPS"}};
    }
    std::vector<fs::path> Games() const { return {head, maps}; }
    // Whole old or whole new; anything else fails the test.
    bool IsNew() const {
        // A mixed pair fails the test at once, so the answer may be taken from the head alone. Do
        // not call this where one old and one new file are expected.
        const std::string h = ReadText(head), m = ReadText(maps);
        EXPECT_TRUE((h == kOldHead && m == kOldMaps) || (h == kNewHead && m == kNewMaps)) << h << " / " << m;
        return h == kNewHead;
    }
    TempDir dir;
    fs::path head, maps;
};

class CommitTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, so that an injected fault does not reach
    // the next test.
    void TearDown() override { ClearFileFaults(); }
};

TEST_F(CommitTest, ReplacesEveryFileKeepingItsModeAndBacksItUpInItsLetterCase) {
    // The expected names show where the backup's letter case comes from: MapHead.wl6 has a
    // lower-case extension but gets BAK for the capitals in its base name, while gamemaps.wl6 gets
    // bak.
    struct Case {
        const char* head;
        const char* maps;
        std::set<std::string> after;
    } cases[] = {
        {"MAPHEAD.WL1", "GAMEMAPS.WL1", {"MAPHEAD.WL1", "GAMEMAPS.WL1", "MAPHEAD.BAK", "GAMEMAPS.BAK"}},
        {"maphead.sdm", "gamemaps.sdm", {"maphead.sdm", "gamemaps.sdm", "maphead.bak", "gamemaps.bak"}},
        {"MapHead.wl6", "gamemaps.wl6", {"MapHead.wl6", "gamemaps.wl6", "MapHead.BAK", "gamemaps.bak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        LevelPair pair(c.head, c.maps);
        // Two different modes, so that a default mode or one taken from the other file would show.
        fs::permissions(pair.head, fs::perms(0640));
        fs::permissions(pair.maps, fs::perms(0755));
        ASSERT_EQ(CommitFiles(pair.dir.path(), pair.Files()), std::nullopt);
        EXPECT_EQ(Names(pair.dir.path()), c.after) << "no temporary file or record is left";
        EXPECT_EQ(ReadText(pair.head), kNewHead);
        EXPECT_EQ(ReadText(pair.maps), kNewMaps);
        EXPECT_EQ(Mode(pair.head), 0640u);
        EXPECT_EQ(Mode(pair.maps), 0755u);
        const fs::path headBackup = SiblingFile(pair.head, "BAK");
        EXPECT_EQ(ReadText(headBackup), kOldHead);
        EXPECT_EQ(Mode(headBackup), 0640u);
        EXPECT_EQ(ReadText(SiblingFile(pair.maps, "BAK")), kOldMaps);
    }
}

TEST_F(CommitTest, AnExistingBackupInAnotherCaseIsReplacedUnderItsName) {
    LevelPair pair("maphead.wl1", "gamemaps.wl1");
    // The backup would be called maphead.bak by the rule above. Where letter case matters, writing
    // that name would leave two backups of one file.
    Write(pair.dir.path() / "MAPHEAD.BAK", "older");
    ASSERT_EQ(CommitFiles(pair.dir.path(), pair.Files()), std::nullopt);
    EXPECT_EQ(ReadText(pair.dir.path() / "MAPHEAD.BAK"), kOldHead);
    EXPECT_FALSE(fs::exists(pair.dir.path() / "maphead.bak"));
}

TEST_F(CommitTest, ALinkedGameFileIsWrittenAtItsTargetAndStaysALink) {
    LevelPair pair;
    const fs::path target = pair.dir.path() / "levels.hdr";
    fs::rename(pair.head, target);
    // The mode is set on the target, which is the file to be replaced; a link's own mode says
    // nothing about it.
    fs::permissions(target, fs::perms(0604));
    fs::create_symlink(target, pair.head);
    ASSERT_EQ(CommitFiles(pair.dir.path(), pair.Files()), std::nullopt);
    ASSERT_TRUE(fs::is_symlink(pair.head));
    EXPECT_EQ(fs::read_symlink(pair.head), target);
    EXPECT_EQ(ReadText(target), kNewHead);
    EXPECT_EQ(Mode(target), 0604u);
    EXPECT_EQ(Names(pair.dir.path()),
              (std::set<std::string>{"levels.hdr", "MAPHEAD.WL1", "GAMEMAPS.WL1", "MAPHEAD.BAK", "GAMEMAPS.BAK"}));
    // The backup has to be of the target. A second link to levels.hdr would show the new contents
    // after the save, and the old ones would be lost.
    EXPECT_FALSE(fs::is_symlink(pair.dir.path() / "MAPHEAD.BAK"));
    EXPECT_EQ(ReadText(pair.dir.path() / "MAPHEAD.BAK"), kOldHead);
}

TEST_F(CommitTest, StaleTemporariesOfAnyKindAreRemovedWithoutBeingFollowed) {
    TempDir outside;
    const fs::path victim = outside.path() / "victim.txt";
    struct Case {
        const char* name;
        const char* entry;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"temporary linked outside", "MAPHEAD.QVK", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        {"dangling link", "GAMEMAPS.QVK", [&](const fs::path& p) { fs::create_symlink(outside.path() / "none", p); }},
        {"backup copy linked outside", "MAPHEAD.QVB", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        {"backup linked outside", "MAPHEAD.BAK", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        {"plain file", "MAPHEAD.QVK", [](const fs::path& p) { Write(p, "stale"); }},
        {"pipe", "GAMEMAPS.QVK", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"empty folder", "MAPHEAD.QVK", [](const fs::path& p) { fs::create_directory(p); }},
        {"lower-case temporary", "maphead.qvk", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
    };
    // Each entry would do harm if opened by name: a link would carry the write to the victim or
    // create its missing target, and a pipe would wait for a reader. A save must remove the entry
    // itself before it creates its own file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew each round, so that damage done in one case is not reported again in the
        // next.
        Write(victim, "precious");
        LevelPair pair;
        c.make(pair.dir.path() / c.entry);
        ASSERT_EQ(CommitFiles(pair.dir.path(), pair.Files()), std::nullopt);
        EXPECT_EQ(ReadText(victim), "precious");
        EXPECT_TRUE(pair.IsNew());
        EXPECT_FALSE(fs::is_symlink(pair.head));
        EXPECT_EQ(Names(pair.dir.path()),
                  (std::set<std::string>{"MAPHEAD.WL1", "GAMEMAPS.WL1", "MAPHEAD.BAK", "GAMEMAPS.BAK"}));
    }
}

TEST_F(CommitTest, AFailedStepSaysWhichForWhichFileAndWhyAndLeavesTheGameFiles) {
    // `nth` counts the calls of one operation over the whole save. Create 1 and 2 are the
    // temporary files and 3 is the record; Rename 1 and 2 put the backups in place, 3 and 4 the
    // game files. A change to the order of steps in a save changes these numbers.
    struct Case {
        FileOp op;
        int nth;
        int error;
        CommitStep step;
        const char* label;
    } cases[] = {
        {FileOp::Create, 1, EIO, CommitStep::Create, "MAPHEAD"},
        {FileOp::Create, 2, ENOSPC, CommitStep::Create, "GAMEMAPS"},
        {FileOp::Write, 2, ENOSPC, CommitStep::Write, "GAMEMAPS"},
        {FileOp::Flush, 1, EIO, CommitStep::Flush, "MAPHEAD"},
        {FileOp::Copy, 1, ENOSPC, CommitStep::Backup, "MAPHEAD"},
        {FileOp::Copy, 2, EIO, CommitStep::Backup, "GAMEMAPS"},
        {FileOp::Link, 2, EIO, CommitStep::Backup, "GAMEMAPS"},
        {FileOp::Rename, 2, EIO, CommitStep::Backup, "GAMEMAPS"},
        {FileOp::Create, 3, ENOSPC, CommitStep::Record, kCommitRecordName},
        {FileOp::Flush, 3, EIO, CommitStep::Record, kCommitRecordName},
        {FileOp::Rename, 3, EIO, CommitStep::Rename, "MAPHEAD"},
        {FileOp::Rename, 4, EROFS, CommitStep::Rename, "GAMEMAPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.op)) + "/" + std::to_string(c.nth));
        LevelPair pair;
        // One file has an earlier backup and the other has none, so both situations are met at
        // each failing step.
        Write(pair.dir.path() / "MAPHEAD.BAK", "previous backup");
        InjectFileFault(c.op, c.nth, c.error);
        const auto failure = CommitFiles(pair.dir.path(), pair.Files());
        ClearFileFaults();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        EXPECT_EQ(failure->label, c.label);
        EXPECT_EQ(failure->reason, SystemReason(c.error));
        // Holds even for Rename 4, where MAPHEAD has already been replaced: its rename has to be
        // undone, which works because the fault does not last as it does in the tests that pass
        // 1000.
        EXPECT_TRUE(failure->unchanged);
        EXPECT_EQ(failure->state, "MAPHEAD and GAMEMAPS are unchanged.");
        EXPECT_FALSE(pair.IsNew());
        // The backup step comes before the record and the game files, so a later failure may leave
        // the new backup in place. Either text will do, but not a part of one.
        const std::string backup = ReadText(pair.dir.path() / "MAPHEAD.BAK");
        EXPECT_TRUE(backup == "previous backup" || backup == kOldHead) << "a backup is whole: " << backup;
        for (const char* left : {"MAPHEAD.QVK", "GAMEMAPS.QVK", "MAPHEAD.QVB", "GAMEMAPS.QVB", kCommitRecordName})
            EXPECT_FALSE(fs::exists(pair.dir.path() / left)) << left;
    }
}

// Two names with the same inode on one file system are the same file; the hard link test compares
// these numbers.
ino_t Inode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_ino;
}

// A backup is the old file itself, linked under the backup's name, so that no byte is written
// twice; where the file system makes no hard link it is a copy, and other link errors fail.
TEST_F(CommitTest, ABackupIsAHardLinkToTheOldFileElseACopy) {
    struct Case {
        int linkError;  // 0: the link is made
        bool linked;
    } cases[] = {{0, true}, {EXDEV, false}, {EPERM, false}, {ENOTSUP, false}, {EMLINK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linkError);
        LevelPair pair;
        Write(pair.dir.path() / "MAPHEAD.BAK", "previous backup");
        // Read before the save, since afterwards the game files' names belong to new files.
        const ino_t oldHead = Inode(pair.head), oldMaps = Inode(pair.maps);
        // The fault covers two link calls, one for each backup, so neither file can be linked and
        // both must be copied.
        if (c.linkError)
            InjectFileFault(FileOp::Link, 1, c.linkError, 2);
        ASSERT_EQ(CommitFiles(pair.dir.path(), pair.Files()), std::nullopt);
        EXPECT_TRUE(pair.IsNew());
        EXPECT_EQ(ReadText(pair.dir.path() / "MAPHEAD.BAK"), kOldHead);
        EXPECT_EQ(ReadText(pair.dir.path() / "GAMEMAPS.BAK"), kOldMaps);
        // A copy is made while the old file still exists, so its inode is sure to differ from the
        // old one.
        EXPECT_EQ(Inode(pair.dir.path() / "MAPHEAD.BAK") == oldHead, c.linked);
        EXPECT_EQ(Inode(pair.dir.path() / "GAMEMAPS.BAK") == oldMaps, c.linked);
        EXPECT_EQ(Names(pair.dir.path()),
                  (std::set<std::string>{"MAPHEAD.WL1", "GAMEMAPS.WL1", "MAPHEAD.BAK", "GAMEMAPS.BAK"}));
    }
}

// A save of two families: both stage their files at once on their own threads, one record then
// replaces all of them.
struct TwoFamilies {
    // Declaration order matters here too: `pair` comes before `vswap`, whose path is built from
    // the pair's folder.
    TwoFamilies() : vswap(pair.dir.path() / "VSWAP.WL1") { Write(vswap, kOldVswap); }
    std::vector<CommitFile> VswapFiles() const { return {{vswap, Bytes(kNewVswap), "VSWAP"}}; }
    GameFamilies Families() const { return {pair.Games(), {vswap}}; }
    std::vector<fs::path> Games() const { return {pair.head, pair.maps, vswap}; }
    // Both old or both new; anything else fails the test.
    bool IsNew() const {
        const bool levels = pair.IsNew(), walls = ReadText(vswap) == kNewVswap;
        // Rules out a third state, in which VSWAP is neither version and would otherwise pass for
        // old.
        EXPECT_TRUE(walls || ReadText(vswap) == kOldVswap);
        EXPECT_EQ(levels, walls) << "the families are replaced together";
        return levels && walls;
    }
    // Stages both families on two threads and commits them; false when that failed.
    bool Save() const {
        const CommitOptions options{Families()};
        // Each thread writes its own StagedFiles and its own failure. The other thread's pair is
        // read only after join, so no lock is needed.
        StagedFiles levels, walls;
        std::optional<CommitFailure> levelFailure, wallFailure;
        std::thread other([&] { wallFailure = StageFiles(pair.dir.path(), VswapFiles(), options, walls); });
        levelFailure = StageFiles(pair.dir.path(), pair.Files(), options, levels);
        other.join();
        if (levelFailure || wallFailure)
            return false;
        // Filled by moving, since a braced list would copy its elements.
        std::vector<StagedFiles> both;
        both.push_back(std::move(levels));
        both.push_back(std::move(walls));
        // The order in the vector sets the order of the renames, levels before walls; the test
        // that fails the sixth rename counts on VSWAP being last. An empty failure means success,
        // hence the negation.
        return !CommitStaged(pair.dir.path(), both);
    }
    static inline const std::string kOldVswap = "old walls", kNewVswap = "new walls and sprites";
    LevelPair pair;
    fs::path vswap;
};

TEST_F(CommitTest, FamiliesStagedTogetherAreCommittedOrRolledBackTogether) {
    TwoFamilies save;
    ASSERT_TRUE(save.Save());
    EXPECT_TRUE(save.IsNew());
    EXPECT_EQ(ReadText(save.pair.dir.path() / "VSWAP.BAK"), TwoFamilies::kOldVswap);
    EXPECT_FALSE(HasUnfinishedCommit(save.pair.dir.path(), save.Games()));

    TwoFamilies failing;
    InjectFileFault(FileOp::Rename, 6, EIO);  // three backup renames, then MAPHEAD, GAMEMAPS, VSWAP
    EXPECT_FALSE(failing.Save());
    ClearFileFaults();
    EXPECT_FALSE(failing.IsNew()) << "the levels' renames were undone with the failed VSWAP";
    EXPECT_FALSE(HasUnfinishedCommit(failing.pair.dir.path(), failing.Games()));
}

TEST_F(CommitTest, AGameFileThatIsMissingOrHeldIsNamed) {
    LevelPair pair;
    {
        // The file held is the second of the two, so a failure that merely named the first file
        // would be caught. The holder goes out of scope with this block.
        LockingChild holder(pair.maps);
        const auto failure = CommitFiles(pair.dir.path(), pair.Files());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, CommitStep::GameFile);
        EXPECT_EQ(failure->label, "GAMEMAPS");
        EXPECT_EQ(failure->reason, "the file is in use by another program");
    }
    fs::remove(pair.head);
    const auto failure = CommitFiles(pair.dir.path(), pair.Files());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, CommitStep::GameFile);
    EXPECT_EQ(failure->label, "MAPHEAD");
    EXPECT_EQ(failure->reason, SystemReason(ENOENT));
    // GAMEMAPS could have been written, but a family with a missing member is not saved in part.
    EXPECT_EQ(ReadText(pair.maps), kOldMaps);
}

TEST_F(CommitTest, WhenARenameAndItsUndoFailTheStateIsToldAndTheNextConnectCompletesIt) {
    LevelPair pair;
    // Renames 1 and 2 are the backups and 3 replaces MAPHEAD. The fourth fails for GAMEMAPS and
    // the fifth, which would put the old MAPHEAD back, fails as well.
    InjectFileFault(FileOp::Rename, 4, EIO, 1000);  // GAMEMAPS and every rename after it
    const auto failure = CommitFiles(pair.dir.path(), pair.Files());
    ClearFileFaults();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, CommitStep::Rename);
    EXPECT_EQ(failure->label, "GAMEMAPS");
    EXPECT_FALSE(failure->unchanged);
    EXPECT_EQ(failure->state,
              "MAPHEAD now holds the new version and GAMEMAPS still holds the old version; the next "
              "connect to this folder completes the save.");
    // The pair is truly mixed at this point, so the files are read one by one: IsNew would fail
    // the test.
    EXPECT_EQ(ReadText(pair.head), kNewHead);
    EXPECT_EQ(ReadText(pair.maps), kOldMaps);

    EXPECT_TRUE(HasUnfinishedCommit(pair.dir.path(), pair.Games()));
    const Recovery recovery = RecoverCommit(pair.dir.path(), pair.Games());
    EXPECT_EQ(recovery.outcome, Recovery::Outcome::Completed);
    EXPECT_EQ(recovery.line, "Completed an unfinished save: MAPHEAD and GAMEMAPS now hold the saved version.");
    EXPECT_TRUE(pair.IsNew());
    // The backups must still be those of the interrupted save. Backing up again during recovery
    // would replace the old MAPHEAD with the new one.
    EXPECT_EQ(ReadText(pair.dir.path() / "MAPHEAD.BAK"), kOldHead);
    EXPECT_EQ(ReadText(pair.dir.path() / "GAMEMAPS.BAK"), kOldMaps);
    EXPECT_FALSE(HasUnfinishedCommit(pair.dir.path(), pair.Games()));
}

TEST_F(CommitTest, ACommitFirstCompletesTheRecordAnEarlierOneLeft) {
    LevelPair pair;
    InjectFileFault(FileOp::Rename, 4, EIO, 1000);
    // Leaves MAPHEAD new, GAMEMAPS old and a record of both, as in the test before.
    ASSERT_TRUE(CommitFiles(pair.dir.path(), pair.Files()));
    ClearFileFaults();
    const std::string newer = "newest maphead";
    // This save names MAPHEAD alone, so new contents in GAMEMAPS can only come from the earlier
    // record being completed first.
    const std::vector<CommitFile> again = {{pair.head, Bytes(newer), "MAPHEAD"}};
    ASSERT_EQ(CommitFiles(pair.dir.path(), again), std::nullopt);
    EXPECT_EQ(ReadText(pair.head), newer);
    EXPECT_EQ(ReadText(pair.maps), kNewMaps) << "the earlier commit was completed";
    EXPECT_FALSE(HasUnfinishedCommit(pair.dir.path(), pair.Games()));
}

TEST_F(CommitTest, AFolderNamedWithATrailingSlashIsTheSameFolder) {
    LevelPair pair;
    // Appending an empty path adds the separator at the end. The files keep their paths without
    // it, so the folder they lie in must not be compared as plain text.
    const fs::path slashed = pair.dir.path() / "";
    InjectFileFault(FileOp::Rename, 4, EIO, 1000);
    ASSERT_TRUE(CommitFiles(slashed, pair.Files()));
    ClearFileFaults();
    EXPECT_EQ(RecoverCommit(slashed, pair.Games()).outcome, Recovery::Outcome::Completed);
    EXPECT_TRUE(pair.IsNew());
}

// Kills a child process at the nth call of `op` while it runs `fails` (true when that failed);
// false when it ended before that call.
bool KilledInside(FileOp op, int nth, const std::function<bool()>& fails) {
    // The crash is armed in the child only, after the fork, so the parent has nothing to clear.
    // The disk is shared, and the parent then sees what the killed save left.
    const pid_t pid = fork();
    if (pid == 0) {
        InjectFileCrash(op, nth);
        _exit(fails() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit means the save made fewer than `nth` calls of this operation. That is what
    // ends the callers' loops, so the save must also have succeeded.
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "it succeeds when it is not killed";
        return false;
    }
    // Any other signal would be a genuine crash and not the injected kill.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return true;
}

TEST_F(CommitTest, AKillAtAnyStepLeavesAWholeFamilyOnceRecovered) {
    int kills = 0;
    std::map<bool, int> outcomes;
    for (FileOp op :
         {FileOp::Create, FileOp::Write, FileOp::Flush, FileOp::Copy, FileOp::Link, FileOp::Rename, FileOp::Remove}) {
        // There is no upper bound: nth rises until a save finishes without reaching it, so each
        // call of the operation gets a round of its own, with fresh files.
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::to_string(static_cast<int>(op)) + "/" + std::to_string(nth));
            LevelPair pair;
            Write(pair.dir.path() / "MAPHEAD.BAK", "previous backup");
            if (!KilledInside(op, nth, [&] { return CommitFiles(pair.dir.path(), pair.Files()).has_value(); }))
                break;
            ++kills;
            const Recovery recovery = RecoverCommit(pair.dir.path(), pair.Games());
            EXPECT_NE(recovery.outcome, Recovery::Outcome::Unfinished) << recovery.line;
            const bool isNew = pair.IsNew();
            ++outcomes[isNew];
            // Ties what recovery reports to what is on disk. If the files are new, recovery must
            // have completed a record; if they are old, it must not claim so.
            EXPECT_EQ(recovery.outcome == Recovery::Outcome::Completed, isNew) << recovery.line;
            if (isNew) {
                EXPECT_EQ(ReadText(pair.dir.path() / "MAPHEAD.BAK"), kOldHead);
                EXPECT_EQ(ReadText(pair.dir.path() / "GAMEMAPS.BAK"), kOldMaps);
            }
            EXPECT_FALSE(HasUnfinishedCommit(pair.dir.path(), pair.Games()));
            // Whatever the kill and the recovery left behind must not stand in the way of another
            // save.
            ASSERT_EQ(CommitFiles(pair.dir.path(), pair.Files()), std::nullopt) << "the next save succeeds";
            EXPECT_TRUE(pair.IsNew());
        }
    }
    // Guards the loops themselves: if kills stopped being injected, each loop would end in its
    // first round and the test would pass without checking anything.
    EXPECT_GE(kills, 15);
    EXPECT_GT(outcomes[false], 0);
    EXPECT_GT(outcomes[true], 0) << "kills during the renames are completed";
}

TEST_F(CommitTest, AKillAtAnyStepOfATwoFamilySaveLeavesBothOldOrBothNewOnceRecovered) {
    int kills = 0;
    std::map<bool, int> outcomes;
    // Two threads stage at once, so which file the nth call belongs to may change from run to run.
    // The checks below therefore ask for a consistent end state and name no file or step.
    for (FileOp op : {FileOp::Create, FileOp::Flush, FileOp::Link, FileOp::Rename, FileOp::Remove}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::to_string(static_cast<int>(op)) + "/" + std::to_string(nth));
            TwoFamilies save;
            if (!KilledInside(op, nth, [&] { return !save.Save(); }))
                break;
            ++kills;
            // The families are passed as well, so a record written by a save has to meet the same
            // rules that turn away a planted one; NotFollowed would mean it did not.
            const Recovery recovery = RecoverCommit(save.pair.dir.path(), save.Games(), save.Families());
            EXPECT_NE(recovery.outcome, Recovery::Outcome::Unfinished) << recovery.line;
            EXPECT_NE(recovery.outcome, Recovery::Outcome::NotFollowed) << recovery.line;
            ++outcomes[save.IsNew()];
            EXPECT_FALSE(HasUnfinishedCommit(save.pair.dir.path(), save.Games()));
            ASSERT_TRUE(save.Save()) << "the next save succeeds";
            EXPECT_TRUE(save.IsNew());
        }
    }
    EXPECT_GE(kills, 12);
    EXPECT_GT(outcomes[false], 0);
    EXPECT_GT(outcomes[true], 0) << "kills during the renames are completed";
}

TEST_F(CommitTest, RecoveryRemovesWhatAnUnrecordedCommitLeftAndSaysWhenItCannot) {
    LevelPair pair;
    EXPECT_EQ(RecoverCommit(pair.dir.path(), pair.Games()).outcome, Recovery::Outcome::Nothing);
    EXPECT_TRUE(RecoverCommit(pair.dir.path(), pair.Games()).line.empty());

    // A record cut short before its end was written before any rename.
    Write(pair.dir.path() / "MAPHEAD.QVK", kNewHead);
    Write(pair.dir.path() / "GAMEMAPS.QVB", "half a backup");
    // There is no END line, and the file's line stops before its size and hash. Such a record is
    // removed as cut short, while a whole one with the same first line is refused and left.
    Write(pair.dir.path() / kCommitRecordName, "QUORVIK COMMIT 1\nMAPHEAD\tMAPHEAD.QVK\tMAPHEAD.WL1\n");
    EXPECT_TRUE(HasUnfinishedCommit(pair.dir.path(), pair.Games()));
    // The first removal fails and recovery stops there, so the second call still finds all three
    // files and lists them in its line.
    InjectFileFault(FileOp::Remove, 1, EROFS);
    const Recovery refused = RecoverCommit(pair.dir.path(), pair.Games());
    EXPECT_EQ(refused.outcome, Recovery::Outcome::Unfinished);
    EXPECT_EQ(refused.line, "A save in this folder is unfinished and cannot be completed: Read-only file system.");
    const Recovery removed = RecoverCommit(pair.dir.path(), pair.Games());
    EXPECT_EQ(removed.outcome, Recovery::Outcome::Removed);
    EXPECT_EQ(removed.line,
              "Removed the temporary files of an unfinished save (GAMEMAPS.QVB, MAPHEAD.QVK and "
              "QUORVIK.QVK); the game files are as they were.");
    EXPECT_FALSE(pair.IsNew());
    EXPECT_EQ(Names(pair.dir.path()), (std::set<std::string>{"MAPHEAD.WL1", "GAMEMAPS.WL1"}));
}

TEST_F(CommitTest, RecoveryFindsTheTemporaryBesideALinkTarget) {
    TempDir store;
    LevelPair pair;
    // The game file now lies in another folder and is reached by a link. A temporary file stands
    // beside the target, so recovery has to search there and not just in the game folder.
    fs::rename(pair.head, store.path() / "MAPHEAD.WL1");
    fs::create_symlink(store.path() / "MAPHEAD.WL1", pair.head);
    Write(store.path() / "MAPHEAD.QVK", "stale");
    EXPECT_EQ(RecoverCommit(pair.dir.path(), pair.Games()).outcome, Recovery::Outcome::Removed);
    EXPECT_EQ(Names(store.path()), std::set<std::string>{"MAPHEAD.WL1"});
}

}  // namespace

namespace {

// Three game files renamed from "WL1" to "USR".
struct RenameSet {
    // Each file holds its own base name, so a check can tell not only that the names changed but
    // that each name still has its own bytes.
    RenameSet() {
        for (const char* base : {"MAPHEAD", "VGAHEAD", "VSWAP"})
            Write(dir.path() / (std::string(base) + ".WL1"), base);
    }
    // The order sets which file a failing call hits: with no backups to move, rename 2 is VGAHEAD
    // and rename 3 is VSWAP.
    std::vector<FileRename> Renames() const {
        std::vector<FileRename> renames;
        for (const char* base : {"MAPHEAD", "VGAHEAD", "VSWAP"})
            renames.push_back(
                {dir.path() / (std::string(base) + ".WL1"), dir.path() / (std::string(base) + ".USR"), base});
        return renames;
    }
    // Every file under one extension with its contents; true for the new one.
    bool IsNew() const {
        const std::set<std::string> old{"MAPHEAD.WL1", "VGAHEAD.WL1", "VSWAP.WL1"};
        const std::set<std::string> fresh{"MAPHEAD.USR", "VGAHEAD.USR", "VSWAP.USR"};
        const std::set<std::string> names = Names(dir.path());
        // Comparing whole sets catches a mix of extensions, a missing file and a temporary file or
        // record left behind, all at once.
        EXPECT_TRUE(names == old || names == fresh) << "split or missing files";
        for (const std::string& name : names)
            EXPECT_EQ(ReadText(dir.path() / name), name.substr(0, name.find('.')));
        return names == fresh;
    }
    TempDir dir;
};

}  // namespace

TEST_F(CommitTest, RenamesAreAllOrNothing) {
    struct Case {
        const char* what;
        // `times` separates the two failures. With 1, only the second rename fails and the undo
        // works. With 1000, the undos fail too, so the set is left split and the record stays;
        // `unchanged` is then false, yet `isNew` is true because recovery finishes the job.
        int nth, times;  // of the failing renames; 0 for none
        const char* existing;
        std::optional<CommitStep> step;
        const char* label;
        bool unchanged;
        bool isNew;  // after the next connect's recovery
    } cases[] = {
        {"all renamed", 0, 0, nullptr, std::nullopt, "", true, true},
        {"the second fails, the first is undone", 2, 1, nullptr, CommitStep::Rename, "VGAHEAD", true, false},
        {"the third and both undos fail", 3, 1000, nullptr, CommitStep::Rename, "VSWAP", false, true},
        {"a target exists", 0, 0, "VGAHEAD.USR", CommitStep::GameFile, "VGAHEAD", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenameSet set;
        if (c.existing)
            Write(set.dir.path() / c.existing, "another game's");
        if (c.nth)
            InjectFileFault(FileOp::Rename, c.nth, EIO, c.times);
        const auto failure = RenameFiles(set.dir.path(), set.Renames());
        ClearFileFaults();
        EXPECT_EQ(failure.has_value(), c.step.has_value());
        if (failure) {
            EXPECT_EQ(failure->step, *c.step);
            EXPECT_EQ(failure->label, c.label);
            EXPECT_EQ(failure->unchanged, c.unchanged);
        }
        // The file in the way must be untouched. It is then removed, because a fourth name in the
        // folder would match neither set in IsNew.
        if (c.existing) {
            EXPECT_EQ(ReadText(set.dir.path() / c.existing), "another game's");
            fs::remove(set.dir.path() / c.existing);
        }
        // No game files are passed: the record alone has to be enough to finish the renames. Where
        // the renames succeeded or were undone, this call must do no harm.
        EXPECT_NE(RecoverCommit(set.dir.path(), {}).outcome, Recovery::Outcome::Unfinished);
        EXPECT_EQ(set.IsNew(), c.isNew);
    }
}

TEST_F(CommitTest, AKillDuringTheRenamesLeavesOneExtensionOnceRecovered) {
    int kills = 0;
    std::map<bool, int> outcomes;
    // Link and Copy are absent because renaming makes no backups. Create, Write and Flush cover
    // the record, and Remove its deletion at the end.
    for (FileOp op : {FileOp::Create, FileOp::Write, FileOp::Flush, FileOp::Rename, FileOp::Remove}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::to_string(static_cast<int>(op)) + "/" + std::to_string(nth));
            RenameSet set;
            if (!KilledInside(op, nth, [&] { return RenameFiles(set.dir.path(), set.Renames()).has_value(); }))
                break;
            ++kills;
            EXPECT_NE(RecoverCommit(set.dir.path(), {}).outcome, Recovery::Outcome::Unfinished);
            ++outcomes[set.IsNew()];
            // The record must be gone after either result, or the next connect would act on it
            // again.
            EXPECT_FALSE(fs::exists(set.dir.path() / kCommitRecordName));
        }
    }
    EXPECT_GE(kills, 5);
    // Both end states must occur: kills before the record is whole leave the old extension, and
    // later ones are carried through to the new.
    EXPECT_GT(outcomes[false], 0);
    EXPECT_GT(outcomes[true], 0) << "kills between the renames are completed";
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <map>
#include <set>

#include "formats/LevelFiles.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Gauges.h"
#include "resources/EChunk.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Read(const fs::path& p) { return ReadGameFile(p); }

// Reads four bytes at `at` as a little-endian number, so 2A 01 00 00 gives 298. There is no bounds
// check: `at + 3` must lie inside the buffer. The top byte is widened to unsigned before the
// shift, because shifting a byte of 128 or more left by 24 would overflow a signed int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

using SaveTest = SharewareSaveTest;

TEST_F(SaveTest, LevelFilesAreRewrittenWithBackupsAndReadBackTheSame) {
    // The flag is raised without an edit, so the save rewrites levels whose content must decode to
    // what was there before.
    G->SetMapsChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    const auto after = Snapshot(copy.dir.path());

    std::set<std::string> names;
    for (const auto& [name, bytes] : after)
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"AUDIOHED.WL1", "AUDIOT.WL1", "GAMEMAPS.BAK", "GAMEMAPS.WL1", "MAPHEAD.BAK",
                                            "MAPHEAD.WL1", "VGADICT.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VSWAP.WL1"}))
        << "no QVK file is left and nothing else appears";
    EXPECT_EQ(after.at("MAPHEAD.BAK"), before.at("MAPHEAD.WL1"));
    EXPECT_EQ(after.at("GAMEMAPS.BAK"), before.at("GAMEMAPS.WL1"));
    for (const char* untouched :
         {"AUDIOHED.WL1", "AUDIOT.WL1", "VGADICT.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VSWAP.WL1"})
        EXPECT_EQ(after.at(untouched), before.at(untouched)) << untouched;

    const Bytes& maphead = after.at("MAPHEAD.WL1");
    const Bytes& gamemaps = after.at("GAMEMAPS.WL1");
    // 402 is a 2-byte prefix plus 100 offsets of 4 bytes. Slot n therefore starts at 2 + 4 * n,
    // and with ten levels connected the slots 10 to 99 have to be zero.
    ASSERT_EQ(maphead.size(), 402u) << "100 slots, as the games ship MAPHEAD";
    for (std::size_t slot = 10; slot < 100; ++slot)
        EXPECT_EQ(U32(maphead, 2 + 4 * slot), 0u) << "unused slot " << slot;
    EXPECT_EQ(std::string(gamemaps.begin(), gamemaps.begin() + 8), "TED5v1.0");
    for (int i = 0; i < 10; ++i) {
        // `h` is where the level's header starts in GAMEMAPS; the entry for level 3, for instance,
        // is read at 2 + 12 = 14.
        const std::size_t h = U32(maphead, 2 + 4 * i);
        // The header keeps the third plane's offset at h + 8 and its 16-bit length at h + 16.
        // Their sum is the end of that plane, and the header has to begin exactly there. A plane
        // at 1000 with a length of 200 puts the header at 1200.
        EXPECT_EQ(h, U32(gamemaps, h + 8) + (gamemaps[h + 16] | (gamemaps[h + 17] << 8)))
            << "header of level " << i << " follows its third plane";
        // Both versions are decoded and compared plane by plane, so the test holds even if the
        // save packs the same cells into different bytes.
        const StoredLevel original = ReadStoredLevel(before.at("MAPHEAD.WL1"), before.at("GAMEMAPS.WL1"), i);
        const StoredLevel written = ReadStoredLevel(maphead, gamemaps, i);
        EXPECT_EQ(written.Plane0, original.Plane0) << i;
        EXPECT_EQ(written.Plane1, original.Plane1) << i;
        EXPECT_EQ(written.Third.Data, original.Third.Data) << i;
        EXPECT_EQ(written.Name, original.Name) << i;
    }
}

TEST_F(SaveTest, AnEditIsSavedAndSurvivesReconnecting) {
    // Carmack compression, used in GAMEMAPS, treats a word with the high byte A7 or A8 as a back
    // reference. A plain cell with such a code has to be escaped when it is packed, and these two
    // edits cover one tag each, in different planes.
    Manager->Levels.Maps->SetMapCode(10, 20, 0xA7A7, 3);
    Manager->Levels.Maps->SetObjectCode(11, 20, 0xA805, 3);
    G->SetMapsChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    G->SetChanged(false);
    // Reconnecting loads the levels again, so the codes checked below come from the saved files
    // and not from the edit in memory.
    Manager->Disconnect();
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(10, 20, 3), 0xA7A7);
    EXPECT_EQ(Manager->Levels.Maps->GetObjectCode(11, 20, 3), 0xA805u);
}

// Counted calls of a level commit: creates, writes and flushes of MAPHEAD.QVK, GAMEMAPS.QVK, the
// two backup copies and the commit record; copies of the two backups; renames of the two backups
// and then of the two game files.
TEST_F(SaveTest, AFailedWriteShowsTheFatalTextWhyAndWhatTheFilesHoldAndLosesNothing) {
    // One row makes the nth counted call of `op` fail with `error`. `code` and `context` are what
    // the fatal text is built from, and `error` supplies the reason after it.
    struct Case {
        platform::FileOp op;
        int nth;
        int error;
        const char* context;
        int code;
    };
    // Failures while producing a new file carry code 9, failures of a copy, link or rename carry
    // 10. The last row is the hardest one: rename 3 has already put the new MAPHEAD in place when
    // rename 4 fails, so the unchanged checks below hold only if the old MAPHEAD is put back.
    const Case cases[] = {
        {platform::FileOp::Create, 1, EIO, "ThreadWolf::TH_WriteWolf() - MAPHEAD.QVK", 9},
        {platform::FileOp::Create, 2, EIO, "ThreadWolf::TH_WriteWolf() - GAMEMAPS.QVK", 9},
        {platform::FileOp::Write, 1, ENOSPC, "ThreadWolf::TH_WriteWolf() - MAPHEAD.QVK", 9},
        {platform::FileOp::Flush, 2, EIO, "ThreadWolf::TH_WriteWolf() - GAMEMAPS.QVK", 9},
        {platform::FileOp::Copy, 1, EIO, "ThreadWolf::TH_WriteWolf() - CopyMachine(MAPHEAD)", 10},
        {platform::FileOp::Link, 2, EIO, "ThreadWolf::TH_WriteWolf() - CopyMachine(GAMEMAPS)", 10},
        {platform::FileOp::Rename, 1, EIO, "ThreadWolf::TH_WriteWolf() - CopyMachine(MAPHEAD)", 10},
        {platform::FileOp::Create, 3, ENOSPC, "ThreadWolf::TH_WriteWolf() - QUORVIK.QVK", 9},
        {platform::FileOp::Rename, 3, EIO, "ThreadWolf::TH_WriteWolf() - rename(MAPHEAD)", 10},
        {platform::FileOp::Rename, 4, EIO, "ThreadWolf::TH_WriteWolf() - rename(GAMEMAPS)", 10},
    };
    // One edit serves every row. It has to survive all the failed saves in memory, and it makes
    // the new level data differ from the files on disk.
    Manager->Levels.Maps->SetMapCode(0, 0, 55, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        // Cleared for each row, so that the count of one box below belongs to this failure alone.
        messages.sink.shown.clear();
        G->SetMapsChanged(true);
        platform::InjectFileFault(c.op, c.nth, c.error);
        EXPECT_FALSE(Manager->SaveAll());
        platform::ClearFileFaults();
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        const platform::MessageRecord& box = messages.sink.shown[0];
        EXPECT_EQ(box.title, kWriteFailureTitle);
        EXPECT_EQ(box.icon, platform::MsgIcon::Error);
        EXPECT_EQ(box.text, FatalMessage(c.code, c.context) + "\n\n" + platform::SystemReason(c.error) +
                                ". MAPHEAD and GAMEMAPS are unchanged.");
        EXPECT_TRUE(G->MapsChanged());
        EXPECT_TRUE(G->Changed());
        const auto after = Snapshot(copy.dir.path());
        // The game files are compared byte for byte with the snapshot taken before any save, after
        // each row and not just at the end, so one row cannot hide damage done by another.
        EXPECT_EQ(after.at("MAPHEAD.WL1"), before.at("MAPHEAD.WL1"));
        EXPECT_EQ(after.at("GAMEMAPS.WL1"), before.at("GAMEMAPS.WL1"));
        // Backups are not looked for here: their renames come before those of the game files, so a
        // row that fails late can leave a .BAK behind. The working files and the commit record
        // must be gone in every case.
        for (const char* left : {"MAPHEAD.QVK", "GAMEMAPS.QVK", "MAPHEAD.QVB", "GAMEMAPS.QVB", "QUORVIK.QVK"})
            EXPECT_FALSE(after.count(left)) << left;
    }
    messages.sink.shown.clear();
    EXPECT_TRUE(Manager->SaveAll()) << "saving again works";
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_NE(Read(copy.File("MAPHEAD.WL1")), before.at("MAPHEAD.WL1"));
}

// The GAMEMAPS rename fails, and so does every rename after it: putting MAPHEAD back fails too.
TEST_F(SaveTest, WhenARenameAndItsUndoFailTheMessageSaysWhatTheFilesHoldAndTheNextConnectCompletesIt) {
    Manager->Levels.Maps->SetMapCode(0, 0, 55, 0);
    G->SetMapsChanged(true);
    // Renames 1 to 3 succeed, so the new MAPHEAD is in place. The last argument keeps the fault
    // active for later calls, which makes the undo fail as well and leaves a mixed pair on disk.
    platform::InjectFileFault(platform::FileOp::Rename, 4, EIO, 1000);
    EXPECT_FALSE(Manager->SaveAll());
    platform::ClearFileFaults();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text,
              FatalMessage(10, "ThreadWolf::TH_WriteWolf() - rename(GAMEMAPS)") +
                  "\n\nInput/output error. MAPHEAD now holds the new version and GAMEMAPS still holds the old "
                  "version; the next connect to this folder completes the save.");
    // Kept to show the direction of the recovery: after the reconnect MAPHEAD must still hold
    // these bytes, which means the save was completed and not rolled back.
    const Bytes newMaphead = Read(copy.File("MAPHEAD.WL1"));
    EXPECT_NE(newMaphead, before.at("MAPHEAD.WL1"));
    EXPECT_EQ(Read(copy.File("GAMEMAPS.WL1")), before.at("GAMEMAPS.WL1"));

    Manager->Disconnect();
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    EXPECT_EQ(Manager->ConnectNote, "Completed an unfinished save: MAPHEAD and GAMEMAPS now hold the saved version.");
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(0, 0, 0), 55);
    // The last of the ten levels is found through its MAPHEAD offset, so a correct name shows that
    // the two files match again.
    EXPECT_EQ(Manager->Levels.Maps->Grid(9).Name, "Wolf1 Secret");
    EXPECT_EQ(Read(copy.File("MAPHEAD.WL1")), newMaphead);
    // Completing the save must not back up a second time: the new MAPHEAD is already in place, and
    // copying it to .BAK would lose the original.
    EXPECT_EQ(Read(copy.File("MAPHEAD.BAK")), before.at("MAPHEAD.WL1"));
    EXPECT_EQ(Read(copy.File("GAMEMAPS.BAK")), before.at("GAMEMAPS.WL1"));
    // With the commit record gone, a later connect finds no unfinished save.
    EXPECT_FALSE(fs::exists(copy.File("QUORVIK.QVK")));
}

// The families are committed independently. The levels go through and drop their flag, while VSWAP
// fails as its sprite is built and keeps its own, which also keeps the overall changed state true.
TEST_F(SaveTest, WhenOneFamilyFailsTheOtherIsSavedOnceAndNoLongerChanged) {
    Manager->Vswap.SpriteList[0]->Pixels().fill(255);  // no opaque pixel: cannot be compiled
    G->SetMapsChanged(true);
    G->SetVswapChanged(true);
    EXPECT_FALSE(Manager->SaveAll());
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, FatalMessage(18, "EChunk::UpdateInternal() - BuildSprite()") +
                                               "\n\nSprite 0 has no opaque pixel. VSWAP is unchanged.");
    EXPECT_FALSE(G->MapsChanged()) << "the levels were written";
    EXPECT_TRUE(G->VswapChanged());
    EXPECT_TRUE(G->Changed());
    const Bytes savedMaphead = Read(copy.File("MAPHEAD.WL1"));
    EXPECT_EQ(savedMaphead.size(), 402u);
    EXPECT_EQ(Read(copy.File("VSWAP.WL1")), before.at("VSWAP.WL1"));

    // Saving again writes only what is still unsaved: the level backups keep the originals.
    messages.sink.shown.clear();
    // Still false, because the empty sprite is still in memory and VSWAP is tried again.
    EXPECT_FALSE(Manager->SaveAll());
    EXPECT_EQ(Read(copy.File("MAPHEAD.BAK")), before.at("MAPHEAD.WL1"));
    EXPECT_EQ(Read(copy.File("MAPHEAD.WL1")), savedMaphead);
}

TEST_F(SaveTest, GameFilesRemovedBeforeTheCommitAreReported) {
    // The file disappears after the connect, when the levels are already in memory, so it is the
    // save that has to notice.
    fs::remove(copy.File("GAMEMAPS.WL1"));
    G->SetMapsChanged(true);
    EXPECT_FALSE(Manager->SaveAll());
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, FatalMessage(12, "ThreadWolf::TH_WriteWolf()") +
                                               "\n\nNo such file or directory. MAPHEAD and GAMEMAPS are unchanged.");
    EXPECT_EQ(Read(copy.File("MAPHEAD.WL1")), before.at("MAPHEAD.WL1"));
    EXPECT_FALSE(fs::exists(copy.File("MAPHEAD.QVK")));
}

TEST_F(SaveTest, AWriteWithNothingChangedTouchesNoFileAndFillsItsGauge) {
    ASSERT_FALSE(G->MapsChanged());
    // Leftover values that differ from the expected 1 of 1, so the checks below show that the
    // worker really set the gauge.
    Gauges.Gamemaps.SetRange(50, 7);
    // The request goes straight to the worker, since SaveAll requests nothing for an unchanged
    // family. This covers the worker's own handling of a write with nothing to do.
    Manager->Levels.RequestWriteWolf();
    // The request flag and the gauge are settled once the worker has finished, so they are read
    // after this wait.
    WaitMaps();
    EXPECT_FALSE(G->WriteMapsRequest);
    EXPECT_EQ(Gauges.Gamemaps.MaxValue, 1);
    EXPECT_EQ(Gauges.Gamemaps.Position, 1);
    EXPECT_EQ(Snapshot(copy.dir.path()), before);
    EXPECT_TRUE(Manager->SaveAll()) << "Save all with nothing changed requests nothing";
    EXPECT_EQ(Snapshot(copy.dir.path()), before);
}

TEST(SaveLowerCase, FilesKeepTheirNamesModesAndLinksAndBackupsTakeTheirCase) {
    REQUIRE_SHAREWARE();
    // Declared before the session, so it is destroyed after it and still records messages shown
    // while the session closes.
    platform::ScopedMessageRecorder messages;
    HeadlessSession session;
    SharewareCopy copy(/*lowerCase=*/true);
    const fs::path target = copy.dir.path() / "levels.dat";
    // The game file becomes a link to a file with another name. Renaming a new file onto the
    // link's own name would replace the link, so the save has to reach the target instead.
    fs::rename(copy.File("gamemaps.wl1"), target);
    fs::create_symlink(target, copy.File("gamemaps.wl1"));
    // 0640 differs from the 0644 a new file gets under the common umask 022, so a mode that was
    // not carried over would show.
    fs::permissions(copy.File("maphead.wl1"), fs::perms(0640));
    // Read before the save, because the target itself is rewritten and the backup is compared with
    // this text.
    const std::string oldGamemaps = ReadText(target);
    G->AutoDetectGame = true;
    ASSERT_TRUE(Manager->Connect(copy.dir.path().string()));
    G->SetMapsChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    // The names come from a directory listing, as an existence check would accept either case on a
    // file system that ignores case.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(copy.dir.path()))
        names.insert(e.path().filename().string());
    EXPECT_TRUE(names.count("maphead.wl1") && names.count("maphead.bak") && names.count("gamemaps.bak"));
    EXPECT_FALSE(names.count("MAPHEAD.WL1") || names.count("MAPHEAD.BAK") || names.count("GAMEMAPS.BAK"));
    EXPECT_EQ(fs::file_size(copy.File("maphead.wl1")), 402u);
    EXPECT_EQ(fs::status(copy.File("maphead.wl1")).permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(copy.File("gamemaps.wl1"))) << "the link stays";
    EXPECT_EQ(fs::read_symlink(copy.File("gamemaps.wl1")), target);
    EXPECT_EQ(ReadText(target).substr(0, 8), "TED5v1.0");
    // The backup is named after the link and lies beside it, but holds the old content of the
    // target.
    EXPECT_EQ(ReadText(copy.File("gamemaps.bak")), oldGamemaps);
}

class LevelLayoutTest : public CoreTest {};

TEST_F(LevelLayoutTest, AMapHeaderEndingGamemapsWithoutItsTrailerIsReadAndSavedWithIt) {
    REQUIRE_SHAREWARE();
    SharewareCopy copy;
    const Bytes maphead = Read(copy.File("MAPHEAD.WL1"));
    Bytes gamemaps = Read(copy.File("GAMEMAPS.WL1"));
    std::size_t last = 0;
    int lastLevel = 0;
    // Levels need not lie in slot order, so the header nearest the end of the file is found by the
    // largest offset.
    for (int i = 0; i < 10; ++i) {
        if (U32(maphead, 2 + 4 * i) > last) {
            last = U32(maphead, 2 + 4 * i);
            lastLevel = i;
        }
    }
    // A header is 42 bytes: 38 of fields and the 4-byte "!ID!". Only if the last one ends the file
    // does cutting 4 bytes remove the trailer and nothing else.
    ASSERT_EQ(last + 42, gamemaps.size()) << "the last header ends the shipped file";
    const StoredLevel original = ReadStoredLevel(maphead, gamemaps, lastLevel);
    ASSERT_FALSE(original.Name.empty());
    gamemaps.resize(gamemaps.size() - 4);
    // Written before the connect, so the shortened header is what gets loaded.
    ASSERT_TRUE(platform::WriteNewFile(copy.File("GAMEMAPS.WL1"), gamemaps));

    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    EXPECT_EQ(Manager->Levels.Maps->Grid(lastLevel).Name, original.Name);
    G->SetMapsChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    const Bytes savedHead = Read(copy.File("MAPHEAD.WL1"));
    const Bytes saved = Read(copy.File("GAMEMAPS.WL1"));
    const StoredLevel written = ReadStoredLevel(savedHead, saved, lastLevel);
    EXPECT_EQ(written.Name, original.Name);
    EXPECT_EQ(written.Plane0, original.Plane0);
    EXPECT_EQ(written.Plane1, original.Plane1);
    EXPECT_EQ(written.Third.Data, original.Third.Data);
    // The offset is taken from the saved MAPHEAD, since the save may have moved the header. The
    // trailer is then expected at h + 38 to h + 41.
    const std::size_t h = U32(savedHead, 2 + 4 * lastLevel);
    ASSERT_LE(h + 42, saved.size());
    EXPECT_EQ(std::string(saved.begin() + h + 38, saved.begin() + h + 42), "!ID!");
}

// The Spear demo's layout: 21 level slots of which only the first two hold a level.
class AbsentLevelsTest : public CoreTest {
protected:
    void SetUp() override {
        REQUIRE_SHAREWARE();
        const Bytes shipped = Read(copy.File("MAPHEAD.WL1"));
        // Starts with 402 zero bytes and copies the first 10 of the shipped file: the 2-byte
        // prefix and the offsets of levels 0 and 1. GAMEMAPS keeps all its data, so the other
        // levels are absent purely because their entries are zero.
        maphead.assign(402, 0);
        std::copy(shipped.begin(), shipped.begin() + 2 + 4 * 2, maphead.begin());
        ASSERT_TRUE(platform::WriteNewFile(copy.File("MAPHEAD.WL1"), maphead));
        gamemaps = Read(copy.File("GAMEMAPS.WL1"));
        ASSERT_TRUE(ConnectUser(copy.dir.path(), 21, "WL1"));
    }
    // Compares decoded levels against the files as SetUp left them, not offsets or raw bytes,
    // which a save may change.
    void ExpectFirstTwoUnchanged(const Bytes& savedHead, const Bytes& saved) const {
        for (int i = 0; i < 2; ++i) {
            const StoredLevel original = ReadStoredLevel(maphead, gamemaps, i);
            const StoredLevel written = ReadStoredLevel(savedHead, saved, i);
            EXPECT_FALSE(written.Absent) << i;
            EXPECT_EQ(written.Name, original.Name) << i;
            EXPECT_EQ(written.Plane0, original.Plane0) << i;
            EXPECT_EQ(written.Plane1, original.Plane1) << i;
            EXPECT_EQ(written.Third.Data, original.Third.Data) << i;
        }
    }
    SharewareCopy copy;
    Bytes maphead, gamemaps;
};

TEST_F(AbsentLevelsTest, StayAbsentWithZeroStatisticsAndAreSavedAsEntryZero) {
    EMaps& maps = *Manager->Levels.Maps;
    ASSERT_EQ(maps.Count(), 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(maps.Grid(i).Absent, i >= 2) << i;
        EXPECT_EQ(maps.Grid(i).ShownName(), i >= 2 ? "(absent)" : maps.Grid(i).Name) << i;
    }
    const LevelStatistics s = maps.Statistics(7);
    EXPECT_TRUE(s.Absent);
    for (int count : {s.Doors, s.StaticObjects, s.SecretDoors, s.Level1Guards, s.Level3Guards, s.Level4Guards,
                      s.Superguards, s.TotalGuards, s.TotalObjects})
        EXPECT_EQ(count, 0);

    G->SetMapsChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    const Bytes savedHead = Read(copy.File("MAPHEAD.WL1"));
    const Bytes saved = Read(copy.File("GAMEMAPS.WL1"));
    ASSERT_EQ(savedHead.size(), 402u);
    // Covers two kinds of slot at once: 2 to 20, which are connected but absent, and 21 to 99,
    // which are beyond the level count.
    for (std::size_t slot = 2; slot < 100; ++slot)
        EXPECT_EQ(U32(savedHead, 2 + 4 * slot), 0u) << slot;
    ExpectFirstTwoUnchanged(savedHead, saved);

    G->SetChanged(false);
    Manager->Disconnect();
    ASSERT_TRUE(ConnectUser(copy.dir.path(), 21, "WL1"));
    EXPECT_TRUE(Manager->Levels.Maps->Grid(20).Absent) << "still absent after reconnecting";
}

TEST_F(AbsentLevelsTest, AnEditedAbsentLevelIsSavedAsALevel) {
    // Setting a single cell is enough to turn the absent level into a real one; no separate step
    // creates it.
    Manager->Levels.Maps->SetMapCode(3, 4, 1, 5);
    EXPECT_FALSE(Manager->Levels.Maps->Grid(5).Absent);
    G->SetMapsChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    const Bytes savedHead = Read(copy.File("MAPHEAD.WL1"));
    const Bytes saved = Read(copy.File("GAMEMAPS.WL1"));
    const StoredLevel five = ReadStoredLevel(savedHead, saved, 5);
    EXPECT_FALSE(five.Absent);
    // Planes are stored row by row, 64 cells each, so x = 3, y = 4 is index 64 * 4 + 3 = 259.
    EXPECT_EQ(five.Plane0[64 * 4 + 3], 1);
    // 64 * 64 = 4096 cells less the edited one: the rest of the new level starts out as zero.
    EXPECT_EQ(std::count(five.Plane0.begin(), five.Plane0.end(), 0), 4095);
    EXPECT_EQ(five.Plane1, Plane{});
    EXPECT_EQ(five.Name, "");
    // Slot 5 alone gains an offset; its absent neighbours 2 to 4 and 6 to 20 keep zero entries.
    for (int slot = 2; slot < 21; ++slot)
        EXPECT_EQ(U32(savedHead, 2 + 4 * static_cast<std::size_t>(slot)) == 0, slot != 5) << slot;
    ExpectFirstTwoUnchanged(savedHead, saved);
}

}  // namespace

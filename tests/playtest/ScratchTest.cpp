// SPDX-License-Identifier: GPL-3.0-or-later
// Writing what Save all would write into a scratch folder, moving the player start there, and
// the scratch folders' life: fresh, locked while in use, removed after.
#include <fstream>
#include <set>

#include "formats/LevelFiles.h"
#include "playtest/Scratch.h"
#include "resources/EChunk.h"
#include "resources/EImf.h"
#include "resources/TextChunks.h"
#include "support/CoreTest.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;
using Stamps = std::map<std::string, fs::file_time_type>;

// Drives the editor's export, player-start move and scratch-folder code against real files on disk
// and judges the result by comparing folders byte for byte. The export tests connect the shared
// Manager to a private copy of the shareware data, change state through Manager and G, export, and
// then compare the scratch folder with the game folder. MovePlayerStart works on files that
// WriteAllTo has already put in the folder, so the export has to come first. The folder-life tests
// need no game data; they redirect the cache variable to a temporary place instead.
constexpr std::uint8_t kChunk[] = {9, 8, 7, 6, 5};

// The same names with the same bytes; a difference is told by the file's name.
void ExpectSameFiles(const Files& actual, const Files& expected) {
    // Names are compared as whole sets, which catches extra files as well as missing ones; the
    // byte loop below walks only the expected side. There, count() is tested before at(), because
    // at() throws on a name that is absent.
    std::set<std::string> names, expectedNames;
    for (const auto& [name, bytes] : actual)
        names.insert(name);
    for (const auto& [name, bytes] : expected)
        expectedNames.insert(name);
    EXPECT_EQ(names, expectedNames);
    for (const auto& [name, bytes] : expected)
        EXPECT_TRUE(actual.count(name) && actual.at(name) == bytes) << name << " differs";
}

// Keyed by bare file name and not recursive. Comparing two of these maps reveals a file rewritten
// with identical bytes, which a comparison of contents cannot see.
Stamps WriteTimes(const fs::path& dir) {
    Stamps times;
    for (const auto& e : fs::directory_iterator(dir))
        times[e.path().filename().string()] = fs::last_write_time(e.path());
    return times;
}

// One kind of game data: an edit that alters it in memory and raises its changed flag, and a
// pointer to the Globals getter that reads the flag back. The edits capture nothing, so they
// convert to plain function pointers.
struct FamilyEdit {
    const char* name;
    void (*edit)();
    bool (Globals::*changed)() const;
};

// The order matters to the lower-case test, which takes entry 0 as the levels edit.
const FamilyEdit kEdits[] = {
    {"levels",
     [] {
         Manager->Levels.Maps->SetMapCode(7, 9, 33, 3);
         G->SetMapsChanged(true);
     },
     &Globals::MapsChanged},
    {"VSWAP",
     [] {
         Manager->Vswap.WallList[1]->Pixels().fill(40);
         G->SetVswapChanged(true);
     },
     &Globals::VswapChanged},
    {"VGA",
     [] {
         Manager->Vga.EndArtList[0]->SetText("^P1\nPlay-tested\n^E");
         G->SetVgaChanged(true);
     },
     &Globals::VgaChanged},
    {"AUDIOT",
     [] {
         Manager->Audiot.AudiotList[3]->LoadChunk(kChunk, sizeof kChunk);
         G->SetAudiotChanged(true);
     },
     &Globals::AudiotChanged},
};

// XDG_CACHE_HOME pointed at `path` while the object lives.
class ScopedCache {
public:
    explicit ScopedCache(const fs::path& path)
        : old_(std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "") {
        ::setenv("XDG_CACHE_HOME", path.c_str(), 1);
    }
    // An unset variable was stored as an empty string, so empty here means removing the variable
    // rather than setting it to nothing.
    ~ScopedCache() {
        if (old_.empty())
            ::unsetenv("XDG_CACHE_HOME");
        else
            ::setenv("XDG_CACHE_HOME", old_.c_str(), 1);
    }

private:
    std::string old_;
};

class WriteAllToTest : public CoreTest {
protected:
    // Skipping in SetUp keeps the test body from running, so a machine without the data reports
    // skipped tests, not failures. MovePlayerStartTest inherits this.
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA";
    }
    // Disconnects first because a test may connect several times, as the loop over the edits does
    // with a new copy on each pass.
    void Connect(const SharewareCopy& copy) {
        Manager->Disconnect();
        ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    }
};

TEST_F(WriteAllToTest, ScratchHoldsWhatSaveAllWritesAndTheGameFolderAndFlagsStay) {
    for (const FamilyEdit& family : kEdits) {
        SCOPED_TRACE(family.name);
        const SharewareCopy copy;
        Connect(copy);
        family.edit();
        // Taken after the edit, which lives only in memory, so these are still the unedited files.
        const Files before = Snapshot(copy.dir.path());
        const Stamps times = WriteTimes(copy.dir.path());
        TempDir scratch;
        std::string error;
        ASSERT_TRUE(Manager->WriteAllTo(scratch.path(), false, error)) << error;
        EXPECT_TRUE(messages.sink.shown.empty());

        ExpectSameFiles(Snapshot(copy.dir.path()), before);
        // Equal times show that the export did not rewrite a game file even with the same bytes.
        EXPECT_EQ(WriteTimes(copy.dir.path()), times);
        EXPECT_TRUE((G.get()->*family.changed)());
        EXPECT_EQ(Manager->Folder.WriteTarget(), nullptr);

        // Must follow the checks above, since saving changes the game folder they compare. Its
        // result is the reference for the scratch folder.
        ASSERT_TRUE(Manager->SaveAll());
        Files saved = Snapshot(copy.dir.path());
        // Files ending in .BAK are left out of the reference, as the scratch folder is expected to
        // hold none. erase() returns the next iterator, so the loop advances only when it keeps an
        // entry.
        for (auto it = saved.begin(); it != saved.end();)
            it = fs::path(it->first).extension() == ".BAK" ? saved.erase(it) : std::next(it);
        // Without this, an edit that never reached disk would let the final comparison pass while
        // proving nothing.
        EXPECT_TRUE(saved != before) << "the edit reached the files";
        ExpectSameFiles(Snapshot(scratch.path()), saved);
    }
}

TEST_F(WriteAllToTest, LowerCaseNamesWhenAsked) {
    const SharewareCopy copy;
    Connect(copy);
    // With only the levels changed, the name check covers both changed and unchanged data.
    kEdits[0].edit();
    TempDir scratch;
    std::string error;
    ASSERT_TRUE(Manager->WriteAllTo(scratch.path(), true, error)) << error;
    std::set<std::string> names;
    for (const auto& [name, bytes] : Snapshot(scratch.path()))
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"audiohed.wl1", "audiot.wl1", "gamemaps.wl1", "maphead.wl1", "vgadict.wl1",
                                            "vgagraph.wl1", "vgahead.wl1", "vswap.wl1"}));
}

TEST_F(WriteAllToTest, AFolderThatCannotBeWrittenFailsWithItsReasonAndChangesNothing) {
    const SharewareCopy copy;
    Connect(copy);
    const Files before = Snapshot(copy.dir.path());
    TempDir parent;
    std::ofstream(parent.path() / "file") << "x";
    // A path below a regular file cannot be created whatever the user's permissions, so the
    // failure also occurs when running as root.
    const fs::path nowhere = parent.path() / "file" / "scratch";
    // The flag decides which step fails first: changed levels have to be written, while unchanged
    // ones are copied.
    struct Case {
        bool levelsChanged;
        const char* error;
    } cases[] = {{true, "Cannot write"}, {false, "Cannot copy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        G->SetMapsChanged(c.levelsChanged);
        std::string error;
        EXPECT_FALSE(Manager->WriteAllTo(nowhere, false, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(G->MapsChanged(), c.levelsChanged);
        EXPECT_TRUE(messages.sink.shown.empty()) << "the caller says it";
        ExpectSameFiles(Snapshot(copy.dir.path()), before);
    }
}

class MovePlayerStartTest : public WriteAllToTest {};

TEST_F(MovePlayerStartTest, LeavesOneStartAtTheCellFacingTheDirectionAndEveryOtherLevelAsItWas) {
    const SharewareCopy copy;
    Connect(copy);
    const int level = 3;
    // An open cell of the level: a floor code and no object.
    int x = -1, y = -1;
    // Both loops test x < 0, so the first match ends the outer loop too. Cells 1 to 62 leave out
    // the map's border.
    for (int cy = 1; cy < 63 && x < 0; ++cy)
        for (int cx = 1; cx < 63 && x < 0; ++cx)
            if (Manager->Levels.Maps->GetMapCode(cx, cy, level) >= 106 &&
                Manager->Levels.Maps->GetObjectCode(cx, cy, level) == 0)
                x = cx, y = cy;
    ASSERT_GE(x, 0);
    for (const Facing facing : {Facing::East, Facing::West}) {
        SCOPED_TRACE(static_cast<int>(facing));
        TempDir scratch;
        std::string error;
        ASSERT_TRUE(Manager->WriteAllTo(scratch.path(), false, error)) << error;
        ASSERT_TRUE(MovePlayerStart(*Manager, scratch.path(), false, level, {x, y, facing}, error)) << error;
        Bytes maphead = ReadGameFile(scratch.path() / "MAPHEAD.WL1"),
              gamemaps = ReadGameFile(scratch.path() / "GAMEMAPS.WL1");
        // No edit was made in memory, so the game folder's own files serve as the baseline for
        // every level.
        const Bytes oldHead = ReadGameFile(copy.File("MAPHEAD.WL1")), oldMaps = ReadGameFile(copy.File("GAMEMAPS.WL1"));
        for (int i = 0; i < 10; ++i) {
            const StoredLevel now = ReadStoredLevel(maphead, gamemaps, i);
            const StoredLevel was = ReadStoredLevel(oldHead, oldMaps, i);
            EXPECT_EQ(now.Name, was.Name);
            EXPECT_EQ(now.Plane0, was.Plane0) << i;
            EXPECT_EQ(now.Third.Data, was.Third.Data) << i;
            if (i != level) {
                EXPECT_EQ(now.Plane1, was.Plane1) << i;
                continue;
            }
            // Codes 19 to 22 are player starts. Collecting all of them means an old start left
            // behind shows up as a second entry. Cells are stored row by row: x 5, y 7 would be
            // index 7 * 64 + 5 = 453.
            std::vector<std::pair<int, int>> starts;
            for (int k = 0; k < 64 * 64; ++k)
                if (now.Plane1[k] >= 19 && now.Plane1[k] <= 22)
                    starts.emplace_back(k, now.Plane1[k]);
            EXPECT_EQ(starts, (std::vector<std::pair<int, int>>{{y * 64 + x, 19 + static_cast<int>(facing)}}));
        }
    }
    // The editor's level is untouched.
    EXPECT_EQ(Manager->Levels.Maps->GetObjectCode(x, y, level), 0);

    TempDir scratch;
    std::string error;
    ASSERT_TRUE(Manager->WriteAllTo(scratch.path(), false, error)) << error;
    const Bytes head = ReadGameFile(scratch.path() / "MAPHEAD.WL1");
    // Searches row 0 for a code below 106, the opposite of the floor test used above, to get a
    // cell the move must refuse.
    int wx = 0, wy = 0;
    while (Manager->Levels.Maps->GetMapCode(wx, wy, level) >= 106)
        ++wx;
    EXPECT_FALSE(MovePlayerStart(*Manager, scratch.path(), false, level, {wx, wy, Facing::North}, error));
    EXPECT_NE(error.find("the cell holds a wall"), std::string::npos) << error;
    // A refused move must leave the header file as the export wrote it.
    EXPECT_EQ(ReadGameFile(scratch.path() / "MAPHEAD.WL1"), head);
}

TEST(ScratchFolderTest, FreshLockedFoldersAreRemovedWithTheirOwnerOrByTheNextStart) {
    TempDir cache;
    const ScopedCache scoped(cache.path());
    const fs::path root = cache.path() / "quorvik" / "playtest";
    EXPECT_EQ(PlaytestRoot(), root);
    std::string error;
    auto first = ScratchFolder::Create(error);
    auto second = ScratchFolder::Create(error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(first->Path(), second->Path());
    EXPECT_EQ(first->Path().parent_path(), root);
    EXPECT_TRUE(fs::is_empty(first->Path()));
    // Gives the held folder some content, to show that the stale sweep spares it and that its
    // owner later removes it although it is not empty.
    std::ofstream(first->Path() / "VSWAP.WL1") << "x";
    // What a crashed editor left: a folder nobody holds.
    fs::create_directories(root / "1-1-1");
    std::ofstream(root / "1-1-1" / "GAMEMAPS.WL1") << "x";

    // Three folders exist, but two are still held, so only 1-1-1 is counted and removed.
    EXPECT_EQ(RemoveStaleScratchFolders(), 1);
    EXPECT_FALSE(fs::exists(root / "1-1-1"));
    EXPECT_TRUE(fs::exists(first->Path() / "VSWAP.WL1"));
    // Copied before the reset, because first is null afterwards and its path could no longer be
    // asked for.
    const fs::path path = first->Path();
    first.reset();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(second->Path()));
}

TEST(ScratchFolderTest, AnUnwritableCacheFolderIsSaid) {
    TempDir parent;
    std::ofstream(parent.path() / "file") << "x";
    // The cache home is a regular file here, so no folder can be made beneath it.
    const ScopedCache scoped(parent.path() / "file");
    std::string error;
    EXPECT_FALSE(ScratchFolder::Create(error));
    EXPECT_NE(error.find("The scratch folder cannot be made in " + (parent.path() / "file").string()),
              std::string::npos)
        << error;
    // A root that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(RemoveStaleScratchFolders(), 0);
}

}  // namespace

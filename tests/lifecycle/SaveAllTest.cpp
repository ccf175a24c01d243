// SPDX-License-Identifier: GPL-3.0-or-later
// "Save all" over the file families: only changed families are written, a second save writes
// nothing; and every create, write, flush, copy and rename of the save and of the level count
// change made to fail in turn: each family stays wholly old or wholly new, the eight files keep
// one extension, the edits stay in memory and the next attempt succeeds.
#include <functional>
#include <set>

#include "resources/EChunk.h"
#include "resources/EImf.h"
#include "resources/TextChunks.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kChunk[] = {9, 8, 7, 6, 5};
constexpr const char* kEndArt = "^P1\nEdited in a test\n^E";

struct FamilyFiles {
    const char* name;
    std::vector<std::string> bases;
    // An edit of the family in memory with its changed flag set, and whether it is still there.
    void (*edit)();
    bool (*edited)();
};

const FamilyFiles kFamilies[] = {
    {"levels",
     {"MAPHEAD.", "GAMEMAPS."},
     [] {
         Manager->Levels.Maps->SetMapCode(7, 9, 33, 2);
         G->SetMapsChanged(true);
     },
     [] { return Manager->Levels.Maps->GetMapCode(7, 9, 2) == 33; }},
    {"VSWAP",
     {"VSWAP."},
     [] {
         Manager->Vswap.WallList[1]->Pixels().fill(40);
         G->SetVswapChanged(true);
     },
     [] { return Manager->Vswap.WallList[1]->Pixels()[100] == 40; }},
    {"VGA",
     {"VGAHEAD.", "VGAGRAPH.", "VGADICT."},
     [] {
         Manager->Vga.EndArtList[0]->SetText(kEndArt);
         G->SetVgaChanged(true);
     },
     [] { return Manager->Vga.EndArtList[0]->Text() == kEndArt; }},
    {"AUDIOT",
     {"AUDIOHED.", "AUDIOT."},
     [] {
         Manager->Audiot.AudiotList[3]->LoadChunk(kChunk, sizeof kChunk);
         G->SetAudiotChanged(true);
     },
     [] { return Manager->Audiot.AudiotList[3]->Data() == Bytes(kChunk, kChunk + sizeof kChunk); }},
};

using Stamps = std::map<std::string, fs::file_time_type>;

Stamps WriteTimes(const fs::path& dir) {
    Stamps times;
    for (const auto& e : fs::directory_iterator(dir))
        times[e.path().filename().string()] = fs::last_write_time(e.path());
    return times;
}

// One family's files, under the extension the folder has.
std::vector<Bytes> FamilyBytes(const std::map<std::string, Bytes>& folder, const FamilyFiles& family,
                               const std::string& ext) {
    std::vector<Bytes> bytes;
    for (const std::string& base : family.bases)
        bytes.push_back(folder.count(base + ext) ? folder.at(base + ext) : Bytes{});
    return bytes;
}

// The extension all eight game files have; empty (a failure recorded) when they are split or missing.
std::string FolderExtension(const std::map<std::string, Bytes>& folder, const std::vector<std::string>& candidates) {
    for (const std::string& ext : candidates) {
        int found = 0;
        for (const FamilyFiles& family : kFamilies)
            for (const std::string& base : family.bases)
                found += static_cast<int>(folder.count(base + ext));
        if (found == 8)
            return ext;
        EXPECT_EQ(found, 0) << "the game files are split between extensions";
    }
    ADD_FAILURE() << "game files are missing";
    return {};
}

// What a folder may hold after an attempt: per family, one of its whole states.
struct States {
    std::vector<std::map<std::string, Bytes>> folders;  // each with its extension
    std::vector<std::string> extensions;
};

void ExpectWholeFamilies(const std::map<std::string, Bytes>& folder, const States& allowed, const std::string& trace) {
    SCOPED_TRACE(trace);
    for (const auto& [name, bytes] : folder)
        EXPECT_EQ(name.find(".QVK"), std::string::npos) << name << " is left behind";
    const std::string ext = FolderExtension(folder, allowed.extensions);
    if (ext.empty())
        return;
    for (const FamilyFiles& family : kFamilies) {
        bool whole = false;
        for (std::size_t s = 0; s < allowed.folders.size(); ++s)
            whole = whole ||
                    FamilyBytes(folder, family, ext) == FamilyBytes(allowed.folders[s], family, allowed.extensions[s]);
        EXPECT_TRUE(whole) << family.name << " is neither wholly old nor wholly new";
    }
}

class SaveAllTest : public CoreTest {
protected:
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA";
        original = Snapshot(SharewareCopy().dir.path());
    }

    // A fresh copy of the shareware folder, connected, with an edit in every family (or in the
    // levels only).
    std::unique_ptr<SharewareCopy> Edited(bool levelsOnly = false) {
        auto copy = std::make_unique<SharewareCopy>();
        Manager->Disconnect();
        EXPECT_TRUE(ConnectAuto(copy->dir.path()));
        levelsOnly_ = levelsOnly;
        for (const FamilyFiles& family : kFamilies)
            if (!levelsOnly || &family == &kFamilies[0])
                family.edit();
        return copy;
    }
    void ExpectEditsInMemory() const {
        for (const FamilyFiles& family : kFamilies)
            if (!levelsOnly_ || &family == &kFamilies[0]) {
                EXPECT_TRUE(family.edited()) << family.name;
            }
    }

    // Runs `attempt` on an edited folder with the nth call of `op` failing, for every n until
    // it succeeds; after each failure the folder holds whole families, `failed` holds, and the
    // attempt succeeds without the fault. Returns how many failures were made.
    int EveryFault(platform::FileOp op, const std::function<bool()>& attempt, const States& allowed,
                   const std::map<std::string, Bytes>& done, const std::function<void()>& failed) {
        for (int nth = 1;; ++nth) {
            const auto copy = Edited(levelsOnly_);
            platform::InjectFileFault(op, nth);
            const bool ok = attempt();
            platform::ClearFileFaults();
            const std::string trace = "fault " + std::to_string(static_cast<int>(op)) + " #" + std::to_string(nth);
            if (ok) {
                EXPECT_EQ(Snapshot(copy->dir.path()), done) << trace << ": unfaulted run";
                return nth - 1;
            }
            ExpectWholeFamilies(Snapshot(copy->dir.path()), allowed, trace);
            ExpectEditsInMemory();
            failed();
            messages.sink.shown.clear();
            EXPECT_TRUE(attempt()) << trace << ": the next attempt";
            EXPECT_EQ(Snapshot(copy->dir.path()), done) << trace;
            if (nth > 50) {
                ADD_FAILURE() << trace << " never succeeds";
                return nth;
            }
        }
    }

    std::map<std::string, Bytes> original;
    bool levelsOnly_ = false;
};

constexpr platform::FileOp kOps[] = {platform::FileOp::Create, platform::FileOp::Write, platform::FileOp::Flush,
                                     platform::FileOp::Copy, platform::FileOp::Rename};

TEST_F(SaveAllTest, OnlyChangedFamiliesAreWrittenWithBackupsAndASecondSaveWritesNothing) {
    for (const FamilyFiles& family : kFamilies) {
        SCOPED_TRACE(family.name);
        SharewareCopy copy;
        Manager->Disconnect();
        ASSERT_TRUE(ConnectAuto(copy.dir.path()));
        const Stamps before = WriteTimes(copy.dir.path());
        family.edit();
        ASSERT_TRUE(Manager->SaveAll());
        G->SetChanged(false);

        const auto after = Snapshot(copy.dir.path());
        const Stamps times = WriteTimes(copy.dir.path());
        std::set<std::string> expected;
        for (const auto& [name, time] : before)
            expected.insert(name);
        for (const std::string& base : family.bases) {
            if (base == "VGADICT.")
                continue;  // never rewritten
            expected.insert(base + "BAK");
            EXPECT_NE(after.at(base + "WL1"), original.at(base + "WL1")) << base << " is written";
            EXPECT_EQ(after.at(base + "BAK"), original.at(base + "WL1")) << base << " is backed up";
        }
        std::set<std::string> names;
        for (const auto& [name, bytes] : after)
            names.insert(name);
        EXPECT_EQ(names, expected);
        for (const FamilyFiles& other : kFamilies) {
            if (&other == &family)
                continue;
            for (const std::string& base : other.bases) {
                EXPECT_EQ(after.at(base + "WL1"), original.at(base + "WL1")) << base;
                EXPECT_EQ(times.at(base + "WL1"), before.at(base + "WL1")) << base << " is not even rewritten";
            }
        }

        EXPECT_FALSE(G->Changed());
        ASSERT_TRUE(Manager->SaveAll());
        EXPECT_EQ(WriteTimes(copy.dir.path()), times) << "the second save writes nothing";
        EXPECT_EQ(Snapshot(copy.dir.path()), after);
    }
}

TEST_F(SaveAllTest, AFaultAtAnyStepLeavesEveryFamilyWhole) {
    const auto reference = Edited();
    ASSERT_TRUE(Manager->SaveAll());
    const auto saved = Snapshot(reference->dir.path());
    const States allowed{{original, saved}, {"WL1", "WL1"}};

    int faults = 0;
    for (platform::FileOp op : kOps) {
        faults += EveryFault(
            op, [] { return Manager->SaveAll(); }, allowed, saved,
            [] {
                EXPECT_TRUE(G->Changed());
                EXPECT_TRUE(G->MapsChanged() || G->VgaChanged() || G->VswapChanged() || G->AudiotChanged())
                    << "the family that failed keeps its flag";
            });
    }
    EXPECT_GE(faults, 20) << "every step of every family's commit was made to fail";
}

// The save before the change writes the levels only here: the other families' saves are the
// test above.
TEST_F(SaveAllTest, AFaultAtAnyStepOfTheLevelCountChangeRenamesAllOrNothing) {
    const auto reference = Edited(/*levelsOnly=*/true);
    ASSERT_TRUE(Manager->SaveAll());
    G->SetChanged(false);
    const auto saved = Snapshot(reference->dir.path());
    ASSERT_TRUE(Manager->ApplyLevelChange(12, "USR"));
    const auto changed = Snapshot(reference->dir.path());
    const States allowed{{original, saved}, {"WL1", "WL1"}};

    int faults = 0;
    for (platform::FileOp op : kOps) {
        faults += EveryFault(
            op, [] { return Manager->ApplyLevelChange(12, "USR"); }, allowed, changed,
            [] {
                EXPECT_EQ(G->ConnectState, 1) << "still connected";
                EXPECT_EQ(G->LevelCount, 10);
                EXPECT_EQ(G->Extension, "WL1");
                EXPECT_EQ(Manager->Levels.Maps->Count(), 10);
            });
    }
    EXPECT_GE(faults, 20) << "the save, the level files, the eight renames and the commit";
}

}  // namespace

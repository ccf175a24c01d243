// SPDX-License-Identifier: GPL-3.0-or-later
// The manager's loops over its four file families: connect order, Save all order and flags, and
// the family operation that marks an edit.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "lifecycle/Fatal.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"

namespace {

using FamiliesTest = CoreTest;

// Builds small game folders on disk, connects the manager to them and checks that its loops visit
// the families in a fixed order. Connecting goes levels, VSWAP, VGA, audio, while Save all reports
// in the order levels, VGA, VSWAP, audio, so each test spells out the order it expects. Names
// drops the folder part of each path, since the temporary folder differs from run to run. The last
// test needs no folder on disk: a stub family with a plain flag shows what Edit does with the
// result of its step.
std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& path : paths)
        names.push_back(path.filename().string());
    return names;
}

TEST_F(FamiliesTest, TheFolderKnowsEveryFamilysFilesInConnectOrder) {
    TempDir dir;
    MakeGameFolder(dir.path(), "WL6", 60);
    ASSERT_TRUE(ConnectAuto(dir.path()));
    // The extension asked for differs from the connected one, so these names must come from the
    // argument. AllGameFiles below takes the connected WL6 instead.
    const platform::GameFamilies families = Manager->Folder.FamilyFiles("SOD");
    ASSERT_EQ(families.size(), 4u);
    EXPECT_EQ(Names(families[0]), (std::vector<std::string>{"MAPHEAD.SOD", "GAMEMAPS.SOD"}));
    EXPECT_EQ(Names(families[1]), (std::vector<std::string>{"VSWAP.SOD"}));
    EXPECT_EQ(Names(families[2]), (std::vector<std::string>{"VGAHEAD.SOD", "VGAGRAPH.SOD", "VGADICT.SOD"}));
    EXPECT_EQ(Names(families[3]), (std::vector<std::string>{"AUDIOHED.SOD", "AUDIOT.SOD"}));
    EXPECT_EQ(Names(Manager->Folder.AllGameFiles()),
              (std::vector<std::string>{"MAPHEAD.WL6", "GAMEMAPS.WL6", "VSWAP.WL6", "VGAHEAD.WL6", "VGAGRAPH.WL6",
                                        "VGADICT.WL6", "AUDIOHED.WL6", "AUDIOT.WL6"}));
    for (const fs::path& file : Manager->Folder.AllGameFiles())
        EXPECT_EQ(file.parent_path(), dir.path());
}

TEST_F(FamiliesTest, WithSeveralFamiliesRefusedTheFirstInConnectOrderIsNamed) {
    struct Case {
        std::vector<const char*> missing;
        const char* named;
    };
    // The missing files are listed with audio first, against the connect order, so the name
    // reported cannot simply follow the list. In the first case VSWAP is the second family, ahead
    // of VGA and audio, and is the one named.
    const Case cases[] = {
        {{"AUDIOT.WL6", "VGAGRAPH.WL6", "VSWAP.WL6"}, "VSWAP.WL6"},
        {{"AUDIOHED.WL6", "VGADICT.WL6"}, "VGADICT.WL6"},
        {{"AUDIOT.WL6", "GAMEMAPS.WL6"}, "GAMEMAPS.WL6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        TempDir dir;
        MakeGameFolder(dir.path(), "WL6", 60);
        for (const char* file : c.missing)
            fs::remove(dir.path() / file);
        EXPECT_FALSE(ConnectAuto(dir.path()));
        EXPECT_EQ(Manager->ConnectFailure, "The file " + std::string(c.named) + " is missing.");
        // The check without a connect must reach the same refusal and the same text.
        EXPECT_FALSE(Manager->CheckConnect(dir.path().string()));
        EXPECT_EQ(Manager->ConnectFailure, "The file " + std::string(c.named) + " is missing.");
    }
}

// Save all writes every changed family; each family whose files are gone fails with its own box,
// in the order levels, VGA, VSWAP, AUDIOT, and only the families written stop counting as changed.
TEST_F(FamiliesTest, SaveAllShowsEachFailureInJobOrderAndClearsOnlyTheFamiliesWritten) {
    struct Family {
        const char* removed;  // the file whose loss fails the family's write
        const char* job;      // the context of that failure
        // A pointer to the getter lets one loop ask each family for its own flag.
        bool (Globals::*changed)() const;
    };
    const Family families[] = {
        {"GAMEMAPS.WL6", "ThreadWolf::TH_WriteWolf()", &Globals::MapsChanged},
        {"VGAGRAPH.WL6", "ThreadVGA::TH_WriteVGA()", &Globals::VgaChanged},
        {"VSWAP.WL6", "ThreadVSWAP::TH_WriteVSWAP()", &Globals::VswapChanged},
        {"AUDIOT.WL6", "ThreadAUDIOT::TH_WriteAUDIOT()", &Globals::AudiotChanged},
    };
    // Which of the four families fail, by their position above.
    const std::vector<std::vector<int>> cases = {{0, 1, 2, 3}, {1, 3}, {2}, {0, 3}};
    for (const std::vector<int>& failing : cases) {
        SCOPED_TRACE(testing::PrintToString(failing));
        TempDir dir;
        MakeGameFolder(dir.path(), "WL6", 60);
        ASSERT_TRUE(ConnectAuto(dir.path()));
        // Drops anything the connect showed, so that box k below belongs to failing family k.
        messages.sink.shown.clear();
        // The files go only after the connect, which would refuse a folder that lacks them.
        for (int i : failing)
            fs::remove(dir.path() / families[i].removed);
        G->SetMapsChanged(true);
        G->SetVgaChanged(true);
        G->SetVswapChanged(true);
        G->SetAudiotChanged(true);

        EXPECT_FALSE(Manager->SaveAll());
        ASSERT_EQ(messages.sink.shown.size(), failing.size());
        for (std::size_t k = 0; k < failing.size(); ++k) {
            // Only the start of each box is compared, because more text may follow the fatal
            // message.
            const std::string header = FatalMessage(12, families[failing[k]].job);
            EXPECT_EQ(messages.sink.shown[k].text.substr(0, header.size()), header) << messages.sink.shown[k].text;
        }
        for (int i = 0; i < 4; ++i) {
            // Positions in failing are ascending and follow the job order. For {1, 3} the boxes
            // are VGA then AUDIOT, and the levels and VSWAP flags must be clear.
            const bool failed = std::find(failing.begin(), failing.end(), i) != failing.end();
            EXPECT_EQ((G.get()->*families[i].changed)(), failed) << families[i].removed;
        }
        // Every case has at least one failing family, so the overall flag has to survive the save.
        EXPECT_TRUE(G->Changed());
        Manager->Disconnect();
    }
}

// A family that records which flag the edit set.
class RecordingFamily : public IFileFamily {
public:
    using IFileFamily::IFileFamily;
    std::vector<std::string> FileNames() const override { return {}; }
    bool Open() override { return true; }
    void Close() override {}
    void RequestRead() override {}
    void RequestWrite() override {}
    void ReadJob() override {}
    void WriteJob() override {}
    std::vector<std::string> DamageLines() const override { return {}; }
    bool Changed() const override { return changed; }
    void SetChanged(bool value) override { changed = value; }
    bool changed = false;
};

TEST(FamilyEdit, MarksTheFamilyChangedOnlyWhenTheStepSucceeds) {
    GameFolder folder;
    RecordingFamily family(folder);
    EXPECT_FALSE(family.Edit([] { return false; }));
    EXPECT_FALSE(family.changed);
    // The exception passes through Edit to the caller. The lambda needs its explicit bool, since a
    // body that only throws would be deduced as void.
    EXPECT_THROW(family.Edit([]() -> bool { throw std::runtime_error("unreadable"); }), std::runtime_error);
    EXPECT_FALSE(family.changed);
    int runs = 0;
    // The step returns true on its first call only, so the count and the result together show that
    // Edit ran it exactly once.
    EXPECT_TRUE(family.Edit([&] { return ++runs == 1; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(family.changed);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The families saved as a pair of files (AUDIOHED and AUDIOT, VGAHEAD and VGAGRAPH): a fault at
// any step of the save shows the fatal text, leaves both files as they were and keeps the change,
// and the next save goes through.
#include <ostream>
#include <string>
#include <vector>

#include "formats/AudioFiles.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"
#include "support/VgaTestData.h"

namespace {

struct PairFamily {
    const char* name;
    const char* thread;  // the write job's context in the fatal text
    const char* head;    // the offsets file, written first
    const char* data;
    bool (Globals::*changed)() const;
    void (*change)();                            // an edit that makes the family unsaved
    std::size_t (*savedCount)(const fs::path&);  // what the saved files hold once a save goes through
    std::size_t expectedCount;
};

void PrintTo(const PairFamily& f, std::ostream* os) { *os << f.name; }

const PairFamily kFamilies[] = {
    {"Audiot", "ThreadAUDIOT::TH_WriteAUDIOT()", "AUDIOHED", "AUDIOT", &Globals::AudiotChanged,
     [] { Manager->Audiot.AddNewImf(); },
     [](const fs::path& dir) { return ReadAudiohed(ReadGameFile(dir / "AUDIOHED.WL1")).size(); }, 290},
    {"Vga", "ThreadVGA::TH_WriteVGA()", "VGAHEAD", "VGAGRAPH", &Globals::VgaChanged,
     [] {
         G->VgaRebuildConfirmed = true;
         Manager->Vga.AddNewText();
     },
     [](const fs::path& dir) { return VgaFileSet(dir).chunks.size(); }, 157},
};

class PairSaveTest : public CoreTest, public ::testing::WithParamInterface<PairFamily> {};

// Counted calls of a pair's commit: creates, a write and a flush of the two new files, copies
// and renames of the two backups, the commit record, then the renames of the two game files.
TEST_P(PairSaveTest, AFailedSaveShowsTheFatalTextAndLeavesBothFiles) {
    REQUIRE_SHAREWARE();
    const PairFamily& f = GetParam();
    SharewareCopy copy;
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    const auto before = Snapshot(copy.dir.path());
    f.change();

    const std::string head = f.head, data = f.data;
    struct Step {
        platform::FileOp op;
        int nth;
        std::string what;
        int code;
    };
    const Step steps[] = {
        {platform::FileOp::Create, 1, head + ".QVK", 9},
        {platform::FileOp::Create, 2, data + ".QVK", 9},
        {platform::FileOp::Write, 2, data + ".QVK", 9},
        {platform::FileOp::Flush, 1, head + ".QVK", 9},
        {platform::FileOp::Copy, 1, head, 10},
        {platform::FileOp::Copy, 2, data, 10},
        {platform::FileOp::Rename, 2, data, 10},          // its backup
        {platform::FileOp::Create, 3, "QUORVIK.QVK", 9},  // the commit record
        {platform::FileOp::Rename, 3, "rename(" + head + ")", 10},
        {platform::FileOp::Rename, 4, "rename(" + data + ")", 10},
    };
    std::vector<std::string> contexts;
    for (const Step& step : steps)
        contexts.push_back(std::string(f.thread) + " - " + step.what);
    std::vector<SaveFault> faults;
    for (std::size_t i = 0; i < contexts.size(); ++i)
        faults.push_back({steps[i].op, steps[i].nth, contexts[i].c_str(), steps[i].code});
    ExpectSavesFail(faults, copy.dir.path(), before, {head + ".WL1", data + ".WL1"}, f.changed,
                    head + " and " + data + " are unchanged.");

    messages.sink.shown.clear();
    ASSERT_TRUE(Manager->SaveAll()) << "saving again works";
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_EQ(f.savedCount(copy.dir.path()), f.expectedCount);
}

INSTANTIATE_TEST_SUITE_P(TwoFileFamilies, PairSaveTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<PairFamily>& info) { return std::string(info.param.name); });

}  // namespace

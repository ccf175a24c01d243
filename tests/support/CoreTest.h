// SPDX-License-Identifier: GPL-3.0-or-later
// A headless core with recorded message boxes, for connect and save tests.
#pragma once

#include <gtest/gtest.h>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "support/GameFolder.h"
#include "support/TestData.h"

#include <map>
#include <thread>
#include <vector>

#include "lifecycle/Fatal.h"
#include "support/GameFolder.h"

// A failure made in the n-th file operation of a kind, and what the save must report.
struct SaveFault {
    platform::FileOp op;
    int nth;
    const char* context;
    int code;
};

class CoreTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ClearFileFaults(); }

    bool ConnectAuto(const fs::path& dir) {
        G->AutoDetectGame = true;
        return Manager->Connect(dir.string());
    }
    bool ConnectUser(const fs::path& dir, int levels, const std::string& ext) {
        G->AutoDetectGame = false;
        G->LevelCount = levels;
        G->Extension = ext;
        return Manager->Connect(dir.string());
    }
    // Waits until the level thread has finished its job.
    static void WaitMaps() {
        while (G->MapsBusy)
            std::this_thread::yield();
    }

    // Saves once per fault: each save fails in one box with its fatal text, the injected error
    // and `state` (what the game files hold), keeps the family's flag (`changed`), leaves
    // `files` of `dir` as in `before` and nothing beside them but backups.
    void ExpectSavesFail(const std::vector<SaveFault>& faults, const fs::path& dir,
                         const std::map<std::string, std::vector<std::uint8_t>>& before,
                         const std::vector<std::string>& files, bool (Globals::*changed)() const,
                         const std::string& state) {
        for (const SaveFault& f : faults) {
            SCOPED_TRACE(f.context);
            messages.sink.shown.clear();
            platform::InjectFileFault(f.op, f.nth);
            EXPECT_FALSE(Manager->SaveAll());
            platform::ClearFileFaults();
            ASSERT_EQ(messages.sink.shown.size(), 1u);
            EXPECT_EQ(messages.sink.shown[0].title, kWriteFailureTitle);
            EXPECT_EQ(messages.sink.shown[0].text,
                      FatalMessage(f.code, f.context) + "\n\nInput/output error. " + state);
            EXPECT_TRUE((G.get()->*changed)());
            const auto after = Snapshot(dir);
            for (const std::string& file : files)
                EXPECT_EQ(after.at(file), before.at(file)) << file;
            for (const auto& [name, bytes] : after)
                EXPECT_TRUE(before.count(name) || fs::path(name).extension() == ".BAK") << name << " is left";
        }
    }

    platform::ScopedMessageRecorder messages;
    HeadlessSession session;
};

// A connected copy of the shareware folder and what its files held before the test.
class SharewareSaveTest : public CoreTest {
protected:
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA";
        ASSERT_TRUE(ConnectAuto(copy.dir.path()));
        before = Snapshot(copy.dir.path());
    }
    SharewareCopy copy;
    std::map<std::string, std::vector<std::uint8_t>> before;
};

// A headless core with recorded message boxes, for connect and save tests.
#pragma once

#include <gtest/gtest.h>

#include "lifecycle/EManager.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

#include <thread>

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

    platform::ScopedMessageRecorder messages;
    HeadlessSession session;
};

// A connected copy of the shareware folder and what its files held before the test.
class ShareWareTest : public CoreTest {
protected:
    void SetUp() override {
        if (ShareWareDir().empty())
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA";
        ASSERT_TRUE(ConnectAuto(copy.dir.path()));
        before = Snapshot(copy.dir.path());
    }
    ShareWareCopy copy;
    std::map<std::string, std::vector<std::uint8_t>> before;
};

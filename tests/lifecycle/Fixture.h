// A headless core with recorded message boxes, for connect and save tests.
#pragma once

#include <gtest/gtest.h>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

#include <map>
#include <thread>
#include <vector>

#include "lifecycle/Fatal.h"

using FolderBytes = std::map<std::string, std::vector<std::uint8_t>>;

// Every file of `dir` by name.
inline FolderBytes FolderSnapshot(const fs::path& dir) {
    FolderBytes files;
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_TRUE(platform::ReadFileBytes(e.path(), files[e.path().filename().string()])) << e.path();
    return files;
}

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

    // Saves once per fault: each save fails with its fatal text in one box, keeps the family's
    // flag (`changed`), leaves `files` of `dir` as in `before` and nothing beside them but backups.
    void ExpectSavesFail(const std::vector<SaveFault>& faults, const fs::path& dir, const FolderBytes& before,
                         const std::vector<std::string>& files, bool (Globals::*changed)() const) {
        for (const SaveFault& f : faults) {
            SCOPED_TRACE(f.context);
            messages.sink.shown.clear();
            platform::InjectFileFault(f.op, f.nth);
            EXPECT_FALSE(Manager->SaveAll());
            platform::ClearFileFaults();
            ASSERT_EQ(messages.sink.shown.size(), 1u);
            EXPECT_EQ(messages.sink.shown[0].title, kFatalTitle);
            EXPECT_EQ(messages.sink.shown[0].text, FatalMessage(f.code, f.context));
            EXPECT_TRUE((G.get()->*changed)());
            const FolderBytes after = FolderSnapshot(dir);
            for (const std::string& file : files)
                EXPECT_EQ(after.at(file), before.at(file)) << file;
            for (const auto& [name, bytes] : after)
                EXPECT_TRUE(before.count(name) || fs::path(name).extension() == ".BAK") << name << " is left";
        }
    }

    platform::ScopedMessageRecorder messages;
    HeadlessSession session;
};

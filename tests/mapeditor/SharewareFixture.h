// SPDX-License-Identifier: GPL-3.0-or-later
// A headless core connected to a scratch copy of the shareware game, its map lists built.
#pragma once

#include <gtest/gtest.h>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/Session.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

class SharewareMapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_SHAREWARE();
        game.CopyFrom(SharewareDir());
        ASSERT_TRUE(Manager->Connect(game.path().string()));
        ListManager->UpdateLists();
        ASSERT_TRUE(G->ListsReady);
    }

    platform::ScopedMessageRecorder recorder;
    HeadlessSession session;
    TempDir game;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the VSWAP family: minimal game folders and a connected headless session.
#pragma once

#include <memory>

#include "platform/MessageBox.h"
#include "support/TestData.h"
#include "support/VswapBytes.h"

// Writes the smallest set of WL1 files that connects, with `vswap` as VSWAP.WL1.
void MakeGameFolder(const fs::path& dir, const Bytes& vswap);

// The headless core with a message recorder, connected to `dir` by Connect().
class VswapSession {
public:
    VswapSession();
    ~VswapSession();
    bool Connect(const fs::path& dir);
    platform::RecordingMessageSink& Messages() { return recorder_->sink; }

private:
    std::unique_ptr<platform::ScopedMessageRecorder> recorder_;
    struct Core;
    std::unique_ptr<Core> core_;
};

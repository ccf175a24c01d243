// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: runs a shell command and captures what it printed.
#pragma once

#include <string>

struct CommandRun {
    int exitCode = -1;  // -1 when it could not run or did not exit normally
    std::string out;
    std::string err;
};

// Runs `command` through /bin/sh; standard error is captured apart from standard output.
CommandRun RunCommand(const std::string& command);

// SPDX-License-Identifier: GPL-3.0-or-later
// Starting programs detached (the user's shell, a terminal), with a replaceable launcher for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct LaunchRequest {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
};

// Starts a program without waiting for it; false when it could not be started.
using Launcher = std::function<bool(const LaunchRequest&)>;

bool StartDetached(const LaunchRequest& request);
// Installs a launcher for the whole process (an empty one restores the real one).
void SetLauncher(Launcher launcher);

// The user's shell: $SHELL when set, else "/bin/sh".
std::string UserShell();
// Starts a terminal window in `directory`: $TERMINAL, then the usual terminal programs;
// false when none could be started.
bool StartTerminal(const std::string& directory);

}  // namespace platform

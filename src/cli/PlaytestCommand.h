// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli playtest: runs a play-test engine on a scratch copy of a game folder.
#pragma once

#include <string>
#include <vector>

// `args` are the words after "playtest". Returns the engine's exit code (128 and the signal
// when it was killed), 1 when the play-test could not be made or started, 2 for a usage error.
// Needs the command line's host and session.
int PlaytestCommand(const std::vector<std::string>& args);

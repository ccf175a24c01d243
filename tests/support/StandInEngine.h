// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in play-test engine: a shell script that records what it was given and saw.
#pragma once

#include <string>
#include <vector>

#include "support/TestData.h"

// The script records its arguments (one a line), its working folder, the names of the files
// there and copies of them, prints `output` and exits with `exitCode`.
class StandInEngine {
public:
    explicit StandInEngine(int exitCode = 0, const std::string& output = "stand-in engine ran");
    const fs::path& Script() const { return script_; }
    bool Ran() const;
    std::vector<std::string> Arguments() const;
    fs::path WorkingFolder() const;
    // The names in the working folder, sorted.
    std::vector<std::string> Files() const;
    // The copy of the file `name` the engine saw.
    fs::path Seen(const std::string& name) const { return record_ / "seen" / name; }

private:
    TempDir dir_;
    fs::path script_, record_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Small synthetic game folders for connect and save tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/TestData.h"

// Writes the eight game files with extension `ext` into `dir`; MAPHEAD gets `mapheadBytes`
// bytes (2 + 4 * levels when -1), every level entry 0 (empty levels).
void MakeGameFolder(const fs::path& dir, const std::string& ext, int levels, int mapheadBytes = -1);

// A copy of the shareware folder in a fresh temporary folder, optionally with lower-case names.
struct SharewareCopy {
    explicit SharewareCopy(bool lowerCase = false);
    TempDir dir;
    fs::path File(const std::string& name) const;
};

// A whole file's bytes (a failure to read it fails the test); every file of `dir` by name.
std::vector<std::uint8_t> ReadGameFile(const fs::path& file);
std::map<std::string, std::vector<std::uint8_t>> Snapshot(const fs::path& dir);

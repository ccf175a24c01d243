// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers: where the real game data is, and scratch game folders.
#pragma once

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The shareware folder (QUORVIK_TEST_DATA, else ../shared/gamedata beside the repository) + "wl1";
// empty when absent.
fs::path SharewareDir();

// Skips the current test with a clear message when the shareware data is absent.
#define REQUIRE_SHAREWARE()                                                                       \
    do {                                                                                          \
        if (SharewareDir().empty())                                                               \
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA to the folder " \
                            "that holds wl1/";                                                    \
    } while (0)

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const fs::path& path() const { return path_; }
    // Copies every file of `source` into this folder.
    void CopyFrom(const fs::path& source) const;

private:
    fs::path path_;
};

std::string ReadText(const fs::path& file);

// The smallest VGA files that connect, with extension `ext`: a code tree in which every byte is
// its own 8-bit code (so compressed bytes equal expanded ones), a picture table of one 4x1
// picture, two empty font chunks and the picture.
void WriteMinimalVgaFiles(const fs::path& dir, const std::string& ext);

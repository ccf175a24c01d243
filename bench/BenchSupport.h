// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmark programs share: the shareware files and scratch copies of the game folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mapeditor/Session.h"

namespace fs = std::filesystem;

// The eight files of the shareware episode.
inline constexpr const char* kSharewareFiles[] = {"MAPHEAD.WL1",  "GAMEMAPS.WL1", "VSWAP.WL1",    "VGAHEAD.WL1",
                                                  "VGAGRAPH.WL1", "VGADICT.WL1",  "AUDIOHED.WL1", "AUDIOT.WL1"};

// The shareware folder: QUORVIK_TEST_DATA (else the build's default) + "wl1".
fs::path SharewareDir();
// One file of it, whole; empty when it cannot be read.
std::vector<std::uint8_t> SharewareFile(const char* name);

// A fresh temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A headless core connected to a scratch copy of the shareware folder, with the lists built.
// Ok() is false (and the benchmark should skip with Failure()) when that could not be done.
class SharewareCore {
public:
    SharewareCore();
    ~SharewareCore();
    bool Ok() const { return failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    const fs::path& Folder() const { return game_.Path(); }

private:
    HeadlessSession session_;
    ScratchFolder game_;
    std::string failure_;
};

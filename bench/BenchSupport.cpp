// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchSupport.h"

#include <cstdlib>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "platform/GameFile.h"

// Gives the benchmarks their game data and disposable folders to work in. SharewareCore copies the
// shareware files into its scratch folder, connects there and builds the lists, and the first step
// that fails leaves its message in failure_.
fs::path SharewareDir() {
    const char* env = std::getenv("QUORVIK_TEST_DATA");
    return fs::path(env && *env ? env : QUORVIK_TEST_DATA_DEFAULT) / "wl1";
}

std::vector<std::uint8_t> SharewareFile(const char* name) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadFileBytes(SharewareDir() / name, bytes))
        bytes.clear();
    return bytes;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvik-bench-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself. On failure path_ stays empty, and the
    // destructor then removes nothing.
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty())
        fs::remove_all(path_, ec);
}

SharewareCore::SharewareCore() {
    bool copied = !game_.Path().empty();
    // Once one copy fails, the && skips all later ones.
    for (const char* name : kSharewareFiles)
        copied = copied && platform::CopyWholeFile(game_.Path() / name, SharewareDir() / name);
    G->AutoDetectGame = true;
    if (!copied)
        failure_ = "shareware data not found in " + SharewareDir().string();
    else if (!Manager->Connect(game_.Path().string()))
        failure_ = "connect failed: " + Manager->ConnectFailureMessage();
    else if (ListManager->UpdateLists(); !G->ListsReady)
        failure_ = "the object type tables could not be read";
}

// Disconnects while the folder still exists: game_ is destroyed after this body, and session_
// after game_.
SharewareCore::~SharewareCore() { Manager->Disconnect(); }

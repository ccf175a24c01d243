#include "BenchSupport.h"

#include <cstdlib>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "platform/GameFile.h"

fs::path ShareWareDir() {
    const char* env = std::getenv("QUORVIK_TEST_DATA");
    return fs::path(env && *env ? env : QUORVIK_TEST_DATA_DEFAULT) / "wl1";
}

std::vector<std::uint8_t> ShareWareFile(const char* name) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadFileBytes(ShareWareDir() / name, bytes))
        bytes.clear();
    return bytes;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvik-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty())
        fs::remove_all(path_, ec);
}

ShareWareCore::ShareWareCore() {
    ok_ = !game_.Path().empty();
    for (const char* name : kShareWareFiles)
        ok_ = ok_ && platform::CopyWholeFile(game_.Path() / name, ShareWareDir() / name);
    G->AutoDetectGame = true;
    ok_ = ok_ && Manager->Connect(game_.Path().string());
    if (ok_)
        ListManager->UpdateLists();
    ok_ = ok_ && G->ListsReady;
}

ShareWareCore::~ShareWareCore() { Manager->Disconnect(); }

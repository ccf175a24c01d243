// The level family's connect check, its files and requests.
#include "lifecycle/LevelFamily.h"

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"

namespace {

struct KnownGame {
    const char* mapheadFile;
    int levelCount;
    const char* extension;
};

constexpr KnownGame kKnownGames[] = {
    {"MAPHEAD.WL1", 10, "WL1"},
    {"MAPHEAD.WL6", 60, "WL6"},
    {"MAPHEAD.SOD", 21, "SOD"},
};

}  // namespace

std::vector<std::string> KnownGameExtensions() {
    std::vector<std::string> extensions;
    for (const KnownGame& game : kKnownGames)
        extensions.push_back(game.extension);
    return extensions;
}

namespace {

bool IsKnownLevelCount(int count) { return count == 10 || count == 60 || count == 21; }

// Why `maphead` (named `file`) does not hold G->LevelCount levels.
std::string MapheadSizeText(const std::string& file, const std::vector<std::uint8_t>& maphead) {
    const std::size_t need = 4 * static_cast<std::size_t>(G->LevelCount) + 2;
    if (maphead.size() < need)
        return file + " holds " + std::to_string(maphead.size()) + " bytes; " + std::to_string(G->LevelCount) +
               " levels need at least " + std::to_string(need) + ".";
    return file + " holds the offsets of more than " + std::to_string(G->LevelCount) + " levels.";
}

}  // namespace

bool ELevelFamily::ConnectWolf() {
    if (!DetectGame() || !OpenWolfFiles())
        return false;
    CloseWolfFiles();
    LevelBlocks.assign(static_cast<std::size_t>(G->LevelCount), LevelBlock{});
    return true;
}

bool ELevelFamily::DetectGame() {
    if (!G->AutoDetectGame)
        return true;
    for (const KnownGame& game : kKnownGames) {
        if (platform::FindFile(manager_.Directory, game.mapheadFile)) {
            G->LevelCount = game.levelCount;
            G->Extension = game.extension;
            return true;
        }
    }
    manager_.ConnectFailure = "No MAPHEAD.WL1, MAPHEAD.WL6 or MAPHEAD.SOD was found in the folder.";
    return false;
}

bool ELevelFamily::OpenWolfFiles() {
    if (!manager_.OpenGameFile(MapheadHandle, MapheadName))
        return false;
    std::vector<std::uint8_t> maphead;
    if (!IsKnownLevelCount(G->LevelCount) &&
        (!MapheadHandle.ReadAll(maphead) || !MapheadHoldsLevels(maphead, G->LevelCount))) {
        platform::ShowMessage("The number of levels in the wolfenstein files is not correct!\n\n"
                              "Please check your user-defined settings and try again!\n\n" +
                                  MapheadSizeText(MapheadName + G->Extension, maphead),
                              "File size error", platform::MsgIcon::Exclamation);
        MapheadHandle.Close();
        G->ConnectErrorShown = true;
        return false;
    }
    if (!manager_.OpenGameFile(GamemapsHandle, GamemapsName)) {
        MapheadHandle.Close();
        return false;
    }
    return true;
}

void ELevelFamily::CloseWolfFiles() {
    MapheadHandle.Close();
    GamemapsHandle.Close();
}

void ELevelFamily::CloseWolf() {
    CloseWolfFiles();
    LevelBlocks.clear();
}

void ELevelFamily::RequestReadWolf() {
    G->MapsBusy = true;
    G->ReadMapsRequest = true;
}

void ELevelFamily::RequestWriteWolf() {
    G->MapsBusy = true;
    G->WriteMapsRequest = true;
}

std::vector<std::uint8_t> ELevelFamily::Compress(const Plane& plane) const { return CompressPlane(plane); }

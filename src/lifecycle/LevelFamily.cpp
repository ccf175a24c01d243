// SPDX-License-Identifier: GPL-3.0-or-later
// The level family's connect check, its files and requests.
#include "lifecycle/LevelFamily.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

#include "lifecycle/GameFolder.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = platform::fs;

// Finds out which game a folder holds, checks that its MAPHEAD and GAMEMAPS open, and raises the
// flags that ask for a read or a write. ConnectWolf runs DetectGame first, because OpenWolfFiles
// works with the level count and extension it leaves in G, then closes both files again and sets
// up empty level blocks. When detection fails, the reason and what is known of another game's
// MAPHEAD stay in UnknownGame.
constexpr const char* kMapheadBase = "MAPHEAD.";

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// "No MAPHEAD.WL1, ... or MAPHEAD.SD3 was found in the folder."
std::string NoKnownGameText() {
    std::string text = "No ";
    const std::size_t n = std::size(kKnownGames);
    for (std::size_t i = 0; i < n; ++i)
        text += (i == 0 ? "" : i + 1 == n ? " or " : ", ") + std::string(kMapheadBase) + kKnownGames[i].extension;
    return text + " was found in the folder.";
}

// The first MAPHEAD by name in `dir` whose extension is neither reserved nor empty.
std::optional<fs::path> OtherMaphead(const fs::path& dir) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` instead of throwing and yields no entries, so the
    // result is then empty.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string upper = Upper(name);
        // The prefix is eight characters long, so a longer name has a non-empty extension:
        // "maphead.abc" has 11 characters and gives "abc".
        if (upper.size() > 8 && upper.compare(0, 8, kMapheadBase) == 0 && ReservedExtensionText(name.substr(8)).empty())
            found.push_back(entry.path());
    }
    if (found.empty())
        return std::nullopt;
    // Directory order is unspecified, so the smallest path is taken to get the same file from the
    // same folder each time.
    return *std::min_element(found.begin(), found.end());
}

}  // namespace

std::vector<std::string> KnownGameExtensions() {
    std::vector<std::string> extensions;
    for (const KnownGame& game : kKnownGames)
        extensions.emplace_back(game.extension);
    return extensions;
}

namespace {

bool IsKnownLevelCount(int count) { return BaseGameOfLevels(count) != nullptr; }

// Why `maphead` (named `file`) does not hold G->LevelCount levels.
std::string MapheadSizeText(const std::string& file, const std::vector<std::uint8_t>& maphead) {
    // For 60 levels this gives 4 * 60 + 2 = 242 bytes; a file of at least that size gets the
    // second message.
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
    // Cleared first so that OpenFailure does not report the reason of an earlier attempt.
    UnknownGame = {};
    if (!G->AutoDetectGame)
        return true;
    for (const KnownGame& game : kKnownGames) {
        // The first match in the order of kKnownGames wins when the folder holds several games.
        if (platform::FindFile(folder_.Directory, kMapheadBase + std::string(game.extension))) {
            G->LevelCount = game.levelCount;
            G->Extension = game.extension;
            return true;
        }
    }
    UnknownGame.reason = NoKnownGameText();
    if (const auto other = OtherMaphead(folder_.Directory)) {
        UnknownGame.extension = other->filename().string().substr(8);
        std::vector<std::uint8_t> maphead;
        platform::ExclusiveFile file;
        // If the file cannot be opened or read, the level count stays 0 while the extension and
        // the reason are still filled in.
        if (file.OpenShared(*other) && file.ReadAll(maphead))
            UnknownGame.levelCount = LevelsInMaphead(maphead);
        UnknownGame.reason += " It holds " + other->filename().string() +
                              ", the files of a game that is not recognised automatically.";
    }
    return false;
}

bool ELevelFamily::OpenWolfFiles() {
    if (!folder_.OpenGameFile(MapheadHandle, MapheadName))
        return false;
    std::vector<std::uint8_t> maphead;
    // A count that some base game has skips the size test, and MAPHEAD is then not read here at
    // all.
    if (!IsKnownLevelCount(G->LevelCount) &&
        (!MapheadHandle.ReadAll(maphead) || !MapheadHoldsLevels(maphead, G->LevelCount))) {
        platform::ShowMessage(
            "The number of levels in the wolfenstein files is not correct!\n\n"
            "Please check your user-defined settings and try again!\n\n" +
                MapheadSizeText(MapheadName + G->Extension, maphead),
            "File size error", platform::MsgIcon::Exclamation);
        MapheadHandle.Close();
        G->ConnectErrorShown = true;
        return false;
    }
    if (!folder_.OpenGameFile(GamemapsHandle, GamemapsName)) {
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
    // The busy flag goes up before the request, because the request wakes the file thread: the
    // other way round, the job could already be running while the flag still read idle.
    G->MapsBusy = true;
    G->ReadMapsRequest = true;
}

void ELevelFamily::RequestWriteWolf() {
    G->MapsBusy = true;
    G->WriteMapsRequest = true;
}

std::vector<std::uint8_t> ELevelFamily::Compress(const Plane& plane) const { return CompressPlane(plane); }

bool ELevelFamily::Changed() const { return G->MapsChanged(); }

void ELevelFamily::SetChanged(bool changed) { G->SetMapsChanged(changed); }

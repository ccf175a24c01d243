// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/GameValues.h"

#include <cctype>

#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"

namespace {

// An extension must name a file in the game folder and nothing else.
bool IsUsableExtension(const std::string& ext) {
    if (ext.empty() || ext.size() > 64)
        return false;
    // The bytes are read as unsigned so that those from 0x80 up, as in UTF-8 text, count as large
    // values; as negative signed characters they would fall below 0x20 and be refused.
    for (unsigned char c : ext)
        if (c < 0x20 || c == '/' || c == '\\' || c == 0x7F)
            return false;
    return ext != "." && ext != "..";
}

void Refuse(const std::string& text) { platform::ShowMessage(text, "Sorry", platform::MsgIcon::Error); }

}  // namespace

bool SameExtension(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // The casts are needed on both sides because toupper is defined only for unsigned char values
    // and EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string ReservedExtensionText(const std::string& extension) {
    if (SameExtension(extension, "QVK"))
        return kQvkRefusedText;
    if (SameExtension(extension, "BAK"))
        return kBakRefusedText;
    return {};
}

bool CheckGameValues(int count, const std::string& extension) {
    // The checks run in a fixed order and the first that fails shows its message, so an unusable
    // extension hides a bad count and one call shows at most one message.
    if (const std::string reserved = ReservedExtensionText(extension); !reserved.empty())
        Refuse(reserved);
    else if (!IsUsableExtension(extension))
        Refuse("The file extension '" + extension + "' cannot be used in a file name.");
    else if (count < 1 || count > 999)
        Refuse("The number of levels must be between 1 and 999.");
    else
        return true;
    return false;
}

const KnownGame* FindKnownGame(const std::string& extension) {
    for (const KnownGame& game : kKnownGames)
        if (SameExtension(extension, game.extension))
            return &game;
    return nullptr;
}

const KnownGame* FindGameRow(const std::string& extension) {
    for (const KnownGame& game : kGameTable)
        if (SameExtension(extension, game.extension))
            return &game;
    return nullptr;
}

bool IsBaseGame(const KnownGame& game) { return SameExtension(game.extension, game.tablesOf); }

std::vector<const KnownGame*> BaseGames() {
    std::vector<const KnownGame*> games;
    for (const KnownGame& game : kGameTable)
        if (IsBaseGame(game))
            games.push_back(&game);
    return games;
}

const KnownGame* BaseGameOfLevels(int levelCount) {
    // The first base game in table order wins if several share the count.
    for (const KnownGame& game : kGameTable)
        if (IsBaseGame(game) && game.levelCount == levelCount)
            return &game;
    return nullptr;
}

int RecognisedLevelCount(const std::string& extension) {
    const KnownGame* game = FindKnownGame(extension);
    return game ? game->levelCount : 0;
}

int ObjectTypeLevelCount(const std::string& extension, int levelCount) {
    const KnownGame* game = FindKnownGame(extension);
    // A recognised extension with a different count is treated like an unknown game, which keeps
    // the count it was given.
    if (!game || game->levelCount != levelCount)
        return levelCount;
    // The result is used without a null test, so the table must keep the base game of each
    // recognised row among the recognised rows.
    return FindKnownGame(game->tablesOf)->levelCount;
}

GameChoice GameChoice::FromGlobals() {
    // The values are matched by position and must follow the order in which GameChoice declares
    // its fields.
    return {G->AutoDetectGame, G->LevelCount, G->Extension, G->GameType, G->TypeDescription};
}

void GameChoice::ToGlobals() const {
    G->AutoDetectGame = autoDetect;
    G->LevelCount = levelCount;
    G->Extension = extension;
    G->GameType = gameType;
    G->TypeDescription = typeDescription;
}

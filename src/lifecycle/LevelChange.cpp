// Changing the level count and the extension of the connected game (professional mode).
#include <string>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = platform::fs;

constexpr const char* kContext = "EManager::UpdateLevels()";

constexpr const char* kNothingChangedText = "Nothing has changed. But your game files will be renamed!";
constexpr const char* kReconnectText =
    "Quorvik will now disconnect from the directory.\n\n"
    "Remember to select 'user-defined' game type with the __CORRECT__ number\n"
    "of levels when you reconnect to this folder again!";

// The game files in the order they are renamed.
std::vector<std::string> RenameOrder(const EManager& m) {
    return {m.Levels.MapheadName, m.Vga.VgaheadName,      m.Vga.VgagraphName,    m.Vga.VgadictName,
            m.Levels.GamemapsName, m.Audiot.AudiohedName, m.Audiot.AudiotName, m.Vswap.VswapName};
}

std::string Label(const std::string& baseName) { return baseName.substr(0, baseName.size() - 1); }

// `file` (named base name + an extension of `oldLength` characters) with `extension` instead.
fs::path WithExtension(const fs::path& file, std::size_t oldLength, const std::string& extension) {
    const std::string name = file.filename().string();
    return file.parent_path() / (name.substr(0, name.size() - oldLength) + extension);
}

// An added level: map code 1 in every cell, no objects, level 0's third plane.
StoredLevel NewLevel(int number, const LevelBlock& third) {
    StoredLevel level;
    level.Plane0.fill(1);
    level.Plane1.fill(0);
    level.Third = third;
    level.Name = "MAP " + std::to_string(number);
    return level;
}

}  // namespace

bool EManager::CheckLevelChange(int count, const std::string& extension) const {
    if (!CheckGameValues(count, extension))
        return false;
    if (SameExtension(extension, G->Extension))
        return true;
    for (const std::string& base : RenameOrder(*this)) {
        if (const auto taken = platform::FindFile(Directory, base + extension)) {
            platform::ShowMessage("The file '" + taken->filename().string() +
                                      "' already exists in the game folder; renaming the game files to the "
                                      "extension '" + extension + "' would destroy it.\n\n"
                                      "Please choose another extension.",
                                  "Sorry", platform::MsgIcon::Error);
            return false;
        }
    }
    return true;
}

bool EManager::ApplyLevelChange(int count, const std::string& extension) {
    if (!CheckLevelChange(count, extension) || !SaveAll())
        return false;
    G->SetChanged(false);
    G->NewLevelCount = count;
    G->NewExtension = extension;
    return UpdateLevels();
}

bool EManager::UpdateLevels() {
    const int count = G->NewLevelCount;
    const std::string extension = G->NewExtension;
    if (!Connected || !CheckLevelChange(count, extension))
        return false;
    if (count == G->LevelCount)
        platform::ShowMessage(kNothingChangedText, "Information", platform::MsgIcon::Information);
    try {
        ChangeLevelFiles(count, extension);
    } catch (const WriteFailure& failure) {
        ShowWriteFailure(failure);
        return false;
    }
    G->LevelCount = count;
    G->Extension = extension;
    platform::ShowMessage(kReconnectText, "Important information", platform::MsgIcon::Exclamation);
    Disconnect();
    return true;
}

void EManager::ChangeLevelFiles(int count, const std::string& extension) {
    const bool rewrite = count != G->LevelCount;
    const bool rename = !SameExtension(extension, G->Extension);
    if (rewrite) {
        std::vector<StoredLevel> levels;
        for (int i = 0; i < count; ++i)
            levels.push_back(i < G->LevelCount ? Levels.StoredLevelAt(i) : NewLevel(i + 1, Levels.LevelBlocks[0]));
        Levels.WriteLevelFiles(levels, kContext);
    }
    if (rename) {
        try {
            RenameGameFiles(extension, kContext);
        } catch (const WriteFailure&) {
            platform::RemoveFile(TempFile(Levels.MapheadName));
            platform::RemoveFile(TempFile(Levels.GamemapsName));
            throw;
        }
    }
    if (!rewrite)
        return;
    const std::string old = G->Extension;
    G->Extension = extension;
    try {
        Levels.CommitLevelFiles(kContext);
    } catch (const WriteFailure&) {
        G->Extension = old;
        if (rename)
            RenameGameFilesBack(extension, static_cast<int>(RenameOrder(*this).size()));
        throw;
    }
}

void EManager::RenameGameFiles(const std::string& extension, const std::string& context) {
    const std::vector<std::string> order = RenameOrder(*this);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const fs::path from = GameFile(order[i]);
        if (!platform::RenameFile(from, WithExtension(from, G->Extension.size(), extension))) {
            RenameGameFilesBack(extension, static_cast<int>(i));
            throw WriteFailure(10, context + " - rename(" + Label(order[i]) + ")");
        }
    }
    platform::SyncDirectory(Directory);
}

void EManager::RenameGameFilesBack(const std::string& extension, int count) {
    const std::vector<std::string> order = RenameOrder(*this);
    std::string stuck;
    for (int i = count - 1; i >= 0; --i) {
        const fs::path from = platform::GamePath(Directory, order[static_cast<std::size_t>(i)] + extension);
        if (!platform::RenameFile(from, WithExtension(from, extension.size(), G->Extension)))
            stuck += "\n" + from.filename().string();
    }
    platform::SyncDirectory(Directory);
    if (!stuck.empty())
        platform::ShowMessage("These game files could not be renamed back to the extension '" + G->Extension +
                                  "':" + stuck + "\n\nRename them by hand before you connect to the folder again.",
                              "Error", platform::MsgIcon::Error);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the level count and the extension of the connected game (professional mode).
#include <string>
#include <QtGlobal>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "platform/Commit.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = platform::fs;

// Changes the level count and extension of the connected game by rewriting its level files and
// renaming its game files. ApplyLevelChange checks the new values, saves, and hands them over in
// G->NewLevelCount and G->NewExtension to UpdateLevels, which checks them again, changes the files
// and disconnects. G->LevelCount and G->Extension describe the files on disk, so they keep the new
// values only once the file work has succeeded; a failed write sets the old extension again and,
// if files were renamed, starts a rename back.
constexpr const char* kContext = "EManager::UpdateLevels()";

constexpr const char* kNothingChangedText =
    QT_TRANSLATE_NOOP("Quorvik", "Nothing has changed. But your game files will be renamed!");
constexpr const char* kReconnectText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "Quorvik will now disconnect from the directory.\n\n"
                      "Remember to select 'user-defined' game type with the __CORRECT__ number\n"
                      "of levels when you reconnect to this folder again!");

// The game files in the order they are renamed.
std::vector<std::string> RenameOrder(const EManager& m) {
    return {m.Levels.MapheadName,  m.Vga.VgaheadName,     m.Vga.VgagraphName,  m.Vga.VgadictName,
            m.Levels.GamemapsName, m.Audiot.AudiohedName, m.Audiot.AudiotName, m.Vswap.VswapName};
}

// Base names end in a dot, which is cut off here: "MAPHEAD." becomes "MAPHEAD".
std::string Label(const std::string& baseName) { return baseName.substr(0, baseName.size() - 1); }

// The renames of the eight game files from one extension to another, in their order.
std::vector<platform::FileRename> GameFileRenames(const EManager& m, const std::string& from, const std::string& to) {
    std::vector<platform::FileRename> renames;
    for (const std::string& base : RenameOrder(m)) {
        const fs::path file = platform::GamePath(m.Folder.Directory, base + from);
        renames.push_back({file, platform::SiblingFile(file, to), Label(base)});
    }
    return renames;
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

std::string RecognisedExtensionText(const std::string& extension, int recognised, int count) {
    return "Game files with the extension '" + extension + "' are connected automatically as the game with " +
           std::to_string(recognised) + " levels, not " + std::to_string(count) +
           ": saving that game would lose levels.\n\nPlease choose another extension.";
}

}  // namespace

bool EManager::CheckLevelChange(int count, const std::string& extension) const {
    if (!CheckGameValues(count, extension))
        return false;
    // An automatic connect would read such files with the game's own count and the next save
    // would write that many, dropping the levels beyond it.
    if (const int recognised = RecognisedLevelCount(extension); recognised != 0 && recognised != count) {
        platform::ShowMessage(RecognisedExtensionText(extension, recognised, count), "Sorry", platform::MsgIcon::Error);
        return false;
    }
    // With the same extension no file is renamed, and the search below would find the game's own
    // files and refuse the change because of them.
    if (SameExtension(extension, G->Extension))
        return true;
    for (const std::string& base : RenameOrder(*this)) {
        if (const auto taken = platform::FindFile(Folder.Directory, base + extension)) {
            platform::ShowMessage("The file '" + taken->filename().string() +
                                      "' already exists in the game folder; renaming the game files to the "
                                      "extension '" +
                                      extension +
                                      "' would destroy it.\n\n"
                                      "Please choose another extension.",
                                  "Sorry", platform::MsgIcon::Error);
            return false;
        }
    }
    return true;
}

bool EManager::ApplyLevelChange(int count, const std::string& extension) {
    // The check comes first so that a refused change saves nothing, and a failed save stops the
    // change before a game file is renamed.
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
    // Only the count is compared: when it is unchanged, ChangeLevelFiles writes no levels and a
    // new extension leads to renames alone.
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
    std::vector<StoredLevel> levels;
    // An unchanged count leaves the list empty, which below means that no level file is written.
    // Otherwise it holds exactly `count` levels: going from 10 to 12 copies levels 0 to 9 and adds
    // "MAP 11" and "MAP 12", while going from 10 to 8 copies levels 0 to 7 and drops the other
    // two.
    if (count != G->LevelCount)
        for (int i = 0; i < count; ++i)
            levels.push_back(i < G->LevelCount ? Levels.StoredLevelAt(i) : NewLevel(i + 1, Levels.LevelBlocks[0]));
    const bool rename = !SameExtension(extension, G->Extension);
    // A failure here leaves the method before G->Extension is changed, so that value needs no
    // reset.
    if (rename)
        RenameGameFiles(extension, kContext);
    if (levels.empty())
        return;
    const std::string old = G->Extension;
    // Set before the write because WriteLevelFiles is given no extension, and by now the files
    // bear the new one.
    G->Extension = extension;
    try {
        Levels.WriteLevelFiles(levels, kContext);
    } catch (const WriteFailure&) {
        // The old extension must be back in G first, since RenameGameFilesBack takes the extension
        // to return to from there.
        G->Extension = old;
        if (rename)
            RenameGameFilesBack(extension);
        throw;
    }
}

void EManager::RenameGameFiles(const std::string& extension, const std::string& context) {
    if (const auto failure = platform::RenameFiles(Folder.Directory, GameFileRenames(*this, G->Extension, extension),
                                                   Folder.FamilyFiles()))
        throw CommitError(*failure, CommitContexts(context));
}

void EManager::RenameGameFilesBack(const std::string& extension) {
    // The argument is the extension to rename from and G->Extension the one to rename to, the
    // reverse of RenameGameFiles. A failure is shown rather than thrown, so the write failure that
    // led here still reaches UpdateLevels.
    if (const auto failure = platform::RenameFiles(Folder.Directory, GameFileRenames(*this, extension, G->Extension),
                                                   Folder.FamilyFiles()))
        platform::ShowMessage("The game files could not be renamed back to the extension '" + G->Extension +
                                  "': " + failure->label + ": " + failure->reason + ".\n\n" + failure->state,
                              "Error", platform::MsgIcon::Error);
}

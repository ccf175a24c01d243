// SPDX-License-Identifier: GPL-3.0-or-later
// The map editing core's level files: listing level names, writing level files, reading level
// files and floor files (*.flr) into the clipboard.
#include "mapeditor/LevelPackage.h"

#include <map>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/MapEditor.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"

namespace {

// Moves levels between the maps, level files and the clipboard. Writing picks levels by their
// shown names, turns each into a record with RecordOfLevel and puts the records after a header
// that holds their count. Reading parses the whole file before the first record goes to the
// clipboard, so a file found invalid adds nothing and only shows the error message.
void AddRecord(const std::uint8_t* bytes, const std::string& path, int number) {
    LevelPlaneWords plane0, plane1;
    ReadLevelRecord(bytes, plane0, plane1);
    ClipboardManager->AddNewFromLVL(plane0.data(), plane1.data(), path, number);
}

void ShowInvalid() { platform::ShowMessage(kInvalidLevelFileText, kInvalidLevelFileTitle, platform::MsgIcon::Error); }

}  // namespace

LevelRecord RecordOfLevel(const EMaps& maps, int level) {
    LevelPlaneWords plane0{}, plane1{};
    // The second coordinate runs fastest: k = 70 gives x = 1 and y = 6.
    for (int k = 0; k < 64 * 64; ++k) {
        const int x = k / 64, y = k % 64;
        plane0[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(maps.GetMapCode(x, y, level));
        plane1[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(maps.GetObjectCode(x, y, level));
    }
    return LevelRecordOf(plane0, plane1);
}

void EMapEditor::ListLevelNames(std::vector<std::string>& names) const {
    if (!Manager->Levels.Maps)
        return;
    // Names are appended to whatever the caller's list holds. The smaller of the game's level
    // count and the loaded maps ends the loop.
    for (int i = 0; i < G->LevelCount && i < Manager->Levels.Maps->Count(); ++i)
        names.push_back(Manager->Levels.Maps->Grid(i).ShownName());
}

bool EMapEditor::WriteLevelFile(const std::vector<std::string>& levels, const std::string& path) {
    if (path.empty())
        return false;
    const platform::fs::path file(path);
    platform::RemoveFile(file);
    platform::ExclusiveFile out;
    if (!out.Create(file))
        return false;
    // With nothing to write, the call still tells whether the file can be created, and leaves no
    // file behind.
    if (levels.empty()) {
        out.Close();
        platform::RemoveFile(file);
        return true;
    }
    // Each entry stands for one level: the first level, in level order, of its name that no
    // other entry took yet.
    std::map<std::string, int> wanted;
    for (const std::string& name : levels)
        ++wanted[name];
    std::vector<int> chosen;
    // Names are used up as they match: for two entries "A" and levels named A, B, A, levels 0 and
    // 2 are chosen. An entry that matches no level is passed over.
    for (int i = 0; Manager->Levels.Maps && i < G->LevelCount && i < Manager->Levels.Maps->Count(); ++i) {
        auto it = wanted.find(Manager->Levels.Maps->Grid(i).ShownName());
        if (it != wanted.end() && it->second > 0) {
            --it->second;
            chosen.push_back(i);
        }
    }
    // Removes the partly written file after a failed write. It is closed first because some
    // platforms refuse to delete an open file.
    auto fail = [&] {
        out.Close();
        platform::RemoveFile(file);
        return false;
    };
    // The count comes from `chosen`, not from `levels`, since it must equal the number of records
    // that follow.
    const auto header = LevelFileHeader(static_cast<std::uint32_t>(chosen.size()));
    if (!out.Write(header.data(), header.size()))
        return fail();
    for (int level : chosen) {
        const LevelRecord bytes = RecordOfLevel(*Manager->Levels.Maps, level);
        if (!out.Write(bytes.data(), kLevelPlaneBytes) || !out.Write(bytes.data() + kLevelPlaneBytes, kLevelPlaneBytes))
            return fail();
    }
    out.Close();
    return true;
}

void EMapEditor::ReadLevelFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadFileBytes(path, bytes, kMaxLevelFileBytes + 1))
        return ShowInvalid();
    const LevelFileContents contents = ParseLevelFile(bytes);
    if (!contents.valid)
        return ShowInvalid();
    // Records of a level file carry their zero-based position; those of a floor file carry -1
    // instead.
    for (std::size_t r = 0; r < contents.records.size(); ++r)
        AddRecord(contents.records[r], path, contents.floorFile ? -1 : static_cast<int>(r));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The map editing core's level files: listing level names, writing level files, reading level
// files and floor files (*.flr) into the clipboard.
#include "mapeditor/LevelPackage.h"

#include <array>
#include <cstring>
#include <map>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/MapEditor.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"

namespace {

using Record = std::array<std::uint8_t, kLevelRecordBytes>;
using Words = std::array<std::uint16_t, 64 * 64>;

// Both planes of a level, column by column: word k is cell (k / 64, k % 64).
Record RecordOf(const EMaps& maps, int level) {
    Record bytes{};
    for (int k = 0; k < 64 * 64; ++k) {
        const int x = k / 64, y = k % 64;
        const auto map = static_cast<std::uint32_t>(maps.GetMapCode(x, y, level));
        const std::uint32_t object = maps.GetObjectCode(x, y, level);
        const std::size_t at = 2 * static_cast<std::size_t>(k);
        bytes[at] = map & 0xFF;
        bytes[at + 1] = (map >> 8) & 0xFF;
        bytes[kLevelPlaneBytes + at] = object & 0xFF;
        bytes[kLevelPlaneBytes + at + 1] = (object >> 8) & 0xFF;
    }
    return bytes;
}

void WordsOf(const std::uint8_t* bytes, Words& words) {
    for (std::size_t k = 0; k < words.size(); ++k)
        words[k] = static_cast<std::uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
}

void AddRecord(const std::uint8_t* bytes, const std::string& path, int number) {
    Words plane0, plane1;
    WordsOf(bytes, plane0);
    WordsOf(bytes + kLevelPlaneBytes, plane1);
    ClipboardManager->AddNewFromLVL(plane0.data(), plane1.data(), path, number);
}

void ShowInvalid() {
    platform::ShowMessage(kInvalidLevelFileText, kInvalidLevelFileTitle, platform::MsgIcon::Error);
}

}  // namespace

void EMapEditor::ListLevelNames(std::vector<std::string>& names) const {
    if (!Manager->Levels.Maps)
        return;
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
    for (int i = 0; Manager->Levels.Maps && i < G->LevelCount && i < Manager->Levels.Maps->Count(); ++i) {
        auto it = wanted.find(Manager->Levels.Maps->Grid(i).ShownName());
        if (it != wanted.end() && it->second > 0) {
            --it->second;
            chosen.push_back(i);
        }
    }
    auto fail = [&] {
        out.Close();
        platform::RemoveFile(file);
        return false;
    };
    const auto count = static_cast<std::uint32_t>(chosen.size());
    const std::uint8_t header[kLevelFileHeaderSize] = {
        'Q', 'K', '1', '.', '0', static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8),
        static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    if (!out.Write(header, sizeof header))
        return fail();
    for (int level : chosen) {
        const Record bytes = RecordOf(*Manager->Levels.Maps, level);
        if (!out.Write(bytes.data(), kLevelPlaneBytes) ||
            !out.Write(bytes.data() + kLevelPlaneBytes, kLevelPlaneBytes))
            return fail();
    }
    out.Close();
    return true;
}

LevelFileContents ParseLevelFile(const std::vector<std::uint8_t>& bytes) {
    LevelFileContents contents;
    if (bytes.size() == kFloorFileBytes) {
        contents.valid = contents.floorFile = true;
        contents.records.push_back(bytes.data());
        return contents;
    }
    if (bytes.size() < kLevelFileMagicSize || std::memcmp(bytes.data(), kLevelFileMagic, kLevelFileMagicSize) != 0)
        return contents;
    contents.valid = true;
    if (bytes.size() < kLevelFileHeaderSize)
        return contents;
    const auto count = static_cast<std::int32_t>(bytes[5] | (bytes[6] << 8) | (bytes[7] << 16) |
                                                 (std::uint32_t(bytes[8]) << 24));
    for (std::int32_t r = 0; count <= kMaxLevelFileRecords && r < count; ++r) {
        const std::size_t at = kLevelFileHeaderSize + static_cast<std::size_t>(r) * kLevelRecordBytes;
        if (at + kLevelRecordBytes > bytes.size())
            break;
        contents.records.push_back(bytes.data() + at);
    }
    return contents;
}

void EMapEditor::ReadLevelFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadFileBytes(path, bytes, kMaxLevelFileBytes + 1))
        return ShowInvalid();
    const LevelFileContents contents = ParseLevelFile(bytes);
    if (!contents.valid)
        return ShowInvalid();
    for (std::size_t r = 0; r < contents.records.size(); ++r)
        AddRecord(contents.records[r], path, contents.floorFile ? -1 : static_cast<int>(r));
}

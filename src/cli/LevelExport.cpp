// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LevelExport.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/LevelPackage.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapImage.h"
#include "mapeditor/MapRenderer.h"
#include "platform/GameFile.h"

namespace {

// Writes each level as a one-record level file and a bitmap, stops at the first file that cannot
// be written and returns a text naming it. File names come from the level number padded to three
// digits, so level 7 gives "level_007.lvl". The lists must be ready and the renderer created
// before the loop.
std::string LevelName(int level, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.%s", level, extension);
    return name;
}

// A level file of one record; level names may repeat, so the record is chosen by number.
bool WriteOneLevel(int level, const std::filesystem::path& file) {
    const auto header = LevelFileHeader(1);
    const LevelRecord record = RecordOfLevel(*Manager->Levels.Maps, level);
    // The header announces one record, so exactly one follows it.
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), record.begin(), record.end());
    return platform::WriteFileBytes(file, bytes);
}

}  // namespace

std::string ExportLevels(const std::string& folder) {
    ListManager->UpdateLists();
    // Tested before the renderer is created, so this return has nothing to destroy.
    if (!G->ListsReady)
        return "the object type tables of the game could not be read";
    CreateDirectXManager("quorvik-cli export");
    const std::filesystem::path dir(folder);
    const QList<QRgb> colours = MapImageColorTable();
    QImage image;  // every level's map image, drawn over the last one's
    std::string error;
    // The level must lie below both counts, and an error from the image half ends the loop through
    // the last condition.
    for (int level = 0; level < G->LevelCount && level < Manager->Levels.Maps->Count() && error.empty(); ++level) {
        const std::filesystem::path lvl = dir / LevelName(level, "lvl");
        if (!WriteOneLevel(level, lvl)) {
            error = "cannot write '" + lvl.string() + "'";
            // Leaves the loop instead of returning, so the renderer is still destroyed below.
            break;
        }
        DirectXManager->DrawLevelIndexed(level, image);
        const std::filesystem::path bmp = dir / LevelName(level, "bmp");
        if (!WriteMapImageBmp(image, colours, bmp.string()))
            error = "cannot write '" + bmp.string() + "'";
    }
    DestroyDirectXManager();
    return error;
}

#include "cli/LevelExport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/LevelPackage.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapImage.h"
#include "mapeditor/MapView.h"

namespace {

std::string LevelName(int level, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.%s", level, extension);
    return name;
}

void PutWord(std::vector<char>& out, unsigned int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// A level file of one record; level names may repeat, so the record is chosen by number.
bool WriteOneLevel(int level, const std::filesystem::path& file) {
    std::vector<char> bytes(kLevelFileMagic, kLevelFileMagic + kLevelFileMagicSize);
    PutWord(bytes, 1);
    PutWord(bytes, 0);
    for (int plane = 0; plane < 2; ++plane)
        for (int k = 0; k < 64 * 64; ++k) {
            const int x = k / 64, y = k % 64;
            PutWord(bytes, plane == 0 ? static_cast<unsigned int>(Manager->Levels.Maps->GetMapCode(x, y, level))
                                      : Manager->Levels.Maps->GetObjectCode(x, y, level));
        }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::string ExportLevels(const std::string& folder) {
    ListManager->UpdateLists();
    if (!G->ListsReady)
        return "the object type tables of the game could not be read";
    CreateDirectXManager("quorvik-cli export");
    const std::filesystem::path dir(folder);
    std::string error;
    for (int level = 0; level < G->LevelCount && level < Manager->Levels.Maps->Count() && error.empty(); ++level) {
        const std::filesystem::path lvl = dir / LevelName(level, "lvl");
        if (!WriteOneLevel(level, lvl)) {
            error = "cannot write '" + lvl.string() + "'";
            break;
        }
        DirectXManager->DrawLevel(level);
        QImage image;
        const std::filesystem::path bmp = dir / LevelName(level, "bmp");
        if (!DirectXManager->CopyMapToBitmap(image) || !WriteMapImageBmp(image, MapImageColorTable(), bmp.string()))
            error = "cannot write '" + bmp.string() + "'";
    }
    DestroyDirectXManager();
    return error;
}

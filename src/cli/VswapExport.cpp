// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/VswapExport.h"

#include <cstdio>
#include <filesystem>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "resources/ChunkBitmaps.h"
#include "resources/WavFiles.h"

namespace {

// Reports the loaded VSWAP walls, sprites and digitized sounds as JSON counts and writes them out
// as BMP and WAV files. Both public functions read the lists held by the global Manager, and the
// export also takes its colours from the global G, so these must be set up first. The export goes
// through walls, sprites and then sounds and stops at the first error, leaving the files written
// so far in the folder.
std::string NumberedName(const char* prefix, int number, const char* extension) {
    char name[64];
    // Three digits is a minimum: number 7 gives "wall_007.bmp", number 1234 gives "wall_1234.bmp".
    std::snprintf(name, sizeof name, "%s_%03d.%s", prefix, number, extension);
    return name;
}

}  // namespace

QJsonObject VswapInfoJson() {
    const EVswapFamily& m = Manager->Vswap;
    return QJsonObject{
        {"walls", static_cast<int>(m.WallList.size())},
        {"sprites", static_cast<int>(m.SpriteList.size())},
        {"sounds", static_cast<int>(m.DigiList.size())},
        {"pages", m.VswapChunks},
        {"spriteStart", m.VswapSpriteStart},
        {"soundStart", m.VswapSoundStart},
    };
}

std::string ExportVswap(const std::string& folder, ExportBudget* budget) {
    const EVswapFamily& m = Manager->Vswap;
    const std::vector<std::uint32_t> palette = G->Palette->Rgb();
    const std::filesystem::path dir(folder);
    auto bitmaps = [&](const ChunkList& list, const char* prefix) -> std::string {
        for (const auto& chunk : list) {
            const std::filesystem::path file = dir / NumberedName(prefix, chunk->index, "bmp");
            if (!ExportChunkBmp(*chunk, file.string(), palette))
                return "cannot write " + file.string();
            // The file is counted after it is written, so the one at which the budget stops the
            // export is already on disk.
            if (budget && !budget->Count(file.string()))
                return budget->StopText();
        }
        return {};
    };
    if (std::string error = bitmaps(m.WallList, "wall"); !error.empty())
        return error;
    if (std::string error = bitmaps(m.SpriteList, "sprite"); !error.empty())
        return error;
    for (const auto& sound : m.DigiList) {
        const std::filesystem::path file = dir / NumberedName("sound", sound->index, "wav");
        if (WriteWavFile(file.string(), SoundFormat(), sound->data.data(), sound->data.size(),
                         static_cast<std::uint32_t>(sound->data.size())) != kWavOk)
            return "cannot write " + file.string();
        if (budget && !budget->Count(file.string()))
            return budget->StopText();
    }
    return {};
}

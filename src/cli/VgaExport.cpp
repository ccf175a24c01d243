#include "cli/VgaExport.h"

#include <QJsonArray>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "resources/ChunkBitmaps.h"

namespace {

std::string ChunkFile(const std::string& folder, const char* prefix, int chunk, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d.%s", prefix, chunk, extension);
    return (std::filesystem::path(folder) / name).string();
}

// Writes the files of one chunk; false when one cannot be written (its name in `file`).
bool ExportChunk(const VgaChunkRow& row, int chunk, const std::string& folder, std::string& file) {
    auto path = [&](const char* prefix, const char* extension) {
        return file = ChunkFile(folder, prefix, chunk, extension);
    };
    switch (row.kind) {
    case kVgaPicture:
        return ExportPictureBmp(static_cast<const EVGABmp&>(*row.object), path("picture", "bmp"), G->Palette->Rgb());
    case kVgaFont: return static_cast<EFont&>(*row.object).ExportWsf(path("font", "wsf"));
    case kVgaEndScreen: {
        const auto& screen = static_cast<const EEndScreen&>(*row.object);
        try {
            screen.ExportFile(path("endscreen", "rsd"));
        } catch (const ScreenDumpError&) {
            return false;
        }
        return screen.Image().save(QString::fromStdString(path("endscreen", "png")), "PNG");
    }
    case kVgaEndArt: return static_cast<const EEndArt&>(*row.object).ExportFile(path("endart", "txt"));
    case kVgaText: return static_cast<const EText&>(*row.object).ExportFile(path("text", "txt"));
    case kVgaDemo: return static_cast<EDemo&>(*row.object).ExportFile(path("demo", "raw"));
    case kVgaPalette: return static_cast<const EPalette&>(*row.object).ExportFile(path("palette", "raw"));
    default: return true;
    }
}

}  // namespace

QJsonObject VgaInfoJson() {
    const EVgaFamily& vga = Manager->Vga;
    QJsonArray kinds = {"STRUCTPIC"};
    for (const VgaChunkRow& row : vga.ChunkRows())
        kinds.append(VgaKindLabel(row.kind));
    return QJsonObject{
        {"chunks", vga.CountVgaChunks()},
        {"pictures", static_cast<int>(vga.PictureList.size())},
        {"fonts", static_cast<int>(vga.FontList.size())},
        {"kinds", kinds},
    };
}

std::string ExportVga(const std::string& folder) {
    int chunk = 1;
    for (const VgaChunkRow& row : Manager->Vga.ChunkRows()) {
        std::string file;
        if (row.object && !row.object->IsStored() && !ExportChunk(row, chunk, folder, file))
            return "cannot write " + file;
        ++chunk;
    }
    return {};
}

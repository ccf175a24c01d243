// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/VgaExport.h"

#include <QJsonArray>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "formats/OwnBytes.h"
#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "resources/ChunkBitmaps.h"

namespace {

// Writes the chunks of the connected game's VGA family as separate files and summarises the family
// as JSON. ExportVga walks the chunk rows in order, skips those that are stored or only repeat
// bytes of earlier chunks, and lets ExportChunk choose the format by kind. File names carry the
// chunk number, as in picture_007.bmp, so the count advances for skipped chunks too. Errors travel
// back as text, empty on success, and an optional budget can end the export early.
std::string ChunkFile(const std::string& folder, const char* prefix, int chunk, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d.%s", prefix, chunk, extension);
    return (std::filesystem::path(folder) / name).string();
}

// A 24-bit image of few colours (a text screen has 16) as a palette image of the colours in the
// order they first appear, pixel for pixel the same; it compresses in a fraction of the time.
QImage PaletteImage(const QImage& image) {
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    QImage out(bgr.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    QRgb last = 0;
    qsizetype lastIndex = -1;
    const int width = bgr.width(), height = bgr.height();
    for (int y = 0; y < height; ++y) {
        const uchar* in = bgr.constScanLine(y);
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x, in += 3) {
            // BGR888 stores blue, green and red in that order, so red is the third byte.
            const QRgb colour = qRgb(in[2], in[1], in[0]);
            // Neighbouring pixels are mostly the same in such images, so the colour list is
            // searched only when the colour changes.
            if (colour != last || lastIndex < 0) {
                last = colour;
                lastIndex = colours.indexOf(colour);
                if (lastIndex < 0) {
                    // A 257th colour does not fit a one-byte index, so the original image is
                    // returned and the half-filled one is dropped.
                    if (colours.size() == 256)
                        return image;
                    lastIndex = colours.size();
                    colours.append(colour);
                }
            }
            row[x] = static_cast<uchar>(lastIndex);
        }
    }
    out.setColorTable(colours);
    return out;
}

// Writes the files of one chunk, each named in `files`; false when one cannot be written (the
// last of `files`).
bool ExportChunk(const VCT& row, int chunk, const std::string& folder, std::vector<std::string>& files) {
    // Records the name before the file is written, so that after a failure the last entry is the
    // file that could not be written. The name is returned as a copy, which stays valid when the
    // list grows.
    auto path = [&](const char* prefix, const char* extension) {
        files.push_back(ChunkFile(folder, prefix, chunk, extension));
        return files.back();
    };
    // The casts below rely on the kind matching the object's real type, and on the object
    // existing, which ExportVga checks first.
    switch (row.kind) {
    case kVgaPicture:
        return ExportPictureBmp(static_cast<const EVGABmp&>(*row.object), path("picture", "bmp"), G->Palette->Rgb());
    case kVgaFont: return static_cast<EFont&>(*row.object).ExportWsf(path("font", "wsf"));
    case kVgaEndScreen: {
        const auto& screen = static_cast<const EEndScreen&>(*row.object);
        // The screen dump reports failure by throwing, unlike the other exports here; it is turned
        // into false so that callers see one convention. The PNG is tried only after the dump was
        // written.
        try {
            screen.ExportFile(path("endscreen", "rsd"));
        } catch (const ScreenDumpError&) {
            return false;
        }
        return PaletteImage(screen.Image()).save(QString::fromStdString(path("endscreen", "png")), "PNG");
    }
    case kVgaEndArt: return static_cast<const EEndArt&>(*row.object).ExportFile(path("endart", "txt"));
    case kVgaText: return static_cast<const EText&>(*row.object).ExportFile(path("text", "txt"));
    case kVgaDemo: return static_cast<EDemo&>(*row.object).ExportFile(path("demo", "raw"));
    case kVgaPalette: return static_cast<const EPalette&>(*row.object).ExportFile(path("palette", "raw"));
    // Kinds without a file format count as success and leave the list of files empty.
    default: return true;
    }
}

}  // namespace

QJsonObject VgaInfoJson() {
    const EVgaFamily& vga = Manager->Vga;
    // Chunk 0 has no row of its own, so its label is put in first; each position in the array then
    // equals the chunk number.
    QJsonArray kinds = {"STRUCTPIC"};
    for (const VCT& row : vga.ChunkRows())
        kinds.append(VgaKindLabel(row.kind));
    return QJsonObject{
        {"chunks", vga.CountVgaChunks()},
        {"pictures", static_cast<int>(vga.PictureList.size())},
        {"fonts", static_cast<int>(vga.FontList.size())},
        {"kinds", kinds},
    };
}

namespace {

// For each chunk as read (chunk 0 first), whether it holds bytes that no chunk before it holds;
// empty when the chunks are no longer in the order of the file.
std::vector<bool> ChunksWithOwnBytes() {
    const EVgaFamily& vga = Manager->Vga;
    std::error_code ec;
    // This overload sets the error code where the other would throw, so an unreadable file only
    // turns the repeat check off.
    const auto size = std::filesystem::file_size(Manager->Folder.GameFile(vga.VgagraphName), ec);
    if (G->VgaRebuildConfirmed || ec)
        return {};
    VgaDamage damage;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const VgaChunkSpan& span : BoundedChunkSpans(vga.VgaOffsets, static_cast<std::size_t>(size), damage))
        spans.emplace_back(span.begin, span.end);
    return HoldsOwnBytes(spans);
}

}  // namespace

std::string ExportVga(const std::string& folder, ExportBudget* budget) {
    const std::vector<bool> own = ChunksWithOwnBytes();
    // Rows begin with chunk 1, while the flags in own begin with chunk 0.
    std::size_t chunk = 1;
    for (const VCT& row : Manager->Vga.ChunkRows()) {
        std::vector<std::string> files;
        // A chunk without a flag counts as not repeating, so an empty list skips nothing. With the
        // flags true, true, false, chunk 2 is skipped and chunk 3 is exported.
        const bool repeats = chunk < own.size() && !own[chunk];
        if (row.object && !row.object->IsStored() && !repeats) {
            if (!ExportChunk(row, static_cast<int>(chunk), folder, files))
                return "cannot write " + files.back();
            // The budget is charged after all files of the chunk are written, so the files that
            // exceed it stay on disk. A null budget means no limit.
            for (const std::string& file : files)
                if (budget && !budget->Count(file))
                    return budget->StopText();
        }
        ++chunk;
    }
    return {};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/PngExport.h"

#include <QImage>

#include "resources/EChunk.h"
#include "resources/VgaPicture.h"

namespace {

// Forces every entry opaque, whatever its top byte, and brings the table to exactly 256 entries: a
// short palette is filled up with opaque black, a long one cut.
QList<QRgb> Table(const std::vector<std::uint32_t>& palette, bool transparent) {
    QList<QRgb> table;
    for (std::uint32_t c : palette)
        table.push_back(0xFF000000u | c);
    table.resize(256, 0xFF000000u);
    // Clears the alpha alone and keeps the colour. The resize above guarantees that the entry
    // exists.
    if (transparent)
        table[kTransparent] &= 0x00FFFFFFu;
    return table;
}

}  // namespace

bool ExportChunkPng(const EChunk& chunk, const std::string& path, const std::vector<std::uint32_t>& palette) {
    QImage image(64, 64, QImage::Format_Indexed8);
    image.setColorTable(Table(palette, chunk.kind == kChunkSprite));
    for (int y = 0; y < 64; ++y)
        std::copy_n(chunk.Pixels().begin() + y * 64, 64, image.scanLine(y));
    return image.save(QString::fromStdString(path), "PNG");
}

bool ExportPicturePng(const EVGABmp& picture, const std::string& path, const std::vector<std::uint32_t>& palette) {
    // The signs are checked before the casts, as a negative size would turn into a huge unsigned
    // one. The pixel count keeps the row copies below inside the buffer.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        return false;
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    image.setColorTable(Table(palette, false));
    // Copied row by row, since QImage pads each row to a multiple of 4 bytes: a width of 5 takes
    // 8.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width, picture.width,
                    image.scanLine(y));
    return image.save(QString::fromStdString(path), "PNG");
}

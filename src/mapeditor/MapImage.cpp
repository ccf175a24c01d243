// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/MapImage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

#include "resources/ChunkBitmaps.h"

namespace {

// Reduces an image to a given colour table and saves it as a bitmap. Colours are matched by the
// sum of their channel differences, so (200, 0, 0) is 55 away from (255, 0, 0) and 72 from (128,
// 0, 0). Indexed images are matched once per table entry through a 256 entry remap, others once
// per colour run or distinct colour. Nearest needs a table with at least one entry, which both
// public functions check first.
int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
           std::abs(qAlpha(a) - qAlpha(b));
}

// The first entry of the smallest distance, channel by channel.
std::uint8_t Nearest(QRgb colour, const QList<QRgb>& table) {
    int best = 0;
    for (int i = 1; i < table.size(); ++i)
        if (Distance(colour, table[i]) < Distance(colour, table[best]))
            best = i;
    return static_cast<std::uint8_t>(best);
}

// The table entry for each index of an indexed image; indexes outside its colours take black's.
std::array<std::uint8_t, 256> ColourRemap(const QImage& indexed, const QList<QRgb>& table) {
    std::array<std::uint8_t, 256> remap;
    remap.fill(Nearest(qRgb(0, 0, 0), table));
    const QList<QRgb> own = indexed.colorTable();
    // Alpha counts in Distance, so it is forced to opaque to keep transparency in the image's own
    // table out of the match.
    for (int i = 0; i < own.size() && i < 256; ++i)
        remap[static_cast<std::size_t>(i)] = Nearest(own[i] | 0xFF000000u, table);
    return remap;
}

// True when every pixel of an indexed image is an index of its colour table.
bool UsesOnlyEntries(const QImage& indexed) {
    const int count = static_cast<int>(indexed.colorCount());
    const int width = indexed.width(), height = indexed.height();
    for (int y = 0; y < height; ++y) {
        const uchar* row = indexed.constScanLine(y);
        uchar highest = 0;
        for (int x = 0; x < width; ++x)
            highest = std::max(highest, row[x]);
        // The highest index of a row decides for the whole row: with 16 colours, 15 passes and 16
        // fails.
        if (highest >= count)
            return false;
    }
    return true;
}

}  // namespace

QImage MapImageIndexed(const QImage& mapImage, const QList<QRgb>& colorTable) {
    if (mapImage.isNull() || colorTable.isEmpty())
        return {};
    QImage out(mapImage.size(), QImage::Format_Indexed8);
    out.setColorTable(colorTable);
    const int width = out.width(), height = out.height();
    if (mapImage.format() == QImage::Format_Indexed8) {
        const auto remap = ColourRemap(mapImage, colorTable);
        for (int y = 0; y < height; ++y) {
            const uchar* in = mapImage.constScanLine(y);
            uchar* row = out.scanLine(y);
            for (int x = 0; x < width; ++x)
                row[x] = remap[in[x]];
        }
        return out;
    }
    // The loop below reads each scan line as QRgb, which needs 32 bits per pixel.
    const QImage rgb = mapImage.format() == QImage::Format_RGB32 ? mapImage
                                                                 : mapImage.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, std::uint8_t> found;
    // The first pixel seeds the run, so last and lastIndex agree from the start. Runs of one
    // colour then skip the hash lookup.
    QRgb last = *reinterpret_cast<const QRgb*>(rgb.constScanLine(0));
    std::uint8_t lastIndex = Nearest(last, colorTable);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (in[x] != last) {
                last = in[x];
                // The inserted 0 is a placeholder; fresh tells that the colour is new and its
                // entry must still be worked out.
                auto [at, fresh] = found.try_emplace(last, 0);
                if (fresh)
                    at->second = Nearest(last, colorTable);
                lastIndex = at->second;
            }
            row[x] = lastIndex;
        }
    }
    return out;
}

bool WriteMapImageBmp(const QImage& mapImage, const QList<QRgb>& colorTable, const std::string& path) {
    // Four bits per pixel can only index entries 0 to 15.
    if (colorTable.size() > 16 || colorTable.isEmpty() || path.empty() || mapImage.isNull())
        return false;
    // An indexed image is written through a remap of its colours, without a converted copy, and
    // one that already uses the table and only its entries is written as it stands.
    const bool indexed = mapImage.format() == QImage::Format_Indexed8;
    // Stays a named local because image may refer to it until the file is saved.
    const QImage converted = indexed ? QImage() : MapImageIndexed(mapImage, colorTable);
    const QImage& image = indexed ? mapImage : converted;
    const auto remap = indexed ? ColourRemap(mapImage, colorTable) : std::array<std::uint8_t, 256>{};
    // A converted image already uses the table. An indexed one needs the remap if its table
    // differs or a pixel points past the table, such as index 20 with 16 colours, which then
    // becomes the entry nearest black.
    const bool asItStands = !indexed || (mapImage.colorTable() == colorTable && UsesOnlyEntries(mapImage));
    PaletteImage bitmap = PaletteImageOf(image);
    // The pixels, as they stand or after the remap, are indexes into this table, so it replaces
    // the image's own colours.
    bitmap.colours.assign(colorTable.begin(), colorTable.end());
    return SaveIndexedBmp(path, bitmap, asItStands ? nullptr : remap.data());
}

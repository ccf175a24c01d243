// SPDX-License-Identifier: GPL-3.0-or-later
#include "modtree/TreeImages.h"

#include <QImageReader>
#include <QImageWriter>
#include <cstring>
#include <unordered_map>

#include "lifecycle/DisplayPalette.h"

namespace modtree {

namespace {

// Turns palette indices into PNG images and back. GameImage attaches the colour table built here,
// in which index 255 becomes fully transparent on request, and SavePng writes the result.
// ReadGamePng reverses this: it maps each colour table entry, or each pixel of a file without a
// table, to a game index, falling back on FirstIndexOfColour when the position in the table does
// not settle it. The `transparent` flag must be the same in both directions, or index 255 changes
// its meaning.
QList<QRgb> GameColourTable(bool transparent) {
    QList<QRgb> table;
    table.reserve(256);
    for (std::uint32_t colour : kDisplayColors)
        table.append(0xFF000000u | colour);
    if (transparent)
        table[255] = 0;
    return table;
}

// The first game index of every opaque colour.
const std::unordered_map<QRgb, std::uint8_t>& FirstIndexOfColour() {
    static const std::unordered_map<QRgb, std::uint8_t> map = [] {
        std::unordered_map<QRgb, std::uint8_t> m;
        // Counting down lets the lowest index win: if 5 and 9 share a colour, 9 is entered first
        // and then overwritten by 5.
        for (int i = 255; i >= 0; --i)
            m[0xFF000000u | kDisplayColors[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i);
        return m;
    }();
    return map;
}

std::string PixelText(int x, int y) { return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string ColourText(QRgb c) {
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
    return text;
}

}  // namespace

QImage GameImage(const std::uint8_t* pixels, int width, int height, bool transparent) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(GameColourTable(transparent));
    // Copied row by row because QImage pads each scan line to a multiple of four bytes: a width of
    // 66 takes 68 bytes in the image but 66 in `pixels`.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + static_cast<std::ptrdiff_t>(y) * width,
                    static_cast<std::size_t>(width));
    return image;
}

bool SavePng(const QImage& image, const fs::path& path) {
    QImageWriter writer(QString::fromStdString(path.string()), "png");
    writer.setQuality(kPngQuality);
    return writer.write(image);
}

std::string ReadGamePng(const fs::path& path, bool transparent, std::vector<std::uint8_t>& pixels, int& width,
                        int& height) {
    QImageReader reader(QString::fromStdString(path.string()), "png");
    QImage image = reader.read();
    if (image.isNull())
        return "not a readable PNG image (" + reader.errorString().toStdString() + ")";
    width = image.width();
    height = image.height();
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto& firstIndex = FirstIndexOfColour();
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const QList<QRgb> table = indexed ? image.colorTable() : QList<QRgb>();
    // What each colour table entry maps to: its own index when the game has that colour there.
    std::vector<int> byEntry;
    // Negative results stand for errors: -1 a colour outside the palette, -2 transparency where
    // none is allowed, -3 partial transparency. They are reported only when a pixel uses the
    // entry, so unused foreign entries do no harm. An entry matching the game's colour at its own
    // position keeps that index, which preserves 9 even where 5 has the same colour. With
    // `transparent`, an opaque colour may not map to 255, since that index means a transparent
    // pixel.
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QRgb c = table[i];
        if (qAlpha(c) == 0)
            byEntry.push_back(transparent ? 255 : -2);
        else if (qAlpha(c) != 255)
            byEntry.push_back(-3);
        else if (i < 256 && (c | 0xFF000000u) == (0xFF000000u | kDisplayColors[static_cast<std::size_t>(i)]) &&
                 !(transparent && i == 255))
            byEntry.push_back(static_cast<int>(i));
        else if (auto it = firstIndex.find(c); it != firstIndex.end() && !(transparent && it->second == 255))
            byEntry.push_back(it->second);
        else
            byEntry.push_back(-1);
    }
    // Brings every other pixel format to 32 bits per pixel, which the cast to QRgb below relies
    // on.
    if (!indexed)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            int index;
            QRgb colour;
            if (indexed) {
                const uchar entry = line[x];
                // A pixel value can lie past the end of a short colour table; it then counts as a
                // colour outside the palette.
                colour = entry < table.size() ? table[entry] : 0;
                index = entry < byEntry.size() ? byEntry[entry] : -1;
            } else {
                colour = reinterpret_cast<const QRgb*>(line)[x];
                if (qAlpha(colour) == 0)
                    index = transparent ? 255 : -2;
                else if (qAlpha(colour) != 255)
                    index = -3;
                else if (auto it = firstIndex.find(colour);
                         it != firstIndex.end() && !(transparent && it->second == 255))
                    index = it->second;
                else
                    index = -1;
            }
            if (index == -1)
                return PixelText(x, y) + " has the colour " + ColourText(colour) + ", which is not in the game palette";
            if (index == -2)
                return PixelText(x, y) + " is transparent, which only sprites may be";
            if (index == -3)
                return PixelText(x, y) + " is partly transparent; pixels must be opaque or fully transparent";
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(index);
        }
    }
    return {};
}

}  // namespace modtree

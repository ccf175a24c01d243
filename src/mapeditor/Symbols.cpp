/*
 * Turns a map symbol, given as foreground, background and graphic type, into pixels. SymbolPattern
 * stamps one of the pattern tables into a 7 by 7 grid of palette indices, and EStretchPixel::Draw
 * scales that grid onto an image through the palette. The entry preview and the large symbol both
 * go through Draw, at sizes 14 and 98. The preview also works without a running QGuiApplication,
 * but then uses a fixed background colour and leaves out the text.
 */
#include "mapeditor/Symbols.h"

#include <algorithm>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"

namespace {

// Entry 0 must stay black: a zero-filled grid and out-of-range indices both rely on it. The
// leading FF makes each colour opaque.
constexpr QRgb kPalette[kSymbolColorCount] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

using Rows = const char* [7];

// X foreground, o background, . black.
constexpr Rows kTypes[16] = {
    {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"},
    {"XX..XX.", "..XX..X", "XX..XX.", "..XX..X", "XX..XX.", "..XX..X", "XX..XX."},
    {"XXXXXXX", "XXXXXXX", "XXoooXX", "XXoooXX", "XXoooXX", "XXXXXXX", "XXXXXXX"},
    {"XX..XX.", "..XX..X", "XXoooX.", "..ooo.X", "XXoooX.", "..XX..X", "XX..XX."},
    {"..XXX..", ".XXXXX.", "XXXoXXX", "XXoooXX", "XXXoXXX", ".XXXXX.", "..XXX.."},
    {".......", ".......", "XXXXXXX", "XXXXXXX", "XXXXXXX", ".......", "......."},
    {"..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX.."},
    {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "ooooooo", "ooooooo", "ooooooo"},
    {".......", ".......", "...X...", "..XXX..", "...X...", ".......", "......."},
    {".......", ".......", "..XXX..", "..XXX..", "..XXX..", ".......", "......."},
    {".......", ".XXXXX.", ".XXXXX.", ".XXXXX.", ".XXXXX.", ".XXXXX.", "......."},
    {"XXXXXXX", "X.....X", "X.....X", "X.....X", "X.....X", "X.....X", "XXXXXXX"},
    {".......", ".X...X.", "..X.X..", "...X...", "..X.X..", ".X...X.", "......."},
    {"..X.X..", "..X.X..", "XXXXXXX", "..X.X..", "XXXXXXX", "..X.X..", "..X.X.."},
    {"...XX..", ".XXXXXX", "XX.....", ".XXXXX.", ".....XX", "XXXXXX.", "..XX..."},
    {".......", ".XX.XX.", "..XXX..", "XXXXXXX", "..XXX..", ".XX.XX.", "......."},
};

// Clockwise from east.
constexpr Rows kArrows[8] = {
    {"...X...", "....X..", ".....X.", "XXXXXXX", ".....X.", "....X..", "...X..."},
    {"X......", ".X.....", "..X....", "...X..X", "....X.X", ".....XX", "...XXXX"},
    {"...X...", "...X...", "...X...", "X..X..X", ".X.X.X.", "..XXX..", "...X..."},
    {"......X", ".....X.", "....X..", "X..X...", "X.X....", "XX.....", "XXXX..."},
    {"...X...", "..X....", ".X.....", "XXXXXXX", ".X.....", "..X....", "...X..."},
    {"XXXX...", "XX.....", "X.X....", "X..X...", "....X..", ".....X.", "......X"},
    {"...X...", "..XXX..", ".X.X.X.", "X..X..X", "...X...", "...X...", "...X..."},
    {"...XXXX", ".....XX", "....X.X", "...X..X", "..X....", ".X.....", "X......"},
};

// East, south, west, north.
constexpr Rows kTriangles[4] = {
    {".XX....", ".XXX...", ".XXXX..", ".XXXXX.", ".XXXX..", ".XXX...", ".XX...."},
    {".......", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X...", "......."},
    {"....XX.", "...XXX.", "..XXXX.", ".XXXXX.", "..XXXX.", "...XXX.", "....XX."},
    {".......", "...X...", "..XXX..", ".XXXXX.", "XXXXXXX", "XXXXXXX", "......."},
};

// Out-of-range values fall back to 0, so the result can index kPalette directly: 15 stays 15,
// while 16 and -1 give 0.
std::uint8_t ColorIndex(int index) {
    return index >= 0 && index < kSymbolColorCount ? static_cast<std::uint8_t>(index) : 0;
}

// A '.' writes nothing, so the grid must already be zero for those pixels to come out black.
void Stamp(SymbolGrid& grid, const Rows& rows, std::uint8_t fg, std::uint8_t bg) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const char c = rows[y][x];
            if (c != '.')
                grid[static_cast<std::size_t>(7 * y + x)] = c == 'X' ? fg : bg;
        }
}

}  // namespace

QRgb SymbolColor(int index) { return kPalette[ColorIndex(index)]; }

// Types 0 to 15 have a pattern each; 16 and 17 are families of arrows and triangles.
SymbolGrid SymbolPattern(int foreground, int background, int graphicType) {
    SymbolGrid grid{};
    const std::uint8_t fg = ColorIndex(foreground), bg = ColorIndex(background);
    if (graphicType >= 0 && graphicType < 16) {
        Stamp(grid, kTypes[graphicType], fg, bg);
    } else if (graphicType == 16 && background >= 0 && background < kSymbolColorCount) {
        // For arrows and triangles `background` is the direction, not a colour; their patterns
        // contain no 'o', so bg is never drawn. Background 10 gives 10 % 8 = 2, the arrow pointing
        // south.
        Stamp(grid, kArrows[background % 8], fg, bg);
    } else if (graphicType == 17 && background >= 0 && background < kSymbolColorCount) {
        // Four directions repeat over the sixteen values: background 7 gives 7 % 4 = 3, the
        // triangle pointing north.
        Stamp(grid, kTriangles[background % 4], fg, bg);
    }
    return grid;
}

void EStretchPixel::Draw(QImage& canvas, int foreground, int background, int graphicType) const {
    // A size of 0 would otherwise divide by zero in the scaling below.
    if (size_ <= 0 || canvas.isNull())
        return;
    const SymbolGrid grid = SymbolPattern(foreground, background, graphicType);
    // The limits crop and the scale still uses size_, so a small canvas shows the top left part of
    // the symbol rather than a shrunken one.
    const int width = std::min(size_, canvas.width()), height = std::min(size_, canvas.height());
    // Both formats hold one QRgb per pixel and can be written by row; other formats take the
    // slower setPixel, which converts the colour.
    const bool direct = canvas.format() == QImage::Format_RGB32 || canvas.format() == QImage::Format_ARGB32;
    for (int y = 0; y < height; ++y) {
        auto* row = direct ? reinterpret_cast<QRgb*>(canvas.scanLine(y)) : nullptr;
        // Maps a pixel row to its pattern row: at size 14, y = 5 gives 35 / 14 = 2, so the grid
        // row starts at index 14. As y stays below size_, the row never exceeds 6.
        const std::size_t gridRow = static_cast<std::size_t>(7 * (y * 7 / size_));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = kPalette[grid[gridRow + static_cast<std::size_t>(x * 7 / size_)]];
            if (row)
                row[x] = colour;
            else
                canvas.setPixel(x, y, colour);
        }
    }
}

void PaintToThat(QImage& canvas, const EListItem* item) {
    if (!item || canvas.isNull())
        return;
    // The palette belongs to the application object, so a run without one takes a fixed light
    // grey.
    const QColor face = QGuiApplication::instance() ? QGuiApplication::palette().color(QPalette::Button)
                                                    : QColor(0xF0, 0xF0, 0xF0);
    {
        // The block ends this painter before Draw writes to the canvas's pixels directly.
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), face);
    }
    // A canvas taller than the symbol (a large font) gets the symbol in the middle of its height.
    const int top = std::max(0, (canvas.height() - 14) / 2);
    if (top == 0) {
        EStretchPixel(14).Draw(canvas, item->foreground, item->background, item->graphicType);
    } else {
        // Draw only starts at (0, 0), so a lower symbol is drawn on a copy of its area and put
        // back. A canvas 24 high gives top = (24 - 14) / 2 = 5.
        QImage symbol = canvas.copy(0, top, 14, 14);
        EStretchPixel(14).Draw(symbol, item->foreground, item->background, item->graphicType);
        QPainter(&canvas).drawImage(0, top, symbol);
    }
    // Fonts need the application object, so without one the preview ends with the symbol.
    if (!QGuiApplication::instance())
        return;
    QPainter painter(&canvas);
    painter.setPen(QGuiApplication::palette().color(QPalette::ButtonText));
    const QFontMetrics metrics(painter.font());
    // Centres the text but keeps it at least one pixel from the top. drawText expects the
    // baseline, hence the added ascent: with a canvas 24 high, a font height of 16 and an ascent
    // of 12, line is 4 and the baseline 16.
    const int line = std::max(1, (canvas.height() - metrics.height()) / 2);
    painter.drawText(16, line + metrics.ascent(), QString::fromStdString(item->description));
}

// The leading :: picks the free function; without it the member would call itself forever.
void EMapEditor::PaintToThat(QImage& canvas, const EListItem* item) const { ::PaintToThat(canvas, item); }

// Size 98 makes each pattern pixel a block of 14 by 14.
void PaintBigSymbol(QImage& canvas) {
    EStretchPixel(98).Draw(canvas, G->SymbolFgColor, G->SymbolBgColor, G->SymbolGraphicType);
}

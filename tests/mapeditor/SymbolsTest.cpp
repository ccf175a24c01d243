// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "mapeditor/DirectionGrids.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Symbols.h"

namespace {

// The grids as the symbol table gives them: X foreground, o background, . black.
struct Case {
    int type;
    const char* rows[7];
};

const Case kPatterns[] = {
    {0, {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"}},
    {1, {"XX..XX.", "..XX..X", "XX..XX.", "..XX..X", "XX..XX.", "..XX..X", "XX..XX."}},
    {2, {"XXXXXXX", "XXXXXXX", "XXoooXX", "XXoooXX", "XXoooXX", "XXXXXXX", "XXXXXXX"}},
    {3, {"XX..XX.", "..XX..X", "XXoooX.", "..ooo.X", "XXoooX.", "..XX..X", "XX..XX."}},
    {4, {"..XXX..", ".XXXXX.", "XXXoXXX", "XXoooXX", "XXXoXXX", ".XXXXX.", "..XXX.."}},
    {5, {".......", ".......", "XXXXXXX", "XXXXXXX", "XXXXXXX", ".......", "......."}},
    {6, {"..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX.."}},
    {7, {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "ooooooo", "ooooooo", "ooooooo"}},
    {8, {".......", ".......", "...X...", "..XXX..", "...X...", ".......", "......."}},
    {9, {".......", ".......", "..XXX..", "..XXX..", "..XXX..", ".......", "......."}},
    {10, {".......", ".XXXXX.", ".XXXXX.", ".XXXXX.", ".XXXXX.", ".XXXXX.", "......."}},
    {11, {"XXXXXXX", "X.....X", "X.....X", "X.....X", "X.....X", "X.....X", "XXXXXXX"}},
    {12, {".......", ".X...X.", "..X.X..", "...X...", "..X.X..", ".X...X.", "......."}},
    {13, {"..X.X..", "..X.X..", "XXXXXXX", "..X.X..", "XXXXXXX", "..X.X..", "..X.X.."}},
    {14, {"...XX..", ".XXXXXX", "XX.....", ".XXXXX.", ".....XX", "XXXXXX.", "..XX..."}},
    {15, {".......", ".XX.XX.", "..XXX..", "XXXXXXX", "..XXX..", ".XX.XX.", "......."}},
};



const QRgb kColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                          0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

QImage Draw(int size, int fg, int bg, int type) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));  // not a palette colour: every pixel must be drawn
    EStretchPixel(size).Draw(image, fg, bg, type);
    return image;
}

// Compares a drawn symbol, at its scale, with a grid.
void ExpectGrid(const QImage& image, const char* const rows[7], int fg, int bg, const std::string& what) {
    const int scale = image.width() / 7;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[y / scale][x / scale];
            const QRgb want = c == 'X' ? kColors[fg] : c == 'o' ? kColors[bg] : 0;
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, want) << what << " pixel " << x << "," << y;
        }
}

TEST(Symbols, PaletteHasSilverBeforeGrey) {
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(SymbolColor(i) & 0xFFFFFF, kColors[i]) << i;
    EXPECT_EQ(SymbolColor(16) & 0xFFFFFF, 0u);
    EXPECT_EQ(SymbolColor(-1) & 0xFFFFFF, 0u);
}

TEST(Symbols, EveryPatternMatchesItsGridAtEverySize) {
    for (const Case& c : kPatterns)
        for (int size : {7, 14, 98})
            ExpectGrid(Draw(size, 11, 4, c.type), c.rows, 11, 4,
                       "type " + std::to_string(c.type) + " size " + std::to_string(size));
}

TEST(Symbols, ArrowsUseTheBackgroundModuloEight) {
    for (int bg = 0; bg < 16; ++bg)
        for (int size : {7, 14})
            ExpectGrid(Draw(size, 13, bg, 16), kArrowGrids[bg % 8].data(), 13, 0, "arrow " + std::to_string(bg));
}

TEST(Symbols, TrianglesUseTheBackgroundModuloFour) {
    for (int bg = 0; bg < 16; ++bg)
        ExpectGrid(Draw(14, 10, bg, 17), kTriangleGrids[bg % 4].data(), 10, 0, "triangle " + std::to_string(bg));
}

TEST(Symbols, OverlapRulesOfTheTwoColourTypes) {
    // Same colour both ways: type 3 shows a solid 3 by 3 centre inside the checker.
    const QImage same = Draw(7, 9, 9, 3);
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x)
            EXPECT_EQ(same.pixel(x, y) & 0xFFFFFF, kColors[9]) << x << "," << y;
    EXPECT_EQ(same.pixel(5, 3) & 0xFFFFFF, 0u);
    // Type 2's centre is the background over the foreground; a black background shows black.
    const QImage blackCentre = Draw(7, 15, 0, 2);
    EXPECT_EQ(blackCentre.pixel(3, 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(blackCentre.pixel(1, 3) & 0xFFFFFF, kColors[15]);
    // Type 4's cross is the background inside the disc.
    const QImage disc = Draw(7, 12, 14, 4);
    EXPECT_EQ(disc.pixel(3, 2) & 0xFFFFFF, kColors[14]);
    EXPECT_EQ(disc.pixel(2, 2) & 0xFFFFFF, kColors[12]);
    // Type 7: rows 0..3 foreground, rows 4..6 background.
    const QImage box = Draw(7, 2, 5, 7);
    EXPECT_EQ(box.pixel(6, 3) & 0xFFFFFF, kColors[2]);
    EXPECT_EQ(box.pixel(0, 4) & 0xFFFFFF, kColors[5]);
}

TEST(Symbols, OutOfRangeValuesGiveTheBlackSquare) {
    const char* const black[7] = {".......", ".......", ".......", ".......", ".......", ".......", "......."};
    const char* const solid[7] = {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"};
    struct OutOfRange {
        int fg, bg, type;
    };
    for (const OutOfRange& c : {OutOfRange{15, 0, 18}, {15, 0, 1000}, {15, 0, -1}, {15, 16, 16}, {15, -3, 17},
                                {16, 0, 0}, {-5, 0, 0}, {0, 0, 0}})
        ExpectGrid(Draw(14, c.fg, c.bg, c.type), black, 0, 0,
                   "fg " + std::to_string(c.fg) + " bg " + std::to_string(c.bg) + " type " + std::to_string(c.type));
    ExpectGrid(Draw(14, 7, 99, 0), solid, 7, 0, "bad background unused by type 0");
}

TEST(Symbols, SmallOrOddCanvasesAreClipped) {
    QImage small(5, 3, QImage::Format_RGB32);
    small.fill(Qt::white);
    EStretchPixel(98).Draw(small, 9, 0, 0);
    EXPECT_EQ(small.pixel(4, 2) & 0xFFFFFF, kColors[9]);
    QImage none;
    EStretchPixel(14).Draw(none, 9, 0, 0);  // must not crash
    QImage wide(200, 20, QImage::Format_RGB32);
    wide.fill(Qt::white);
    EStretchPixel(14).Draw(wide, 9, 0, 0);
    EXPECT_EQ(wide.pixel(14, 0) & 0xFFFFFF, 0xFFFFFFu);  // nothing right of the square
}

TEST(Symbols, EntryPreviewAndBigSymbol) {
    int argc = 1;
    char name[] = "symbols";
    char* argv[] = {name};
    QGuiApplication app(argc, argv);
    QImage canvas(169, 14, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    PaintToThat(canvas, nullptr);
    EXPECT_EQ(canvas.pixel(100, 5) & 0xFFFFFF, 0u);  // no item: nothing painted

    EListItem item{90, 0, 14, 0, 6, "Door, vertical"};
    EMapEditor().PaintToThat(canvas, &item);
    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb();
    EXPECT_EQ(canvas.pixel(0, 0) & 0xFFFFFF, 0u);            // symbol column 0 is black (type 6)
    EXPECT_EQ(canvas.pixel(4, 0) & 0xFFFFFF, kColors[14]);   // the vertical bar
    EXPECT_EQ(canvas.pixel(168, 13), face);                  // right end of the button face
    bool text = false;
    for (int x = 16; x < 169; ++x)
        for (int y = 0; y < 14; ++y)
            text = text || canvas.pixel(x, y) != face;
    EXPECT_TRUE(text);

    G = std::make_unique<Globals>();
    G->SymbolFgColor = 12;
    G->SymbolBgColor = 3;
    G->SymbolGraphicType = 17;
    QImage big(98, 98, QImage::Format_RGB32);
    PaintBigSymbol(big);
    ExpectGrid(big, kTriangleGrids[3].data(), 12, 0, "big symbol");
    G.reset();
}

}  // namespace

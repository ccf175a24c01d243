// SPDX-License-Identifier: GPL-3.0-or-later
// The map view at 2x to 4x and in the game's own images, on the shareware game: enlarged symbols,
// wall and door pages shrunk into their cells, sprites over the floor, the filters, the frame.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <fstream>
#include <functional>

#include "lifecycle/DisplayPalette.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapRenderer.h"
#include "SharewareFixture.h"

namespace {

// The pages of a VSWAP file, read here from its bytes: header, offsets, lengths, data.
struct VswapFile {
    // Reads the whole file into memory in binary mode, so that no byte is translated and offsets
    // in the file are indexes into bytes. The first word is the page count and the second the
    // first sprite page; pages before that one are walls and doors.
    explicit VswapFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        pages = Word(0);
        spriteStart = Word(2);
    }
    // Little endian: the bytes 0x6A 0x00 give 106. The bytes are unsigned, so a value of 0x80 or
    // more does not turn negative before the shift.
    int Word(std::size_t at) const { return bytes[at] | bytes[at + 1] << 8; }
    // The offset table follows a header of 6 bytes and has 4 bytes per page, so the entry of page
    // 2 starts at byte 14. Its low word comes first.
    std::size_t Offset(int page) const {
        const std::size_t at = 6 + 4 * static_cast<std::size_t>(page);
        return static_cast<std::size_t>(Word(at)) | static_cast<std::size_t>(Word(at + 2)) << 16;
    }
    // Pixel (x, y) of a wall page: walls are stored column by column.
    std::uint8_t WallPixel(int page, int x, int y) const { return bytes[Offset(page) + 64 * x + y]; }

    std::vector<unsigned char> bytes;
    int pages = 0, spriteStart = 0;
};

// The mean colour of the page's pixels in a block, each channel rounded to nearest.
QRgb Mean(const std::function<std::uint8_t(int, int)>& pixel, int x0, int x1, int y0, int y1,
          const std::function<bool(std::uint8_t)>& counted, int& n) {
    int r = 0, g = 0, b = 0;
    // Reset here, so callers need not set n. They read it afterwards as the number of pixels that
    // counted.
    n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (counted(pixel(x, y))) {
                const QRgb c = kDisplayColors[pixel(x, y)];
                r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
            }
    // Adding half of n before dividing rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) /
    // 2 = 3. With no pixel counted the result is 0, which is also fully transparent, so callers
    // that skip pixels must look at n and not at the colour.
    return n ? qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n) : 0;
}

// The shareware game connected, its lists built and the view installed.
class ZoomedView : public SharewareMapsTest {
protected:
    void SetUp() override {
        SharewareMapsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the view would be created with no game connected.
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateDirectXManager("ZoomedView");
        view = DirectXManager.get();
    }
    void TearDown() override { DestroyDirectXManager(); }

    // Sets the mode, asks for every cell to be repainted and renders. The reference is to the
    // view's own image, which a later render may change, so tests that keep a picture across
    // renders copy it.
    const QImage& Show(int zoom, bool textured) {
        view->SetViewMode(zoom, textured);
        MapEditor->RequestFullRedraw();
        view->RenderMap();
        return view->Shown();
    }
    // The first cell of level 0 for which `wanted` holds.
    static std::pair<int, int> Find(const std::function<bool(int, unsigned)>& wanted) {
        // Rows are the outer loop, so the match is the topmost cell, and the leftmost one in that
        // row.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (wanted(MapEditor->GetMapCode(x, y), MapEditor->GetObjectCode(x, y)))
                    return {x, y};
        // FAIL and ASSERT return without a value and cannot be used in a function that returns a
        // pair. The test is marked failed and goes on with cell (0, 0).
        ADD_FAILURE() << "no such cell";
        return {0, 0};
    }
    // The cell a wall page gives at `side` pixels, averaged here from the file's bytes.
    QImage WallCell(const VswapFile& file, int page, int side) const {
        QImage cell(side, side, QImage::Format_RGB32);
        const auto pixel = [&](int x, int y) { return file.WallPixel(page, x, y); };
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                int n = 0;
                // The bounds are cut down to whole pixels, so blocks differ in size but meet
                // without gap or overlap. At 7 pixels, i = 1 averages columns 9 to 17 and i = 2
                // columns 18 to 26; at 28 pixels a block is 2 or 3 columns wide. All pixels count
                // here, so n needs no check.
                cell.setPixel(i, j,
                              Mean(
                                  pixel, 64 * i / side, 64 * (i + 1) / side, 64 * j / side, 64 * (j + 1) / side,
                                  [](std::uint8_t) { return true; }, n));
            }
        return cell;
    }
    // Takes the cell at its place in the zoomed picture, where side is 7 times the zoom. The
    // conversion matters because QImage's == is false for two images of different formats, even
    // with the same pixels.
    static QImage CellOf(const QImage& image, int side, int x, int y) {
        return image.copy(side * x, side * y, side, side).convertToFormat(QImage::Format_RGB32);
    }
    // A symbol of the map view, enlarged to `side` pixels.
    static QImage Symbol(const SymbolInfo& s, int side) {
        EDirectX probe;
        probe.DrawElement(0, 0, s.foreground, s.background, s.graphicType, true, 1);
        return probe.MapSurface().copy(0, 0, 7, 7).scaled(side, side).convertToFormat(QImage::Format_RGB32);
    }

    // Borrowed from DirectXManager, which owns the view and is destroyed in TearDown. It stays
    // null when SetUp stops early.
    EDirectX* view = nullptr;
};

TEST_F(ZoomedView, OneTimesIsTheViewAndEachZoomEnlargesItPixelForPixel) {
    const QImage one = Show(1, false).copy();
    EXPECT_EQ(one, view->Screen());
    for (int zoom = 2; zoom <= 4; ++zoom) {
        SCOPED_TRACE(zoom);
        const QImage big = Show(zoom, false).convertToFormat(QImage::Format_RGB32);
        // 64 cells of 7 pixels make 448.
        ASSERT_EQ(big.size(), QSize(448 * zoom, 448 * zoom));
        // QImage::scaled takes the nearest pixel by default, so each source pixel becomes a plain
        // square of zoom by zoom pixels with no blending.
        EXPECT_EQ(big, one.scaled(448 * zoom, 448 * zoom).convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(view->Screen(), one) << "the 448 by 448 view is kept as it is";
    }
    EXPECT_EQ(Show(1, false), one) << "back at 1x";
}

TEST_F(ZoomedView, TexturedCellsShowTheirWallPagesShrunk) {
    const VswapFile file(game.path() / "VSWAP.WL1");
    // The door pages are found by counting back from this value further down, so the test stops
    // here if the file is laid out differently.
    ASSERT_EQ(file.spriteStart, 106);
    const QImage shown = Show(1, true).copy();
    std::vector<int> codes;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int code = MapEditor->GetMapCode(x, y);
            // Keeps the first cell of each wall code from 1 to 89 that has nothing on the objects
            // plane, since an object drawn over the wall would spoil the comparison.
            if (code < 1 || code >= 90 || MapEditor->GetObjectCode(x, y) != 0 ||
                std::find(codes.begin(), codes.end(), code) != codes.end())
                continue;
            codes.push_back(code);
            // A wall code owns two neighbouring pages and the view shows the even one: code 1
            // gives page 0, code 4 gives page 6.
            EXPECT_EQ(CellOf(shown, 7, x, y), WallCell(file, 2 * (code - 1), 7))
                << "wall " << code << " at " << x << "," << y;
        }
    EXPECT_GE(codes.size(), 4u) << "level 0 has several walls";
    for (int code : {90, 91}) {
        const auto [x, y] = Find([code](int map, unsigned object) { return map == code && object == 0; });
        // The doors use the last eight pages before the sprites. With 106 as the first sprite,
        // code 90 gives page 99 and code 91 gives page 98.
        EXPECT_EQ(CellOf(shown, 7, x, y), WallCell(file, file.spriteStart - 8 + (code == 90 ? 1 : 0), 7)) << code;
    }
    const auto [x, y] = Find([&](int map, unsigned object) { return map == codes[1] && object == 0; });
    EXPECT_NE(CellOf(shown, 7, x, y), WallCell(file, 2 * (codes[0] - 1), 7)) << "walls differ";
    // The expected cell is averaged from the 64 pixel page at 28 pixels, so a 7 pixel cell merely
    // enlarged four times would not match.
    EXPECT_EQ(CellOf(Show(4, true), 28, x, y), WallCell(file, 2 * (codes[1] - 1), 28)) << "at 4x";
    // A single cell edit repaints that cell of the zoomed view.
    MapEditor->SetMapCode(x, y, codes[0]);
    view->DrawCell(x, y);
    // Show is not used here, because its full redraw request would repaint the cell even if
    // DrawCell had done nothing.
    G->RedrawMap = true;
    view->RenderMap();
    EXPECT_EQ(CellOf(view->Shown(), 28, x, y), WallCell(file, 2 * (codes[0] - 1), 28));
}

TEST_F(ZoomedView, ASpriteLetsTheFloorShowAndFollowsTheFilters) {
    const GameFacts& facts = ConnectedGameFacts();
    const auto [x, y] = Find([&](int map, unsigned object) {
        // Needs a static object that has a sprite and stands on a floor code, here 108 or above,
        // so that what shows through is floor and not wall.
        return map >= 108 && facts.Kind(object) == SpawnKind::Static && facts.Sprite(object) >= 0;
    });
    const int sprite = facts.Sprite(MapEditor->GetObjectCode(x, y));
    const EChunk* page = nullptr;
    // The page is matched by its index field and not by its place in the list. The pointer stays
    // owned by the list.
    for (const auto& chunk : Manager->Vswap.SpriteList)
        if (chunk->index == sprite)
            page = chunk.get();
    ASSERT_NE(page, nullptr);
    // The game's plain floor where the floor codes are not shown.
    G->ShowFloor = false;
    QImage floor(28, 28, QImage::Format_RGB32);
    // The alpha bits are set because pixel() on an RGB32 image reports opaque colours.
    floor.fill(0xFF000000 | kDisplayColors[0x19]);
    const QImage cell = CellOf(Show(4, true), 28, x, y);
    int clear = 0, solid = 0;
    const auto pixel = [page](int px, int py) { return page->Pixel(px, py); };
    for (int j = 0; j < 28; ++j)
        for (int i = 0; i < 28; ++i) {
            const int x0 = 64 * i / 28, x1 = 64 * (i + 1) / 28, y0 = 64 * j / 28, y1 = 64 * (j + 1) / 28;
            int opaque = 0;
            const QRgb mean = Mean(
                pixel, x0, x1, y0, y1, [](std::uint8_t p) { return p != 255; }, opaque);
            // A block with less than half of its pixels opaque shows the floor. In a 3 by 3 block
            // 4 opaque pixels give 8 < 9, so floor, and 5 give sprite. In a 2 by 2 block 2 opaque
            // pixels give 4 < 4, which is false, so a tie goes to the sprite. The mean leaves out
            // the clear pixels, value 255, so they do not tint the edges.
            if (2 * opaque < (x1 - x0) * (y1 - y0)) {
                ++clear;
                EXPECT_EQ(cell.pixel(i, j), floor.pixel(i, j)) << i << "," << j << " shows the floor";
            } else {
                ++solid;
                EXPECT_EQ(cell.pixel(i, j), 0xFF000000 | mean) << i << "," << j;
            }
        }
    // Both outcomes must occur in number, or the loop would have tested only one of them.
    EXPECT_GT(clear, 50);
    EXPECT_GT(solid, 20);
    G->ShowStatics = false;
    EXPECT_EQ(CellOf(Show(4, true), 28, x, y), floor) << "hidden with the static objects";
}

TEST_F(ZoomedView, MarkersKeepTheirSymbolsOverTheGamesFloor) {
    const auto [x, y] = Find([](int map, unsigned object) { return map >= 108 && object >= 19 && object <= 22; });
    G->ShowFloor = false;
    // What the player start's symbol paints: the pixels it leaves the same over white and black.
    const SymbolInfo s = ListManager->ObjectSymbol(MapEditor->GetObjectCode(x, y));
    EDirectX probe;
    probe.DrawElement(0, 0, 15, 0, 0, true, 1);
    // The last flag but one is false here, so the symbol is laid over the square instead of
    // replacing it. A pixel it does not paint stays white in the first square and black in the
    // second; a painted one is equal in both.
    probe.DrawElement(0, 0, s.foreground, s.background, s.graphicType, false, 1);
    probe.DrawElement(1, 0, 0, 0, 0, true, 1);
    probe.DrawElement(1, 0, s.foreground, s.background, s.graphicType, false, 1);
    const QRgb floor = 0xFF000000 | kDisplayColors[0x19];
    for (int zoom : {1, 3}) {
        const QImage cell = CellOf(Show(zoom, true), 7 * zoom, x, y);
        int painted = 0;
        for (int j = 0; j < 7 * zoom; ++j)
            for (int i = 0; i < 7 * zoom; ++i) {
                // Dividing by the zoom finds the symbol pixel behind an enlarged one: at 3x, i = 5
                // belongs to symbol column 1. Adding 7 moves to the second square.
                const QRgb a = probe.MapSurface().pixel(i / zoom, j / zoom),
                           b = probe.MapSurface().pixel(7 + i / zoom, j / zoom);
                painted += a == b;
                EXPECT_EQ(cell.pixel(i, j), a == b ? a : floor) << zoom << "x " << i << "," << j;
            }
        // The count grows with the square of the zoom, so the bound is more than 4 symbol pixels
        // at either zoom: 4 at 1x, 36 at 3x.
        EXPECT_GT(painted, 4 * zoom * zoom);
    }
}

TEST_F(ZoomedView, APushWallShowsItsSymbolOverTheWallsPage) {
    const VswapFile file(game.path() / "VSWAP.WL1");
    const auto [x, y] = Find([](int map, unsigned object) { return map >= 1 && map < 90 && object == 98; });
    const QImage cell = CellOf(Show(1, true), 7, x, y);
    // What the symbol paints: the pixels it leaves the same over a white and over a black square.
    const SymbolInfo s = ListManager->ObjectSymbol(98);
    EDirectX probe;
    probe.DrawElement(0, 0, 15, 0, 0, true, 1);
    probe.DrawElement(0, 0, s.foreground, s.background, s.graphicType, false, 1);
    probe.DrawElement(1, 0, 0, 0, 0, true, 1);
    probe.DrawElement(1, 0, s.foreground, s.background, s.graphicType, false, 1);
    // The wall is averaged without the symbol, so it gives the expected colour wherever the symbol
    // leaves the cell alone.
    const QImage page = WallCell(file, 2 * (MapEditor->GetMapCode(x, y) - 1), 7);
    int painted = 0;
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            const QRgb a = probe.MapSurface().pixel(i, j), b = probe.MapSurface().pixel(7 + i, j);
            painted += a == b;
            EXPECT_EQ(cell.pixel(i, j), a == b ? a : page.pixel(i, j)) << i << "," << j;
        }
    // The symbol must paint some of the 49 pixels but not all of them, so that both the symbol and
    // the page behind it are really compared.
    EXPECT_GT(painted, 4);
    EXPECT_LT(painted, 49);
}

TEST_F(ZoomedView, TheFrameAndTheFloatingPieceAreDrawnAtTheZoom) {
    const QImage plain = Show(3, false).copy();
    G->Tool = 4;
    G->SetHasSelection(true);
    // The corners are given in reverse, yet the frame must enclose columns 5 to 12 and rows 4 to
    // 9, both ends included.
    G->SelLeft = 12, G->SelTop = 9, G->SelRight = 5, G->SelBottom = 4;  // dragged up and left
    G->RedrawMap = true;
    view->RenderMap();
    const QImage framed = view->Shown().copy();
    int black = 0, white = 0;
    // Walks along the frame's top edge. A cell is 21 pixels wide at 3x, so column 5 starts at 105,
    // row 4 at 84, and column 12 ends at 12 * 21 + 20 = 272.
    for (int px = 105; px <= 3 * 7 * 12 + 20; ++px)
        (framed.pixel(px, 84) == 0xFF000000 ? black : framed.pixel(px, 84) == 0xFFFFFFFF ? white : black)++;
    EXPECT_GT(black, 40);
    EXPECT_GT(white, 40) << "black dots on white";
    EXPECT_EQ(black + white, 3 * 7 * 12 + 20 - 105 + 1);
    // Starts one pixel inside the corner (105, 84), so the frame may be only one pixel thick there
    // and must leave the cells within as they were.
    EXPECT_EQ(framed.copy(106, 85, 100, 100), plain.copy(106, 85, 100, 100)) << "inside";
    EXPECT_EQ(framed.copy(0, 0, 448 * 3, 83), plain.copy(0, 0, 448 * 3, 83)) << "above";

    EClipboardObject piece(3, 2);
    piece.preview = std::make_unique<QImage>(21, 14, QImage::Format_RGB32);
    // Each pixel gets its own colour, so a shifted or wrongly scaled piece cannot match by chance.
    // The largest values, 200 and 195, stay within a channel.
    for (int i = 0; i < 21 * 14; ++i)
        piece.preview->setPixel(i % 21, i / 21, qRgb(i % 21 * 10, i / 21 * 15, 77));
    G->PasteObject = &piece;
    G->SelLeft = 30, G->SelTop = 40, G->SelRight = 32, G->SelBottom = 41;
    G->SetPasteMode(true);
    G->RedrawMap = true;
    view->RenderMap();
    // Cell (30, 40) starts at pixel (630, 840) at 3x, and the piece of 21 by 14 pixels grows to 63
    // by 42. The outermost pixels are left out on every side, so only the inside of the piece is
    // compared.
    EXPECT_EQ(view->Shown().copy(630 + 1, 840 + 1, 60, 40),
              piece.preview->scaled(63, 42).copy(1, 1, 60, 40).convertToFormat(QImage::Format_RGB32));
    // G outlives this test while piece is a local, so paste mode ends and the pointer is cleared
    // before piece is destroyed.
    G->SetPasteMode(false);
    G->PasteObject = nullptr;
}

}  // namespace

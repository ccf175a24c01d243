// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "mapeditor/Symbols.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapRenderer.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

namespace {

using Rows = std::array<const char*, 7>;

// Checks pixel by pixel how the map view draws symbols into 7 by 7 cells and how it renders
// levels, selection frames and pasted pieces. Expected cells come from two sources: patterns
// written out per case, and Compose, a separate model of the drawing rules. Once the model agrees
// with the patterns, it also serves to build whole reference levels from the shareware maps. The
// rendering tests work on the globals G, MapEditor and DirectXManager: they set filters and
// selection, request a redraw, call RenderMap and then inspect the result. In this palette silver
// is 7 and grey is 8.
const QRgb kColors[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                          0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                          0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
constexpr QRgb kBlack = 0xFF000000;

// An index outside 0 to 15 counts as black, and therefore follows the rules for black in Masked
// and MaskedSymbol.
QRgb Color(int i) { return i >= 0 && i < 16 ? kColors[i] : kBlack; }

// The masks of the map view, as white pixels (X).
const Rows kMapChecker = {"X..XX..", ".XX..XX", "X..XX..", ".XX..XX", "X..XX..", ".XX..XX", "X..XX.."};
const Rows kFull = {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"};
const Rows kBlock = {".......", ".......", "..XXX..", "..XXX..", "..XXX..", ".......", "......."};
const Rows kCross = {".......", ".......", "...X...", "..XXX..", "...X...", ".......", "......."};
const Rows kDisc = {"..XXX..", ".XXXXX.", "XXXXXXX", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX.."};
const Rows kBottom = {".......", ".......", ".......", ".......", "XXXXXXX", "XXXXXXX", "XXXXXXX"};
// Indexed by graphic type. Entries 0, 2 and 7 are not read by Compose, which handles these types
// separately, but they keep the later entries at their index. Entry 3 is only the checker; its
// block is laid over it afterwards.
const Rows kShapes[16] = {
    kFull,
    kMapChecker,
    kFull,
    kMapChecker,
    kDisc,
    {".......", ".......", "XXXXXXX", "XXXXXXX", "XXXXXXX", ".......", "......."},
    {"..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX..", "..XXX.."},
    kBottom,
    kCross,
    kBlock,
    {".......", ".XXXXX.", ".XXXXX.", ".XXXXX.", ".XXXXX.", ".XXXXX.", "......."},
    {"XXXXXXX", "X.....X", "X.....X", "X.....X", "X.....X", "X.....X", "XXXXXXX"},
    {".......", ".X...X.", "..X.X..", "...X...", "..X.X..", ".X...X.", "......."},
    {"..X.X..", "..X.X..", "XXXXXXX", "..X.X..", "XXXXXXX", "..X.X..", "..X.X.."},
    {"...XX..", ".XXXXXX", "XX.....", ".XXXXX.", ".....XX", "XXXXXX.", "..XX..."},
    {".......", ".XX.XX.", "..XXX..", "XXXXXXX", "..XXX..", ".XX.XX.", "......."},
};

using Cell = std::array<QRgb, 49>;

void Masked(Cell& cell, const Rows& mask, int color) {
    if (Color(color) == kBlack)
        return;  // black is the element's key: a black shape never shows
    // Cell pixels run row by row: i / 7 is the row and i % 7 the column, so i = 16 is row 2,
    // column 2. Pixels outside the mask keep what was there.
    for (int i = 0; i < 49; ++i)
        if (mask[i / 7][i % 7] == 'X')
            cell[i] = Color(color);
}

// An arrow or triangle as the symbols page draws it (its pixels the foreground, the rest none).
void MaskedSymbol(Cell& cell, int fg, int bg, int gt) {
    if (Color(fg) == kBlack)
        return;
    // For types 16 and 17 the background value selects the direction and is not drawn as a colour:
    // type 16 with 9 points south-east, with 6 north.
    const SymbolGrid grid = SymbolPattern(fg, bg, gt);
    for (int i = 0; i < 49; ++i)
        if (grid[static_cast<std::size_t>(i)] != 0)
            cell[i] = Color(fg);
}

// The cell as the map view composes a symbol over what is already there, written out per pixel.
void Compose(Cell& cell, int fg, int bg, int gt, bool clearFirst) {
    // Solid types overwrite the cell whatever clearFirst says. The fill does not go through
    // Masked, so a black foreground blanks the cell here instead of leaving it as it was.
    if (gt == 0 || gt == 2) {
        cell.fill(Color(fg));
    } else if (clearFirst) {
        cell.fill(kBlack);
    }
    // The main shape must come before the block and cross below, which lie on top of it. Type 7
    // draws only its bottom half here, in the background colour; if that is black, the lower rows
    // keep what was under them. A type above 17 matches no branch and draws nothing.
    if (gt == 16 || gt == 17)
        MaskedSymbol(cell, fg, bg, gt);
    else if (gt == 7)
        Masked(cell, kBottom, bg);
    else if (gt > 0 && gt < 16 && gt != 2)
        Masked(cell, kShapes[gt], fg);
    // A black background adds no block, so type 2 with foreground 9 and background 0 stays a plain
    // solid cell.
    if (gt == 2 || gt == 3)
        Masked(cell, kBlock, bg);
    if (gt == 4)
        Masked(cell, kCross, bg);
    // The first 28 pixels are the top four rows. They are written directly, so a black foreground
    // does blank them, unlike a black bottom.
    if (gt == 7)
        for (int i = 0; i < 28; ++i)
            cell[i] = Color(fg);
}

// Cuts one cell out of a surface; column 3, row 2 starts at pixel (21, 14). Alpha is forced to
// opaque so that the values compare equal to those of kColors.
Cell CellOf(const QImage& image, int column, int row) {
    Cell c{};
    for (int i = 0; i < 49; ++i)
        c[i] = image.pixel(7 * column + i % 7, 7 * row + i / 7) | 0xFF000000;
    return c;
}

// Rows of a case that draws an arrow or triangle: the symbols page's pattern of the same values.
const Rows kSymbolPattern = {};

// X foreground, o background, . what was under the cell.
Cell Expected(const Rows& rows, int fg, int bg, int gt, QRgb under) {
    Cell c{};
    const SymbolGrid grid = SymbolPattern(fg, bg, gt);
    for (int i = 0; i < 49; ++i) {
        // The null first row of kSymbolPattern selects the symbols page's grid in place of a
        // written pattern. Such cases can only give foreground or the colour under the cell, never
        // a background pixel.
        const char ch = rows[0] ? rows[i / 7][i % 7] : grid[static_cast<std::size_t>(i)] != 0 ? 'X' : '.';
        c[i] = ch == 'X' ? Color(fg) : ch == 'o' ? Color(bg) : under;
    }
    return c;
}

// Prints seven colours per line without alpha, so a failure message has the layout of the cell.
std::string Dump(const Cell& c) {
    std::string s;
    for (int i = 0; i < 49; ++i)
        s += QString::number(c[i] & 0xFFFFFF, 16).rightJustified(6, '0').toStdString() + (i % 7 == 6 ? "\n" : " ");
    return s;
}

struct ElementCase {
    const char* what;
    int fg, bg, gt;
    // When set, the test expects black beneath the shape and does not use the colour in under.
    bool clearFirst;
    QRgb under;  // the cell's colour before drawing
    Rows rows;
};

const QRgb kWhite = 0xFFFFFFFF;

// Each case is drawn in a column of its own, and the map is 64 cells wide, which limits the length
// of this table.
const ElementCase kElementCases[] = {
    {"solid", 9, 3, 0, false, kWhite, kFull},
    {"checker is shifted on the map", 9, 0, 1, true, kWhite, kMapChecker},
    {"checker lets the cell show through", 9, 0, 1, false, kWhite, kMapChecker},
    {"solid with block",
     9,
     12,
     2,
     false,
     kWhite,
     {"XXXXXXX", "XXXXXXX", "XXoooXX", "XXoooXX", "XXoooXX", "XXXXXXX", "XXXXXXX"}},
    {"solid with black block keeps the foreground", 9, 0, 2, false, kWhite, kFull},
    {"checker with block",
     9,
     12,
     3,
     true,
     kWhite,
     {"X..XX..", ".XX..XX", "X.ooo..", ".XoooXX", "X.ooo..", ".XX..XX", "X..XX.."}},
    {"checker with same-colour block",
     9,
     9,
     3,
     true,
     kWhite,
     {"X..XX..", ".XX..XX", "X.XXX..", ".XXXXXX", "X.XXX..", ".XX..XX", "X..XX.."}},
    {"disc with cross",
     2,
     11,
     4,
     true,
     kWhite,
     {"..XXX..", ".XXXXX.", "XXXoXXX", "XXoooXX", "XXXoXXX", ".XXXXX.", "..XXX.."}},
    {"horizontal bar", 10, 0, 5, false, kWhite, kShapes[5]},
    {"vertical bar", 10, 0, 6, true, kWhite, kShapes[6]},
    {"two-colour box",
     9,
     12,
     7,
     true,
     kWhite,
     {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "ooooooo", "ooooooo", "ooooooo"}},
    {"two-colour box with black bottom is transparent below",
     9,
     0,
     7,
     false,
     kWhite,
     {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", ".......", ".......", "......."}},
    {"two-colour box with black top blanks the top",
     0,
     12,
     7,
     false,
     kWhite,
     {"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "ooooooo", "ooooooo", "ooooooo"}},
    {"pixel cross", 14, 0, 8, true, kWhite, kCross},
    {"3x3 block", 14, 0, 9, false, kWhite, kBlock},
    {"5x5 block", 14, 0, 10, false, kWhite, kShapes[10]},
    {"rectangle", 13, 0, 11, false, kWhite, kShapes[11]},
    {"x", 13, 0, 12, true, kWhite, kShapes[12]},
    {"#", 13, 0, 13, true, kWhite, kShapes[13]},
    {"$", 13, 0, 14, true, kWhite, kShapes[14]},
    {"*", 13, 0, 15, true, kWhite, kShapes[15]},
    {"arrow with background 9 (south-east) as the symbols page draws it", 11, 9, 16, true, kWhite, kSymbolPattern},
    {"arrow with background 1 (south-east) as the symbols page draws it", 11, 1, 16, false, kWhite, kSymbolPattern},
    {"arrow with background 11 (south-west) as the symbols page draws it", 11, 11, 16, true, kWhite, kSymbolPattern},
    {"arrow with background 6 (north) as the symbols page draws it", 11, 6, 16, true, kWhite, kSymbolPattern},
    {"arrow with background 13 (north-west) as the symbols page draws it", 11, 13, 16, true, kWhite, kSymbolPattern},
    {"triangle with background 13 (south) as the symbols page draws it", 12, 13, 17, true, kWhite, kSymbolPattern},
    {"triangle with background 0 (east) as the symbols page draws it", 12, 0, 17, false, kWhite, kSymbolPattern},
    {"triangle with background 7 (north) as the symbols page draws it", 12, 7, 17, true, kWhite, kSymbolPattern},
    {"triangle with background 10 (west) as the symbols page draws it", 12, 10, 17, true, kWhite, kSymbolPattern},
    {"black shape is invisible",
     0,
     0,
     9,
     false,
     kWhite,
     {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
    {"black shape on a cleared cell shows black",
     0,
     0,
     10,
     true,
     kWhite,
     {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
    {"solid black blanks the cell", 0, 5, 0, false, kWhite, kFull},
    {"graphic type 18 draws nothing",
     9,
     9,
     18,
     false,
     kWhite,
     {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
};

TEST(DrawElement, EveryGraphicTypeMatchesTheMapMasks) {
    EDirectX view;
    int column = 0;
    for (const ElementCase& c : kElementCases) {
        // Start from a white cell, then draw the case's symbol over it.
        view.DrawElement(column, 5, 15, 0, 0, true, 1);
        // Arguments are column, row, foreground, background, graphic type, clear first and target,
        // where 1 is the map surface and 2 the clipboard surface.
        view.DrawElement(column, 5, c.fg, c.bg, c.gt, c.clearFirst, 1);
        // Clearing replaces the white base with black, so this is the colour expected wherever the
        // pattern has a dot.
        const QRgb under = c.clearFirst ? kBlack : c.under;
        const Cell got = CellOf(view.MapSurface(), column, 5);
        const Cell want = Expected(c.rows, c.fg, c.bg, c.gt, under);
        EXPECT_EQ(got, want) << c.what << "\ngot:\n" << Dump(got) << "want:\n" << Dump(want);
        // The same composition written per pixel agrees, and the neighbours stay untouched.
        Cell modelled;
        // The model starts from the same white cell the view was given; otherwise shapes drawn
        // without clearing would differ around their edges.
        modelled.fill(kWhite);
        Compose(modelled, c.fg, c.bg, c.gt, c.clearFirst);
        EXPECT_EQ(got, modelled) << c.what;
        ++column;
    }
    // Row 6 lies directly below the cases and was never drawn on, so one stray pixel under the
    // first case would show here as something other than black.
    const Cell untouched = CellOf(view.MapSurface(), 0, 6);
    for (QRgb p : untouched)
        EXPECT_EQ(p, kBlack);
}

TEST(DrawElement, ClipboardTargetLeavesTheMapAlone) {
    EDirectX view;
    view.DrawElement(3, 2, 9, 0, 0, true, 2);
    // Cell (3, 2) begins at pixel (3 * 7, 2 * 7) = (21, 14) on either surface, so the same point
    // tells which of the two was drawn on.
    EXPECT_EQ(view.ClipboardSurface().pixel(21, 14), Color(9));
    EXPECT_EQ(view.MapSurface().pixel(21, 14), kBlack);
}

TEST(MaskSheets, FarbenHoldsTheSixteenSquaresAndTheirTable) {
    const QImage farben = FarbenBitmap();
    ASSERT_EQ(farben.size(), QSize(28, 28));
    ASSERT_EQ(farben.colorCount(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(farben.color(i), Color(i));
        // Samples one pixel in each square, four squares to a row: colour 6 is in column 2, row 1,
        // and is read at (17, 13).
        EXPECT_EQ(farben.pixel((i % 4) * 7 + 3, (i / 4) * 7 + 6), Color(i)) << i;
    }
    const QImage masken = MaskenBitmap();
    ASSERT_EQ(masken.size(), QSize(35, 35));
    // Column 1 of row 0 is the map checker; (4, 1) the pixel cross.
    for (int i = 0; i < 49; ++i) {
        // The sheet is 5 by 5 cells, so the offset 7 selects column 1. Setting the alpha bits
        // makes the values comparable with kWhite and kBlack.
        EXPECT_EQ(masken.pixel(7 + i % 7, i / 7) | 0xFF000000, kMapChecker[i / 7][i % 7] == 'X' ? kWhite : kBlack);
        EXPECT_EQ(masken.pixel(28 + i % 7, 7 + i / 7) | 0xFF000000, kCross[i / 7][i % 7] == 'X' ? kWhite : kBlack);
    }
}

// A core with empty levels and no lists: every code draws as the black square.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Manager->Levels.Maps = std::make_unique<EMaps>(2);
        G->LevelCount = 2;
        G->ConnectState = 1;
        // No lists are built here; the flag is set by hand because RenderMap holds a request back
        // until the lists count as ready.
        G->ListsReady = true;
        view.Present = [this](const QImage& image) {
            ++presented;
            shown = image;
        };
        // Paints the whole map white, so that later a black pixel means repainted or framed and a
        // white one means left alone.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                view.DrawElement(x, y, 15, 0, 0, true, 1);
    }

    // Ties the view's lifetime to the fixture: it is created after the session and destroyed
    // before it, even when a test stops at a failed ASSERT.
    struct Installed {
        Installed() { CreateDirectXManager("RenderTest"); }
        ~Installed() { DestroyDirectXManager(); }
    };

    HeadlessSession session;
    Installed installed;
    // Must stay below installed, because members are initialised in declaration order and the
    // pointer is only followed once the view has been created.
    EDirectX& view = *DirectXManager;
    int presented = 0;
    QImage shown;
};

TEST_F(RenderTest, RendersOnlyWhenAskedAndWithReadyLists) {
    G->RedrawMap = false;
    view.RenderMap();
    EXPECT_EQ(presented, 0);
    G->ListsReady = false;
    G->RedrawMap = true;
    // A request made while the lists are not ready is neither carried out nor dropped; the flag
    // stays set for the next call.
    view.RenderMap();
    EXPECT_EQ(presented, 0);
    EXPECT_TRUE(G->RedrawMap) << "the request waits for the lists";
    G->ListsReady = true;
    view.RenderMap();
    EXPECT_EQ(presented, 1);
    EXPECT_FALSE(G->RedrawMap);
    EXPECT_EQ(shown.size(), QSize(448, 448));
    // RedrawMap alone presents the surface as it stands, so the white base is still there;
    // repainting the level takes RequestFullRedraw, as the next test shows.
    EXPECT_EQ(shown.pixel(100, 100), kWhite);
}

TEST_F(RenderTest, FullRedrawRepaintsTheWholeLevel) {
    MapEditor->RequestFullRedraw();
    view.RenderMap();
    EXPECT_FALSE(MapEditor->FullRedrawPending);
    EXPECT_EQ(shown.pixel(100, 100), kBlack) << "code 0 without lists is the black square";
}

TEST_F(RenderTest, SelectionFrameIsDottedAndOnlyWithTheSelectTool) {
    G->Tool = 4;
    G->SetHasSelection(true);
    // The corners are given in reverse, so the frame has to order them first: columns 2 to 5 and
    // rows 3 to 4 give pixels 14 to 41 and 21 to 34.
    G->SelLeft = 5;
    G->SelTop = 4;
    G->SelRight = 2;  // dragged up and left
    G->SelBottom = 3;
    G->RedrawMap = true;
    view.RenderMap();
    // The frame runs from (14, 21) to (5 * 7 + 6, 4 * 7 + 6).
    int black = 0, white = 0;
    // Counts the 28 pixels of the top edge. Requiring more than five of each colour proves a
    // dotted line without fixing where the dots begin.
    for (int x = 14; x <= 41; ++x)
        (shown.pixel(x, 21) == kBlack ? black : white)++;
    EXPECT_GT(black, 5);
    EXPECT_GT(white, 5) << "dotted, not solid";
    // The frame belongs only to the presented image. If it were drawn into the map surface, it
    // would remain there after the selection moved.
    for (int y = 21; y <= 34; ++y)
        EXPECT_EQ(view.MapSurface().pixel(14, y), kWhite) << "MAP itself stays unframed";
    EXPECT_EQ(shown.pixel(20, 28), kWhite) << "inside";
    EXPECT_EQ(shown.pixel(13, 21), kWhite) << "outside";
    EXPECT_EQ(shown.pixel(42, 34), kWhite) << "outside";
    // One black pixel is enough for each of these edges, since the position of the dots is not
    // prescribed.
    bool onRight = false, onBottom = false;
    for (int y = 21; y <= 34; ++y)
        onRight |= shown.pixel(41, y) == kBlack;
    for (int x = 14; x <= 41; ++x)
        onBottom |= shown.pixel(x, 34) == kBlack;
    EXPECT_TRUE(onRight && onBottom);

    // Any selection is dropped while rendering with this tool, not when the tool is set, so the
    // check has to follow RenderMap.
    G->Tool = 1;
    G->RedrawMap = true;
    view.RenderMap();
    EXPECT_FALSE(G->HasSelection()) << "another tool drops the selection";
    EXPECT_EQ(shown, view.MapSurface());
}

TEST_F(RenderTest, FloatingPieceShowsItsPreviewInsideTheFrame) {
    EClipboardObject piece(3, 2);
    // The preview has 7 pixels per cell, so a piece of 3 by 2 cells needs 21 by 14.
    piece.preview = std::make_unique<QImage>(21, 14, QImage::Format_RGB32);
    piece.preview->fill(Color(9));
    G->PasteObject = &piece;
    G->SelLeft = 10;
    G->SelTop = 20;
    G->SelRight = 12;
    G->SelBottom = 21;
    G->SetPasteMode(true);
    G->RedrawMap = true;
    view.RenderMap();
    // Columns 10 to 12 and rows 20 to 21 cover pixels 70 to 90 and 140 to 153. This point lies
    // inside, clear of the frame; the next two lie just outside.
    EXPECT_EQ(shown.pixel(75, 145), Color(9));
    EXPECT_EQ(shown.pixel(69, 140), kWhite) << "left of the piece";
    EXPECT_EQ(shown.pixel(91, 154), kWhite) << "right of / below the piece";
    EXPECT_EQ(view.MapSurface().pixel(75, 145), kWhite) << "the piece is not written into MAP";
    G->SetPasteMode(false);
    // The piece is a local variable, so the global pointer is cleared before it goes out of scope.
    G->PasteObject = nullptr;
}

// The shareware folder connected with its lists built and the view installed.
class SharewareRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware data not found";
        // Connects to a temporary copy, so the original shareware folder is not used as the game
        // folder.
        game.CopyFrom(SharewareDir());
        ASSERT_TRUE(Manager->Connect(game.path().string()));
        // The lists must be built before any level is drawn, since Reference takes its symbols
        // from them through FastItem.
        ListManager->UpdateLists();
        ASSERT_TRUE(G->ListsReady);
        CreateDirectXManager("SharewareRender");
    }
    void TearDown() override { DestroyDirectXManager(); }

    // The level's image from the symbol tables, cell by cell, with the view's filters.
    QImage Reference(int level) const {
        QImage image(448, 448, QImage::Format_RGB32);
        // The position in the array is the object state, so state 2 follows ShowGuardsLevel3 and
        // state 4 follows ShowSuperGuards.
        const bool shown[5] = {G->ShowStatics, G->ShowGuardsLevel1, G->ShowGuardsLevel3, G->ShowGuardsLevel4,
                               G->ShowSuperGuards};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int code = Manager->Levels.Maps->GetMapCode(x, y, level);
                const unsigned object = Manager->Levels.Maps->GetObjectCode(x, y, level);
                Cell cell{};
                // With the floor hidden, a code from 106 up is drawn with the symbol of code 0.
                // The wall clears the cell first; the object is then laid over it without
                // clearing, so the wall shows around its shape.
                const EListItem* wall = ListManager->FastItem(code >= 106 && !G->ShowFloor ? 0 : code, 1);
                Compose(cell, wall->foreground, wall->background, wall->graphicType, true);
                const EListItem* item = ListManager->FastItem(static_cast<int>(object), 2);
                const int state = item->objectState == 5 ? 0 : item->objectState;  // markers go with the statics
                // Object 0 draws nothing, and 98 is drawn under any filter. Other objects need a
                // state from 0 to 4 whose filter is on, with state 5 already turned into 0 above.
                if (object != 0 && (object == 98 || (state >= 0 && state <= 4 && shown[state])))
                    Compose(cell, item->foreground, item->background, item->graphicType, false);
                for (int i = 0; i < 49; ++i)
                    image.setPixel(7 * x + i % 7, 7 * y + i / 7, cell[i]);
            }
        return image;
    }

    // Counts differing pixels without regard to alpha; both images must be at least 448 by 448.
    int Differences(const QImage& a, const QImage& b) const {
        int n = 0;
        for (int y = 0; y < 448; ++y)
            for (int x = 0; x < 448; ++x)
                n += (a.pixel(x, y) | 0xFF000000) != (b.pixel(x, y) | 0xFF000000);
        return n;
    }

    HeadlessSession session;
    platform::ScopedMessageRecorder recorder;
    TempDir game;
};

TEST_F(SharewareRender, WholeLevelMatchesTheReferenceWithEveryFilter) {
    struct Filters {
        bool floor, statics, g1, g3, g4, super;
    };
    const Filters cases[] = {
        {true, true, true, true, true, true},
        {false, true, true, true, true, true},
        {true, false, false, true, true, true},
        {false, false, false, false, false, false},
    };
    for (int level : {0, 1, 8}) {
        ASSERT_TRUE(MapEditor->SetCurrentLevel(level));
        for (const Filters& f : cases) {
            G->ShowFloor = f.floor;
            G->ShowStatics = f.statics;
            G->ShowGuardsLevel1 = f.g1;
            G->ShowGuardsLevel3 = f.g3;
            G->ShowGuardsLevel4 = f.g4;
            G->ShowSuperGuards = f.super;
            // Needed after each change of filter: the flags only take effect when cells are drawn
            // again, and a plain redraw would present the old surface.
            MapEditor->RequestFullRedraw();
            DirectXManager->RenderMap();
            EXPECT_EQ(Differences(DirectXManager->Screen(), Reference(level)), 0)
                << "level " << level << " floor " << f.floor << " statics " << f.statics;
        }
    }
    // The filters matter on level 0: hiding everything changes the image.
    G->ShowFloor = G->ShowStatics = G->ShowGuardsLevel1 = G->ShowGuardsLevel3 = G->ShowGuardsLevel4 =
        G->ShowSuperGuards = true;
    ASSERT_TRUE(MapEditor->SetCurrentLevel(0));
    const QImage all = Reference(0);
    G->ShowFloor = G->ShowStatics = false;
    // Guards against an empty comparison: hiding just floor and statics must change more than 1000
    // of the 200,704 pixels, so the filters really influence the reference.
    EXPECT_GT(Differences(all, Reference(0)), 1000);
}

TEST_F(SharewareRender, TheIndexedLevelImageIsTheMapSurfaceColourForColour) {
    // One image is reused for all levels and both passes, so anything left from an earlier level
    // would show up as a difference.
    QImage indexed;
    for (bool everything : {true, false}) {
        G->ShowFloor = G->ShowStatics = G->ShowGuardsLevel3 = everything;
        for (int level = 0; level < 10; ++level) {
            DirectXManager->DrawLevel(level);
            DirectXManager->DrawLevelIndexed(level, indexed);
            ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
            ASSERT_EQ(indexed.colorTable(), MapImageColorTable());
            // Turning the indexes into colours before comparing checks the stored indexes and the
            // colour table together against the directly drawn surface.
            EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), DirectXManager->MapSurface())
                << "level " << level << (everything ? "" : " with floor, statics and level 3 guards hidden");
        }
    }
}

TEST_F(SharewareRender, SecretDoorsStayWithEverythingHidden) {
    G->ShowStatics = G->ShowGuardsLevel1 = G->ShowGuardsLevel3 = G->ShowGuardsLevel4 = G->ShowSuperGuards = false;
    int found = 0;
    // Both loops end at the first object 98, as a single cell is enough to check the rule.
    for (int y = 0; y < 64 && !found; ++y)
        for (int x = 0; x < 64 && !found; ++x)
            if (MapEditor->GetObjectCode(x, y) == 98) {
                MapEditor->RequestFullRedraw();
                DirectXManager->RenderMap();
                Cell want{};
                // MapSymbol gives the wall's own symbol regardless of the floor filter, which this
                // test does not change. The door is then composed without clearing, as the view
                // does for objects.
                const SymbolInfo wall = ListManager->MapSymbol(MapEditor->GetMapCode(x, y));
                const SymbolInfo door = ListManager->ObjectSymbol(98);
                Compose(want, wall.foreground, wall.background, wall.graphicType, true);
                Compose(want, door.foreground, door.background, door.graphicType, false);
                EXPECT_EQ(CellOf(DirectXManager->Screen(), x, y), want);
                found = 1;
            }
    // Without this check, a level that has no such object would pass without comparing anything.
    EXPECT_EQ(found, 1) << "level 0 has secret doors";
}

TEST_F(SharewareRender, PreviewsShowFloorCodesWhateverTheFilters) {
    G->ShowFloor = false;
    G->ShowStatics = false;
    G->SelLeft = 10;
    G->SelTop = 10;
    G->SelRight = 30;
    G->SelBottom = 40;
    // The preview is made while floor and statics are hidden; turning them on afterwards affects
    // only the surface it is compared with.
    ClipboardManager->AddNewClipboardObject();
    EClipboardObject& piece = ClipboardManager->Object(0);
    ASSERT_TRUE(piece.preview);
    // Both selection limits are included: columns 10 to 30 make 21 cells and rows 10 to 40 make
    // 31, so the preview is 147 by 217 pixels.
    ASSERT_EQ(piece.preview->size(), QSize(21 * 7, 31 * 7));
    G->ShowFloor = G->ShowStatics = true;
    MapEditor->RequestFullRedraw();
    DirectXManager->RenderMap();
    // The selection starts at cell (10, 10), which is pixel (70, 70). The preview is converted
    // first so that both sides have the same format.
    EXPECT_EQ(piece.preview->convertToFormat(QImage::Format_RGB32),
              DirectXManager->MapSurface().copy(70, 70, 21 * 7, 31 * 7));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Map code symbols: the palette, what each graphic type must show, the way arrows and triangles
// point, drawing at any size, out-of-range values, and the two previews.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Symbols.h"

namespace {

// Expected colours as 0xRRGGBB without alpha, indexed by palette number. They are written out here
// instead of taken from SymbolColor, so the tests do not compare the code with itself. Pixels read
// from an image carry an alpha byte, which is why the checks mask with 0xFFFFFF.
const QRgb kColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                          0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Two colours that differ from each other and from black, so every pixel tells what it is.
constexpr int kFg = 11, kBg = 4;

// What a pixel of a pattern shows.
enum class Px { Black, Fg, Bg };

// A 7 by 7 pattern reduced to the part each pixel plays, stored row by row. A new Shape is all
// Black, because px{} gives the first enumerator.
struct Shape {
    std::array<Px, 49> px{};
    // There is no range check: x and y must both be 0..6. Pixel (6, 3), for example, is element
    // 27.
    Px at(int x, int y) const { return px[static_cast<std::size_t>(7 * y + x)]; }
    // The pixels of `what` are exactly those where `where` holds.
    bool Exactly(Px what, const std::function<bool(int, int)>& where) const {
        // Fails both on a missing pixel and on a surplus one. It does not tell which of the other
        // two values the remaining pixels have, so facts that care about that make a second call.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                if ((at(x, y) == what) != where(x, y))
                    return false;
        return true;
    }
    // Pixel (x, y) moves to column 6 - y of row x. With y growing downwards that is clockwise: the
    // top middle (3, 0) lands on the right middle (6, 3).
    Shape Turned() const {  // a quarter turn clockwise
        Shape t;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                t.px[static_cast<std::size_t>(7 * x + (6 - y))] = at(x, y);
        return t;
    }
    Shape Mirrored() const {  // left to right
        Shape m;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                m.px[static_cast<std::size_t>(7 * y + (6 - x))] = at(x, y);
        return m;
    }
    // The half turn takes (x, y) to (6 - x, 6 - y), and the mirror brings x back, which leaves (x,
    // 6 - y).
    Shape Flipped() const { return Turned().Turned().Mirrored(); }  // top to bottom
    // The defaulted comparison goes pixel by pixel and also supplies the != used by the facts and
    // by EXPECT_NE.
    bool operator==(const Shape&) const = default;
};

// The grid holds palette numbers, which are turned back into roles here. That only works if bg is
// neither 0 nor kFg: a background of 0 would be read as Black.
Shape ShapeOf(int type, int bg = kBg) {
    const SymbolGrid grid = SymbolPattern(kFg, bg, type);
    Shape s;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(grid[i] == kFg || grid[i] == bg || grid[i] == 0) << "type " << type << " pixel " << i;
        s.px[i] = grid[i] == kFg ? Px::Fg : grid[i] != 0 ? Px::Bg : Px::Black;
    }
    return s;
}

// half is the reach from the middle pixel (3, 3): 1 covers 2..4 and so a 3 by 3 block, 2 covers
// 1..5 and so a 5 by 5 block.
bool InCentre(int x, int y, int half) { return std::abs(x - 3) <= half && std::abs(y - 3) <= half; }

// What a graphic type must look like; `what` completes the failure message "type N is not ...".
struct TypeFact {
    int type;
    const char* what;
    std::function<bool(const Shape&)> holds;
};

// Only types 0 to 15 are listed. Types 16 and 17 use the background number as a direction, so they
// have no single shape and get tests of their own.
const TypeFact kTypeFacts[] = {
    {0, "solid", [](const Shape& s) { return s.Exactly(Px::Fg, [](int, int) { return true; }); }},
    {1, "a checker: each row the inverse of the one above",
     [](const Shape& s) {
         // Starts at row 1 because row 0 has none above it. Only foreground against the rest is
         // compared; that the rest is black follows from the background count in the test that
         // walks this table.
         for (int y = 1; y < 7; ++y)
             for (int x = 0; x < 7; ++x)
                 if ((s.at(x, y) == Px::Fg) == (s.at(x, y - 1) == Px::Fg))
                     return false;
         return true;
     }},
    {2, "solid with the background in the 3 by 3 centre",
     [](const Shape& s) {
         return s.Exactly(Px::Bg, [](int x, int y) { return InCentre(x, y, 1); }) &&
                s.Exactly(Px::Fg, [](int x, int y) { return !InCentre(x, y, 1); });
     }},
    {3, "the checker with the background in the 3 by 3 centre",
     [](const Shape& s) {
         // The checker comes from type 1 with the same colours, so this fact relies on the one for
         // type 1. The loop covers the pixels outside the centre and the last check covers the
         // centre itself.
         const Shape checker = ShapeOf(1);
         for (int y = 0; y < 7; ++y)
             for (int x = 0; x < 7; ++x)
                 if (!InCentre(x, y, 1) && s.at(x, y) != checker.at(x, y))
                     return false;
         return s.Exactly(Px::Bg, [](int x, int y) { return InCentre(x, y, 1); });
     }},
    {4, "a disc with a background cross, the same after a quarter turn",
     [](const Shape& s) {
         // A distance sum of at most 1 selects five pixels: the middle and its four direct
         // neighbours. The empty corner and the filled edge middles then tell the disc from a full
         // square.
         return s.Exactly(Px::Bg, [](int x, int y) { return std::abs(x - 3) + std::abs(y - 3) <= 1; }) &&
                s.at(0, 0) == Px::Black && s.at(3, 0) == Px::Fg && s.at(0, 3) == Px::Fg && s.Turned() == s;
     }},
    {5, "a horizontal bar three rows high",
     [](const Shape& s) { return s.Exactly(Px::Fg, [](int, int y) { return y >= 2 && y <= 4; }); }},
    {6, "a vertical bar three columns wide",
     [](const Shape& s) { return s.Exactly(Px::Fg, [](int x, int) { return x >= 2 && x <= 4; }); }},
    {7, "a box: four rows of foreground over three of background",
     [](const Shape& s) {
         // Both halves are checked, 28 pixels of foreground and 21 of background, so no pixel is
         // left that could be black.
         return s.Exactly(Px::Fg, [](int, int y) { return y < 4; }) &&
                s.Exactly(Px::Bg, [](int, int y) { return y >= 4; });
     }},
    {8, "a small cross",
     [](const Shape& s) {
         return s.Exactly(Px::Fg, [](int x, int y) { return std::abs(x - 3) + std::abs(y - 3) <= 1; });
     }},
    {9, "a 3 by 3 block",
     [](const Shape& s) { return s.Exactly(Px::Fg, [](int x, int y) { return InCentre(x, y, 1); }); }},
    {10, "a 5 by 5 block",
     [](const Shape& s) { return s.Exactly(Px::Fg, [](int x, int y) { return InCentre(x, y, 2); }); }},
    {11, "a frame round the cell",
     [](const Shape& s) { return s.Exactly(Px::Fg, [](int x, int y) { return !InCentre(x, y, 2); }); }},
    {12, "an x inside the border",
     [](const Shape& s) {
         // The two diagonals of the inner 5 by 5 block, nine pixels with the middle shared.
         // Without the InCentre condition the corners of the cell would be expected too.
         return s.Exactly(Px::Fg, [](int x, int y) { return InCentre(x, y, 2) && (x == y || x + y == 6); });
     }},
    {13, "a # of two rows and two columns",
     [](const Shape& s) {
         return s.Exactly(Px::Fg, [](int x, int y) { return x == 2 || x == 4 || y == 2 || y == 4; });
     }},
    {14, "a $: the same after a half turn, not in a mirror",
     [](const Shape& s) { return s.Turned().Turned() == s && s.Mirrored() != s && s.at(3, 3) == Px::Fg; }},
    {15, "a *: the same in both mirrors, its middle row whole, its corners empty",
     [](const Shape& s) {
         // The lambda is called on the spot, and only when the mirror and corner checks before it
         // have passed.
         return s.Mirrored() == s && s.Flipped() == s && s.at(0, 0) == Px::Black && [&] {
             for (int x = 0; x < 7; ++x)
                 if (s.at(x, 3) != Px::Fg)
                     return false;
             return true;
         }();
     }},
};

TEST(Symbols, PaletteHasSilverBeforeGrey) {
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(SymbolColor(i) & 0xFFFFFF, kColors[i]) << i;
    // One past either end of the palette gives black instead of reading outside it.
    EXPECT_EQ(SymbolColor(16) & 0xFFFFFF, 0u);
    EXPECT_EQ(SymbolColor(-1) & 0xFFFFFF, 0u);
}

TEST(Symbols, EachTypeShowsItsShapeAndOnlyTheTwoColourTypesTheBackground) {
    // Holds the pixels of the types seen so far; insert reports false when an equal pattern is
    // already there, which means that two types cannot be told apart.
    std::set<std::array<Px, 49>> seen;
    for (const TypeFact& f : kTypeFacts) {
        const Shape s = ShapeOf(f.type);
        EXPECT_TRUE(f.holds(s)) << "type " << f.type << " is not " << f.what;
        const bool twoColours = f.type == 2 || f.type == 3 || f.type == 4 || f.type == 7;
        EXPECT_EQ(std::count(s.px.begin(), s.px.end(), Px::Bg) > 0, twoColours) << "type " << f.type;
        EXPECT_TRUE(seen.insert(s.px).second) << "type " << f.type << " looks like another type";
    }
    // Also notices when an entry is dropped from the fact table, which the loop alone would not.
    EXPECT_EQ(seen.size(), 16u);
}

// The arrow of a background colour: its pixels, drawn in the foreground only.
Shape Arrow(int bg, int type = 16) {
    // The background is only a direction here and may not appear as a pixel. So 0 and 11 can be
    // passed as well, although ShapeOf could not tell them from black and from the foreground.
    const SymbolGrid grid = SymbolPattern(kFg, bg, type);
    Shape s;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_TRUE(grid[i] == kFg || grid[i] == 0) << "background " << bg << " pixel " << i;
        s.px[i] = grid[i] == kFg ? Px::Fg : Px::Black;
    }
    return s;
}

// The pixels of a shape that lie farthest along (dx, dy).
std::vector<std::pair<int, int>> Farthest(const Shape& s, int dx, int dy) {
    std::vector<std::pair<int, int>> far;
    // Lower than any value that can occur, since the projection below stays within -6..6. A shape
    // without foreground pixels gives an empty result.
    int best = -100;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            if (s.at(x, y) != Px::Fg)
                continue;
            // Projection on the direction, measured from the middle pixel. Going east, (6, 3)
            // gives 3 and (0, 3) gives -3.
            const int along = dx * (x - 3) + dy * (y - 3);
            // A new best drops the earlier pixels and then also meets the equality test below,
            // which adds the pixel itself. Ties are kept, so the size of the result tells a point
            // from an edge.
            if (along > best) {
                far.clear();
                best = along;
            }
            if (along == best)
                far.emplace_back(x, y);
        }
    return far;
}

// Arrows go clockwise from east in steps of 45 degrees (y grows downwards); the background colour
// picks the direction, modulo 8.
TEST(Symbols, ArrowsPointTheirWayClockwiseFromEast) {
    std::set<std::array<Px, 49>> seen;
    for (int d = 0; d < 8; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        const Shape arrow = Arrow(d);
        // Rounding turns the cosine and sine into steps of -1, 0 or 1. For d = 1 both are about
        // 0.707, which gives (1, 1), down and to the right; d = 2 gives (0, 1), straight down.
        const double angle = d * std::numbers::pi / 4;
        const int dx = static_cast<int>(std::lround(std::cos(angle))),
                  dy = static_cast<int>(std::lround(std::sin(angle)));
        // The head weighs the arrow towards its point.
        double cx = 0, cy = 0;
        int n = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                if (arrow.at(x, y) == Px::Fg) {
                    cx += x - 3;
                    cy += y - 3;
                    ++n;
                }
        // Must stop the test here, because the averages below divide by n.
        ASSERT_GT(n, 0);
        // The dot product tells how far the mean pixel lies towards the point. A plain line
        // through the centre would give 0 and fail.
        EXPECT_GT((cx * dx + cy * dy) / n, 0.3) << "the head is not at the point";
        // The cross product is 0 when the mean pixel lies on the line of the direction; the
        // tolerance only allows for floating point error.
        EXPECT_NEAR((cx * dy - cy * dx) / n, 0.0, 1e-9) << "the arrow leans off its line";
        // Its point is one pixel on the line through the centre, at the edge of the cell.
        const auto point = Farthest(arrow, dx, dy);
        // Fatal, because the next line reads point[0].
        ASSERT_EQ(point.size(), 1u);
        // East must end at (6, 3) and the diagonal d = 1 in the corner (6, 6).
        EXPECT_EQ(point[0], std::make_pair(3 + 3 * dx, 3 + 3 * dy));
        EXPECT_EQ(Arrow(d).Turned(), Arrow((d + 2) % 8)) << "a quarter turn is two steps on";
        EXPECT_TRUE(seen.insert(arrow.px).second);
        // Runs once for each d, with bg = d + 8, so together with d itself all backgrounds 0 to 15
        // are covered.
        for (int bg = d + 8; bg < 16; bg += 8)
            EXPECT_EQ(Arrow(bg), arrow) << "background " << bg;
    }
}

// Triangles go east, south, west, north; the background colour picks the direction, modulo 4.
TEST(Symbols, TrianglesPointTheirWayEastSouthWestNorth) {
    // Unit steps in clockwise order with y growing downwards, so (0, 1) is south.
    const int dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::set<std::array<Px, 49>> seen;
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        const Shape triangle = Arrow(d, 17);
        const int dx = dirs[d][0], dy = dirs[d][1];
        const auto tip = Farthest(triangle, dx, dy);
        ASSERT_EQ(tip.size(), 1u) << "a triangle ends in one pixel";
        // For east and west the row of the tip must be 3, for north and south its column.
        EXPECT_EQ(dx ? tip[0].second : tip[0].first, 3) << "its tip is on the centre line";
        // Looking the opposite way finds the base: seven pixels at the same distance are one whole
        // side of the cell.
        EXPECT_EQ(Farthest(triangle, -dx, -dy).size(), 7u) << "its base spans the cell";
        EXPECT_EQ(triangle.Turned(), Arrow((d + 1) % 4, 17));
        EXPECT_TRUE(seen.insert(triangle.px).second);
        // For d = 1 this compares backgrounds 5, 9 and 13 with background 1.
        for (int bg = d + 4; bg < 16; bg += 4)
            EXPECT_EQ(Arrow(bg, 17), triangle) << "background " << bg;
    }
    EXPECT_NE(Arrow(0, 17), Arrow(0)) << "a triangle is no arrow";
}

QImage Draw(int size, int fg, int bg, int type) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));  // not a palette colour: every pixel must be drawn
    EStretchPixel(size).Draw(image, fg, bg, type);
    return image;
}

// Each of the 7 by 7 pixels of the pattern as a square of image.width() / 7 pixels.
void ExpectScaledPattern(const QImage& image, int fg, int bg, int type, const std::string& what) {
    const SymbolGrid grid = SymbolPattern(fg, bg, type);
    // The width must be a multiple of 7 and at least 7. Below 7 the scale would be 0 and the
    // division would fail; with 20 the scale would be 2 and x = 19 would ask for column 9.
    const int scale = image.width() / 7;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF,
                      kColors[grid[static_cast<std::size_t>(7 * (y / scale) + x / scale)]])
                << what << " pixel " << x << "," << y;
}

TEST(Symbols, DrawingShowsThePatternAtEverySize) {
    // type % 8 + 1 lies in 1..8, so the background is neither black nor kFg and a mix-up of
    // colours shows. The sizes give squares of 1, 2 and 14 pixels.
    for (int type = 0; type < kSymbolTypeCount; ++type)
        for (int size : {7, 14, 98})
            ExpectScaledPattern(Draw(size, kFg, type % 8 + 1, type), kFg, type % 8 + 1, type,
                                "type " + std::to_string(type) + " size " + std::to_string(size));
}

TEST(Symbols, OverlapRulesOfTheTwoColourTypes) {
    // Same colour both ways: type 3 shows a solid 3 by 3 centre inside the checker.
    const QImage same = Draw(7, 9, 9, 3);
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x)
            EXPECT_EQ(same.pixel(x, y) & 0xFFFFFF, kColors[9]) << x << "," << y;
    // Just right of the centre, in a gap of the checker: the surroundings must not have become
    // solid as well.
    EXPECT_EQ(same.pixel(5, 3) & 0xFFFFFF, 0u);
    // Type 2's centre is the background over the foreground; a black background shows black.
    const QImage blackCentre = Draw(7, 15, 0, 2);
    // Colour 0 as background is drawn like any other, so the centre must not let the foreground
    // through.
    EXPECT_EQ(blackCentre.pixel(3, 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(blackCentre.pixel(1, 3) & 0xFFFFFF, kColors[15]);
    // Type 4's cross is the background inside the disc.
    const QImage disc = Draw(7, 12, 14, 4);
    // (3, 2) is a direct neighbour of the middle and belongs to the cross; (2, 2) is one step
    // further and belongs to the disc.
    EXPECT_EQ(disc.pixel(3, 2) & 0xFFFFFF, kColors[14]);
    EXPECT_EQ(disc.pixel(2, 2) & 0xFFFFFF, kColors[12]);
    // Type 7: rows 0..3 foreground, rows 4..6 background.
    const QImage box = Draw(7, 2, 5, 7);
    EXPECT_EQ(box.pixel(6, 3) & 0xFFFFFF, kColors[2]);
    EXPECT_EQ(box.pixel(0, 4) & 0xFFFFFF, kColors[5]);
}

// The colour is given without alpha. The assertion leaves only this helper at the first wrong
// pixel, so the caller goes on with its next case.
void ExpectEvery(const QImage& image, QRgb colour, const std::string& what) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, colour) << what << " pixel " << x << "," << y;
}

TEST(Symbols, OutOfRangeValuesGiveTheBlackSquare) {
    struct OutOfRange {
        int fg, bg, type;
    };
    // Naming the type in the first entry lets the compiler deduce the list. A background of 16 is
    // refused for type 16 and not wrapped to direction 0. The last entry is within range and black
    // anyway, being black on black.
    for (const OutOfRange& c : {OutOfRange{15, 0, 18},
                                {15, 0, 1000},
                                {15, 0, -1},
                                {15, 16, 16},
                                {15, -3, 17},
                                {16, 0, 0},
                                {-5, 0, 0},
                                {0, 0, 0}})
        ExpectEvery(Draw(14, c.fg, c.bg, c.type), 0,
                    "fg " + std::to_string(c.fg) + " bg " + std::to_string(c.bg) + " type " + std::to_string(c.type));
    // A solid cell shows no background, so a bad one must not turn it black.
    ExpectEvery(Draw(14, 7, 99, 0), kColors[7], "bad background unused by type 0");
}

TEST(Symbols, SmallOrOddCanvasesAreClipped) {
    // The canvas is smaller than the square in both directions; its last pixel must still be
    // painted.
    QImage small(5, 3, QImage::Format_RGB32);
    small.fill(Qt::white);
    EStretchPixel(98).Draw(small, 9, 0, 0);
    EXPECT_EQ(small.pixel(4, 2) & 0xFFFFFF, kColors[9]);
    // A default constructed QImage is null and has no pixels at all.
    QImage none;
    EStretchPixel(14).Draw(none, 9, 0, 0);  // must not crash
    QImage wide(200, 20, QImage::Format_RGB32);
    wide.fill(Qt::white);
    EStretchPixel(14).Draw(wide, 9, 0, 0);
    // The square covers columns 0 to 13, so column 14 is the first that must keep its white.
    EXPECT_EQ(wide.pixel(14, 0) & 0xFFFFFF, 0xFFFFFFu);  // nothing right of the square
}

TEST(Symbols, EntryPreviewAndBigSymbol) {
    // QGuiApplication keeps references to argc and argv, so both must outlive it. The application
    // is needed for the palette and for drawing text.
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
    // rgb() sets the alpha to 255 and an RGB32 image returns opaque pixels, so the comparisons
    // with face need no mask.
    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb();
    EXPECT_EQ(canvas.pixel(0, 0) & 0xFFFFFF, 0u);           // symbol column 0 is black (type 6)
    // At 14 pixels each pattern pixel is 2 wide, so x = 4 is pattern column 2, where the bar
    // begins.
    EXPECT_EQ(canvas.pixel(4, 0) & 0xFFFFFF, kColors[14]);  // the vertical bar
    EXPECT_EQ(canvas.pixel(168, 13), face);                 // right end of the button face
    bool text = false;
    // Searches to the right of the 14 pixel symbol. Any pixel that differs from the button face
    // counts as text, so the test does not depend on the font.
    for (int x = 16; x < 169; ++x)
        for (int y = 0; y < 14; ++y)
            text = text || canvas.pixel(x, y) != face;
    EXPECT_TRUE(text);

    // PaintBigSymbol takes no colours or type and reads them from G. The direction for type 17 is
    // 3, north.
    G = std::make_unique<Globals>();
    G->SymbolFgColor = 12;
    G->SymbolBgColor = 3;
    G->SymbolGraphicType = 17;
    QImage big(98, 98, QImage::Format_RGB32);
    PaintBigSymbol(big);
    ExpectScaledPattern(big, 12, 3, 17, "big symbol");
    // G is global and would otherwise be seen by later tests. This line is reached even after a
    // wrong pixel, because the fatal assertion only leaves the helper.
    G.reset();
}

}  // namespace

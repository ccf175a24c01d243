// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/MapRenderer.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Symbols.h"

// Draws cells as 7 by 7 pixel symbols into images in memory and hands the result to the Present
// callback. A symbol is put together from a sheet of colour squares and a sheet of masks by blits
// that skip a key colour. Single edits arrive through DrawCell and paint straight into the map
// surface; larger ones leave a request that RenderMap flushes before it adds the selection frame
// on a copy. DrawLevelIndexed is a second path that builds an indexed image from cached stamps of
// the same symbols.
std::unique_ptr<EDirectX> DirectXManager;

namespace {

// The keys carry no alpha, because Blit compares only the lower 24 bits of a pixel.
constexpr QRgb kKeyWhite = 0xFFFFFF;
constexpr QRgb kKeyBlack = 0x000000;
// Four squares of 7 pixels across, and below five masks of 7 across.
constexpr int kFarbenSide = 28;
constexpr int kMaskenSide = 35;

// Lives as long as the program and forwards to whatever ListManager is current, so the editor can
// hold a plain pointer to it.
ListManagerCodeLists gCodeLists;

// Copies `from` of `src` to `at` of `dst`, clipped to both; with a key, source pixels of that
// colour are skipped.
void Blit(QImage& dst, QPoint at, const QImage& src, QRect from, std::optional<QRgb> key = std::nullopt) {
    // Clip the source rectangle to both images, then copy row by row.
    const QPoint origin = from.topLeft();
    from &= src.rect();
    // Cutting the source moves the target by the same amount: a rectangle starting at x -2 is cut
    // to 0, and its target starts 2 pixels further right.
    const QRect to(at + (from.topLeft() - origin), from.size());
    const QRect clipped = to & dst.rect();
    if (clipped.isEmpty())
        return;
    // The same in the other direction: what the target loses on its left or top is skipped in the
    // source too.
    from.translate(clipped.topLeft() - to.topLeft());
    from.setSize(clipped.size());
    const int width = clipped.width();
    // Counted in pixels, as out is a QRgb pointer. Both images must therefore have 32 bits per
    // pixel.
    const int stride = static_cast<int>(dst.bytesPerLine() / 4);
    // The call to bits() gives dst its own copy if it shares its pixels, so an image assigned from
    // a surface earlier keeps its content.
    auto* out = reinterpret_cast<QRgb*>(dst.bits()) + clipped.top() * stride + clipped.left();
    for (int y = 0; y < clipped.height(); ++y, out += stride) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(from.top() + y)) + from.left();
        if (!key) {
            for (int x = 0; x < width; ++x)
                out[x] = in[x] | 0xFF000000;
            continue;
        }
        for (int x = 0; x < width; ++x)
            if ((in[x] & 0xFFFFFF) != *key)
                out[x] = in[x] | 0xFF000000;
    }
}

// Squares lie four to a row: colour 5 is column 1, row 1, at pixel (7, 7). A colour out of range
// becomes 0.
QRect ColorSquare(int color) {
    if (color < 0 || color >= kSymbolColorCount)
        color = 0;
    return {(color % 4) * kCellPixels, (color / 4) * kCellPixels, kCellPixels, kCellPixels};
}

QRect Mask(int column, int row) { return {column * kCellPixels, row * kCellPixels, kCellPixels, kCellPixels}; }

// Mask sheet positions of the arrows (clockwise from east) and triangles (east, south, west, north).
constexpr int kArrowMasks[8][2] = {{4, 3}, {3, 4}, {0, 4}, {4, 4}, {1, 4}, {0, 0}, {3, 3}, {2, 4}};
constexpr int kTriangleMasks[4][2] = {{0, 3}, {1, 3}, {2, 3}, {4, 2}};
const QRect kBlockMask = Mask(2, 0);
const QRect kCrossMask = Mask(4, 1);

// The first-pass mask of a masked graphic type; none for 0, 2 and types above 17.
std::optional<QRect> FirstMask(int graphicType, int background) {
    switch (graphicType) {
    // Types 1 and 3 share this checker; DrawSymbol adds the block of type 3 in a second pass.
    case 1:
    case 3: return Mask(1, 0);
    case 4: return Mask(4, 0);
    case 5: return Mask(0, 1);
    case 6: return Mask(1, 1);
    case 7: return Mask(2, 1);
    case 8: return kCrossMask;
    case 9: return kBlockMask;
    case 10: return Mask(3, 0);
    case 11: return Mask(3, 1);
    case 12: return Mask(0, 2);
    case 13: return Mask(1, 2);
    case 14: return Mask(2, 2);
    case 15: return Mask(3, 2);
    case 16: {
        // For types 16 and 17 background is a direction, not a colour. The remainder keeps the
        // sign in C++, so -3 gives -3, then 5 after adding 8, and the table index is never
        // negative.
        const int d = ((background % 8) + 8) % 8;
        return Mask(kArrowMasks[d][0], kArrowMasks[d][1]);
    }
    case 17: {
        const int d = ((background % 4) + 4) % 4;
        return Mask(kTriangleMasks[d][0], kTriangleMasks[d][1]);
    }
    default: return std::nullopt;
    }
}

// Draws a symbol grid's non-black pixels white at (left, top) of a mask sheet.
void PutShape(QImage& sheet, int column, int row, const SymbolGrid& grid) {
    for (int y = 0; y < kCellPixels; ++y)
        for (int x = 0; x < kCellPixels; ++x)
            if (grid[static_cast<std::size_t>(y * kCellPixels + x)] != 0)
                sheet.setPixel(column * kCellPixels + x, row * kCellPixels + y, 0xFFFFFFFF);
}

// Colour 15 only has to differ from 0, since PutShape turns each pixel that is not 0 white.
SymbolGrid Shape(int graphicType, int direction = 15) { return SymbolPattern(15, direction, graphicType); }

SymbolGrid FromRows(const char* const (&rows)[7]) {
    SymbolGrid grid{};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            grid[static_cast<std::size_t>(y * 7 + x)] = rows[y][x] == 'X' ? 15 : 0;
    return grid;
}

// What a cell shows with the view filters: its walls/floor symbol and, when drawn, its object's.
struct CellSymbols {
    SymbolInfo wall;
    std::optional<SymbolInfo> object;
};

CellSymbols SymbolsOfCell(const MapCell& cell) {
    CellSymbols symbols;
    const int code = cell.MapCode;
    // Codes from 106 up are hidden with the floor view off and show the symbol of code 0 instead.
    symbols.wall = ListManager->MapSymbol(code < 106 || G->ShowFloor ? code : 0);
    if (ObjectShownOnMap(cell.ObjectCode))
        symbols.object = ListManager->ObjectSymbol(static_cast<int>(cell.ObjectCode));
    return symbols;
}

QImage NewSurface(int side, const char* name, EDirectX& owner) {
    QImage image;
    try {
        image = QImage(side, side, QImage::Format_RGB32);
    } catch (const std::bad_alloc&) {
    }
    // An allocation that throws and one that returns a null image both end here, so there is one
    // failure path.
    if (image.isNull())
        owner.Fail(std::string("Unable to create off-Art ") + name + "!");
    image.fill(0xFF000000);
    return image;
}

}  // namespace

QImage FarbenBitmap() {
    QImage sheet(kFarbenSide, kFarbenSide, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < kSymbolColorCount; ++i)
        table.append(SymbolColor(i));
    sheet.setColorTable(table);
    for (int i = 0; i < kSymbolColorCount; ++i) {
        const QRect square = ColorSquare(i);
        // QRect::bottom() and right() are the last row and column inside the square, hence the
        // inclusive loops.
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                sheet.setPixel(x, y, static_cast<uint>(i));
    }
    return sheet;
}

QImage MaskenBitmap() {
    QImage sheet(kMaskenSide, kMaskenSide, QImage::Format_RGB32);
    sheet.fill(0xFF000000);
    static const char* const kMapChecker[7] = {"X..XX..", ".XX..XX", "X..XX..", ".XX..XX",
                                               "X..XX..", ".XX..XX", "X..XX.."};
    static const char* const kBottomRows[7] = {".......", ".......", ".......", ".......",
                                               "XXXXXXX", "XXXXXXX", "XXXXXXX"};
    // This position is also entry 5 of kArrowMasks, so the arrow loop below draws it again;
    // PutShape only adds white pixels, which makes the repeat harmless.
    PutShape(sheet, 0, 0, Shape(16, 5));
    PutShape(sheet, 1, 0, FromRows(kMapChecker));
    PutShape(sheet, 2, 0, Shape(9));
    PutShape(sheet, 3, 0, Shape(10));
    PutShape(sheet, 4, 0, Shape(4));
    PutShape(sheet, 0, 1, Shape(5));
    PutShape(sheet, 1, 1, Shape(6));
    PutShape(sheet, 2, 1, FromRows(kBottomRows));
    PutShape(sheet, 3, 1, Shape(11));
    PutShape(sheet, 4, 1, Shape(8));
    PutShape(sheet, 0, 2, Shape(12));
    PutShape(sheet, 1, 2, Shape(13));
    PutShape(sheet, 2, 2, Shape(14));
    PutShape(sheet, 3, 2, Shape(15));
    for (int d = 0; d < 4; ++d)
        PutShape(sheet, kTriangleMasks[d][0], kTriangleMasks[d][1], Shape(17, d));
    for (int d = 0; d < 8; ++d)
        PutShape(sheet, kArrowMasks[d][0], kArrowMasks[d][1], Shape(16, d));
    return sheet;
}

// Black must stay first: PutStamp counts on 0 being the colour of a cleared cell, and StampOf
// falls back to it.
QList<QRgb> MapImageColorTable() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
            qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

std::optional<int> ListManagerCodeLists::CodeAtPosition(int index, int mode) const {
    const EListItem* item = ListManager ? ListManager->ItemAt(index, mode) : nullptr;
    // An empty result keeps a position without an item apart from an item whose code is 0.
    if (!item)
        return std::nullopt;
    return item->code;
}

int ListManagerCodeLists::IndexOfCode(int code, int mode) const {
    return ListManager ? ListManager->IndexOfCode(code, mode) : 0;
}

EDirectX::EDirectX() { CreateSurfaces(); }

EDirectX::~EDirectX() { ReleaseSurfaces(); }

void EDirectX::CreateSurfaces() {
    mapSurface_ = NewSurface(kMapViewSide, "MAP", *this);
    clipboardSurface_ = NewSurface(kMapViewSide, "CLIPBOARD", *this);
    selectorSurface_ = NewSurface(kMapViewSide, "SELECTOR", *this);
    colorSurface_ = NewSurface(kFarbenSide, "FARBEN", *this);
    maskSurface_ = NewSurface(kMaskenSide, "MASKEN", *this);
    elementSurface_ = NewSurface(kCellPixels, "ELEMENT", *this);
    // Converted because Blit reads its source as 32 bit pixels, while the sheet is made with 8 bit
    // indexes.
    const QImage farben = FarbenBitmap().convertToFormat(QImage::Format_RGB32);
    if (farben.size() != colorSurface_.size())
        Fail("Unable to load bitmap FARBEN!");
    colorSurface_ = farben;
    const QImage masken = MaskenBitmap();
    if (masken.size() != maskSurface_.size())
        Fail("Unable to load bitmap MASKEN!");
    maskSurface_ = masken;
    // These share the pixels of the map surface until it is next drawn into, when Qt gives that
    // surface a copy of its own.
    screen_ = shown_ = mapSurface_;
    busy_ = false;
}

bool EDirectX::RestoreSurfaces() {
    // Images in memory are never lost; a surface found empty is made again.
    if (!mapSurface_.isNull() && !clipboardSurface_.isNull() && !selectorSurface_.isNull() && !colorSurface_.isNull() &&
        !maskSurface_.isNull() && !elementSurface_.isNull())
        return true;
    ReleaseSurfaces();
    CreateSurfaces();
    return true;
}

void EDirectX::ReleaseSurfaces() {
    for (QImage* s :
         {&mapSurface_, &clipboardSurface_, &selectorSurface_, &elementSurface_, &colorSurface_, &maskSurface_})
        *s = QImage();
}

void EDirectX::Fail(const std::string& message) {
    ReleaseSurfaces();
    ReportFatal(17, message);
}

// Builds the symbol part in elementSurface_ and then lays it over the target. The mask's white
// pixels are skipped and its black ones copied, which leaves the colour only where the mask is
// white; the black rest is then skipped on the way to the target. Black is the key of that last
// step, so a pass in colour 0 leaves the target unchanged.
void EDirectX::MaskedPass(QImage& target, QPoint cell, int color, QRect mask) {
    Blit(elementSurface_, {0, 0}, colorSurface_, ColorSquare(color));
    Blit(elementSurface_, {0, 0}, maskSurface_, mask, kKeyWhite);
    Blit(target, cell, elementSurface_, elementSurface_.rect(), kKeyBlack);
}

void EDirectX::DrawElement(int column, int row, int foreground, int background, int graphicType, bool clearFirst,
                           int target) {
    // Target 2 is the clipboard surface; any other value draws on the map.
    DrawSymbol(target == 2 ? clipboardSurface_ : mapSurface_, QPoint(kCellPixels * column, kCellPixels * row),
               foreground, background, graphicType, clearFirst);
}

void EDirectX::DrawSymbol(QImage& surface, QPoint cell, int foreground, int background, int graphicType,
                          bool clearFirst) {
    // After the swap the masked pass paints the lower three rows in the background given by the
    // caller, and the step for type 7 below paints the upper four in the caller's foreground.
    if (graphicType == 7)
        std::swap(foreground, background);
    // Types 0 and 2 start from a full colour square, which covers the cell and makes clearing it
    // pointless.
    if (graphicType == 0 || graphicType == 2) {
        Blit(surface, cell, colorSurface_, ColorSquare(foreground));
    } else {
        // Walls clear the cell first. Objects do not, so the wall symbol shows between their
        // pixels.
        if (clearFirst)
            Blit(surface, cell, colorSurface_, ColorSquare(0));
        if (const std::optional<QRect> mask = FirstMask(graphicType, background))
            MaskedPass(surface, cell, foreground, *mask);
    }
    switch (graphicType) {
    case 2:
    case 3: MaskedPass(surface, cell, background, kBlockMask); break;
    case 4: MaskedPass(surface, cell, background, kCrossMask); break;
    case 7: {
        // Only the first four rows of the square are copied, and without a key, so a black upper
        // part is drawn too.
        QRect top = ColorSquare(background);
        top.setHeight(4);
        Blit(surface, cell, colorSurface_, top);
        break;
    }
    default: break;
    }
}

void EDirectX::PaintCell(const MapCell& cell) {
    // The zoomed view is handed mapSurface_, so the cell has to be drawn there first.
    PaintSymbols(cell);
    if (zoomed_.Active())
        zoomed_.PaintCell(cell, mapSurface_);
}

void EDirectX::PaintSymbols(const MapCell& cell) {
    if (!ListManager)
        return;
    const CellSymbols symbols = SymbolsOfCell(cell);
    DrawElement(cell.X, cell.Y, symbols.wall.foreground, symbols.wall.background, symbols.wall.graphicType, true, 1);
    if (symbols.object)
        DrawElement(cell.X, cell.Y, symbols.object->foreground, symbols.object->background, symbols.object->graphicType,
                    false, 1);
}

void EDirectX::SetViewMode(int zoom, bool textured) {
    // Setting the same mode again costs no redraw.
    if (zoom == zoomed_.Zoom() && textured == zoomed_.Textured())
        return;
    zoomed_.SetMode(zoom, textured);
    if (MapEditor)
        MapEditor->RequestFullRedraw();
}

void EDirectX::SetCeilingFloors(bool on) {
    if (on == zoomed_.CeilingFloors())
        return;
    zoomed_.SetCeilingFloors(on);
    // Outside the textured view the setting is stored without a repaint.
    if (MapEditor && zoomed_.Textured())
        MapEditor->RequestFullRedraw();
}

void EDirectX::DrawLevel(int level) {
    if (!Manager || !Manager->Levels.Maps || level < 0 || level >= Manager->Levels.Maps->Count())
        return;
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(level);
    // The caches are dropped once, before the first cell is painted, not per cell.
    zoomed_.DropCaches();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // A copy, because the position is filled in from the loop and the stored grid must
            // stay unchanged.
            MapCell cell = grid.Cells[static_cast<std::size_t>(64 * y + x)];
            cell.X = x;
            cell.Y = y;
            PaintCell(cell);
        }
}

// The reference holds only until the next call: a new stamp may move the vector, and oddStamp_ is
// overwritten. PutStamp finishes with it before asking for another.
const EDirectX::Stamp& EDirectX::StampOf(const SymbolInfo& symbol) {
    constexpr int kTypes = 18;
    // Values outside these ranges would index past the slot table, so such symbols are drawn anew
    // on each request.
    const bool cached = symbol.graphicType >= 0 && symbol.graphicType < kTypes && symbol.foreground >= 0 &&
                        symbol.foreground < kSymbolColorCount && symbol.background >= 0 &&
                        symbol.background < kSymbolColorCount;
    std::int16_t* slot = nullptr;
    if (cached) {
        if (stampSlots_.empty())
            stampSlots_.assign(kTypes * kSymbolColorCount * kSymbolColorCount, -1);
        // One slot per type, foreground and background. With 16 colours, type 4 with foreground 2
        // and background 3 gives (4 * 16 + 2) * 16 + 3 = 1059. A slot of -1 means not drawn yet.
        slot = &stampSlots_[static_cast<std::size_t>(
            (symbol.graphicType * kSymbolColorCount + symbol.foreground) * kSymbolColorCount + symbol.background)];
        if (*slot >= 0)
            return stamps_[static_cast<std::size_t>(*slot)];
    }
    // Drawn once over a colour no symbol uses: what keeps it is where the cell shows through.
    constexpr QRgb kUnused = 0xFF010203;
    QImage cell(kCellPixels, kCellPixels, QImage::Format_RGB32);
    cell.fill(kUnused);
    // Must not clear first, or the pixels the symbol leaves open would turn black and no longer be
    // recognised by kUnused.
    DrawSymbol(cell, {0, 0}, symbol.foreground, symbol.background, symbol.graphicType, false);
    static const QList<QRgb> kMapColours = MapImageColorTable();
    Stamp stamp;
    for (int y = 0; y < kCellPixels; ++y)
        for (int x = 0; x < kCellPixels; ++x) {
            const QRgb pixel = cell.pixel(x, y);
            const auto at = static_cast<std::size_t>(y * kCellPixels + x);
            // A drawn colour that is missing from the table gives -1 from indexOf, which max turns
            // into 0, black.
            if (pixel == kUnused)
                stamp.keep[at] = 0xFF;
            else
                stamp.colour[at] = static_cast<std::uint8_t>(std::max<qsizetype>(kMapColours.indexOf(pixel), 0));
        }
    if (!slot) {
        oddStamp_ = stamp;
        return oddStamp_;
    }
    *slot = static_cast<std::int16_t>(stamps_.size());
    // The slot was set to the size before this push, which is the index the new stamp gets.
    stamps_.push_back(stamp);
    return stamps_.back();
}

void EDirectX::PutStamp(uchar* cell, qsizetype stride, const SymbolInfo& symbol, bool clearFirst) {
    // A cleared cell is black, colour 0, wherever the symbol leaves it.
    const Stamp& stamp = StampOf(symbol);
    for (int y = 0; y < kCellPixels; ++y) {
        uchar* out = cell + y * stride;
        const std::uint8_t* colour = stamp.colour.data() + y * kCellPixels;
        const std::uint8_t* keep = stamp.keep.data() + y * kCellPixels;
        if (clearFirst) {
            // With a cleared cell nothing below shows through, so the row is copied whole and keep
            // is not needed.
            std::memcpy(out, colour, kCellPixels);
            continue;
        }
        // Where keep is 0xFF and colour 0 the old pixel survives. Where keep is 0 it is wiped
        // first, so 9 over 7 gives 9 and not the mixed bits 15.
        for (int x = 0; x < kCellPixels; ++x)
            out[x] = static_cast<uchar>((out[x] & keep[x]) | colour[x]);
    }
}

void EDirectX::DrawLevelIndexed(int level, QImage& image) {
    if (!ListManager || !Manager || !Manager->Levels.Maps || level < 0 || level >= Manager->Levels.Maps->Count())
        return;
    // A fitting image passed in again is drawn over in place; any other is replaced and given the
    // colour table.
    if (image.size() != QSize(kMapViewSide, kMapViewSide) || image.format() != QImage::Format_Indexed8) {
        image = QImage(kMapViewSide, kMapViewSide, QImage::Format_Indexed8);
        image.setColorTable(MapImageColorTable());
    }
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(level);
    // Taken once before the loop, because bits() may first have to give the image its own pixels.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const CellSymbols symbols = SymbolsOfCell(grid.Cells[static_cast<std::size_t>(64 * y + x)]);
            // Moves 7 rows down per y and 7 bytes right per x: cell (2, 1) starts at 7 * stride +
            // 14.
            uchar* cell = bits + kCellPixels * (y * stride + x);
            PutStamp(cell, stride, symbols.wall, true);
            if (symbols.object)
                PutStamp(cell, stride, *symbols.object, false);
        }
}

void EDirectX::DrawCell(int x, int y) {
    if (!Manager || !Manager->Levels.Maps || x < 0 || x > 63 || y < 0 || y > 63)
        return;
    MapCell cell;
    cell.X = x;
    cell.Y = y;
    // Read through MapEditor, which must exist here and supplies the codes of the current level.
    cell.MapCode = MapEditor->GetMapCode(x, y);
    cell.ObjectCode = MapEditor->GetObjectCode(x, y);
    PaintCell(cell);
}

void EDirectX::ButtonChoiceChanged(int mode, int button) {
    if (ChoiceChanged)
        ChoiceChanged(mode, button);
}

void EDirectX::RenderMap() {
    // Until the lists are ready the request stays set, so the map is drawn on the first call after
    // that.
    if (!G || !G->ListsReady || !G->RedrawMap)
        return;
    G->RedrawMap = false;
    if (busy_)
        return;
    // While this is set a nested call returns early and the two copy functions refuse to read the
    // surfaces.
    busy_ = true;
    // Pending cell painting comes first; otherwise the copy and the frame below would be made from
    // an outdated map surface.
    if (Manager)
        MapEditor->FlushFullRedraw();
    if (!RestoreSurfaces())
        Fail("Unable to restore lost surfaces!");
    const bool framed = G->PasteMode() || (G->Tool == 4 && G->HasSelection());
    // Leaving tool 4 drops the selection here, at the next render.
    if (!G->PasteMode() && G->Tool != 4)
        G->SetHasSelection(false);
    if (framed) {
        // The frame goes on a copy, so the map surface stays free of it and removing the frame
        // needs no cells painted again.
        selectorSurface_ = mapSurface_.copy();
        RenderSelectionRect();
        screen_ = selectorSurface_;
    } else {
        screen_ = mapSurface_;
    }
    shown_ = !zoomed_.Active() ? screen_ : framed ? zoomed_.Framed() : zoomed_.Surface();
    // Cleared before Present, so the callback may already copy the map.
    busy_ = false;
    if (Present)
        Present(shown_);
}

void EDirectX::RenderSelectionRect() {
    const int left = kCellPixels * std::min(G->SelLeft, G->SelRight);
    const int top = kCellPixels * std::min(G->SelTop, G->SelBottom);
    // The + 6 reaches the last pixel of the last cell: columns 3 to 5 run from pixel 21 to 41. The
    // corners are sorted first, as a drag can leave them reversed.
    const int right = kCellPixels * std::max(G->SelLeft, G->SelRight) + 6;
    const int bottom = kCellPixels * std::max(G->SelTop, G->SelBottom) + 6;
    QPainter painter;
    if (!painter.begin(&selectorSurface_))
        ReportFatal(1, "EDirectX::RenderSelectionRect()");
    if (G->PasteMode() && G->PasteObject && G->PasteObject->preview)
        painter.drawImage(QPoint(left, top), *G->PasteObject->preview);
    DrawSelectionFrame(painter, left, top, right, bottom);
    painter.end();
}

bool EDirectX::CopyMapToBitmap(QImage& bitmap) const {
    if (busy_)
        return false;
    bitmap = mapSurface_.copy();
    return true;
}

bool EDirectX::CopyClipboardToBitmap(QImage& bitmap) const {
    if (busy_ || bitmap.isNull())
        return false;
    const QImage::Format format = bitmap.format();
    // The caller's bitmap sets the size and format of the copy, which is why a null one is
    // refused.
    bitmap = clipboardSurface_.copy(0, 0, bitmap.width(), bitmap.height()).convertToFormat(format);
    return true;
}

// Draws the piece from the top left of the clipboard surface and copies out just its size, so
// remains of a larger piece beyond it do not show. Each wall symbol clears its cell first. The
// view filters are not asked, so floors and objects hidden on the map still appear in the preview.
void EDirectX::RenderPreview(EClipboardObject& piece) {
    if (!ListManager)
        return;
    for (int y = 0; y < piece.Height(); ++y)
        for (int x = 0; x < piece.Width(); ++x) {
            const MapCell& cell = piece.Cell(x, y);
            const SymbolInfo wall = ListManager->MapSymbol(cell.MapCode);
            DrawElement(x, y, wall.foreground, wall.background, wall.graphicType, true, 2);
            if (cell.ObjectCode != 0) {
                const SymbolInfo object = ListManager->ObjectSymbol(static_cast<int>(cell.ObjectCode));
                DrawElement(x, y, object.foreground, object.background, object.graphicType, false, 2);
            }
        }
    try {
        piece.preview = std::make_unique<QImage>(kCellPixels * piece.Width(), kCellPixels * piece.Height(),
                                                 QImage::Format_RGB32);
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EClipboardObject::EClipboardObject() - prevBmp");
    }
    if (piece.preview->isNull())
        ReportFatal(1, "EClipboardObject::EClipboardObject() - prevBmp");
    // Leaves a black preview if the copy below is refused while a render is under way.
    piece.preview->fill(0xFF000000);
    CopyClipboardToBitmap(*piece.preview);
}

void EMapEditor::FlushFullRedraw() {
    if (!FullRedrawPending)
        return;
    // Without a renderer the request is still cleared. Otherwise Manager must exist, which
    // RenderMap checks before calling.
    if (DirectXManager)
        DirectXManager->DrawLevel(Manager->Levels.CurrentLevel);
    FullRedrawPending = false;
}

void CreateDirectXManager(const char* context) {
    // A second call keeps the existing renderer and its links.
    if (DirectXManager)
        return;
    try {
        DirectXManager = std::make_unique<EDirectX>();
    } catch (const std::bad_alloc&) {
        ReportFatal(6, context);
    }
    // The editor and the clipboard get plain pointers without ownership, so DestroyDirectXManager
    // has to take them back.
    SetEditorView(DirectXManager.get());
    SetEditorLists(&gCodeLists);
    if (ClipboardManager)
        ClipboardManager->PreviewRenderer = DirectXManager.get();
}

void DestroyDirectXManager() {
    if (!DirectXManager)
        return;
    // Each link is cleared only if it still points here, so a view installed by someone else
    // stays. This must come before the reset, or the pointers would outlive the renderer.
    if (EditorView() == DirectXManager.get())
        SetEditorView(nullptr);
    if (EditorLists() == &gCodeLists)
        SetEditorLists(nullptr);
    if (ClipboardManager && ClipboardManager->PreviewRenderer == DirectXManager.get())
        ClipboardManager->PreviewRenderer = nullptr;
    DirectXManager.reset();
}

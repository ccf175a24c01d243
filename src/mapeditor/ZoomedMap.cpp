// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/ZoomedMap.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cstring>

#include "formats/Maps.h"
#include "lifecycle/DisplayPalette.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/GameColours.h"
#include "mapeditor/GameFacts.h"
#include "resources/EChunk.h"

namespace {

constexpr int kPage = 64;
constexpr int kSymbol = 7;
// Marks the pixels an object symbol leaves alone; no symbol colour is this.
constexpr QRgb kUntouched = 0xFF010203;

// The block of page pixels that pixel `i` of a `side` pixel image averages.
std::pair<int, int> Block(int i, int side) { return {kPage * i / side, kPage * (i + 1) / side}; }

QRgb GameColor(std::uint8_t index) { return 0xFF000000 | kDisplayColors[index]; }

// Averages the block's pixels for which `take` holds; `count` gets how many there were.
template <typename Take>
QRgb Average(const EChunk& page, std::pair<int, int> xs, std::pair<int, int> ys, Take take, int& count) {
    unsigned r = 0, g = 0, b = 0;
    count = 0;
    for (int y = ys.first; y < ys.second; ++y)
        for (int x = xs.first; x < xs.second; ++x) {
            const std::uint8_t p = page.Pixel(x, y);
            if (!take(p))
                continue;
            const QRgb c = GameColor(p);
            r += static_cast<unsigned>(qRed(c));
            g += static_cast<unsigned>(qGreen(c));
            b += static_cast<unsigned>(qBlue(c));
            ++count;
        }
    // Nothing was taken, for instance in a fully transparent sprite block; return before dividing
    // by zero.
    if (count == 0)
        return 0;
    const unsigned n = static_cast<unsigned>(count);
    // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
    return qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                static_cast<int>((b + n / 2) / n));
}

// Copies `image` to `at` of `target`; with `keyed`, pixels of alpha 0 are skipped.
void Put(QImage& target, QPoint at, const QImage& image, bool keyed) {
    // The width serves as the height too, so images must be square. Rows are written through raw
    // pointers without clipping: both images need 32-bit pixels and the cell must lie inside the
    // target.
    const int side = image.width();
    for (int y = 0; y < side; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
        if (!keyed) {
            std::memcpy(out, in, static_cast<std::size_t>(side) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < side; ++x)
            if (qAlpha(in[x]) != 0)
                out[x] = in[x];
    }
}

}  // namespace

const EChunk* VswapPage(const ChunkList& list, int index) {
    // Matches the stored index, not the position in the list. An empty chunk counts as absent, and
    // the result still belongs to the list.
    for (const auto& chunk : list)
        if (chunk && chunk->index == index && !chunk->isEmpty)
            return chunk.get();
    return nullptr;
}

int WallPageOfCode(const GameFacts& facts, int code, int wallCount) {
    // Doors are looked up first and count from the start of the last kDoorPages wall pages. Other
    // wall codes use the even pages: code 1 gives page 0, code 2 page 2. Anything else gives -1.
    if (const DoorFact* door = facts.Door(code))
        return wallCount - kDoorPages + door->page;
    return facts.IsWall(code) ? 2 * (code - 1) : -1;
}

bool ObjectShownOnMap(unsigned int objectCode) {
    if (objectCode == 0)
        return false;
    // Tested before ListManager and the switches, so this code shows whatever they say.
    if (objectCode == 98)
        return true;
    if (!ListManager)
        return false;
    // Markers follow the switch of category 0. A category outside 0 to 4 is hidden, and the range
    // test must come before the array access.
    int category = ListManager->ObjectCategory(static_cast<int>(objectCode));
    if (category == kMarkerCategory)
        category = 0;
    const bool shown[5] = {G->ShowStatics, G->ShowGuardsLevel1, G->ShowGuardsLevel3, G->ShowGuardsLevel4,
                           G->ShowSuperGuards};
    return category >= 0 && category <= 4 && shown[category];
}

QImage ShrunkWall(const EChunk& page, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            int count = 0;
            image.setPixel(i, j,
                           0xFF000000 |
                               Average(
                                   page, Block(i, side), Block(j, side), [](std::uint8_t) { return true; }, count));
        }
    return image;
}

QImage ShrunkSprite(const EChunk& page, int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const auto xs = Block(i, side), ys = Block(j, side);
            const int all = (xs.second - xs.first) * (ys.second - ys.first);
            int opaque = 0;
            // Only opaque pixels enter the average, so the transparent index doesn't tint the
            // sprite's edges.
            const QRgb c = Average(
                page, xs, ys, [](std::uint8_t p) { return p != kTransparent; }, opaque);
            // The pixel is kept when at least half its block is opaque: a 3 x 3 block needs 5 of
            // 9, since 2 * 4 = 8 falls short. Otherwise it gets alpha 0, which Put skips.
            image.setPixel(i, j, 2 * opaque >= all ? (0xFF000000 | c) : 0);
        }
    return image;
}

void EZoomedMap::SetMode(int zoom, bool textured) {
    zoom = std::clamp(zoom, 1, kMaxZoom);
    // An unchanged mode returns early only if the surface's presence also agrees with Active(), so
    // a surface still to be made or released is not overlooked.
    const bool allocated = !surface_.isNull();
    if (zoom == zoom_ && textured == textured_ && allocated == Active())
        return;
    zoom_ = zoom;
    textured_ = textured;
    // Cached images have the size of the old cell and cannot be used at another zoom.
    DropCaches();
    surface_ = Active() ? QImage(64 * CellSide(), 64 * CellSide(), QImage::Format_RGB32) : QImage();
    // The new surface is plain black until PaintCell has been called for its cells.
    if (!surface_.isNull())
        surface_.fill(0xFF000000);
}

void EZoomedMap::SetCeilingFloors(bool on) {
    ceilingFloors_ = on;
    // Among the cell images only the floors use this colour, so walls, sprites and symbols stay
    // cached. The surface itself isn't repainted here.
    floors_.clear();
}

std::uint8_t EZoomedMap::FloorColourIndex() {
    if (!ceilingFloors_)
        return kFloorColour;
    // The colour depends on the current level, which is why FloorCell makes the index part of its
    // key. Level 0 stands in when there is no Manager.
    return CeilingColour(Manager ? Manager->Levels.CurrentLevel : 0, Facts().game == "SOD");
}

void EZoomedMap::DropCaches() {
    floors_.clear();
    walls_.clear();
    sprites_.clear();
    mapSymbols_.clear();
    objectSymbols_.clear();
    piece_ = QImage();
    pieceKey_ = 0;
    // Makes the next Facts() call look up the connected game again; until then the old game's
    // facts would stay in use.
    facts_ = nullptr;
}

const GameFacts& EZoomedMap::Facts() {
    if (!facts_)
        facts_ = &ConnectedGameFacts();
    return *facts_;
}

QImage EZoomedMap::Enlarged(const QImage& cell7) const {
    QImage image(CellSide(), CellSide(), cell7.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < CellSide(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Repeats source pixels without smoothing: at zoom 3, rows 0 to 2 read source row 0 and
        // row 20 reads row 6. The input must be a 7 x 7 image with 32-bit pixels.
        const auto* in = reinterpret_cast<const QRgb*>(cell7.constScanLine(y / zoom_));
        for (int x = 0; x < CellSide(); ++x)
            out[x] = in[x / zoom_];
    }
    return image;
}

// The page of a wall or door code, shrunk to the cell; null when VSWAP has no such page.
const QImage* EZoomedMap::WallImage(int code) {
    if (!Manager)
        return nullptr;
    const int page = WallPageOfCode(Facts(), code, Manager->Vswap.WallCount);
    if (page < 0)
        return nullptr;
    // Cached by page rather than code, so codes sharing a page share one image.
    auto it = walls_.find(page);
    if (it == walls_.end()) {
        if (G->VswapBusy)
            return nullptr;  // the pages are being written
        const EChunk* chunk = VswapPage(Manager->Vswap.WallList, page);
        // A missing page is stored as a null image, so the list isn't searched again for every
        // such cell. The busy case above stores nothing, so a later call tries again.
        it = walls_.emplace(page, chunk ? ShrunkWall(*chunk, CellSide()) : QImage()).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

const QImage* EZoomedMap::SpriteImage(int sprite) {
    if (sprite < 0 || !Manager)
        return nullptr;
    // Same scheme as WallImage: a missing sprite is remembered as a null image, a busy VSWAP is
    // not.
    auto it = sprites_.find(sprite);
    if (it == sprites_.end()) {
        if (G->VswapBusy)
            return nullptr;
        const EChunk* chunk = VswapPage(Manager->Vswap.SpriteList, sprite);
        it = sprites_.emplace(sprite, chunk ? ShrunkSprite(*chunk, CellSide()) : QImage()).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

const QImage& EZoomedMap::MapSymbol(int code) {
    auto it = mapSymbols_.find(code);
    if (it == mapSymbols_.end()) {
        QImage cell(kSymbol, kSymbol, QImage::Format_RGB32);
        cell.fill(0xFF000000);
        painter_(cell, {0, 0}, ListManager ? ListManager->MapSymbol(code) : SymbolInfo{}, true);
        it = mapSymbols_.emplace(code, Enlarged(cell)).first;
    }
    return it->second;
}

// The object's symbol over nothing: transparent wherever the map view leaves the cell alone.
const QImage& EZoomedMap::ObjectSymbol(unsigned int code) {
    auto it = objectSymbols_.find(code);
    if (it == objectSymbols_.end()) {
        QImage cell(kSymbol, kSymbol, QImage::Format_RGB32);
        // The painter draws over this marker colour; pixels still holding it afterwards are the
        // ones it left alone, and they become transparent below.
        cell.fill(kUntouched);
        painter_(cell, {0, 0}, ListManager ? ListManager->ObjectSymbol(static_cast<int>(code)) : SymbolInfo{}, false);
        QImage keyed(kSymbol, kSymbol, QImage::Format_ARGB32);
        for (int y = 0; y < kSymbol; ++y)
            for (int x = 0; x < kSymbol; ++x) {
                const QRgb p = cell.pixel(x, y) | 0xFF000000;
                keyed.setPixel(x, y, p == kUntouched ? 0 : p);
            }
        it = objectSymbols_.emplace(code, Enlarged(keyed)).first;
    }
    return it->second;
}

const QImage& EZoomedMap::FloorCell(int code, bool coded) {
    const std::uint8_t index = FloorColourIndex();
    // The colour index fills the upper 32 bits and the code the lower 16. A plain floor uses
    // 0x10000, which no masked code can equal, so it never collides with a coded cell.
    const qint64 key = (qint64(index) << 32) | (coded ? qint64(code) & 0xFFFF : 0x10000);
    auto it = floors_.find(key);
    if (it != floors_.end())
        return it->second;
    const QRgb floor = GameColor(index);
    QImage cell(CellSide(), CellSide(), QImage::Format_RGB32);
    cell.fill(floor);
    if (coded) {
        // Three eighths of the way from the floor colour to the symbol's: readable, not loud.
        const QImage& symbol = MapSymbol(code);
        // Works per channel and in both directions: from 40 to 200 gives 40 + 160 * 3 / 8 = 100,
        // from 200 to 40 gives 140.
        const auto blend = [](int from, int to) { return from + (to - from) * 3 / 8; };
        for (int y = 0; y < CellSide(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(symbol.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = 0; x < CellSide(); ++x)
                out[x] = qRgb(blend(qRed(floor), qRed(in[x])), blend(qGreen(floor), qGreen(in[x])),
                              blend(qBlue(floor), qBlue(in[x])));
        }
    }
    return floors_.emplace(key, std::move(cell)).first->second;
}

// Draws the opaque background first, then the object keyed over it; the other order would wipe out
// the object. `filtered` applies the display switches to floor codes and objects. A wall or sprite
// without a usable page falls back to its symbol.
void EZoomedMap::ComposeCell(QImage& target, QPoint at, int mapCode, unsigned int objectCode, bool filtered) {
    if (mapCode >= kFirstFloorCode) {
        Put(target, at, FloorCell(mapCode, !filtered || G->ShowFloor), false);
    } else {
        const QImage* wall = WallImage(mapCode);
        Put(target, at, wall ? *wall : MapSymbol(mapCode), false);
    }
    if (objectCode == 0 || (filtered && !ObjectShownOnMap(objectCode)))
        return;
    const QImage* sprite = SpriteImage(Facts().Sprite(objectCode));
    Put(target, at, sprite ? *sprite : ObjectSymbol(objectCode), true);
}

void EZoomedMap::PaintCell(const MapCell& cell, const QImage& map) {
    // The copying below writes through raw pointers, so cells off the level must be turned away
    // here.
    if (surface_.isNull() || cell.X < 0 || cell.X > 63 || cell.Y < 0 || cell.Y > 63)
        return;
    const QPoint at(CellSide() * cell.X, CellSide() * cell.Y);
    if (textured_) {
        ComposeCell(surface_, at, cell.MapCode, cell.ObjectCode, true);
        return;
    }
    for (int y = 0; y < CellSide(); ++y) {
        // Untextured cells are enlarged straight from the 7 pixel map view, so `map` must already
        // show the cell's current state. In textured mode `map` isn't read.
        const auto* in = reinterpret_cast<const QRgb*>(map.constScanLine(kSymbol * cell.Y + y / zoom_)) +
                         kSymbol * cell.X;
        auto* out = reinterpret_cast<QRgb*>(surface_.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < CellSide(); ++x)
            out[x] = in[x / zoom_] | 0xFF000000;
    }
}

// The floating piece at this zoom: its preview enlarged, or textured cell by cell; like the
// preview it shows every floor code and object.
const QImage& EZoomedMap::PieceImage() {
    const EClipboardObject* piece = G->PasteObject;
    if (!piece || !piece->preview) {
        piece_ = QImage();
        return piece_;
    }
    // The preview's cache key changes with its contents, so an unchanged piece is reused. The null
    // test forces a rebuild after a paste ended, which empties piece_ but leaves the key. A change
    // of zoom or mode resets both through DropCaches.
    if (pieceKey_ == piece->preview->cacheKey() && !piece_.isNull())
        return piece_;
    pieceKey_ = piece->preview->cacheKey();
    const int c = CellSide();
    piece_ = QImage(c * piece->Width(), c * piece->Height(), QImage::Format_RGB32);
    for (int y = 0; y < piece->Height(); ++y)
        for (int x = 0; x < piece->Width(); ++x) {
            const QPoint at(c * x, c * y);
            if (textured_)
                ComposeCell(piece_, at, piece->Cell(x, y).MapCode, piece->Cell(x, y).ObjectCode, false);
            else
                Put(piece_, at, Enlarged(piece->preview->copy(kSymbol * x, kSymbol * y, kSymbol, kSymbol)), false);
        }
    return piece_;
}

QImage EZoomedMap::Framed() {
    const int c = CellSide();
    const int left = c * std::min(G->SelLeft, G->SelRight), top = c * std::min(G->SelTop, G->SelBottom);
    // The selection corners may come in either order, and the right and bottom edges are the last
    // pixels of their cells. With c 21, SelLeft 5 and SelRight 2 give left 42 and right 5 * 21 +
    // 20 = 125.
    const int right = c * std::max(G->SelLeft, G->SelRight) + c - 1;
    const int bottom = c * std::max(G->SelTop, G->SelBottom) + c - 1;
    // Drawing on a copy keeps the piece and frame out of surface_, so moving the selection needs
    // no cells repainted.
    QImage framed = surface_.copy();
    QPainter painter(&framed);
    if (G->PasteMode())
        painter.drawImage(QPoint(left, top), PieceImage());
    DrawSelectionFrame(painter, left, top, right, bottom);
    return framed;
}

void DrawSelectionFrame(QPainter& painter, int left, int top, int right, int bottom) {
    // The dots of the frame alternate with white, so that it shows over dark cells too.
    const QPolygon frame({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
    QPen pen(Qt::white);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any painter scaling.
    pen.setWidth(0);
    painter.setPen(pen);
    painter.drawPolygon(frame);
    // The black dots must follow the solid white outline, which shows through their gaps; drawn
    // first, they would be covered.
    pen.setColor(Qt::black);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawPolygon(frame);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "modtree/Tilesets.h"

#include <QImage>
#include <algorithm>
#include <map>

#include "lifecycle/DisplayPalette.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/Symbols.h"
#include "modtree/TreeImages.h"
#include "resources/EChunk.h"

namespace modtree {

namespace {

// Tile edge in pixels; the loops that read chunk pages and symbol cells use it too, so it has to
// match the size of both.
constexpr int kSide = 64;
constexpr int kColumns = 16;
constexpr int kWallTiles = 256;
constexpr int kObjectTiles = 256;

// Matches on the chunk's own index rather than its position in the list, and skips null or empty
// entries. The list keeps ownership of the returned chunk; null tells the caller to fall back to a
// symbol.
const EChunk* Page(const ChunkList& list, int index) {
    for (const auto& chunk : list)
        if (chunk && chunk->index == index && !chunk->isEmpty)
            return chunk.get();
    return nullptr;
}

// A sheet of palette indices in the game's colours, `blank` where no tile is drawn.
struct Sheet {
    // The row count rounds up, so 256 tiles give 16 rows (1024 x 1024) and a single tile still
    // gets a full row (1024 x 64).
    Sheet(int tiles, std::uint8_t blank)
        : width(kColumns * kSide), height((tiles + kColumns - 1) / kColumns * kSide),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), blank) {}
    std::uint8_t* At(int tile, int x, int y) {
        // Tiles run left to right, then down: tile 18 is column 2, row 1, so its top left pixel is
        // (128, 64). Nothing is range checked here.
        const int px = kSide * (tile % kColumns) + x, py = kSide * (tile / kColumns) + y;
        return &pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
    }
    // These must stay declared before pixels, since members are initialised in declaration order
    // and the buffer size is computed from them.
    int width, height;
    std::vector<std::uint8_t> pixels;
};

void DrawPage(Sheet& sheet, int tile, const EChunk& page) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            *sheet.At(tile, x, y) = page.Pixel(x, y);
}

// The game colour nearest to a symbol colour (symbols use 16 colours of their own).
std::uint8_t NearestGameColour(QRgb colour) {
    // The starting distance exceeds the largest possible one, 3 * 255 * 255 = 195075, so the first
    // entry always replaces it. On a tie the lower index wins.
    int best = 0, bestDistance = 1 << 30;
    // Stops at 254, so index 255 is never chosen for a symbol pixel.
    for (int i = 0; i < 255; ++i) {
        const QRgb g = kDisplayColors[static_cast<std::size_t>(i)];
        const int dr = qRed(g) - qRed(colour), dg = qGreen(g) - qGreen(colour), db = qBlue(g) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void DrawSymbol(Sheet& sheet, int tile, const SymbolInfo& symbol) {
    // Kept across calls so the palette search runs once per distinct colour.
    static std::map<QRgb, std::uint8_t> nearest;
    QImage cell(kSide, kSide, QImage::Format_RGB32);
    EStretchPixel(kSide).Draw(cell, symbol.foreground, symbol.background, symbol.graphicType);
    for (int y = 0; y < kSide; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        for (int x = 0; x < kSide; ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is forced to opaque to give
            // equal colours one cache key.
            const QRgb c = row[x] | 0xFF000000u;
            auto it = nearest.find(c);
            if (it == nearest.end())
                it = nearest.emplace(c, NearestGameColour(c)).first;
            *sheet.At(tile, x, y) = it->second;
        }
    }
}

bool Save(const Sheet& sheet, bool transparent, const fs::path& path, std::string& error) {
    if (SavePng(GameImage(sheet.pixels.data(), sheet.width, sheet.height, transparent), path))
        return true;
    error = "cannot write " + path.string();
    return false;
}

}  // namespace

// The descriptions come back even when a save fails, so the caller has to check error, which is
// left untouched on success.
std::array<TmxSheet, 3> WriteTileSheets(const fs::path& folder, std::string& error) {
    std::array<TmxSheet, 3> sheets{{{"walls", "tilesets/walls.png", kColumns, kWallTiles, kSide},
                                    {"objects", "tilesets/objects.png", kColumns, kObjectTiles, kSide},
                                    {"third", "tilesets/third.png", kColumns, 1, kSide}}};
    const GameFacts& facts = FactsFor(G->Extension, G->LevelCount);
    const EVswapFamily& vswap = Manager->Vswap;
    const bool symbols = G->ListsReady && ListManager;

    // The map code is also the tile number. Code 0 is skipped and stays blank.
    Sheet walls(kWallTiles, 0);
    for (int code = 1; code < kWallTiles; ++code) {
        int page = -1;
        if (const DoorFact* door = facts.Door(code))
            page = vswap.WallCount - kDoorPages + door->page;
        else if (facts.IsWall(code))
            page = 2 * (code - 1);
        if (const EChunk* chunk = page >= 0 ? Page(vswap.WallList, page) : nullptr)
            DrawPage(walls, code, *chunk);
        else if (symbols)
            DrawSymbol(walls, code, ListManager->MapSymbol(code));
    }
    Sheet objects(kObjectTiles, kTransparent);
    for (int code = 1; code < kObjectTiles; ++code) {
        const int sprite = facts.Sprite(static_cast<unsigned int>(code));
        if (const EChunk* chunk = sprite >= 0 ? Page(vswap.SpriteList, sprite) : nullptr)
            DrawPage(objects, code, *chunk);
        else if (symbols)
            DrawSymbol(objects, code, ListManager->ObjectSymbol(code));
    }
    const Sheet third(1, kTransparent);
    // Saving stops at the first failure, so error names that file and later sheets are not
    // written.
    if (Save(walls, false, folder / "walls.png", error) && Save(objects, true, folder / "objects.png", error))
        Save(third, true, folder / "third.png", error);
    return sheets;
}

}  // namespace modtree

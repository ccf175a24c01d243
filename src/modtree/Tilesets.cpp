// SPDX-License-Identifier: GPL-3.0-or-later
#include "modtree/Tilesets.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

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

constexpr int kSide = 64;
constexpr int kColumns = 16;
constexpr int kWallTiles = 256;
constexpr int kObjectTiles = 512;

const EChunk* Page(const ChunkList& list, int index) {
    for (const auto& chunk : list)
        if (chunk && chunk->index == index && !chunk->isEmpty)
            return chunk.get();
    return nullptr;
}

void DrawPage(QImage& sheet, int tile, const EChunk& page, bool transparent) {
    const int x0 = kSide * (tile % kColumns), y0 = kSide * (tile / kColumns);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(sheet.scanLine(y0 + y)) + x0;
        for (int x = 0; x < kSide; ++x) {
            const std::uint8_t p = page.Pixel(x, y);
            if (!(transparent && p == kTransparent))
                row[x] = 0xFF000000u | kDisplayColors[p];
        }
    }
}

void DrawSymbol(QImage& sheet, int tile, const SymbolInfo& symbol) {
    QImage cell(kSide, kSide, QImage::Format_ARGB32);
    EStretchPixel(kSide).Draw(cell, symbol.foreground, symbol.background, symbol.graphicType);
    QPainter painter(&sheet);
    painter.drawImage(kSide * (tile % kColumns), kSide * (tile / kColumns), cell);
}

QImage Sheet(int tiles) {
    QImage sheet(kColumns * kSide, (tiles + kColumns - 1) / kColumns * kSide, QImage::Format_ARGB32);
    sheet.fill(0);
    return sheet;
}

bool Save(const QImage& sheet, const fs::path& path, std::string& error) {
    if (SavePng(sheet, path))
        return true;
    error = "cannot write " + path.string();
    return false;
}

}  // namespace

std::array<TmxSheet, 3> WriteTileSheets(const fs::path& folder, std::string& error) {
    std::array<TmxSheet, 3> sheets{{{"walls", "tilesets/walls.png", kColumns, kWallTiles, kSide},
                                    {"objects", "tilesets/objects.png", kColumns, kObjectTiles, kSide},
                                    {"third", "tilesets/third.png", 1, 1, kSide}}};
    const GameFacts& facts = FactsFor(G->Extension, G->LevelCount);
    const EVswapFamily& vswap = Manager->Vswap;
    const bool symbols = G->ListsReady && ListManager;

    QImage walls = Sheet(kWallTiles);
    for (int code = 1; code < kWallTiles; ++code) {
        int page = -1;
        if (const DoorFact* door = facts.Door(code))
            page = vswap.WallCount - kDoorPages + door->page;
        else if (facts.IsWall(code))
            page = 2 * (code - 1);
        if (const EChunk* chunk = page >= 0 ? Page(vswap.WallList, page) : nullptr)
            DrawPage(walls, code, *chunk, false);
        else if (symbols)
            DrawSymbol(walls, code, ListManager->MapSymbol(code));
    }
    QImage objects = Sheet(kObjectTiles);
    for (int code = 1; code < kObjectTiles; ++code) {
        const int sprite = facts.Sprite(static_cast<unsigned int>(code));
        if (const EChunk* chunk = sprite >= 0 ? Page(vswap.SpriteList, sprite) : nullptr)
            DrawPage(objects, code, *chunk, true);
        else if (symbols && code < 256)
            DrawSymbol(objects, code, ListManager->ObjectSymbol(code));
    }
    QImage third(kSide, kSide, QImage::Format_ARGB32);
    third.fill(0);
    if (Save(walls, folder / "walls.png", error) && Save(objects, folder / "objects.png", error))
        Save(third, folder / "third.png", error);
    return sheets;
}

}  // namespace modtree

// SPDX-License-Identifier: GPL-3.0-or-later
// The map view at 2x, 3x and 4x and in the game's own images: a surface of 448 * zoom pixels
// square with one cell of 7 * zoom pixels per map cell, beside the 448 by 448 view.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "mapeditor/ListManager.h"

struct MapCell;
class EChunk;
class QPainter;
class GameFacts;

inline constexpr int kMaxZoom = 4;

// Whether the view filters show an object code: 98 always, the others by their category (markers
// with the static objects).
bool ObjectShownOnMap(unsigned int objectCode);

// A 64 by 64 page shrunk to `side` pixels in the game's colours: pixel (i, j) averages the page's
// pixels in columns 64 * i / side up to 64 * (i + 1) / side (not included) and the rows alike,
// each colour channel rounded to nearest. A sprite pixel is opaque when at least half of its
// block is and then averages the opaque pixels; else it is transparent (alpha 0).
QImage ShrunkWall(const EChunk& page, int side);
QImage ShrunkSprite(const EChunk& page, int side);

// The wall page that shows walls-plane `code` (two pages per wall, doors from the last
// kDoorPages of `wallCount`); -1 for floor codes and codes that are neither wall nor door.
int WallPageOfCode(const GameFacts& facts, int code, int wallCount);
// The stored, non-empty chunk of `list` with this index; null when there is none.
const EChunk* VswapPage(const std::vector<std::unique_ptr<EChunk>>& list, int index);

// The selection frame around the pixels (left, top) to (right, bottom): black dots alternating
// with white, visible over any cell.
void DrawSelectionFrame(QPainter& painter, int left, int top, int right, int bottom);

class EZoomedMap {
public:
    // Draws a symbol as the map view does into the 7 by 7 square at `at` of `surface`.
    using SymbolPainter = std::function<void(QImage& surface, QPoint at, const SymbolInfo& symbol, bool clearFirst)>;
    explicit EZoomedMap(SymbolPainter painter) : painter_(std::move(painter)) {}

    // zoom is clamped to 1..4. At 1x without textures the view is the 448 by 448 one and this
    // holds no surface.
    void SetMode(int zoom, bool textured);
    int Zoom() const { return zoom_; }
    bool Textured() const { return textured_; }
    bool Active() const { return zoom_ > 1 || textured_; }
    int CellSide() const { return 7 * zoom_; }
    const QImage& Surface() const { return surface_; }

    // Textured, floor cells take the game's floor colour, or with this the current level's
    // ceiling colour; the floor codes show over it faintly only while "Show floor" is on.
    void SetCeilingFloors(bool on);
    bool CeilingFloors() const { return ceilingFloors_; }
    // The palette index floor cells take in the textured view of the current level.
    std::uint8_t FloorColourIndex();

    // Forgets the shrunk pages and enlarged symbols (the lists, the pages or the game changed).
    void DropCaches();
    // Paints one cell of the current level. With symbols it enlarges the cell as `map` (the
    // 448 by 448 view) holds it; textured, walls and doors show their pages and objects their
    // sprites, everything else its symbol, with the view filters.
    void PaintCell(const MapCell& cell, const QImage& map);
    // The surface with the selection frame (black dots on white), and in paste mode the floating
    // piece in it.
    QImage Framed();

private:
    const QImage* WallImage(int code);
    const QImage* SpriteImage(int sprite);
    const QImage& MapSymbol(int code);
    const QImage& ObjectSymbol(unsigned int code);
    // The base and the overlay of a cell; `filtered` applies the view filters.
    void ComposeCell(QImage& target, QPoint at, int mapCode, unsigned int objectCode, bool filtered);
    // A floor cell in the floor colour, with the code's symbol faintly over it when `coded`.
    const QImage& FloorCell(int code, bool coded);
    const QImage& PieceImage();
    QImage Enlarged(const QImage& cell7) const;
    const GameFacts& Facts();

    SymbolPainter painter_;
    int zoom_ = 1;
    bool textured_ = false;
    bool ceilingFloors_ = false;
    QImage surface_;
    const GameFacts* facts_ = nullptr;
    std::unordered_map<int, QImage> walls_, sprites_, mapSymbols_;
    std::unordered_map<unsigned int, QImage> objectSymbols_;
    std::unordered_map<qint64, QImage> floors_;  // by colour, and code or -1 for the plain one
    QImage piece_;
    qint64 pieceKey_ = 0;
};

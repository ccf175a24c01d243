// SPDX-License-Identifier: GPL-3.0-or-later
// Map code symbols: the 16-colour palette, the 18 graphic types and their drawing at any size.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

struct EListItem;

inline constexpr int kSymbolColorCount = 16;
inline constexpr int kSymbolTypeCount = 18;

// The colour of a palette index; black outside 0..15.
QRgb SymbolColor(int index);

// A 7 by 7 symbol as palette indices, row by row (black is 0).
using SymbolGrid = std::array<std::uint8_t, 49>;

// The pattern of a symbol. Colours outside 0..15 draw as black; a graphic type outside 0..17,
// and an arrow or triangle whose direction index lies outside 0..15, give the black square.
SymbolGrid SymbolPattern(int foreground, int background, int graphicType);

class EBasePixel {};

// Draws symbols into size by size squares, each of the 7 by 7 pixels a solid block.
class EStretchPixel : public EBasePixel {
public:
    explicit EStretchPixel(int size) : size_(size) {}
    int Size() const { return size_; }
    // Draws into (0, 0)..(size, size) of the canvas, clipped to the canvas.
    void Draw(QImage& canvas, int foreground, int background, int graphicType) const;

private:
    int size_;
};

// The one-line entry preview: button-face background over (0, 0)..(169, 14), the item's
// symbol at size 14 and its description at (16, 1); nothing without an item.
void PaintToThat(QImage& canvas, const EListItem* item);

// The large symbol of the symbols page: G's SymbolFgColor, SymbolBgColor and
// SymbolGraphicType at size 98.
void PaintBigSymbol(QImage& canvas);

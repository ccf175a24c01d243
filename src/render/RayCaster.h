// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a ViewLevel from a viewpoint into an 8-bit image, column by column as the game does.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/Projection.h"
#include "render/ViewLevel.h"

class EChunk;

namespace render {

// The VSWAP pages a frame draws with; a missing page (null or past the end) draws in colour 0.
struct ViewPages {
    std::vector<const EChunk*> walls;    // by wall page
    std::vector<const EChunk*> sprites;  // counted from the first sprite page
    int firstDoorPage = 0;               // the first of the eight door pages
};

struct Viewpoint {
    std::int32_t x = 0, y = 0;  // 16.16 global position
    int angle = 0;              // degrees, 0 east, 90 north
};

class RayCaster {
public:
    RayCaster(int width, int height) : projection_(width, height) {}

    const Projection& View() const { return projection_; }
    // Draws the view into `out`, Width() * Height() bytes, top row first: ceiling and floor,
    // walls and doors, then the visible sprites from the farthest to the nearest.
    void Draw(const ViewLevel& level, const ViewPages& pages, Viewpoint at, std::uint8_t* out);
    // The last frame's height value of every column (the game's wallheight).
    const std::vector<std::uint16_t>& WallHeights() const { return wallHeight_; }
    // Whether the last frame's rays crossed tile (x, y).
    bool Seen(int x, int y) const { return seen_[static_cast<std::size_t>(x * 64 + y)] != 0; }

private:
    struct Frame;
    void CastColumn(Frame& f, int pixx);
    void DrawWallColumn(Frame& f, int pixx, int page, int texel);
    void DrawSprites(Frame& f);
    void ScaleShape(Frame& f, int xcenter, int sprite, int height);
    void DrawSpriteColumns(Frame& f, const EChunk& shape, int column, int x, int width, int scaledHeight);

    Projection projection_;
    std::vector<std::uint16_t> wallHeight_;
    std::array<std::uint8_t, 64 * 64> seen_{};
};

}  // namespace render

// SPDX-License-Identifier: GPL-3.0-or-later
// Wall and sprite pages of VSWAP as bytes: a wall's 64 columns, and the compiled sprite layout
// (left and right column, an offset per column to its post list, the pixel pool, and the posts:
// end row · 2, pool offset − start row, start row · 2, closed by 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::uint8_t kTransparent = 255;
inline constexpr std::size_t kWallBytes = 4096;
inline constexpr std::size_t kMaxSpriteBytes = 4096;

// A page's 64 x 64 palette indexes, row-major: pixels[y * 64 + x].
using PagePixels = std::array<std::uint8_t, 4096>;

// The column table of a compiled sprite and how far its decoder read the pixel pool.
struct SpriteColumns {
    std::uint16_t first = 0, last = 0;
    std::array<std::uint16_t, 64> offsets{};
    std::size_t pixelCursor = 0;
};

// A wall page is stored column by column. One of another length than 4096 bytes shows its first
// 4096 bytes, missing pixels as index 0.
void DecodeWallPage(const std::vector<std::uint8_t>& data, PagePixels& pixels);
// Writes the 4096 bytes of the wall page to `data`.
void EncodeWallPage(const PagePixels& pixels, std::uint8_t* data);

// Decodes a compiled sprite into `pixels` (transparent where it has none) and `columns`. A page
// whose columns, posts or pool lie outside `data`, or whose left and right columns are out of
// order, shows only what lies inside: a column whose post list leaves the data ends there,
// pixels whose pool bytes are missing stay transparent, rows beyond 63 are skipped, and L > R or
// R > 63 shows nothing. Below 4 bytes `columns.first` and `last` are kept, and the cursor is
// kept whenever nothing is shown.
void DecodeSpritePage(const std::vector<std::uint8_t>& data, PagePixels& pixels, SpriteColumns& columns);

// Compiles the pixels into `data` (length rounded up to a multiple of 512, padding zero) and
// sets the column table of `columns` (not its cursor). False when the sprite has no opaque pixel
// or needs more than 4096 bytes; `data` and `columns` are then unchanged.
bool CompileSpritePage(const PagePixels& pixels, std::vector<std::uint8_t>& data, SpriteColumns& columns);

// The size the compiler needs for the pixels, before rounding; 0 without an opaque pixel.
std::size_t CompiledSpritePageSize(const PagePixels& pixels);

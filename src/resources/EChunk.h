// SPDX-License-Identifier: GPL-3.0-or-later
// One VSWAP page or digitized sound: its stored bytes and, for walls and sprites, a 64x64 image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/VswapPages.h"

class QImage;

inline constexpr int kChunkWall = 1;
inline constexpr int kChunkSprite = 2;
inline constexpr int kChunkSound = 3;

class EChunk {
public:
    EChunk() { pixels.fill(0); }

    // Replaces `data` by `size` zero bytes; a size of 0 marks the chunk empty.
    void AllocSize(std::uint16_t size);
    // Replaces `data` by `bytes` without copying them, their first 65535 when there are more;
    // `length` and the empty mark follow as with AllocSize.
    void TakeData(std::vector<std::uint8_t>&& bytes);
    // Decodes `data` into `pixels` for walls and sprites; nothing for other kinds. Stays within
    // both buffers whatever `data` holds.
    void UpdateBitmap();
    // Rebuilds `data` from `pixels`: walls transposed into 4096 bytes; sprites compiled, unless
    // their stored bytes decode to `pixels` already (a sprite that was not edited keeps its bytes,
    // whatever their layout). Returns false (data unchanged) when a sprite cannot be compiled.
    bool UpdateInternal();
    // Copies `pixels` into / from a 64x64 8-bit bitmap, row 0 at the top. FromBitmap returns
    // false and changes nothing unless the bitmap is 64x64 with 8 bits per pixel.
    void ToBitmap(QImage& bitmap) const;
    bool FromBitmap(const QImage& bitmap);
    std::uint8_t Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * 64 + x)]; }

    std::array<std::uint8_t, 4096> pixels{};  // row-major: pixels[y * 64 + x]
    std::int32_t kind = 0;
    bool isEmpty = true;
    std::int32_t index = 0;
    std::uint32_t fileOffset = 0;
    std::uint16_t length = 0;
    std::vector<std::uint8_t> data;  // `length` bytes
    std::uint16_t firstColumn = 0, lastColumn = 0;
    std::array<std::uint16_t, 64> columnOffsets{};
    std::size_t pixelCursor = 0;
};

using ChunkList = std::vector<std::unique_ptr<EChunk>>;

// The sprite compiler (formats/VswapPages.h): compiles `chunk.pixels` into its `data` (length rounded up to a multiple
// of 512, padding zero) and sets firstColumn, lastColumn and columnOffsets. False when the
// sprite has no opaque pixel or needs more than 4096 bytes; `data` is then unchanged.
bool CompileSprite(EChunk& chunk);

// The size the compiler needs for the chunk's pixels, before rounding; 0 without an opaque pixel.
std::size_t CompiledSpriteSize(const EChunk& chunk);

// Why CompileSprite refuses the chunk's pixels ("has no opaque pixel", "needs 4410 bytes
// compiled, more than 4096"); empty when it compiles them.
std::string SpriteCompileProblem(const EChunk& chunk);

// Decodes a compiled sprite into `chunk.pixels`. A page whose columns, posts or pool lie outside
// `data`, or whose left and right columns are out of order, shows only what lies inside: a
// column whose post list leaves the data ends there, pixels whose pool bytes are missing stay
// transparent, rows beyond 63 are skipped, and L > R or R > 63 shows nothing.
void DecodeSprite(EChunk& chunk);

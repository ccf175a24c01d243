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
    EChunk() = default;
    EChunk(const EChunk& other);
    EChunk& operator=(const EChunk& other);
    EChunk(EChunk&&) noexcept = default;
    EChunk& operator=(EChunk&&) noexcept = default;
    ~EChunk() = default;

    // Replaces `data` by `size` zero bytes; a size of 0 marks the chunk empty.
    void AllocSize(std::uint16_t size);
    // Replaces `data` by `bytes` without copying them, their first 65535 when there are more;
    // `length` and the empty mark follow as with AllocSize.
    void TakeData(std::vector<std::uint8_t>&& bytes);
    // Decodes `data` into Pixels() for walls and sprites; nothing for other kinds. Stays within
    // both buffers whatever `data` holds.
    void UpdateBitmap();
    // The 64x64 image. The first use decodes `data` as UpdateBitmap does (all 0 for a chunk of
    // another kind), so a page that is never shown holds no image; not safe against a first use
    // from two threads at once.
    PagePixels& Pixels();
    const PagePixels& Pixels() const;
    // True once the image exists (used, decoded or set); until then the stored bytes are the page.
    bool HasPixels() const { return pixels_ != nullptr; }
    // Rebuilds `data` from Pixels(): walls transposed into 4096 bytes; sprites compiled, unless
    // their stored bytes decode to the pixels already (a sprite that was not edited keeps its
    // bytes, whatever their layout). A chunk whose image was never used keeps its bytes, but for
    // a wall of another length than 4096. Returns false (data unchanged) when a sprite cannot be
    // compiled.
    bool UpdateInternal();
    // Copies Pixels() into / from a 64x64 8-bit bitmap, row 0 at the top. FromBitmap returns
    // false and changes nothing unless the bitmap is 64x64 with 8 bits per pixel.
    void ToBitmap(QImage& bitmap) const;
    bool FromBitmap(const QImage& bitmap);
    std::uint8_t Pixel(int x, int y) const { return Pixels()[static_cast<std::size_t>(y * 64 + x)]; }

    std::int32_t kind = 0;
    bool isEmpty = true;
    std::int32_t index = 0;
    std::uint32_t fileOffset = 0;
    std::uint16_t length = 0;
    std::vector<std::uint8_t> data;  // `length` bytes
    // The sprite layout, set by decoding (which a first use of Pixels() does).
    mutable std::uint16_t firstColumn = 0, lastColumn = 0;
    mutable std::array<std::uint16_t, 64> columnOffsets{};
    mutable std::size_t pixelCursor = 0;

private:
    mutable std::unique_ptr<PagePixels> pixels_;
};

using ChunkList = std::vector<std::unique_ptr<EChunk>>;

// The sprite compiler (formats/VswapPages.h): compiles `chunk.Pixels()` into its `data` (length rounded up to a
// multiple of 512, padding zero) and sets firstColumn, lastColumn and columnOffsets. False when the sprite has no
// opaque pixel or needs more than 4096 bytes; `data` is then unchanged.
bool CompileSprite(EChunk& chunk);

// The size the compiler needs for the chunk's pixels, before rounding; 0 without an opaque pixel.
std::size_t CompiledSpriteSize(const EChunk& chunk);

// Why CompileSprite refuses the chunk's pixels ("has no opaque pixel", "needs 4410 bytes
// compiled, more than 4096"); empty when it compiles them.
std::string SpriteCompileProblem(const EChunk& chunk);

// Decodes a compiled sprite into `chunk.Pixels()`. A page whose columns, posts or pool lie outside
// `data`, or whose left and right columns are out of order, shows only what lies inside: a
// column whose post list leaves the data ends there, pixels whose pool bytes are missing stay
// transparent, rows beyond 63 are skipped, and L > R or R > 63 shows nothing.
void DecodeSprite(EChunk& chunk);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/EChunk.h"

#include <QImage>
#include <algorithm>
#include <cstring>

namespace {

// A wall page of another length than 4096 bytes shows its first 4096 bytes, missing pixels as
// index 0; it is saved as a 4096-byte page.
void DecodeWall(EChunk& c) { DecodeWallPage(c.data, c.pixels); }

void EncodeWall(EChunk& c) {
    if (c.length != kWallBytes || c.data.size() != kWallBytes)
        c.AllocSize(kWallBytes);
    EncodeWallPage(c.pixels, c.data.data());
}

SpriteColumns ColumnsOf(const EChunk& c) { return {c.firstColumn, c.lastColumn, c.columnOffsets, c.pixelCursor}; }

void TakeColumns(EChunk& c, const SpriteColumns& columns) {
    c.firstColumn = columns.first;
    c.lastColumn = columns.last;
    c.columnOffsets = columns.offsets;
    c.pixelCursor = columns.pixelCursor;
}

// True when the sprite's stored bytes decode to its current pixels.
bool SpriteUnedited(const EChunk& c) {
    if (c.data.empty())
        return false;
    PagePixels decoded;
    SpriteColumns columns;
    DecodeSpritePage(c.data, decoded, columns);
    return decoded == c.pixels;
}

}  // namespace

void EChunk::AllocSize(std::uint16_t size) {
    length = size;
    isEmpty = size == 0;
    data.assign(size, 0);
}

void EChunk::TakeData(std::vector<std::uint8_t>&& bytes) {
    if (bytes.size() > UINT16_MAX)
        bytes.resize(UINT16_MAX);
    length = static_cast<std::uint16_t>(bytes.size());
    isEmpty = length == 0;
    data = std::move(bytes);
}

void EChunk::UpdateBitmap() {
    if (kind == kChunkWall)
        DecodeWall(*this);
    else if (kind == kChunkSprite)
        DecodeSprite(*this);
}

bool EChunk::UpdateInternal() {
    if (kind == kChunkWall)
        EncodeWall(*this);
    else if (kind == kChunkSprite)
        return SpriteUnedited(*this) || CompileSprite(*this);
    return true;
}

void EChunk::ToBitmap(QImage& bitmap) const {
    for (int y = 0; y < 64 && y < bitmap.height(); ++y)
        std::memcpy(bitmap.scanLine(y), pixels.data() + 64 * y, static_cast<std::size_t>(std::min(64, bitmap.width())));
}

bool EChunk::FromBitmap(const QImage& bitmap) {
    if (bitmap.width() != 64 || bitmap.height() != 64 || bitmap.depth() != 8)
        return false;
    for (int y = 0; y < 64; ++y)
        std::memcpy(pixels.data() + 64 * y, bitmap.constScanLine(y), 64);
    return true;
}

void DecodeSprite(EChunk& c) {
    SpriteColumns columns = ColumnsOf(c);
    DecodeSpritePage(c.data, c.pixels, columns);
    TakeColumns(c, columns);
}

bool CompileSprite(EChunk& c) {
    std::vector<std::uint8_t> data;
    SpriteColumns columns = ColumnsOf(c);
    if (!CompileSpritePage(c.pixels, data, columns))
        return false;
    TakeColumns(c, columns);
    c.TakeData(std::move(data));
    return true;
}

std::size_t CompiledSpriteSize(const EChunk& c) { return CompiledSpritePageSize(c.pixels); }

std::string SpriteCompileProblem(const EChunk& c) {
    const std::size_t size = CompiledSpriteSize(c);
    if (size == 0)
        return "has no opaque pixel";
    if (size > kMaxSpriteBytes)
        return "needs " + std::to_string(size) + " bytes compiled, more than " + std::to_string(kMaxSpriteBytes);
    return {};
}

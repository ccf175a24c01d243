// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/EChunk.h"

#include <QImage>
#include <algorithm>
#include <cstring>

namespace {

// A wall page of another length than 4096 bytes shows its first 4096 bytes, missing pixels as
// index 0; it is saved as a 4096-byte page.
void DecodeWall(EChunk& c) { DecodeWallPage(c.data, c.Pixels()); }

void EncodeWall(EChunk& c) {
    // Both sizes are compared because `length` and `data` are separate public fields that can
    // disagree.
    const bool whole = c.length == kWallBytes && c.data.size() == kWallBytes;
    if (whole && !c.HasPixels())
        return;
    // This must come before AllocSize: a first use of the image decodes `data`, and AllocSize
    // fills `data` with zeros.
    const PagePixels& pixels = c.Pixels();
    if (!whole)
        c.AllocSize(kWallBytes);
    EncodeWallPage(pixels, c.data.data());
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
    if (!c.HasPixels())
        return true;
    // The stored bytes are decoded into locals, so the comparison alters neither the chunk's image
    // nor its column layout.
    PagePixels decoded;
    SpriteColumns columns;
    DecodeSpritePage(c.data, decoded, columns);
    return decoded == c.Pixels();
}

}  // namespace

EChunk::EChunk(const EChunk& other)
    : kind(other.kind), isEmpty(other.isEmpty), index(other.index), fileOffset(other.fileOffset), length(other.length),
      data(other.data), firstColumn(other.firstColumn), lastColumn(other.lastColumn),
      columnOffsets(other.columnOffsets), pixelCursor(other.pixelCursor),
      pixels_(other.pixels_ ? std::make_unique<PagePixels>(*other.pixels_) : nullptr) {}

EChunk& EChunk::operator=(const EChunk& other) {
    // The copy is built in full and then moved in, so an exception while copying leaves this chunk
    // as it was. The image is copied too, so the two chunks never share pixels.
    if (this != &other)
        *this = EChunk(other);
    return *this;
}

PagePixels& EChunk::Pixels() {
    if (!pixels_) {
        // The image must exist before UpdateBitmap runs, because UpdateBitmap and the decoders
        // call Pixels() themselves and would otherwise recurse without end.
        pixels_ = std::make_unique<PagePixels>();
        UpdateBitmap();
    }
    return *pixels_;
}

// Decoding changes only the image and the sprite layout, which are mutable.
const PagePixels& EChunk::Pixels() const { return const_cast<EChunk*>(this)->Pixels(); }

void EChunk::AllocSize(std::uint16_t size) {
    length = size;
    isEmpty = size == 0;
    data.assign(size, 0);
}

void EChunk::TakeData(std::vector<std::uint8_t>&& bytes) {
    // `length` has only 16 bits. Without the cut, 70000 bytes would be recorded as a length of
    // 4464 (70000 - 65536).
    if (bytes.size() > UINT16_MAX)
        bytes.resize(UINT16_MAX);
    length = static_cast<std::uint16_t>(bytes.size());
    isEmpty = length == 0;
    data = std::move(bytes);
}

void EChunk::UpdateBitmap() {
    // Pixels() creates the image and calls back here to decode it, so returning at once avoids
    // decoding twice.
    if (!pixels_) {
        Pixels();  // decodes
        return;
    }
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
    // Rows are copied one at a time because QImage may pad its scan lines. A smaller bitmap takes
    // the top left part, and a larger one keeps its other pixels.
    for (int y = 0; y < 64 && y < bitmap.height(); ++y)
        std::memcpy(bitmap.scanLine(y), Pixels().data() + 64 * y,
                    static_cast<std::size_t>(std::min(64, bitmap.width())));
}

bool EChunk::FromBitmap(const QImage& bitmap) {
    if (bitmap.width() != 64 || bitmap.height() != 64 || bitmap.depth() != 8)
        return false;
    // Only the image changes here; `data` holds the old page until UpdateInternal encodes the new
    // pixels.
    for (int y = 0; y < 64; ++y)
        std::memcpy(Pixels().data() + 64 * y, bitmap.constScanLine(y), 64);
    return true;
}

void DecodeSprite(EChunk& c) {
    SpriteColumns columns = ColumnsOf(c);
    DecodeSpritePage(c.data, c.Pixels(), columns);
    TakeColumns(c, columns);
}

bool CompileSprite(EChunk& c) {
    // The compiler works on local bytes and a local layout, which reach the chunk only on success,
    // so a refused sprite keeps its stored bytes.
    std::vector<std::uint8_t> data;
    SpriteColumns columns = ColumnsOf(c);
    if (!CompileSpritePage(c.Pixels(), data, columns))
        return false;
    TakeColumns(c, columns);
    c.TakeData(std::move(data));
    return true;
}

std::size_t CompiledSpriteSize(const EChunk& c) { return CompiledSpritePageSize(c.Pixels()); }

std::string SpriteCompileProblem(const EChunk& c) {
    // The size is the one before rounding up to 512, and exactly kMaxSpriteBytes is still
    // accepted.
    const std::size_t size = CompiledSpriteSize(c);
    if (size == 0)
        return "has no opaque pixel";
    if (size > kMaxSpriteBytes)
        return "needs " + std::to_string(size) + " bytes compiled, more than " + std::to_string(kMaxSpriteBytes);
    return {};
}

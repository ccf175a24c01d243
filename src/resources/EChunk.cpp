// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/EChunk.h"

#include <QImage>
#include <algorithm>
#include <cstring>

namespace {

std::uint16_t Word(const std::vector<std::uint8_t>& d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

void PutWord(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

// A wall page of another length than 4096 bytes shows its first 4096 bytes, missing pixels as
// index 0; it is saved as a 4096-byte page.
void DecodeWall(EChunk& c) {
    PagePixels& pixels = c.Pixels();
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            const std::size_t at = static_cast<std::size_t>(x * 64 + y);
            pixels[static_cast<std::size_t>(y * 64 + x)] = at < c.data.size() ? c.data[at] : 0;
        }
}

void EncodeWall(EChunk& c) {
    const bool whole = c.length == kWallBytes && c.data.size() == kWallBytes;
    if (whole && !c.HasPixels())
        return;
    const PagePixels& pixels = c.Pixels();
    if (!whole)
        c.AllocSize(kWallBytes);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            c.data[static_cast<std::size_t>(x * 64 + y)] = pixels[static_cast<std::size_t>(y * 64 + x)];
}

// True when the sprite's stored bytes decode to its current pixels.
bool SpriteUnedited(const EChunk& c) {
    if (c.data.empty())
        return false;
    if (!c.HasPixels())
        return true;
    EChunk decoded;
    decoded.kind = kChunkSprite;
    decoded.data = c.data;
    DecodeSprite(decoded);
    return decoded.Pixels() == c.Pixels();
}

}  // namespace

EChunk::EChunk(const EChunk& other)
    : kind(other.kind), isEmpty(other.isEmpty), index(other.index), fileOffset(other.fileOffset),
      length(other.length), data(other.data), firstColumn(other.firstColumn), lastColumn(other.lastColumn),
      columnOffsets(other.columnOffsets), pixelCursor(other.pixelCursor),
      pixels_(other.pixels_ ? std::make_unique<PagePixels>(*other.pixels_) : nullptr) {}

EChunk& EChunk::operator=(const EChunk& other) {
    if (this != &other)
        *this = EChunk(other);
    return *this;
}

PagePixels& EChunk::Pixels() {
    if (!pixels_) {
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
    if (bytes.size() > UINT16_MAX)
        bytes.resize(UINT16_MAX);
    length = static_cast<std::uint16_t>(bytes.size());
    isEmpty = length == 0;
    data = std::move(bytes);
}

void EChunk::UpdateBitmap() {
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
    for (int y = 0; y < 64 && y < bitmap.height(); ++y)
        std::memcpy(bitmap.scanLine(y), Pixels().data() + 64 * y, static_cast<std::size_t>(std::min(64, bitmap.width())));
}

bool EChunk::FromBitmap(const QImage& bitmap) {
    if (bitmap.width() != 64 || bitmap.height() != 64 || bitmap.depth() != 8)
        return false;
    for (int y = 0; y < 64; ++y)
        std::memcpy(Pixels().data() + 64 * y, bitmap.constScanLine(y), 64);
    return true;
}

void DecodeSprite(EChunk& c) {
    PagePixels& pixels = c.Pixels();
    pixels.fill(kTransparent);
    c.columnOffsets.fill(0);
    const std::vector<std::uint8_t>& d = c.data;
    const std::size_t size = d.size();
    if (size < 4)
        return;
    c.firstColumn = Word(d, 0);
    c.lastColumn = Word(d, 2);
    if (c.firstColumn > c.lastColumn || c.lastColumn > 63)
        return;
    const std::size_t n = std::size_t{c.lastColumn} - c.firstColumn + 1;
    for (std::size_t i = 0; i < n && 4 + 2 * i + 1 < size; ++i)
        c.columnOffsets[i] = Word(d, 4 + 2 * i);
    c.pixelCursor = 4 + 2 * n;
    for (std::size_t i = 0; i < n; ++i) {
        const int x = c.firstColumn + static_cast<int>(i);
        for (std::size_t at = c.columnOffsets[i]; at + 1 < size; at += 6) {
            const std::uint16_t end = Word(d, at);
            if (end == 0 || at + 5 >= size)
                break;
            const int s = Word(d, at + 4) / 2, e = end / 2;
            for (int y = s; y < std::min(e, 64); ++y) {
                const std::size_t from = c.pixelCursor + static_cast<std::size_t>(y - s);
                if (from < size)
                    pixels[static_cast<std::size_t>(y * 64 + x)] = d[from];
            }
            if (e > s)
                c.pixelCursor += static_cast<std::size_t>(e - s);
        }
    }
}

bool CompileSprite(EChunk& c) {
    auto opaque = [&](int x, int y) { return c.Pixel(x, y) != kTransparent; };
    auto columnUsed = [&](int x) {
        for (int y = 0; y < 64; ++y)
            if (opaque(x, y))
                return true;
        return false;
    };
    int left = 0;
    while (left < 64 && !columnUsed(left))
        ++left;
    if (left == 64)
        return false;
    int right = 63;
    while (!columnUsed(right))
        --right;

    const std::size_t n = static_cast<std::size_t>(right - left + 1);
    const std::size_t head = 4 + 2 * n;
    std::vector<std::uint8_t> pool;
    std::vector<std::uint16_t> words;
    std::array<std::uint16_t, 64> offsets{};
    offsets.fill(0xFFFF);
    for (std::size_t i = 0; i < n; ++i) {
        const int x = left + static_cast<int>(i);
        offsets[i] = static_cast<std::uint16_t>(head + 2 * words.size());
        int y = 63;
        do {
            while (y >= 0 && !opaque(x, y))
                --y;
            if (y < 0)
                break;
            const int e = y;
            while (y >= 0 && opaque(x, y))
                --y;
            const int s = y + 1;
            words.push_back(static_cast<std::uint16_t>((e + 1) * 2));
            words.push_back(static_cast<std::uint16_t>(head + pool.size() - static_cast<std::size_t>(s)));
            words.push_back(static_cast<std::uint16_t>(s * 2));
            for (int row = s; row <= e; ++row)
                pool.push_back(c.Pixel(x, row));
            if (head + pool.size() + 2 * words.size() > kMaxSpriteBytes)
                return false;
        } while (y > 0);
        words.push_back(0);
    }
    const std::size_t size = head + pool.size() + 2 * words.size();
    if (size > kMaxSpriteBytes)
        return false;

    for (std::size_t i = 0; i < n; ++i)
        offsets[i] = static_cast<std::uint16_t>(offsets[i] + pool.size());
    c.firstColumn = static_cast<std::uint16_t>(left);
    c.lastColumn = static_cast<std::uint16_t>(right);
    c.columnOffsets = offsets;
    c.AllocSize(static_cast<std::uint16_t>((size + 511) / 512 * 512));
    std::uint8_t* out = c.data.data();
    PutWord(out, c.firstColumn);
    PutWord(out + 2, c.lastColumn);
    for (std::size_t i = 0; i < n; ++i)
        PutWord(out + 4 + 2 * i, offsets[i]);
    std::memcpy(out + head, pool.data(), pool.size());
    for (std::size_t w = 0; w < words.size(); ++w)
        PutWord(out + head + pool.size() + 2 * w, words[w]);
    return true;
}

std::size_t CompiledSpriteSize(const EChunk& c) {
    int left = 64, right = -1;
    std::size_t opaque = 0, posts = 0;
    for (int x = 0; x < 64; ++x) {
        bool inPost = false;
        for (int y = 0; y < 64; ++y) {
            const bool pixel = c.Pixel(x, y) != kTransparent;
            opaque += pixel;
            posts += pixel && !inPost;
            inPost = pixel;
            if (pixel) {
                left = std::min(left, x);
                right = x;
            }
        }
    }
    if (right < 0)
        return 0;
    const std::size_t n = static_cast<std::size_t>(right - left + 1);
    return 4 + 2 * n + opaque + 2 * (3 * posts + n);
}

std::string SpriteCompileProblem(const EChunk& c) {
    const std::size_t size = CompiledSpriteSize(c);
    if (size == 0)
        return "has no opaque pixel";
    if (size > kMaxSpriteBytes)
        return "needs " + std::to_string(size) + " bytes compiled, more than " + std::to_string(kMaxSpriteBytes);
    return {};
}

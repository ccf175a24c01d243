// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/VswapPages.h"

#include <algorithm>
#include <cstring>

namespace {

// Converts VSWAP wall and sprite pages between their stored bytes and a row-major 64 x 64 pixel
// array. Walls are a plain transposition, while sprites are split into columns and each column
// into posts, the vertical runs of opaque pixels. Decoder and compiler must agree on the order of
// the pixel pool: columns left to right, posts in list order, rows downwards within a post. The
// word helpers do no bounds checks, so callers test the range first.
std::uint16_t Word(const std::vector<std::uint8_t>& d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

void PutWord(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint8_t Pixel(const PagePixels& pixels, int x, int y) { return pixels[static_cast<std::size_t>(y * 64 + x)]; }

}  // namespace

void DecodeWallPage(const std::vector<std::uint8_t>& data, PagePixels& pixels) {
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            const std::size_t at = static_cast<std::size_t>(x * 64 + y);
            pixels[static_cast<std::size_t>(y * 64 + x)] = at < data.size() ? data[at] : 0;
        }
}

// Inverse of DecodeWallPage for a full page; `data` must have room for 4096 bytes.
void EncodeWallPage(const PagePixels& pixels, std::uint8_t* data) {
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            data[static_cast<std::size_t>(x * 64 + y)] = pixels[static_cast<std::size_t>(y * 64 + x)];
}

void DecodeSpritePage(const std::vector<std::uint8_t>& d, PagePixels& pixels, SpriteColumns& columns) {
    pixels.fill(kTransparent);
    columns.offsets.fill(0);
    const std::size_t size = d.size();
    if (size < 4)
        return;
    columns.first = Word(d, 0);
    columns.last = Word(d, 2);
    if (columns.first > columns.last || columns.last > 63)
        return;
    const std::size_t n = std::size_t{columns.last} - columns.first + 1;
    for (std::size_t i = 0; i < n && 4 + 2 * i + 1 < size; ++i)
        columns.offsets[i] = Word(d, 4 + 2 * i);
    // The pool starts right after the column table and is read straight through, so the cursor
    // carries on from post to post and from column to column.
    columns.pixelCursor = 4 + 2 * n;
    for (std::size_t i = 0; i < n; ++i) {
        const int x = columns.first + static_cast<int>(i);
        // A post is three words, and an end word of 0 closes the list. The pool word at `at + 2`
        // is not used here, because the cursor already gives the position.
        for (std::size_t at = columns.offsets[i]; at + 1 < size; at += 6) {
            const std::uint16_t end = Word(d, at);
            if (end == 0 || at + 5 >= size)
                break;
            // Rows are stored doubled and the end is exclusive: a start word of 8 and an end word
            // of 20 cover rows 4 to 9, six pool bytes.
            const int s = Word(d, at + 4) / 2, e = end / 2;
            for (int y = s; y < std::min(e, 64); ++y) {
                const std::size_t from = columns.pixelCursor + static_cast<std::size_t>(y - s);
                if (from < size)
                    pixels[static_cast<std::size_t>(y * 64 + x)] = d[from];
            }
            // Advances by the full post, even where rows beyond 63 or missing bytes were skipped,
            // so later posts stay aligned with the pool.
            if (e > s)
                columns.pixelCursor += static_cast<std::size_t>(e - s);
        }
    }
}

bool CompileSpritePage(const PagePixels& pixels, std::vector<std::uint8_t>& data, SpriteColumns& columns) {
    auto opaque = [&](int x, int y) { return Pixel(pixels, x, y) != kTransparent; };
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
    // An opaque column is known to exist by now, so this search stops at `left` at the latest.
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
        // The pool's final size is not known yet, so this counts as if the posts followed the
        // table directly; the pool size is added once all columns are done.
        offsets[i] = static_cast<std::uint16_t>(head + 2 * words.size());
        int y = 63;
        // Posts are collected from the bottom row upwards, though the pixels inside each go into
        // the pool top down. A transparent column between used ones gets only the closing 0.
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
            // Adding a row number to this word in 16 bits gives the pixel's place in the page. It
            // may wrap: with head 6, an empty pool and start row 60 it is -54, stored as 65482,
            // and 65482 + 60 wraps back to 6.
            words.push_back(static_cast<std::uint16_t>(head + pool.size() - static_cast<std::size_t>(s)));
            words.push_back(static_cast<std::uint16_t>(s * 2));
            for (int row = s; row <= e; ++row)
                pool.push_back(Pixel(pixels, x, row));
            if (head + pool.size() + 2 * words.size() > kMaxSpriteBytes)
                return false;
        } while (y > 0);
        words.push_back(0);
    }
    const std::size_t size = head + pool.size() + 2 * words.size();
    if (size > kMaxSpriteBytes)
        return false;

    // Entries past the last used column stay 0xFFFF.
    for (std::size_t i = 0; i < n; ++i)
        offsets[i] = static_cast<std::uint16_t>(offsets[i] + pool.size());
    columns.first = static_cast<std::uint16_t>(left);
    columns.last = static_cast<std::uint16_t>(right);
    columns.offsets = offsets;
    // The outputs are written only from here on, after every check has passed. A size of 15 is
    // rounded up to 512.
    data.assign((size + 511) / 512 * 512, 0);
    std::uint8_t* out = data.data();
    PutWord(out, columns.first);
    PutWord(out + 2, columns.last);
    for (std::size_t i = 0; i < n; ++i)
        PutWord(out + 4 + 2 * i, offsets[i]);
    std::memcpy(out + head, pool.data(), pool.size());
    for (std::size_t w = 0; w < words.size(); ++w)
        PutWord(out + head + pool.size() + 2 * w, words[w]);
    return true;
}

// Adds up the layout of CompileSpritePage without building it, so the two must change together. A
// single opaque pixel needs 4 + 2 + 1 + 2 · (3 + 1) = 15 bytes. The result is not capped: a fully
// opaque page gives 4740, which the compiler refuses.
std::size_t CompiledSpritePageSize(const PagePixels& pixels) {
    int left = 64, right = -1;
    std::size_t opaque = 0, posts = 0;
    for (int x = 0; x < 64; ++x) {
        bool inPost = false;
        for (int y = 0; y < 64; ++y) {
            const bool pixel = Pixel(pixels, x, y) != kTransparent;
            opaque += pixel;
            // A post is counted at its first pixel, where an opaque pixel follows a transparent
            // one or the column's top.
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

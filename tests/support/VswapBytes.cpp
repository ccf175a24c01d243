// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/VswapBytes.h"

#include <gtest/gtest.h>

// Builds and takes apart VSWAP files for tests, with U16, U32, Put16 and Put32 as the shared
// little-endian layer. MakeVswap writes header, offset table, length table and pages; ParseVswap
// walks the same layout back, and the two decoders turn a page into a 64 by 64 row-major image.
// Field reads go through at(), so one past the end throws instead of returning stray bytes.
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8)); }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (std::uint32_t{U16(b, at + 2)} << 16); }
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

Bytes MakeVswap(std::uint16_t spriteStart, std::uint16_t soundStart, const std::vector<Bytes>& pages) {
    Bytes f;
    const auto n = static_cast<std::uint16_t>(pages.size());
    Put16(f, n);
    Put16(f, spriteStart);
    Put16(f, soundStart);
    // The header takes 6 bytes and each page 4 for its offset and 2 for its length, so with two
    // pages the first starts at 18.
    std::uint32_t at = 6 + 6u * n;
    for (const Bytes& p : pages) {
        Put32(f, at);
        at += static_cast<std::uint32_t>(p.size());
    }
    for (const Bytes& p : pages)
        Put16(f, static_cast<std::uint16_t>(p.size()));
    for (const Bytes& p : pages)
        f.insert(f.end(), p.begin(), p.end());
    return f;
}

Bytes SoundInfo(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries) {
    Bytes b;
    for (auto [page, length] : entries) {
        Put16(b, page);
        Put16(b, length);
    }
    return b;
}

ParsedVswap ParseVswap(const Bytes& file) {
    ParsedVswap v;
    v.n = U16(file, 0);
    v.s = U16(file, 2);
    v.d = U16(file, 4);
    for (std::size_t k = 0; k < v.n; ++k)
        v.offsets.push_back(U32(file, 6 + 4 * k));
    for (std::size_t k = 0; k < v.n; ++k)
        v.lengths.push_back(U16(file, 6 + 4 * std::size_t{v.n} + 2 * k));
    for (std::size_t k = 0; k < v.n; ++k) {
        EXPECT_LE(std::size_t{v.offsets[k]} + v.lengths[k], file.size()) << "page " << k;
        const std::size_t end = std::min(file.size(), std::size_t{v.offsets[k]} + v.lengths[k]);
        // Clamping begin to end gives an empty page for an offset past the file, so a reported
        // failure does not become an invalid iterator range.
        const std::size_t begin = std::min<std::size_t>(v.offsets[k], end);
        v.pages.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(begin),
                             file.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return v;
}

Image DecodeWallPage(const Bytes& page) {
    Image img{};
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            img[static_cast<std::size_t>(y * 64 + x)] = page.at(static_cast<std::size_t>(x * 64 + y));
    return img;
}

Image DecodeSpritePage(const Bytes& page) {
    Image img;
    img.fill(255);
    const int left = U16(page, 0), right = U16(page, 2);
    for (int x = left; x <= right; ++x) {
        std::size_t post = U16(page, 4 + 2 * static_cast<std::size_t>(x - left));
        // A zero first word ends the column's posts; each post is three words, hence 6 bytes.
        for (; U16(page, post) != 0; post += 6) {
            // Rows are stored doubled: words 20 and 8 draw rows 4 to 9.
            const int end = U16(page, post) / 2, start = U16(page, post + 4) / 2;
            // The base counts from row 0, not from the post's start, and the sum wraps at 16 bits:
            // base 65530 with row 10 reads byte 4.
            const std::uint16_t base = U16(page, post + 2);
            for (int y = start; y < end; ++y)
                img[static_cast<std::size_t>(y * 64 + x)] = page.at(static_cast<std::uint16_t>(base + y));
        }
    }
    return img;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// An independent VSWAP writer and reader for tests: little-endian fields, files laid out by the
// test itself, and pages decoded the way the game draws them.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/FileBytes.h"

using Image = std::array<std::uint8_t, 4096>;

std::uint16_t U16(const Bytes& b, std::size_t at);
std::uint32_t U32(const Bytes& b, std::size_t at);
void Put16(Bytes& b, std::uint16_t v);
void Put32(Bytes& b, std::uint32_t v);

// A VSWAP file laid out by the test itself: pages in order right after the tables.
Bytes MakeVswap(std::uint16_t spriteStart, std::uint16_t soundStart, const std::vector<Bytes>& pages);
// A sound info page from (first page, length) entries.
Bytes SoundInfo(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries);

// The file as the game reads it, parsed without the code under test.
struct ParsedVswap {
    std::uint16_t n = 0, s = 0, d = 0;
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint16_t> lengths;
    std::vector<Bytes> pages;
};
ParsedVswap ParseVswap(const Bytes& file);
// Wall page to image (column-major source).
Image DecodeWallPage(const Bytes& page);
// Sprite page to image the way the game draws it: word 1 locates each post's pixels.
Image DecodeSpritePage(const Bytes& page);

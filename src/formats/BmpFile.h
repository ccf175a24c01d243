// SPDX-License-Identifier: GPL-3.0-or-later
// Palette images as Windows BMP files: uncompressed, rows bottom-up, 4 or 8 bits per pixel; and
// the bits per pixel any BMP file's header states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PaletteImage {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;  // one palette index per byte, top row first
    std::size_t stride = 0;                // bytes from the start of one row to the next
    std::vector<std::uint32_t> colours;    // 0xAARRGGBB; 16 or fewer give 4 bits per pixel
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;
};

// Replaces `file` with the file's bytes, reusing its storage; each index is written as
// remap[index] when `remap` (256 entries) is given. False (and `file` empty) when the bitmap has
// no pixels or more than 256 colours.
bool EncodeIndexedBmp(const PaletteImage& bitmap, std::vector<std::uint8_t>& file, const std::uint8_t* remap = nullptr);

// The bits per pixel of a BMP file's info header (core or Windows form); 0 when the bytes are
// not a BMP file.
int BmpBitsPerPixel(const std::vector<std::uint8_t>& file);

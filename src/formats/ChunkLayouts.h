// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes inside expanded VGAGRAPH chunks: a font's header and pixels, a picture's four planes,
// an end screen's cells, and the raw screen dump (*.rsd) an end screen is exchanged as.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::size_t kFontHeaderBytes = 770;  // height, 256 locations, 256 widths

using FontLocations = std::array<std::uint16_t, 256>;
using FontWidths = std::array<std::uint8_t, 256>;

// Reads a font chunk: the 16-bit height, 256 16-bit locations, 256 widths, then every byte after
// them as the pixels. False (nothing set) for fewer than 770 bytes.
bool ReadFontChunk(const std::uint8_t* data, std::size_t length, std::uint16_t& height, FontLocations& location,
                   FontWidths& width, std::vector<std::uint8_t>& pixels);
// The chunk of exactly 770 + pixels.size() bytes in that layout.
std::vector<std::uint8_t> FontChunkBytes(std::uint16_t height, const FontLocations& location, const FontWidths& width,
                                         const std::vector<std::uint8_t>& pixels);
// location[c] = 770 + the pixel bytes (height · width) of the characters before c, in 16 bits;
// 0 for a character of width 0, as the games store it.
FontLocations FontPixelLocations(std::uint16_t height, const FontWidths& width);

// A picture's planar form: byte p · (w / 4) · h + y · (w / 4) + k is the pixel in column 4k + p,
// row y. Both buffers hold width · height bytes; the width is a multiple of 4.
void PlanarToPixels(const std::uint8_t* planar, int width, int height, std::uint8_t* pixels);
void PixelsToPlanar(const std::uint8_t* pixels, int width, int height, std::uint8_t* planar);

// A text screen of 80 x 25 cells, each a 16-bit word: low byte character, high byte attribute.
inline constexpr std::size_t kScreenDumpBytes = 4000;
using ScreenCells = std::array<std::uint16_t, 2000>;

// The cells of the 4000 bytes at `bytes`.
void ReadScreenCells(const std::uint8_t* bytes, ScreenCells& cells);
// The 4000-byte raw screen dump.
std::vector<std::uint8_t> ScreenDumpBytes(const ScreenCells& cells);
// An end screen chunk's cells: the 4000 bytes after its 7-byte header. False (cells untouched)
// for a chunk of fewer than 4007 bytes.
bool ReadEndScreenChunk(const std::uint8_t* data, std::size_t length, ScreenCells& cells);
// The 4008-byte end screen chunk: the header, the cells, 0x1A.
std::vector<std::uint8_t> EndScreenChunkBytes(const ScreenCells& cells);

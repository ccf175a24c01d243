// SPDX-License-Identifier: GPL-3.0-or-later
// Walls, sprites and pictures as 8-bit PNG files for image editors: the game palette as the
// file's palette, a sprite's transparent index as a fully transparent palette entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EChunk;
class EVGABmp;

// Writes the chunk's 64 x 64 pixels with the 256 colours of `palette` (0xAARRGGBB); for a sprite
// entry 255 has alpha 0. False when the file cannot be written.
bool ExportChunkPng(const EChunk& chunk, const std::string& path, const std::vector<std::uint32_t>& palette);
// The same for a picture at its size (all colours opaque).
bool ExportPicturePng(const EVGABmp& picture, const std::string& path, const std::vector<std::uint32_t>& palette);

// SPDX-License-Identifier: GPL-3.0-or-later
// Pages and pictures as PNG files in the game palette, and back to palette indices.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace modtree {

namespace fs = std::filesystem;

// The PNG quality of every image the tree holds; Qt turns it into zlib level (100 - q) * 9 / 91,
// here 1: fast enough that a whole game unpacks in a fraction of a second, and a tenth of the
// size of uncompressed rows.
inline constexpr int kPngQuality = 80;

// An indexed image of `width` by `height` palette indices (row-major) in the game's colours;
// with `transparent`, index 255 is fully transparent (sprites).
QImage GameImage(const std::uint8_t* pixels, int width, int height, bool transparent);
// Writes an image as PNG at kPngQuality; false when the file cannot be written.
bool SavePng(const QImage& image, const fs::path& path);

// Reads a PNG into palette indices. A pixel keeps its index when the file's colour table holds
// the game's colour at that index; any other pixel takes the first game index of its colour.
// With `transparent`, a fully transparent pixel is index 255. Returns the reason the file
// cannot be used (not a readable image, a colour not in the palette, a pixel neither opaque nor
// transparent), or empty.
std::string ReadGamePng(const fs::path& path, bool transparent, std::vector<std::uint8_t>& pixels, int& width,
                        int& height);

}  // namespace modtree

// SPDX-License-Identifier: GPL-3.0-or-later
// VGAGRAPH pictures in their planar and linear forms, and the 768-byte palette chunk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/VgaItem.h"

class QImage;

inline constexpr int kMaxPictureWidth = 320;
inline constexpr int kMaxPictureHeight = 200;

class EVGABmp : public EVgaItem {
public:
    // With `width` and `height` set: takes width * height planar bytes of the chunk. False, with
    // both forms zero at that size, when the width is not a multiple of 4 or the chunk is
    // shorter.
    bool ImportBuffer(const std::uint8_t* data, std::size_t length);
    // Rebuilds the planar form from the pixels and copies its width * height bytes to
    // `destination`.
    void ExportBuffer(std::uint8_t* destination);
    // Planar form into pixels, and back; false (nothing changed) unless the width is a multiple
    // of 4 and both forms hold width * height bytes.
    bool InterleaveMapperFWD();
    bool InterleaveMapperREW();

    // Makes `bitmap` the picture's size (8 bits per pixel, keeping its colour table) and copies
    // the rows of pixels into it, top row first.
    void ToBitmap(QImage& bitmap) const;
    // Takes the size and rows of an 8-bit bitmap. False (picture unchanged) unless it has 8 bits
    // per pixel, 1..320 by 1..200 pixels and a width that is a multiple of 4.
    bool PushBitmapData(const QImage& bitmap);

    bool LoadChunk(const std::uint8_t* data, std::size_t length) override { return ImportBuffer(data, length); }
    std::vector<std::uint8_t> PackChunk() override;

    std::vector<std::uint8_t> planar;
    std::vector<std::uint8_t> pixels;  // pixels[y * width + x]
    std::int16_t width = 0;
    std::int16_t height = 0;

private:
    std::size_t Area() const;
};

class EPalette : public EVgaItem {
public:
    EPalette() { colours.fill(0); }
    // Keeps the first min(length, 768) bytes; the rest stay as they were.
    bool LoadChunk(const std::uint8_t* data, std::size_t length) override;
    std::vector<std::uint8_t> PackChunk() override;
    // Zeroes the palette and reads up to 768 bytes of the file into it; false (nothing changed)
    // when the file cannot be read. The caller marks the VGA files changed.
    bool ImportFile(const std::string& path);
    // Writes the 768 bytes; false when the file cannot be written.
    bool ExportFile(const std::string& path) const;

    std::array<std::uint8_t, 768> colours{};  // red, green, blue per palette index
};

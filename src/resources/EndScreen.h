// SPDX-License-Identifier: GPL-3.0-or-later
// An 80 x 25 text-mode end screen: its chunk, its raw screen dump file and its 640 x 400 image.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/ChunkLayouts.h"
#include "resources/VgaItem.h"

inline constexpr const char* kScreenCreateErrorText = QT_TRANSLATE_NOOP("Quorvik", "Error: Cannot create file");
inline constexpr const char* kScreenOpenErrorText = QT_TRANSLATE_NOOP("Quorvik", "Error: Cannot open file");
inline constexpr const char* kScreenFormatErrorText =
    QT_TRANSLATE_NOOP("Quorvik", "Error: Invalid file format, must be 4000 bytes in raw format");
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// A failed screen dump import or export, carrying its fixed message.
class ScreenDumpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EEndScreen : public EVgaItem {
public:
    // A blank screen (every cell a space with attribute 7). Throws std::runtime_error when the
    // built-in font "VGAFONT" is missing or invalid.
    EEndScreen();

    // Takes the 4000 cell bytes after the 7-byte header; false (screen unchanged) for a chunk of
    // fewer than 4007 bytes.
    bool LoadChunk(const std::uint8_t* data, std::size_t length) override;
    // The 4008-byte chunk: header, cells, 0x1A.
    std::vector<std::uint8_t> PackChunk() override;

    std::uint8_t Character(int x, int y) const { return static_cast<std::uint8_t>(Cell(x, y)); }
    std::uint8_t Attribute(int x, int y) const { return static_cast<std::uint8_t>(Cell(x, y) >> 8); }
    // Redraws the cells of the rectangle (clipped to the screen) into the image.
    void Render(int x0, int y0, int columns, int rows);
    // The rendered screen, 640 x 400, 24 bits per pixel; painted 1:1 at (0, 0). The image is
    // drawn when it is first asked for after the cells were taken, so that a screen that is never
    // shown costs no image (a VGAGRAPH can hold hundreds of them in little room).
    const QImage& Image() const;

    // The 4000 cell bytes of a raw screen dump; throws ScreenDumpError with
    // "Error: Cannot create file".
    void ExportFile(const std::string& path) const;
    // Throws ScreenDumpError with "Error: Cannot open file" or "Error: Invalid file format, must
    // be 4000 bytes in raw format" (screen unchanged); otherwise takes the cells.
    // The caller marks the VGA files changed.
    void ImportFile(const std::string& path);

    ScreenCells cells{};  // y * 80 + x; low byte character, high byte attribute

private:
    std::uint16_t Cell(int x, int y) const { return cells[static_cast<std::size_t>(y * kScreenColumns + x)]; }
    // Draws the rectangle into the image, the whole screen first when the image is out of date.
    void Paint(int x0, int y0, int columns, int rows) const;

    mutable QImage image;
    mutable bool stale_ = true;
};

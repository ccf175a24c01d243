// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/EndScreen.h"

#include <algorithm>
#include <cstring>

#include "platform/GameFile.h"
#include "platform/Resources.h"
#include "resources/WsfFont.h"

namespace {

// The high byte is attribute 7 and the low byte 0x20, a space.
constexpr std::uint16_t kBlankCell = 0x0720;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// The built-in text-mode font, loaded once; empty when it is missing.
const std::vector<std::uint8_t>& TextFont() {
    static const std::vector<std::uint8_t> font = [] {
        std::vector<std::uint8_t> bytes;
        platform::LoadBuiltInResource("VGAFONT", bytes);
        return bytes;
    }();
    return font;
}

// Throws as EWSF does when the built-in font cannot be loaded; checked once.
void CheckTextFont() {
    // The exception is caught inside the initialiser because a static whose initialiser throws
    // counts as uninitialised and would be tried again on the next call. When the check failed,
    // the font is constructed once more below, so that each caller gets the original exception.
    static const bool valid = [] {
        try {
            EWSF check(TextFont().data(), TextFont().size());
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }();
    if (!valid)
        EWSF(TextFont().data(), TextFont().size());
}

}  // namespace

EEndScreen::EEndScreen() {
    CheckTextFont();
    cells.fill(kBlankCell);
}

bool EEndScreen::LoadChunk(const std::uint8_t* data, std::size_t length) {
    if (!ReadEndScreenChunk(data, length, cells))
        return false;
    stale_ = true;
    return true;
}

std::vector<std::uint8_t> EEndScreen::PackChunk() { return EndScreenChunkBytes(cells); }

void EEndScreen::Render(int x0, int y0, int columns, int rows) { Paint(x0, y0, columns, rows); }

const QImage& EEndScreen::Image() const {
    // An empty rectangle is enough: Paint first draws the whole screen when the image is stale,
    // and then has no cells left to draw.
    if (stale_)
        Paint(0, 0, 0, 0);
    return image;
}

void EEndScreen::Paint(int x0, int y0, int columns, int rows) const {
    if (stale_) {
        // The flag is cleared before the nested call, which would otherwise enter this branch
        // again without end. Only LoadChunk and ImportFile set it again, so code that writes
        // `cells` directly has to call Render for the cells it changed.
        stale_ = false;
        image = QImage(kScreenColumns * kGlyphWidth, kScreenRows * kGlyphHeight, QImage::Format_BGR888);
        Paint(0, 0, kScreenColumns, kScreenRows);
    }
    EWSF font(TextFont().data(), TextFont().size());
    std::array<std::uint8_t, kGlyphWidth * kGlyphHeight * 3> glyph{};
    font.SetOpaque(true);
    font.SetTargetSize(kGlyphWidth, kGlyphHeight);
    font.SetTarget(glyph.data());
    font.SwapPaletteOrder();  // the image is blue, green, red
    // The rectangle is clipped to the screen: x0 = 78 with 5 columns gives x1 = min(83, 80) = 80,
    // so columns 78 and 79 are drawn. A negative start is raised to 0 in the loops.
    const int x1 = std::min(x0 + columns, kScreenColumns), y1 = std::min(y0 + rows, kScreenRows);
    for (int y = std::max(y0, 0); y < y1; ++y)
        for (int x = std::max(x0, 0); x < x1; ++x) {
            font.SetAttribute(Attribute(x, y));
            font.DrawChar(0, 0, Character(x, y));
            for (int k = 0; k < kGlyphHeight; ++k)
                std::memcpy(image.scanLine(kGlyphHeight * y + k) + 3 * kGlyphWidth * x,
                            glyph.data() + 3 * kGlyphWidth * k, 3 * kGlyphWidth);
        }
}

void EEndScreen::ExportFile(const std::string& path) const {
    if (!platform::WriteFileBytes(path, ScreenDumpBytes(cells)))
        throw ScreenDumpError(kScreenCreateErrorText);
}

void EEndScreen::ImportFile(const std::string& path) {
    std::vector<std::uint8_t> dump;
    if (!platform::ReadFileBytes(path, dump, kScreenDumpBytes + 1))
        throw ScreenDumpError(kScreenOpenErrorText);
    // ReadScreenCells receives only a pointer, so the size has to be checked before it. Throwing
    // here also leaves the present cells untouched.
    if (dump.size() != kScreenDumpBytes)
        throw ScreenDumpError(kScreenFormatErrorText);
    ReadScreenCells(dump.data(), cells);
    stale_ = true;
}

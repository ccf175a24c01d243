// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/VgaFont.h"

#include <algorithm>
#include <cstring>

#include "platform/GameFile.h"

namespace {

constexpr std::uint8_t kWsfInk = 255;
constexpr std::uint8_t kChunkInk = 15;
constexpr std::size_t kMaxFontChunk = 65536;
constexpr std::uint8_t kPreviewAttribute = 240;  // black ink; the font is not opaque

}  // namespace

// The order matters: ToWsf works from the fields that ReadFontChunk fills, and BuildPreview draws
// with the WSF form that ToWsf sets.
bool EFont::LoadChunk(const std::uint8_t* data, std::size_t length) {
    pixels.clear();
    pixelBytes = 0;
    if (!ReadFontChunk(data, length, height, location, width, pixels))
        return false;
    pixelBytes = static_cast<int>(pixels.size());
    // The WSF form holds the height in one byte; the test comes before ToWsf, whose cast would cut
    // a larger one.
    if (height > 255 || !ToWsf())
        return false;
    BuildPreview();
    return true;
}

// Every non-zero pixel becomes 255, so different ink values merge into one. The bytes are loaded
// into a separate EWSF first, and wsf_ changes only when that succeeds.
bool EFont::ToWsf() {
    std::vector<std::uint8_t> ink(pixels.size());
    std::transform(pixels.begin(), pixels.end(), ink.begin(), [](std::uint8_t p) { return p ? kWsfInk : 0; });
    const std::vector<std::uint8_t> raw = WsfBytes(false, static_cast<std::uint8_t>(height), width, ink, ink.size());
    EWSF converted;
    if (!converted.LoadRawBuffer(raw.data(), raw.size()))
        return false;
    wsf_.Assign(converted);
    return true;
}

// The raw form is the height in byte 0, 256 widths from byte 1, then the pixels. The locations
// come last because they are computed from the new height and widths.
void EFont::FromWsf() {
    const std::vector<std::uint8_t> raw = wsf_.SaveRawBuffer();
    height = raw[0];
    std::copy_n(raw.begin() + 1, 256, width.begin());
    pixels.clear();
    for (std::size_t i = kRawWsfHeaderBytes; i < raw.size(); ++i)
        pixels.push_back(raw[i] ? kChunkInk : 0);
    pixelBytes = static_cast<int>(pixels.size());
    ComputeLocations();
}

void EFont::ComputeLocations() { location = FontPixelLocations(height, width); }

// The chunk is rebuilt from the WSF form, so edits made there are what gets written; values set
// directly in pixels, width or height are overwritten.
std::vector<std::uint8_t> EFont::PackChunk() {
    FromWsf();
    return FontChunkBytes(height, location, width, pixels);
}

void EFont::BuildPreview() {
    // The row is as wide as all characters with one gap column each: 256 characters of width 8
    // need 256 * 9 = 2304 pixels. A character of width 0 still takes its gap.
    int w = 0;
    for (std::uint8_t cw : width)
        w += cw + 1;
    // The height comes through service_ from wsf_, so the WSF form has to be set before the
    // preview is built.
    const int h = Height();
    std::vector<std::uint8_t> surface(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (std::size_t i = 0; i < surface.size(); i += 3)
        surface[i + 2] = 240;  // blue, green, red: a red ground
    wsf_.SetTargetSize(w, h);
    wsf_.SetTarget(surface.data());
    int x = 0;
    for (int c = 0; c < 256; ++c) {
        wsf_.SetAttribute(kPreviewAttribute);
        wsf_.DrawChar(x, 0, c);
        x += width[static_cast<std::size_t>(c)] + 1;
    }
    // `surface` ends with this function, so wsf_ must not go on drawing into it.
    wsf_.SetTarget(nullptr);
    wsf_.SetTargetSize(0, 0);
    preview = QImage(w, h, QImage::Format_BGR888);
    // The rows of `surface` are exactly w * 3 bytes, those of a QImage are padded to a multiple of
    // 4: for w = 5, 15 against 16. One copy of the whole would skew the picture.
    for (int y = 0; y < preview.height(); ++y)
        std::memcpy(preview.scanLine(y), surface.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3,
                    static_cast<std::size_t>(w) * 3);
}

// Both checks run on a separate EWSF, so a refused file leaves the font alone. FromWsf must come
// before BuildPreview, which reads the new widths, and DropStored makes a save use the new
// contents instead of the stored chunk.
bool EFont::ImportWsf(const std::string& path) {
    EWSF loaded;
    if (!loaded.LoadFile(path) || kFontHeaderBytes + loaded.pixels.size() > kMaxFontChunk)
        return false;
    wsf_.Assign(loaded);
    FromWsf();
    BuildPreview();
    DropStored();
    return true;
}

// Reads the file again and tests it step by step; each message relies on the earlier tests having
// passed.
std::string EFont::WsfImportProblem(const std::string& path) {
    using std::to_string;
    std::vector<std::uint8_t> file;
    if (!platform::ReadFileBytes(path, file))
        return "The file cannot be read.";
    if (file.size() < kWsfHeaderBytes)
        return "The file holds " + to_string(file.size()) + " bytes; a WSF font has at least " +
               to_string(kWsfHeaderBytes) + ".";
    if (!HasWsfMagic(file.data(), file.size()))
        return std::string("The file is no WSF font: it does not begin with \"") + kWsfMagic + "\".";
    std::uint8_t fontHeight = 0;
    WsfWidths widths{};
    std::vector<std::uint8_t> fontPixels;
    // The height and widths are used even when the pixels are cut short, since they tell how many
    // bytes the file should have had. The size test above makes sure that the header is there.
    const bool whole = ReadRawWsf(file.data() + kWsfMagicBytes, file.size() - kWsfMagicBytes, false, fontHeight, widths,
                                  fontPixels);
    const std::size_t pixelBytes = WsfPixelBytes(fontHeight, widths);
    if (!whole)
        return "The file ends too early: its height and character widths need " +
               to_string(kWsfHeaderBytes + pixelBytes) + " bytes, it holds " + to_string(file.size()) + ".";
    if (kFontHeaderBytes + pixelBytes > kMaxFontChunk)
        return "The font is too large: its chunk would take " + to_string(kFontHeaderBytes + pixelBytes) +
               " bytes, the game's limit is " + to_string(kMaxFontChunk) + ".";
    return {};
}

// For a font kept as stored, the WSF form does not hold the chunk's contents, so nothing is
// written.
bool EFont::ExportWsf(const std::string& path) { return !IsStored() && wsf_.SaveFile(path); }

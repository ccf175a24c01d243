// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/WsfFont.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/GameFile.h"

namespace {

using Colour = std::array<std::uint8_t, 3>;

// The standard 16 colours of the text mode, red, green, blue.
constexpr std::array<Colour, 16> kTextPalette = {{{0, 0, 0},
                                                  {0, 0, 128},
                                                  {0, 128, 0},
                                                  {0, 128, 128},
                                                  {128, 0, 0},
                                                  {128, 0, 128},
                                                  {128, 128, 0},
                                                  {192, 192, 192},
                                                  {128, 128, 128},
                                                  {0, 0, 255},
                                                  {0, 255, 0},
                                                  {0, 255, 255},
                                                  {255, 0, 0},
                                                  {255, 0, 255},
                                                  {255, 255, 0},
                                                  {255, 255, 255}}};

}  // namespace

// Nothing is checked here. DrawChar takes both its clipping limits and its row stride from these
// values, so they must match the surface given to SetTarget.
void EFontBase::SetTargetSize(int width, int height) {
    targetWidth = width;
    targetHeight = height;
}

void EFontBase::SetTarget(std::uint8_t* surface) { target = surface; }

// A code outside 0..255 gives width 0 but still the font's height.
void EFontBase::GetCharSize(int c, int& width, int& height) const {
    width = c >= 0 && c < 256 ? widths[static_cast<std::size_t>(c)] : 0;
    height = this->height;
}

void EFontBase::DrawText(int x, int y, const std::string& text) {
    // Unsigned, so that bytes from 128 up index the upper half of the widths instead of turning
    // negative.
    for (unsigned char c : text) {
        DrawChar(x, y, c);
        x += widths[c];
    }
}

void EFontBase::DrawTextCentred(int y, const std::string& text) {
    // Text wider than the target starts at a negative x and loses both ends to clipping: 120
    // pixels on a target of 100 start at -10.
    int w = 0, h = 0;
    MeasureText(text, w, h);
    DrawText((targetWidth - w) / 2, y, text);
}

void EFontBase::MeasureText(const std::string& text, int& w, int& h) const {
    w = 0;
    for (unsigned char c : text)
        w += widths[c];
    h = height;
}

EWSF::EWSF() { Reset(); }

// The delegated constructor has already set the initial state. A caller that wants a bool instead
// of an exception can default-construct and call LoadBuffer.
EWSF::EWSF(const std::uint8_t* data, std::size_t length) : EWSF() {
    if (!LoadBuffer(data, length))
        throw std::runtime_error("EWSF::EWSF: Buffer invalid!");
}

// Characters lie back to back, one byte per pixel: with height 16 and widths 8 and 6 first, the
// offsets begin 0, 128, 224. Must run again after a change of height or widths, because drawing
// and the service find characters through the offsets.
int EWSF::ComputeLayout() {
    int total = 0;
    for (std::size_t c = 0; c < 256; ++c) {
        offsets[c] = total;
        sizes[c] = widths[c] * height;
        total += sizes[c];
    }
    return total;
}

void EWSF::DrawChar(int x, int y, int c) {
    if (!target || c < 0 || c > 255)
        return;
    const int w = widths[static_cast<std::size_t>(c)];
    // Clips the cell to the target. With x = -3 and w = 8 the columns 0..4 are drawn, from source
    // columns 3..7; a cell wholly outside gives an empty range and the loops do not run.
    const int x0 = std::max(x, 0), x1 = std::min(x + w, targetWidth);
    const int y0 = std::max(y, 0), y1 = std::min(y + static_cast<int>(height), targetHeight);
    // The mask keeps the index inside the 16 entries, since the colour fields are public and can
    // hold any byte.
    const Colour& ink = palette[foreground & 15];
    const Colour& ground = palette[background & 15];
    const std::size_t base = static_cast<std::size_t>(offsets[static_cast<std::size_t>(c)]);
    for (int py = y0; py < y1; ++py) {
        std::uint8_t* out = target + (static_cast<std::size_t>(py) * static_cast<std::size_t>(targetWidth) + x0) * 3;
        const std::size_t row = base + static_cast<std::size_t>(py - y) * static_cast<std::size_t>(w);
        for (int px = x0; px < x1; ++px, out += 3) {
            const std::size_t at = row + static_cast<std::size_t>(px - x);
            // A position past the end of the buffer counts as ground, so a font with missing
            // pixels draws blanks instead of reading outside.
            if (at < pixels.size() && pixels[at] != 0)
                std::memcpy(out, ink.data(), 3);
            else if (opaque)
                std::memcpy(out, ground.data(), 3);
        }
    }
}

// Every load starts here, so a load also drops the target, its size, the opaque flag and any
// swapped palette; set them again afterwards. The attribute and its two colours stay.
void EWSF::Reset() {
    pixels.clear();
    dataSize = 0;
    target = nullptr;
    targetWidth = targetHeight = 0;
    bytesPerPixel = 1;
    opaque = false;
    palette = kTextPalette;
}

void EWSF::CopyFrom(const EWSF& other) {
    palette = other.palette;
    magic = other.magic;
    height = other.height;
    widths = other.widths;
    offsets = other.offsets;
    sizes = other.sizes;
    target = other.target;
    targetWidth = other.targetWidth;
    targetHeight = other.targetHeight;
    bytesPerPixel = other.bytesPerPixel;
    attribute = other.attribute;
    background = other.background;
    foreground = other.foreground;
    opaque = other.opaque;
    pixels.clear();
    if (!other.pixels.empty()) {
        // The size comes from the copied height and widths, not from the other buffer: a shorter
        // source leaves zeros at the end, a longer one is cut.
        pixels.assign(static_cast<std::size_t>(ComputeLayout()), 0);
        std::copy_n(other.pixels.begin(), std::min(pixels.size(), other.pixels.size()), pixels.begin());
    }
    dataSize = static_cast<int>(pixels.size());
}

// DrawChar copies the three bytes as they stand, so this adapts the font to a surface with the
// opposite channel order. A second call restores the first order.
void EWSF::SwapPaletteOrder() {
    for (Colour& c : palette)
        std::swap(c[0], c[2]);
}

// High four bits are the background, low four the foreground: 0x1E gives background 1 and
// foreground 14.
void EWSF::SetAttribute(std::uint8_t a) {
    attribute = a;
    background = static_cast<std::uint8_t>(a >> 4);
    foreground = static_cast<std::uint8_t>(a & 15);
}

void EWSF::DrawTextCells(int column, int row, std::uint8_t a, const std::string& text) {
    if (column < 0 || row < 0 || column >= 80 || row >= 25)
        return;
    for (unsigned char c : text) {
        // Set inside the loop, so an empty text leaves the current attribute alone. It stays in
        // force after the call.
        SetAttribute(a);
        // The pitch is fixed whatever the character's own width. Two characters from column 79 of
        // row 0 land at (632, 0) and (0, 16).
        DrawChar(column * 8, row * 16, c);
        if (++column == 80) {
            column = 0;
            if (++row == 25)
                return;
        }
    }
}

// `data` begins with the height; the pixels follow the widths.
bool EWSF::LoadLayout(const std::uint8_t* data, std::size_t length, bool exact) {
    const bool whole = ReadRawWsf(data, length, exact, height, widths, pixels);
    // Runs even after a failed read, so that the offsets agree with whatever height and widths are
    // now held.
    ComputeLayout();
    dataSize = static_cast<int>(pixels.size());
    return whole;
}

bool EWSF::LoadBuffer(const std::uint8_t* data, std::size_t length) {
    Reset();
    if (length < kWsfHeaderBytes || !HasWsfMagic(data, length))
        return false;
    std::copy_n(data, kWsfMagicBytes, magic.begin());
    // The array has one byte more than the magic, for this terminator.
    magic[kWsfMagicBytes] = 0;
    return LoadLayout(data + kWsfMagicBytes, length - kWsfMagicBytes, true);
}

bool EWSF::LoadRawBuffer(const std::uint8_t* data, std::size_t length) {
    Reset();
    return data && length >= kRawWsfHeaderBytes && LoadLayout(data, length, true);
}

bool EWSF::LoadFile(const std::string& path) {
    Reset();
    std::vector<std::uint8_t> file;
    if (!platform::ReadFileBytes(path, file) || file.size() < kWsfHeaderBytes)
        return false;
    // Copied before the test, so a file refused for its magic still leaves its first bytes in the
    // field; LoadBuffer tests first and keeps the old value.
    std::copy_n(file.begin(), kWsfMagicBytes, magic.begin());
    magic[kWsfMagicBytes] = 0;
    if (!HasWsfMagic(file.data(), file.size()))
        return false;
    return LoadLayout(file.data() + kWsfMagicBytes, file.size() - kWsfMagicBytes, false);
}

std::vector<std::uint8_t> EWSF::SaveRawBuffer() {
    // The count is dataSize, not the layout's total, so code that changes the pixels directly must
    // update dataSize too. A negative value counts as 0 rather than wrapping to a huge size.
    return WsfBytes(false, height, widths, pixels, static_cast<std::size_t>(std::max(dataSize, 0)));
}

std::vector<std::uint8_t> EWSF::SaveBuffer() {
    return WsfBytes(true, height, widths, pixels, static_cast<std::size_t>(std::max(dataSize, 0)));
}

bool EWSF::SaveFile(const std::string& path) {
    // Unlike SaveBuffer, this counts by the current height and widths, and refreshes the offsets
    // on the way.
    const std::size_t count = static_cast<std::size_t>(ComputeLayout());
    return platform::WriteFileBytes(path, WsfBytes(true, height, widths, pixels, count));
}

void EWSF::Assign(const EWSF& other) {
    pixels.clear();
    CopyFrom(other);
}

// Neither pixels nor offsets follow the new height; call Relayout once the pixels fit it.
void EFontBaseService::SetHeight(std::uint8_t h) {
    if (h <= 100)
        font_->height = h;
}

std::uint8_t EFontBaseService::GetWidth(int c) const {
    return c >= 0 && c < 256 ? font_->widths[static_cast<std::size_t>(c)] : 0;
}

void EFontBaseService::SetWidth(int c, std::uint8_t w) {
    if (c >= 0 && c < 256)
        font_->widths[static_cast<std::size_t>(c)] = w;
}

void EFontBaseService::SetPixels(std::vector<std::uint8_t> buffer) {
    font_->pixels = std::move(buffer);
    font_->dataSize = static_cast<int>(font_->pixels.size());
}

// Clamped to 0..size, so the result is always a valid position in the buffer. The code itself is
// not checked; callers do that first.
std::size_t EFontBaseService::Begin(int c) const {
    return std::min(static_cast<std::size_t>(std::max(font_->offsets[static_cast<std::size_t>(c)], 0)),
                    font_->pixels.size());
}

// With height 16, width 8, one byte per pixel and a start of 128 the end is 256, or 200 if the
// buffer holds only 200 bytes.
std::size_t EFontBaseService::End(int c) const {
    const std::size_t bytes = static_cast<std::size_t>(font_->height) * font_->widths[static_cast<std::size_t>(c)] *
                              static_cast<std::size_t>(std::max(font_->bytesPerPixel, 0));
    return std::min(Begin(c) + bytes, font_->pixels.size());
}

// The pointer says nothing about the length: a character of width 0 can get one too, to bytes that
// belong to the next character.
std::uint8_t* EFontBaseService::CharPixels(int c) {
    if (c < 0 || c > 255 || Begin(c) >= font_->pixels.size())
        return nullptr;
    return font_->pixels.data() + Begin(c);
}

void EFontBaseService::PutChar(int c, const std::uint8_t* source) {
    if (c < 0 || c > 255 || !source)
        return;
    // The count is the clipped range, and `source` must hold at least that many bytes.
    std::copy(source, source + (End(c) - Begin(c)), font_->pixels.begin() + static_cast<std::ptrdiff_t>(Begin(c)));
}

void EFontBaseService::ClearChar(int c) {
    if (c < 0 || c > 255)
        return;
    std::fill(font_->pixels.begin() + static_cast<std::ptrdiff_t>(Begin(c)),
              font_->pixels.begin() + static_cast<std::ptrdiff_t>(End(c)), 0);
}

void EFontBaseService::SetPixel(int c, int x, int y, int byte, std::uint8_t value) {
    if (c < 0 || c > 255 || y < 0 || y >= font_->height || x < 0 || x >= font_->widths[static_cast<std::size_t>(c)] ||
        byte < 0 || byte >= font_->bytesPerPixel)
        return;
    // Row by row from the character's start: width 8, one byte per pixel, x = 3 and y = 2 give
    // byte 19.
    const std::size_t at = Begin(c) +
                           static_cast<std::size_t>(
                               (y * font_->widths[static_cast<std::size_t>(c)] + x) * font_->bytesPerPixel + byte);
    if (at < End(c))
        font_->pixels[at] = value;
}

void EFontBaseService::ResizeChar(int c, std::uint8_t w, const std::uint8_t* source) {
    if (c < 0 || c > 255)
        return;
    // With the width unchanged no other character moves, so the bytes are replaced in place.
    if (w == font_->widths[static_cast<std::size_t>(c)]) {
        source ? PutChar(c, source) : ClearChar(c);
        return;
    }
    const std::vector<std::uint8_t>& old = font_->pixels;
    const std::size_t bytes = static_cast<std::size_t>(w) * font_->height *
                              static_cast<std::size_t>(std::max(font_->bytesPerPixel, 0));
    // Joins the bytes before the character, its new bytes and the bytes after it. Going from width
    // 8 to 10 at height 16 replaces 128 bytes by 160, so later characters move up by 32. The
    // offsets must be current on entry.
    std::vector<std::uint8_t> resized(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(Begin(c)));
    if (source)
        resized.insert(resized.end(), source, source + bytes);
    else
        resized.resize(resized.size() + bytes, 0);
    resized.insert(resized.end(), old.begin() + static_cast<std::ptrdiff_t>(End(c)), old.end());
    font_->pixels = std::move(resized);
    font_->dataSize = static_cast<int>(font_->pixels.size());
    // Only now, because End needed the old width to find where the following characters begin.
    font_->widths[static_cast<std::size_t>(c)] = w;
    Relayout();
}

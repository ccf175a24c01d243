// SPDX-License-Identifier: GPL-3.0-or-later
// Proportional bitmap fonts: the abstract font, the WSF font that loads, saves and draws them,
// and the per-character access object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/WsfFile.h"

// Drawing never leaves the target or the pixel buffer: pixels outside either are skipped.
class EFontBase {
public:
    virtual ~EFontBase() = default;
    // Sets offsets and sizes from height and widths; returns the total.
    virtual int ComputeLayout() = 0;
    // Draws character c with its top left corner at (x, y) of the target.
    virtual void DrawChar(int x, int y, int c) = 0;
    virtual void SetTargetSize(int width, int height);
    // A surface of 3 bytes per pixel, rows of targetWidth pixels without padding, not owned.
    virtual void SetTarget(std::uint8_t* surface);
    virtual void GetCharSize(int c, int& width, int& height) const;
    // Draws the characters one after the other, x advancing by each width.
    virtual void DrawText(int x, int y, const std::string& text);
    virtual void DrawTextCentred(int y, const std::string& text);
    // w = the sum of the characters' widths (as DrawText advances), h = the height.
    virtual void MeasureText(const std::string& text, int& w, int& h) const;

    std::array<char, 7> magic{};
    std::uint8_t height = 0;
    WsfWidths widths{};
    std::array<int, 256> offsets{};
    std::array<int, 256> sizes{};
    std::vector<std::uint8_t> pixels;  // all characters in character order
    std::uint8_t* target = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;
    int bytesPerPixel = 0;
    int dataSize = 0;
};

class EWSF : public EFontBase {
public:
    EWSF();
    // Loads a WSF file image; throws std::runtime_error("EWSF::EWSF: Buffer invalid!") when
    // LoadBuffer refuses it.
    EWSF(const std::uint8_t* data, std::size_t length);
    EWSF(const EWSF&) = delete;
    EWSF& operator=(const EWSF&) = delete;

    int ComputeLayout() override;
    // When opaque, fills the cell with the background colour first; ink pixels (not 0) get the
    // foreground colour. Colours are copied in palette order.
    void DrawChar(int x, int y, int c) override;

    // No pixels, target or target size, one byte per pixel, not opaque, the initial palette;
    // height and widths stay.
    virtual void Reset();
    // Everything of `other`, its pixels as a new buffer of ComputeLayout() bytes; the target
    // surface is shared.
    virtual void CopyFrom(const EWSF& other);
    // Red, green, blue <-> blue, green, red in every palette entry.
    virtual void SwapPaletteOrder();
    virtual void SetOpaque(bool flag) { opaque = flag; }
    virtual void SetAttribute(std::uint8_t a);
    // Text-screen output on 80 x 25 cells of 8 x 16 pixels from (column, row), wrapping to the
    // next row; nothing unless column < 80 and row < 25, nothing after cell (79, 24).
    virtual void DrawTextCells(int column, int row, std::uint8_t a, const std::string& text);
    // False for a file that cannot be read, of 262 bytes or fewer, without the magic or shorter
    // than its header says; the font then has no pixels.
    virtual bool LoadFile(const std::string& path);
    // False when the file cannot be written.
    virtual bool SaveFile(const std::string& path);
    // A WSF file image of exactly 263 + the layout's bytes; false otherwise (no pixels then,
    // height and widths may hold the new values).
    virtual bool LoadBuffer(const std::uint8_t* data, std::size_t length);
    // The same without the magic: 257 + the layout's bytes.
    virtual bool LoadRawBuffer(const std::uint8_t* data, std::size_t length);
    // 263 + dataSize bytes in the file layout; 257 + dataSize without the magic.
    virtual std::vector<std::uint8_t> SaveBuffer();
    virtual std::vector<std::uint8_t> SaveRawBuffer();
    // Drops its pixels, then CopyFrom.
    virtual void Assign(const EWSF& other);

    std::array<std::array<std::uint8_t, 3>, 16> palette{};
    std::uint8_t attribute = 0;
    std::uint8_t background = 0;
    std::uint8_t foreground = 0;
    bool opaque = false;

private:
    bool LoadLayout(const std::uint8_t* data, std::size_t length, bool exact);
};

// Access to the characters of a font it does not own.
class EFontBaseService {
public:
    explicit EFontBaseService(EFontBase* font) : font_(font) {}
    virtual ~EFontBaseService() = default;
    virtual std::uint8_t GetHeight() const { return font_->height; }
    // Ignored above 100.
    virtual void SetHeight(std::uint8_t h);
    virtual std::uint8_t GetWidth(int c) const;
    // Sets the width byte only; nothing is moved.
    virtual void SetWidth(int c, std::uint8_t w);
    virtual std::vector<std::uint8_t>& GetPixels() { return font_->pixels; }
    virtual void SetPixels(std::vector<std::uint8_t> buffer);
    virtual int Relayout() { return font_->ComputeLayout(); }
    // Character c's first byte; null when it lies outside the pixels.
    virtual std::uint8_t* CharPixels(int c);
    // Copies height * width[c] * bytesPerPixel bytes from `source` into character c (as far as
    // the pixels reach).
    virtual void PutChar(int c, const std::uint8_t* source);
    virtual void ClearChar(int c);
    // One byte of pixel (x, y) of character c; ignored outside the character.
    virtual void SetPixel(int c, int x, int y, int byte, std::uint8_t value);
    // Gives character c width w, its pixels copied from `source` when given, else zero, and
    // moves the characters after it.
    virtual void ResizeChar(int c, std::uint8_t w, const std::uint8_t* source);

private:
    // Character c's byte range inside the pixels.
    std::size_t Begin(int c) const;
    std::size_t End(int c) const;
    EFontBase* font_;
};

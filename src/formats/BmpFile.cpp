// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/BmpFile.h"

#include <array>
#include <cstring>

namespace {

// Encodes a palette image as an uncompressed BMP in memory, and reads the bit depth out of a BMP
// header. The encoder works out the sizes first, because the headers state them ahead of the data,
// then appends headers and colour table in file order and fills in the pixel rows by position.
// Numbers are written and read low byte first, whatever the byte order of the machine.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace

int BmpBitsPerPixel(const std::vector<std::uint8_t>& b) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return 0;
    const std::uint32_t infoSize = Le(b, 14, 4);
    // An info header of 12 bytes is the core form, with its bit count at byte 24. The longer forms
    // keep it at byte 28, which is why they need 30 bytes and not just 26.
    if (infoSize == 12)
        return static_cast<int>(Le(b, 24, 2));
    return b.size() >= 30 ? static_cast<int>(Le(b, 28, 2)) : 0;
}

bool EncodeIndexedBmp(const PaletteImage& bitmap, std::vector<std::uint8_t>& out, const std::uint8_t* remap) {
    // Cleared before the checks, so that a refused image leaves no old bytes behind. The pixels
    // must not lie in this buffer.
    out.clear();
    if (bitmap.width <= 0 || bitmap.height <= 0 || !bitmap.pixels || bitmap.colours.size() > 256)
        return false;
    const int bits = bitmap.colours.size() <= 16 ? 4 : 8;
    const std::size_t width = static_cast<std::size_t>(bitmap.width);
    // Rows are padded to whole groups of 4 bytes: 5 pixels take 4 bytes at 4 bits (20 bits rounded
    // up to 32) and 8 bytes at 8 bits (40 rounded up to 64).
    const std::size_t rowBytes = (width * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    const std::size_t tableBytes = 4 * bitmap.colours.size();
    // With 16 colours the pixels start at 14 + 40 + 64 = 118.
    const std::size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + tableBytes;
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(bitmap.height);
    const auto colourCount = static_cast<std::uint32_t>(bitmap.colours.size());

    out.push_back('B');
    out.push_back('M');
    Put(out, static_cast<std::uint32_t>(pixelOffset + imageBytes), 4);
    Put(out, 0, 4);
    Put(out, static_cast<std::uint32_t>(pixelOffset), 4);
    Put(out, kInfoHeaderSize, 4);
    Put(out, static_cast<std::uint32_t>(bitmap.width), 4);
    Put(out, static_cast<std::uint32_t>(bitmap.height), 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    Put(out, 0, 4);
    Put(out, static_cast<std::uint32_t>(imageBytes), 4);
    Put(out, static_cast<std::uint32_t>(bitmap.pixelsPerMetreX), 4);
    Put(out, static_cast<std::uint32_t>(bitmap.pixelsPerMetreY), 4);
    Put(out, colourCount, 4);
    Put(out, colourCount, 4);
    for (std::uint32_t argb : bitmap.colours) {
        // The table stores blue, green, red and a zero byte, so the alpha of the colour is
        // dropped.
        out.push_back(static_cast<std::uint8_t>(argb));
        out.push_back(static_cast<std::uint8_t>(argb >> 8));
        out.push_back(static_cast<std::uint8_t>(argb >> 16));
        out.push_back(0);
    }

    // The zeros become the row padding, which the loop below does not write. The buffer reaches
    // its final size here, so pointers into it stay valid.
    out.resize(pixelOffset + imageBytes, 0);
    std::array<std::uint8_t, 256> table;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = remap ? remap[i] : static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> remapped(remap ? width + 1 : 0, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* in = bitmap.pixels + static_cast<std::size_t>(y) * bitmap.stride;
        // BMP rows run bottom-up: the top row, y = 0, goes to the last place in the file.
        std::uint8_t* row = out.data() + pixelOffset + static_cast<std::size_t>(bitmap.height - 1 - y) * rowBytes;
        if (remap) {
            // The row is remapped into a copy, which leaves the caller's pixels unchanged.
            for (std::size_t x = 0; x < width; ++x)
                remapped[x] = table[in[x]];
            in = remapped.data();
        }
        if (bits == 8) {
            std::memcpy(row, in, width);
            continue;
        }
        // Two pixels a byte, the left one in the high half.
        for (std::size_t i = 0; i < width / 2; ++i)
            row[i] = static_cast<std::uint8_t>(in[2 * i] << 4 | (in[2 * i + 1] & 0x0F));
        // The last pixel of an odd row takes the high half of a byte of its own: with width 5 that
        // is the third byte, its low half zero.
        if (width % 2)
            row[width / 2] = static_cast<std::uint8_t>((in[width - 1] & 0x0F) << 4);
    }
    return true;
}

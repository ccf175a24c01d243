// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ChunkLayouts.h"

#include <algorithm>

#include "formats/VgaFiles.h"

namespace {

// Converts between the bytes of expanded chunks and fonts, pixel rows and text screen cells.
// Reading and writing come in pairs that share one layout, so a change to one side needs the same
// change to the other. The font and end screen readers check the length before they set anything,
// while the plane and cell functions rely on the caller for buffers of the right size.
constexpr std::uint8_t kDumpEnd = 0x1A;

std::uint16_t Le16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutCells(std::vector<std::uint8_t>& out, const ScreenCells& cells) {
    for (std::uint16_t cell : cells)
        PutLe16(out, cell);
}

}  // namespace

bool ReadFontChunk(const std::uint8_t* data, std::size_t length, std::uint16_t& height, FontLocations& location,
                   FontWidths& width, std::vector<std::uint8_t>& pixels) {
    if (length < kFontHeaderBytes)
        return false;
    height = Le16(data);
    for (std::size_t c = 0; c < 256; ++c) {
        // The locations fill bytes 2 to 513 and the widths bytes 514 to 769, which makes up the
        // 770-byte header.
        location[c] = Le16(data + 2 + 2 * c);
        width[c] = data[514 + c];
    }
    // Locations count from the start of the chunk but this buffer starts after the header, so
    // location 770 is pixels[0].
    pixels.assign(data + kFontHeaderBytes, data + length);
    return true;
}

std::vector<std::uint8_t> FontChunkBytes(std::uint16_t height, const FontLocations& location, const FontWidths& width,
                                         const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> chunk;
    chunk.reserve(kFontHeaderBytes + pixels.size());
    PutLe16(chunk, height);
    for (std::uint16_t l : location)
        PutLe16(chunk, l);
    chunk.insert(chunk.end(), width.begin(), width.end());
    chunk.insert(chunk.end(), pixels.begin(), pixels.end());
    return chunk;
}

FontLocations FontPixelLocations(std::uint16_t height, const FontWidths& width) {
    FontLocations location{};
    std::uint32_t at = kFontHeaderBytes;
    for (std::size_t c = 0; c < 256; ++c) {
        // With height 10 and widths 0, 8 and 5, the first three locations are 0, 770 and 850. The
        // running offset is kept in 32 bits and cut to 16 only when stored.
        location[c] = width[c] == 0 ? 0 : static_cast<std::uint16_t>(at);
        at += static_cast<std::uint32_t>(height) * width[c];
    }
    return location;
}

void PlanarToPixels(const std::uint8_t* planar, int width, int height, std::uint8_t* pixels) {
    // Each plane holds every fourth column: at width 8, plane 0 has columns 0 and 4 of each row
    // and plane 1 has columns 1 and 5. The division rounds down, so columns past the last multiple
    // of 4 would be left out.
    const int quarter = width / 4;
    for (int p = 0; p < 4; ++p)
        for (int y = 0; y < height; ++y)
            for (int k = 0; k < quarter; ++k)
                pixels[static_cast<std::size_t>(y * width + 4 * k + p)] = *planar++;
}

void PixelsToPlanar(const std::uint8_t* pixels, int width, int height, std::uint8_t* planar) {
    // The loops must keep the order used in PlanarToPixels, or the two would no longer undo each
    // other.
    const int quarter = width / 4;
    for (int p = 0; p < 4; ++p)
        for (int y = 0; y < height; ++y)
            for (int k = 0; k < quarter; ++k)
                *planar++ = pixels[static_cast<std::size_t>(y * width + 4 * k + p)];
}

void ReadScreenCells(const std::uint8_t* bytes, ScreenCells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = Le16(bytes + 2 * i);
}

std::vector<std::uint8_t> ScreenDumpBytes(const ScreenCells& cells) {
    std::vector<std::uint8_t> dump;
    dump.reserve(kScreenDumpBytes);
    PutCells(dump, cells);
    return dump;
}

bool ReadEndScreenChunk(const std::uint8_t* data, std::size_t length, ScreenCells& cells) {
    // The closing byte is not asked for, so 4007 bytes are enough, and the contents of the header
    // are not compared.
    if (length < kEndScreenHeader.size() + kScreenDumpBytes)
        return false;
    ReadScreenCells(data + kEndScreenHeader.size(), cells);
    return true;
}

std::vector<std::uint8_t> EndScreenChunkBytes(const ScreenCells& cells) {
    std::vector<std::uint8_t> chunk(kEndScreenHeader.begin(), kEndScreenHeader.end());
    // 7 header bytes, 4000 bytes of cells and the end byte make 4008.
    chunk.reserve(kEndScreenChunkBytes);
    PutCells(chunk, cells);
    chunk.push_back(kDumpEnd);
    return chunk;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/WsfFile.h"

#include <algorithm>
#include <cstring>

// Turns WSF fonts from bytes into a height, a width table and pixels, and back. The reader takes
// the raw form only, so its data must start at the height byte; the writer can put the magic in
// front.
bool HasWsfMagic(const std::uint8_t* data, std::size_t length) {
    return data && length >= kWsfMagicBytes && std::memcmp(data, kWsfMagic, kWsfMagicBytes) == 0;
}

std::size_t WsfPixelBytes(std::uint8_t height, const WsfWidths& widths) {
    std::size_t total = 0;
    // With height 10 and widths 8 and 6, the rest 0, this gives 80 + 60 = 140 bytes.
    for (std::uint8_t w : widths)
        total += static_cast<std::size_t>(w) * height;
    return total;
}

bool ReadRawWsf(const std::uint8_t* data, std::size_t length, bool exact, std::uint8_t& height, WsfWidths& widths,
                std::vector<std::uint8_t>& pixels) {
    height = data[0];
    std::copy_n(data + 1, widths.size(), widths.begin());
    // The size needed follows from the height and widths, so both are read out before the length
    // can be judged.
    const std::size_t need = kRawWsfHeaderBytes + WsfPixelBytes(height, widths);
    if (exact ? length != need : length < need)
        return false;
    pixels.assign(data + kRawWsfHeaderBytes, data + need);
    return true;
}

std::vector<std::uint8_t> WsfBytes(bool withMagic, std::uint8_t height, const WsfWidths& widths,
                                   const std::vector<std::uint8_t>& pixels, std::size_t pixelCount) {
    std::vector<std::uint8_t> out;
    out.reserve(kWsfHeaderBytes + pixelCount);
    if (withMagic)
        out.insert(out.end(), kWsfMagic, kWsfMagic + kWsfMagicBytes);
    out.push_back(height);
    out.insert(out.end(), widths.begin(), widths.end());
    const std::size_t have = std::min(pixelCount, pixels.size());
    out.insert(out.end(), pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(have));
    // `have` never exceeds `pixelCount`: for a count of 140, 100 pixels get 40 zero bytes, and 200
    // pixels are cut to 140 and get none.
    out.resize(out.size() + pixelCount - have, 0);
    return out;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A 256-colour logical palette, the stand-in for the platform's palette handle.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

struct LogicalPalette {
    std::uint16_t version = 0x300;
    std::array<PaletteEntry, 256> entries{};

    // The colours as 0xAARRGGBB values with full alpha, for image colour tables.
    std::vector<std::uint32_t> Rgb() const;
};

}  // namespace platform

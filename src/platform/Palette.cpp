// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Palette.h"

namespace platform {

// Packs the entries in index order and drops their flags: red 1, green 2, blue 3 gives 0xFF010203.
std::vector<std::uint32_t> LogicalPalette::Rgb() const {
    std::vector<std::uint32_t> rgb;
    rgb.reserve(entries.size());
    for (const PaletteEntry& e : entries)
        rgb.push_back(0xFF000000u | (std::uint32_t(e.red) << 16) | (std::uint32_t(e.green) << 8) | e.blue);
    return rgb;
}

}  // namespace platform

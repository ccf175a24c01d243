// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian numbers inside the byte image of a game file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The `size`-byte number at `at`; the bytes must lie inside `bytes`.
inline std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

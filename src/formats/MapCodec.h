// SPDX-License-Identifier: GPL-3.0-or-later
// The two layers of a stored level plane: Carmack references outside, RLEW runs inside.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::uint16_t kRlewTag = 0xABCD;
inline constexpr int kPlaneWords = 64 * 64;

using Plane = std::array<std::uint16_t, kPlaneWords>;

// Expands a stored plane (outer length word, Carmack code words, then RLEW data) into 4096
// values in file order. Never reads or writes outside its buffers: a malformed reference ends the
// outer layer, input that ends inside a code word is dropped, and values the data does not
// reach stay 0.
Plane ExpandPlane(const std::uint8_t* data, std::size_t length);

// Compresses a plane with RLEW only, wrapped in the outer layer so that ExpandPlane (and the
// game) read it back: the outer length word, then the RLEW words, where a word whose high byte
// is 0xA7 or 0xA8 is escaped in the outer layer's count-0 form.
std::vector<std::uint8_t> CompressPlane(const Plane& plane);

// SPDX-License-Identifier: GPL-3.0-or-later
// WSF font files as bytes: "WSF1.0", the height, 256 character widths, then each character's
// pixels (height rows of its width, one byte per pixel) in character order. The raw form has no
// magic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr const char* kWsfMagic = "WSF1.0";
inline constexpr std::size_t kWsfMagicBytes = 6;
inline constexpr std::size_t kWsfHeaderBytes = 263;     // magic, height, 256 widths
inline constexpr std::size_t kRawWsfHeaderBytes = 257;  // height, 256 widths

using WsfWidths = std::array<std::uint8_t, 256>;

// True when `data` begins with the magic (and holds its 6 bytes).
bool HasWsfMagic(const std::uint8_t* data, std::size_t length);

// The pixel bytes of a font of this height and these widths: height times their sum.
std::size_t WsfPixelBytes(std::uint8_t height, const WsfWidths& widths);

// Reads a raw image (at least its 257 header bytes): sets `height` and `widths` in any case;
// takes the pixels into `pixels` and returns true when the image holds exactly (`exact`) or at
// least the bytes they need; `pixels` is untouched otherwise.
bool ReadRawWsf(const std::uint8_t* data, std::size_t length, bool exact, std::uint8_t& height, WsfWidths& widths,
                std::vector<std::uint8_t>& pixels);

// A WSF image, with the magic or raw, of exactly `pixelCount` pixel bytes: `pixels` cut or
// padded with zero bytes to that count.
std::vector<std::uint8_t> WsfBytes(bool withMagic, std::uint8_t height, const WsfWidths& widths,
                                   const std::vector<std::uint8_t>& pixels, std::size_t pixelCount);

// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in 256-colour display palette of the games.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Palette.h"

// The colours as 0xRRGGBB; every component is a multiple of 4.
extern const std::array<std::uint32_t, 256> kDisplayColors;

// The logical palette built from kDisplayColors: version 0x300, 256 entries, flags 0.
platform::LogicalPalette BuildDisplayPalette();

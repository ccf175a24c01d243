// SPDX-License-Identifier: GPL-3.0-or-later
// The plain colours the games draw their views' floor and ceiling in, as palette indexes.
#pragma once

#include <cstdint>

// The floor's colour in every level of every game.
inline constexpr std::uint8_t kFloorColour = 0x19;

// The ceiling colour of a level (counted from 0 over all episodes) from the game's per-level
// table; `spear` the Spear Of Destiny table. Levels past the table's end take its first colour.
std::uint8_t CeilingColour(int levelIndex, bool spear);

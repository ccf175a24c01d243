// SPDX-License-Identifier: GPL-3.0-or-later
// The tile sheets of the levels: each code's image from the connected game's pages and sprites,
// its symbol where it has none.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "modtree/TmxMap.h"

namespace modtree {

// Writes walls.png, objects.png and third.png into `folder` (levels/tilesets) and returns the
// sheets as a map in levels/ refers to them; `error` says which file could not be written.
std::array<TmxSheet, 3> WriteTileSheets(const fs::path& folder, std::string& error);

}  // namespace modtree

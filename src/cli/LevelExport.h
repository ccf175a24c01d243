// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's level part of "export": one level file and one map image per level.
#pragma once

#include <string>

// Writes level_NNN.lvl (a level file holding that level alone) and level_NNN.bmp (the map view's
// 448 by 448 image, 4 bits per pixel) for every level into `folder`, NNN the 0-based level
// number; returns an error text, or empty on success. Needs the connected game's lists.
std::string ExportLevels(const std::string& folder);

// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D view's inputs taken from the connected game: a level's setup and the VSWAP pages.
#pragma once

#include "render/RayCaster.h"
#include "render/ViewLevel.h"

namespace render {

// True when the connected game is Spear Of Destiny (by its facts).
bool ConnectedIsSpear();
// Level `level` (0-based) of the connected game as the game sets it up at `difficulty` (0..3).
// An empty level (all floor) when no game is connected or the level does not exist.
ViewLevel ConnectedLevel(int level, int difficulty);
// The connected game's wall and sprite pages; empty lists while VSWAP is being written.
// The pointers stay valid until the pages are next read or written.
ViewPages ConnectedPages();

}  // namespace render

// SPDX-License-Identifier: GPL-3.0-or-later
// The game's image of a pick list code, as the textured map view draws it.
#pragma once

#include <QImage>

// The picture of `code` in pick list `mode` (1 walls, 2 objects, 3 floor), `side` pixels square:
// walls and doors their wall page, objects their sprite (transparent around it), floor codes a
// square of the game's floor colour. Null when no game is connected, VSWAP is being written or
// the code has no page there.
QImage CodePicture(int mode, int code, int side);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/CodePictures.h"

#include "lifecycle/DisplayPalette.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/ZoomedMap.h"
#include "resources/EChunk.h"

namespace {

// The colour the game fills the lower half of its view with.
constexpr std::uint8_t kGameFloorColour = 0x19;

}  // namespace

// Finds the VSWAP page through the connected game's facts, objects by sprite number and walls by
// wall page, then shrinks it to the wanted side. A null picture is an ordinary result, so callers
// have to test for it.
QImage CodePicture(int mode, int code, int side) {
    if (!Manager || !G || G->ConnectState != 1 || G->VswapBusy || side <= 0)
        return {};
    const GameFacts& facts = ConnectedGameFacts();
    if (mode == 2) {
        const EChunk* page = VswapPage(Manager->Vswap.SpriteList, facts.Sprite(static_cast<unsigned int>(code)));
        return page ? ShrunkSprite(*page, side) : QImage();
    }
    if (mode != 1 && mode != 3)
        return {};
    // The code decides here, not the mode: modes 1 and 3 share this path. 0xFF000000 fills the top
    // byte of the 32-bit pixel.
    if (code >= kFirstFloorCode) {
        QImage floor(side, side, QImage::Format_RGB32);
        floor.fill(0xFF000000 | kDisplayColors[kGameFloorColour]);
        return floor;
    }
    const EChunk* page = VswapPage(Manager->Vswap.WallList, WallPageOfCode(facts, code, Manager->Vswap.WallCount));
    return page ? ShrunkWall(*page, side) : QImage();
}

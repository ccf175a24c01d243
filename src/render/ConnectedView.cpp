// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ConnectedView.h"

#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "resources/EChunk.h"

namespace render {

namespace {

// Turns the connected game into what the ray caster draws from. Collect files chunks under their
// own index rather than their list position, leaving null for gaps and empty chunks, so page
// numbers index the result directly. The pages are borrowed from the manager, not copied.
void Collect(const ChunkList& list, std::vector<const EChunk*>& out) {
    for (const auto& chunk : list) {
        if (!chunk || chunk->index < 0 || chunk->isEmpty)
            continue;
        if (static_cast<std::size_t>(chunk->index) >= out.size())
            out.resize(static_cast<std::size_t>(chunk->index) + 1, nullptr);
        out[static_cast<std::size_t>(chunk->index)] = chunk.get();
    }
}

}  // namespace

bool ConnectedIsSpear() { return ConnectedGameFacts().game == "SOD"; }

ViewLevel ConnectedLevel(int level, int difficulty) {
    const GameFacts& facts = ConnectedGameFacts();
    const EMaps* maps = Manager && Manager->Levels.Maps ? Manager->Levels.Maps.get() : nullptr;
    // Without a game or level, the lambda answers 0 for both codes and does not touch `maps`,
    // which may be null.
    const bool exists = maps && level >= 0 && level < maps->Count();
    return BuildViewLevel(
        [&](int x, int y, int& code, unsigned int& object) {
            code = exists ? maps->GetMapCode(x, y, level) : 0;
            object = exists ? maps->GetObjectCode(x, y, level) : 0;
        },
        facts, level, difficulty, facts.game == "SOD");
}

ViewPages ConnectedPages() {
    ViewPages pages;
    if (!Manager || G->VswapBusy)
        return pages;
    Collect(Manager->Vswap.WallList, pages.walls);
    Collect(Manager->Vswap.SpriteList, pages.sprites);
    // The door pages are the last kDoorPages of the wall pages.
    pages.firstDoorPage = Manager->Vswap.WallCount - kDoorPages;
    return pages;
}

}  // namespace render

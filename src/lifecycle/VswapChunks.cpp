// SPDX-License-Identifier: GPL-3.0-or-later
// Adding walls, sprites and digitized sounds, and the current chunk of each kind.
#include <algorithm>
#include <QtGlobal>

#include <new>

#include "lifecycle/Fatal.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Globals.h"
#include "lifecycle/VswapFamily.h"
#include "platform/MessageBox.h"
#include "resources/ChunkBitmaps.h"

namespace {

// Adds new walls, sprites and sounds to the lists in memory and finds the chunk being browsed.
// Each add prepares its chunks first and changes lists and counters afterwards, so a refused wall
// ID or a bad template leaves them as they were. A successful add also moves the browsing position
// to the new chunk and marks VSWAP as changed; the file itself is not written here.
constexpr int kFirstFloorCode = 106;

// There is no return after ReportFatal, so this relies on that call not coming back.
std::unique_ptr<EChunk> NewChunk(const char* context) {
    try {
        return std::make_unique<EChunk>();
    } catch (const std::bad_alloc&) {
        ReportFatal(1, context);
    }
}

bool LoadTemplate(const std::string& name, EChunk& chunk) {
    if (LoadTemplateBmp(G->ProgramDir + name, chunk))
        return true;
    platform::ShowMessage("The template file '" + name +
                              "' in the program folder is missing or is not "
                              "a 64x64 bitmap with 256 colors!",
                          "Error", platform::MsgIcon::Error);
    return false;
}

}  // namespace

bool EVswapFamily::BuildSprite(EChunk& chunk) { return CompileSprite(chunk); }

// With fewer wall pages numbered than door images, the new pair takes the numbers 0 and 1 and
// every existing page counts as a door image.
bool EVswapFamily::AddNewWall(int doors) {
    // Page number of the new pair, just before the doors. Two pages make one wall, and IDs start
    // at 1: base 208 gives ID 105 and is accepted, base 210 gives 106 and is refused.
    const int base = std::max(0, WallCount - doors);
    if (base / 2 + 1 >= kFirstFloorCode) {
        platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik",
                                                "Sorry, you have reached the maximum number of walls!\n\nThe next "
                                                "Wall-ID "
                                                "would be 106, and IDs >= 106 are reserved for FLOOR commands!"),
                              QT_TRANSLATE_NOOP("Quorvik", "Out of Wall IDs"), platform::MsgIcon::Error);
        return false;
    }
    auto first = NewChunk("EManager::AddNewWall()");
    if (!LoadTemplate("empty_wall.bmp", *first))
        return false;
    first->kind = kChunkWall;
    first->AllocSize(kWallBytes);  // zero until the next save transposes the pixels into it
    // Copied before the indexes are set, so the two pages differ in nothing but their index.
    auto second = NewChunk("EManager::AddNewWall()");
    *second = *first;
    first->index = base;
    second->index = base + 1;
    WallCount += 2;
    const int doorPages = std::min(std::max(doors, 0), static_cast<int>(WallList.size()));
    InsertBeforeDoors(std::move(first), doorPages);
    // Inserted before the same doors, so it lands right behind the first. With pages 0 to 5 and 2
    // doors, the pair becomes 4 and 5, and the doors move from 4 and 5 to 6 and 7, one step per
    // call.
    InsertBeforeDoors(std::move(second), doorPages);
    G->WallMax += 2;
    // Position of the first new page: in that example WallMax is now 7, and 7 - 1 - 2 = 4.
    G->WallIndex = G->WallMax - 1 - doorPages;
    G->SetVswapChanged(true);
    return true;
}

void EVswapFamily::InsertBeforeDoors(std::unique_ptr<EChunk> chunk, int doors) {
    const std::size_t shifted = std::min(WallList.size(), static_cast<std::size_t>(std::max(doors, 0)));
    // The insert may move the list's storage, so the loop below starts from the returned iterator.
    const auto at = WallList.insert(WallList.end() - static_cast<std::ptrdiff_t>(shifted), std::move(chunk));
    std::for_each(at + 1, WallList.end(), [](const auto& door) { ++door->index; });
}

bool EVswapFamily::AddNewSprite() {
    auto sprite = NewChunk("EManager::AddNewSprite()");
    if (!LoadTemplate("empty_sprite.bmp", *sprite))
        return false;
    sprite->kind = kChunkSprite;
    sprite->isEmpty = false;
    // The index is a page number, not a list position. Reading counts empty pages but creates no
    // chunk for them: with 10 pages, 2 of them empty, the new sprite gets index 10 and list
    // position 8.
    sprite->index = SpriteCount++;
    SpriteList.push_back(std::move(sprite));
    G->SpriteMax += 1;
    G->SpriteIndex = G->SpriteMax;
    G->SetVswapChanged(true);
    return true;
}

// The new sound is one sample of silence (128); with no sound yet it becomes entry 0.
void EVswapFamily::AddNewSound() {
    auto sound = NewChunk("EManager::AddNewSound()");
    sound->kind = kChunkSound;
    sound->AllocSize(1);
    sound->data[0] = 128;
    // Continues from the last sound's entry number, not from the list size, because absent entries
    // leave gaps in the numbering.
    sound->index = DigiList.empty() ? 0 : DigiList.back()->index + 1;
    DigiList.push_back(std::move(sound));
    G->SoundMax += 1;
    G->SoundIndex = G->SoundMax;
    G->SetVswapChanged(true);
}

// The list keeps ownership, so the pointer is valid until the chunk is removed. An empty list
// gives null even at position 0.
EChunk* EVswapFamily::CurrentChunk(int kind) const {
    const ChunkList* list = nullptr;
    int at = 0;
    switch (kind) {
    case kChunkWall:
        list = &WallList;
        at = G->WallIndex;
        break;
    case kChunkSprite:
        list = &SpriteList;
        at = G->SpriteIndex;
        break;
    case kChunkSound:
        list = &DigiList;
        at = G->SoundIndex;
        break;
    default: return nullptr;
    }
    if (at < 0 || static_cast<std::size_t>(at) >= list->size())
        return nullptr;
    return (*list)[static_cast<std::size_t>(at)].get();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between two games: each a snapshot of the families as loaded.
#pragma once

#include <QJsonObject>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/MapCodec.h"

namespace modtree {

struct GameSnapshot {
    struct Level {
        std::string name;
        std::array<Plane, 3> planes{};  // the third plane expanded
    };
    std::vector<std::optional<Level>> levels;                         // none for an absent level
    std::map<int, std::vector<std::uint8_t>> walls, sprites, sounds;  // pixels (and sprite bytes), samples
    struct Chunk {
        std::string object;               // as the layout names it
        std::vector<std::uint8_t> bytes;  // stored, or as the writer packs it
    };
    std::map<int, Chunk> vga;
    std::vector<std::vector<std::uint8_t>> audiot;
    std::map<std::string, QJsonValue> layout;  // each layout fact by name
};

// The families as Manager holds them now.
GameSnapshot TakeSnapshot();

// Every difference of `b` from `a`: "levels" (index, name, cells changed per plane, whether the
// name or presence changed), "walls", "sprites", "sounds", "pictures", "fonts", "texts",
// "endScreens", "demos", "palettes", "storedChunks" (VGAGRAPH chunk numbers), "audiot" (chunk
// numbers) and "layout" (the names of the layout facts that differ), each a list; "equal".
QJsonObject CompareSnapshots(const GameSnapshot& a, const GameSnapshot& b);

// The comparison as lines for a reader, one per difference; "equal" when there is none.
std::string DiffText(const QJsonObject& diff);

}  // namespace modtree

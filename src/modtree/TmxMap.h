// SPDX-License-Identifier: GPL-3.0-or-later
// A level as a Tiled map (TMX): three 64 by 64 tile layers whose tile ids are the plane codes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/MapCodec.h"

namespace modtree {

namespace fs = std::filesystem;

inline constexpr const char* kLayerNames[3] = {"walls", "objects", "third"};
// The first tile id of each layer's tileset: every code of a plane has its own id.
inline constexpr std::uint32_t kFirstGid[3] = {1, 65537, 131073};

// A tile sheet of a layer's tileset, as the map refers to it (a path relative to the map).
struct TmxSheet {
    std::string name;
    std::string image;
    int columns = 16;
    int tiles = 0;
    int tileSide = 64;
};

struct TmxLevel {
    std::string name;               // the game's bytes (Latin-1)
    std::array<Plane, 3> planes{};  // walls, objects, third plane; file order
    // The third plane as GAMEMAPS stores it (possibly no bytes), kept while the third layer
    // still shows it; none when compressing the layer gives it back.
    std::optional<std::vector<std::uint8_t>> thirdStored;
};

// The map's XML; code 0 is an empty cell.
std::string TmxText(const TmxLevel& level, const std::array<TmxSheet, 3>& sheets);
// False when the file cannot be written.
bool WriteTmx(const fs::path& path, const TmxLevel& level, const std::array<TmxSheet, 3>& sheets);

// Reads a map written here or re-saved by Tiled (CSV, XML or base64 layer data, uncompressed
// or zlib; embedded or external tilesets). A cell's code is its tile id in the tileset its gid
// falls in; an empty cell is 0. Returns the reason the map cannot be a level (not 64 by 64
// orthogonal, a layer other than the three, a layer missing, a flipped tile, a code above
// 65535, a name that is not Latin-1 or longer than 16 bytes), or empty.
std::string ReadTmx(const fs::path& path, TmxLevel& level);
std::string ParseTmx(const std::string& xml, TmxLevel& level);

}  // namespace modtree

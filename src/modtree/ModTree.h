// SPDX-License-Identifier: GPL-3.0-or-later
// A game as a folder of ordinary files: writing the connected game as a tree, loading a tree
// (over a base game) into the families, and building and committing the game files from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace modtree {

namespace fs = std::filesystem;

inline constexpr int kSchemaVersion = 1;
inline constexpr const char* kManifestName = "quorvik-mod.json";

// Writes the connected game (Manager's families as read) into `tree`: the manifest and every
// piece. `tree` must be missing, empty or an earlier tree (whose pieces are replaced; other
// files, such as a .git folder, stay). Returns what went wrong, or empty.
std::string UnpackConnected(const fs::path& tree);

// What a tree says about its game before it is loaded.
struct TreeGame {
    std::string extension;
    int levelCount = 0;
    bool userDefined = false;
    fs::path base;  // empty without a base
};
// Reads the manifest; `baseOverride` (when not empty) replaces its "base", and a relative base
// is taken from the tree's folder. Returns the reason the manifest cannot be used, or empty.
std::string ReadTreeGame(const fs::path& tree, const fs::path& baseOverride, TreeGame& game);

// Loads the tree into Manager's families (disconnected first): the base's families where the
// tree has no file, the tree's files over them; `dictionary` gets VGADICT's bytes. Nothing is
// written. Returns every file that cannot be used, each "path: reason", one per line, or empty;
// the families are then cleared.
std::string LoadTree(const fs::path& tree, const TreeGame& game, std::vector<std::uint8_t>& dictionary);

// The game files the families hold now, each with its name (e.g. "VSWAP.WL1") and bytes, built
// by the families' own writers, and VGADICT's `dictionary`. Returns the reason they cannot be
// built.
using GameFiles = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
std::string BuildGameFiles(const std::vector<std::uint8_t>& dictionary, GameFiles& files);

// Writes the files into `dir` (created when missing): through the crash-safe commit with "BAK"
// backups when the folder holds all of them, as new files when it holds none. Refuses a folder
// that holds only some. Returns what went wrong (the folder then holds what it held), or empty.
std::string WriteGameFiles(const fs::path& dir, const GameFiles& files);

// The whole pack: reads the manifest (`baseOverride` replacing its base), loads the tree, builds
// the files and writes them into `gameDir`; `game` gets what the manifest says. The families are
// empty afterwards. Returns the message of what stopped it, or empty.
std::string PackTreeInto(const fs::path& tree, const fs::path& gameDir, const fs::path& baseOverride, TreeGame& game);

// Connects Manager to the game folder for reading only: the game recognised when `levels` is
// 0, else user-defined with `levels` and `extension`. Returns why it could not, or empty.
std::string ConnectReadOnly(const fs::path& dir, int levels, const std::string& extension);

// Empties Manager's families and the chunk map, and disconnects.
void ClearFamilies();

// The base names of the eight game files, without the extension's dot ("MAPHEAD", ...).
const std::vector<std::string>& GameFileStems();

}  // namespace modtree

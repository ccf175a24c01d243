// SPDX-License-Identifier: GPL-3.0-or-later
// The names of a tree's files and folders, and finding its pieces by their numbers.
#pragma once

#include <QJsonObject>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace modtree {

namespace fs = std::filesystem;

// A number at the front of a file name, zero-padded to `digits`.
std::string Numbered(int number, int digits);
// `number` padded, then "-" and the name (made safe for file names) when there is one, then
// the extension (with its dot).
std::string PieceName(int number, int digits, const std::string& name, const std::string& extension);

// The files of one folder of a tree by the number their name begins with ("012.png",
// "03-Wolf1 Map4.tmx"), those ending in `extension` (any letter case) only; `prefix` must come
// before the number ("vga-"). Other files are ignored. Two files of one number are an error.
struct NumberedFiles {
    std::map<int, fs::path> files;
    std::string error;
};
NumberedFiles ScanNumbered(const fs::path& folder, const std::string& extension, const std::string& prefix = "");

std::string Sha256Of(const std::vector<std::uint8_t>& bytes);
bool ReadBytes(const fs::path& path, std::vector<std::uint8_t>& bytes);
bool WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);
bool WriteJson(const fs::path& path, const QJsonObject& object);
// The path as the tree names it in messages: relative to `tree`.
std::string TreePath(const fs::path& tree, const fs::path& path);

// UTF-8 text to the game's bytes (Latin-1); false when a character has no such byte.
bool Latin1FromUtf8(const std::vector<std::uint8_t>& utf8, std::string& bytes, std::string& problem);
std::vector<std::uint8_t> Utf8FromLatin1(const std::string& bytes);

}  // namespace modtree

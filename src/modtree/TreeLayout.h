// SPDX-License-Identifier: GPL-3.0-or-later
// The layout facts of the families as the manifest keeps them, and the tree's folders.
#pragma once

#include <QJsonObject>
#include <string>

class EVgaItem;

namespace modtree {

// Folders and names inside a tree.
inline constexpr const char* kLevelsFolder = "levels";
inline constexpr const char* kTilesetsFolder = "levels/tilesets";
inline constexpr const char* kWallsFolder = "walls";
inline constexpr const char* kSpritesFolder = "sprites";
inline constexpr const char* kSoundsFolder = "sounds";
inline constexpr const char* kPicturesFolder = "pictures";
inline constexpr const char* kFontsFolder = "fonts";
inline constexpr const char* kTextsFolder = "texts";
inline constexpr const char* kEndScreensFolder = "endscreens";
inline constexpr const char* kDemosFolder = "demos";
inline constexpr const char* kPalettesFolder = "palettes";
inline constexpr const char* kPcSpeakerFolder = "audio/pcspeaker";
inline constexpr const char* kAdLibFolder = "audio/adlib";
inline constexpr const char* kMusicFolder = "audio/music";
inline constexpr const char* kStoredFolder = "stored";
inline constexpr const char* kDictionaryFile = "stored/vgadict.bin";

// Number widths in file names.
inline constexpr int kPageDigits = 3;
inline constexpr int kChunkDigits = 3;
int LevelDigits(int levelCount);

// The layout of the connected families ("levels", "vswap", "vga", "audiot" sections).
QJsonObject LevelsLayout();
QJsonObject VswapLayout();
QJsonObject VgaLayout();
QJsonObject AudiotLayout();

// The object a VGAGRAPH chunk has in the layout: "none", "font", "picture", "text", "endart",
// "demo", "endscreen", "palette", "raw".
std::string VgaObjectName(const EVgaItem* object);
// A chunk kind from its label ("PICTURE"); -1 for none.
int VgaKindOfLabel(const std::string& label);

}  // namespace modtree

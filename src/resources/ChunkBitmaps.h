// SPDX-License-Identifier: GPL-3.0-or-later
// BMP files of walls, sprites and pictures: the import checks and messages, the 8-bit export, and
// the writing of palette images.
#pragma once

#include <cstdint>
#include <QtGlobal>
#include <string>
#include <vector>

#include "formats/BmpFile.h"

class EChunk;
class EVGABmp;
class QImage;

inline constexpr const char* kBmpErrorTitle = QT_TRANSLATE_NOOP("Quorvik", "Error importing BMP");
inline constexpr const char* kNot256ColorText = QT_TRANSLATE_NOOP("Quorvik", "Bitmaps must be 256 color!");
inline constexpr const char* kChunkSizeText = QT_TRANSLATE_NOOP("Quorvik",
                                                                "Image size mismatch!\n\nWalls/Sprites MUST be 64x64!");
inline constexpr const char* kPictureSizeText =
    QT_TRANSLATE_NOOP("Quorvik", "Image size mismatch!\n\nImages > 320x200 are not supported!");
inline constexpr const char* kPictureWidthText = QT_TRANSLATE_NOOP(
    "Quorvik",
    "Image width mismatch!\n\nThe width of an image must be divisible by 4: the game keeps its images in four "
    "planes of a quarter of the width each.");
inline constexpr const char* kPicture64KTitle = QT_TRANSLATE_NOOP("Quorvik", "Compressed image size is too large");
inline constexpr const char* kPicture64KText = QT_TRANSLATE_NOOP(
    "Quorvik",
    "The size of the compressed image is greater than 64K!\n\nThis is the limit for the Wolfenstein-3D engine. "
    "Sorry for that!\nTry to reduce image size. See help (chapter 'Image editing overview') for additional info "
    "about this problem!");
inline constexpr const char* kColourTableTitle = QT_TRANSLATE_NOOP("Quorvik", "Import BMP");
inline constexpr const char* kColourTableQuestion =
    "The colours of this file are not in the game's palette order. Map them to the nearest game colours?";
inline constexpr const char* kBmpUnreadableText = QT_TRANSLATE_NOOP("Quorvik", "Unable to read the file as a bitmap!");
inline constexpr const char* kSpriteBuildTitle = QT_TRANSLATE_NOOP("Quorvik", "Error building sprite");
inline constexpr const char* kSpriteBuildText = QT_TRANSLATE_NOOP(
    "Quorvik",
    "Cannot build sprite. Probably size mismatch!\n\nNote: The size must not exceed 4096 bytes "
    "(pixeldata AND description struct)\n\nTry to reduce amount of transparent pixels and/or used space!");

// What an 8-bit import does with a file whose colours are not in the game palette's order: ask
// (Yes, the default, maps them), map them, or keep the file's indexes.
enum class TableChoice { Ask, Map, Keep };

// The game palette an 8-bit import compares the file's colour table with.
struct GameColours {
    std::vector<std::uint32_t> palette;  // 256 colours, 0xAARRGGBB
    TableChoice choice = TableChoice::Ask;
};

// True when every colour-table entry that a pixel of the 8-bit `bitmap` uses is the palette's
// colour of the same index (alpha ignored); false for a pixel outside the table.
bool UsesPaletteOrder(const QImage& bitmap, const std::vector<std::uint32_t>& palette);
// The 8-bit `bitmap` with each pixel the nearest palette colour to its own and the palette as its
// colour table. For a sprite a pixel of the palette's transparent colour becomes kTransparent
// and no other pixel does.
QImage MapToPalette(const QImage& bitmap, const std::vector<std::uint32_t>& palette, bool sprite);

// Loads a BMP file; `bitsPerPixel` is taken from the file's own header. False when the file is
// not a BMP that can be loaded.
bool ReadBmpFile(const std::string& path, QImage& bitmap, int& bitsPerPixel);
// The same on a file's bytes.
bool ReadBmpBytes(const std::vector<std::uint8_t>& bytes, QImage& bitmap, int& bitsPerPixel);

// Loads a BMP for a wall or sprite and runs the checks in their order: loadable, 8 bits per
// pixel ("Bitmaps must be 256 color!" before any size check), 64x64. On failure shows the
// message (error icon) and returns false. Then a colour table out of the game palette's order is
// asked about, mapped or kept as `colours` says; a mapped bitmap has the game palette's table.
bool LoadChunkBmp(const std::string& path, QImage& bitmap, const GameColours& colours, bool sprite);
bool LoadChunkBmpBytes(const std::vector<std::uint8_t>& bytes, QImage& bitmap, const GameColours& colours, bool sprite);

// Replaces the wall's pixels by the BMP's palette indexes; false (wall unchanged) after a
// message.
bool ImportWallBmp(const std::string& path, EChunk& wall, const GameColours& colours);
// Compiles the BMP into a scratch sprite first; when that fails shows "Cannot build sprite..."
// and leaves `sprite` unchanged. Otherwise the sprite takes the image, is compiled and decoded
// back, so its pixels are what the compiled sprite holds.
bool ImportSpriteBmp(const std::string& path, EChunk& sprite, const GameColours& colours);
// The same with a bitmap that LoadChunkBmp accepted.
bool ImportSpriteBitmap(const QImage& bitmap, EChunk& sprite);

// Writes the chunk's pixels as a 64x64 BMP with 8 bits per pixel and the 256 colours of
// `palette` (0xAARRGGBB); false when the file cannot be written.
bool ExportChunkBmp(const EChunk& chunk, const std::string& path, const std::vector<std::uint32_t>& palette);

// The rows and colour table of an 8-bit indexed image, for SaveIndexedBmp; it points into `image`.
PaletteImage PaletteImageOf(const QImage& image);
// Writes `bitmap` as a BMP file; a resolution of 0 is written as the one the GUI library gives a
// new image. False when it cannot be encoded or the file cannot be written.
bool SaveIndexedBmp(const std::string& path, PaletteImage bitmap, const std::uint8_t* remap = nullptr);

// Loads a template page picture (64x64, 8 bits per pixel) into the chunk's pixels; false when
// the file is missing or of another kind.
bool LoadTemplateBmp(const std::string& path, EChunk& chunk);

// Loads a BMP for a picture and runs the checks in their order: loadable, 8 bits per pixel,
// 1..320 by 1..200 pixels, a width divisible by 4. On failure shows the message (error icon) and
// returns false. The colour table is then taken as LoadChunkBmp takes it.
bool LoadPictureBmp(const std::string& path, QImage& bitmap, const GameColours& colours);
bool LoadPictureBmpBytes(const std::vector<std::uint8_t>& bytes, QImage& bitmap, const GameColours& colours);

// Writes the picture as a BMP of its size with 8 bits per pixel and the 256 colours of
// `palette`; false when the file cannot be written.
bool ExportPictureBmp(const EVGABmp& picture, const std::string& path, const std::vector<std::uint32_t>& palette);

// Loads the template of a new picture; false when the file is missing or not an 8-bit picture
// the planar form can hold.
bool LoadPictureTemplate(const std::string& path, EVGABmp& picture);

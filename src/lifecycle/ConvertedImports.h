// SPDX-License-Identifier: GPL-3.0-or-later
// Imports into the connected game that convert: the pieces by the numbers of their exported file
// names, the bitmaps and samples applied with the import's own checks and messages.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/ChunkBitmaps.h"
#include "resources/ImageConversion.h"
#include "resources/SoundConversion.h"

class EChunk;
class EVGABmp;

// The picture of VGAGRAPH chunk `chunk` (the number of picture_017.bmp); null when that chunk is
// no picture.
EVGABmp* PictureOfChunk(int chunk);
// The wall, sprite or digitized sound numbered `index` as in wall_014.bmp, sprite_106.bmp,
// sound_005.wav; null when there is none.
EChunk* ChunkNumbered(int kind, int index);

// Takes an 8-bit bitmap of the game palette into the picture: the 64K check ("Compressed image
// size is too large") and the message, else the picture takes it and the VGA files are changed.
bool ApplyPictureBitmap(EVGABmp& picture, const QImage& bitmap);
// Takes a 64 x 64 8-bit bitmap into a wall or sprite (compiled, "Cannot build sprite" when it
// cannot be) and marks VSWAP changed; false after a message.
bool ApplyChunkBitmap(EChunk& chunk, const QImage& bitmap);

// Loads the image file for `target` and gives the bitmap to apply: an 8-bit BMP that fits the
// import rules as they stand, its colour table taken as `table` says; any other image converted
// with `options`. False after the refusal's message.
bool LoadImportImage(const std::string& path, ImageTarget target, TableChoice table,
                     const ImageConversionOptions& options, QImage& bitmap);

// The refusal of a sound of `samples` samples at 6896 Hz: the WAV refusal, the sound's length and
// how long a sound can be.
std::string SoundTooLongText(std::size_t samples);
// Loads the audio file as digitized samples: a WAV of the sound format as it stands; any other
// file libsndfile reads converted. False after the refusal's message ("Error").
bool LoadImportSound(const std::string& path, const SoundConversionOptions& options,
                     std::vector<std::uint8_t>& samples);
// Replaces the sound's samples and marks VSWAP changed; false after the length refusal.
bool ApplySound(EChunk& sound, const std::vector<std::uint8_t>& samples);

// Replaces AUDIOT chunk `index`, a music chunk, by the IMF file; false after a message. `name` is
// the song's name from the file's trailer (empty without one).
bool ImportImfMusic(std::size_t index, const std::string& path, std::string& name);

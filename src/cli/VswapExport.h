// The command-line tool's VSWAP part: counts for "info" and the files of "export".
#pragma once

#include <QJsonObject>
#include <string>

#include "cli/ExportBudget.h"

// {"walls", "sprites", "sounds"}: the loaded wall and sprite pages and digitized sounds, plus
// the header's "pages", "spriteStart" and "soundStart".
QJsonObject VswapInfoJson();

// Writes wall_NNN.bmp, sprite_NNN.bmp (8-bit, game palette) and sound_NNN.wav into `folder`,
// NNN the page's number within its kind or the sound's entry number; returns an error text, or
// empty on success. Every file is counted in `budget`, when given.
std::string ExportVswap(const std::string& folder, ExportBudget* budget = nullptr);

// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli render: one frame of the 3D view of a level, written as an 8-bit PNG or BMP.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RenderRequest {
    int difficulty = 2;  // the game's default choice, "Bring 'em on!"
    bool hasAt = false;
    double atX = 0, atY = 0;  // in tiles, x to the east and y to the south
    bool hasAngle = false;
    int angle = 0;  // degrees, 0 east, 90 north
    int width = 304, height = 152;
    std::string out;
};

// Takes the render option at args[i] (--difficulty, --at, --angle, --size, --out) with its value,
// advancing i past the value. Returns nullopt when args[i] is none of them, else an error text,
// empty on success.
std::optional<std::string> ParseRenderOption(const std::vector<std::string>& args, std::size_t& i, RenderRequest& r);

// Draws level `level` of the connected game and writes the image; returns the exit code
// (0 written, 1 with the reason on standard error, 2 for a request without a level or output).
int RunRender(int level, const RenderRequest& r);

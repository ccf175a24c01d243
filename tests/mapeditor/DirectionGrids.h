// SPDX-License-Identifier: GPL-3.0-or-later
// The arrow and triangle grids of the symbols (X foreground, . not drawn), shared by the tests.
#pragma once

#include <array>

using Grid7 = std::array<const char*, 7>;

// Clockwise from east: east, south-east, south, south-west, west, north-west, north, north-east.
inline constexpr Grid7 kArrowGrids[8] = {
    {"...X...", "....X..", ".....X.", "XXXXXXX", ".....X.", "....X..", "...X..."},
    {"X......", ".X.....", "..X....", "...X..X", "....X.X", ".....XX", "...XXXX"},
    {"...X...", "...X...", "...X...", "X..X..X", ".X.X.X.", "..XXX..", "...X..."},
    {"......X", ".....X.", "....X..", "X..X...", "X.X....", "XX.....", "XXXX..."},
    {"...X...", "..X....", ".X.....", "XXXXXXX", ".X.....", "..X....", "...X..."},
    {"XXXX...", "XX.....", "X.X....", "X..X...", "....X..", ".....X.", "......X"},
    {"...X...", "..XXX..", ".X.X.X.", "X..X..X", "...X...", "...X...", "...X..."},
    {"...XXXX", ".....XX", "....X.X", "...X..X", "..X....", ".X.....", "X......"},
};

// East, south, west, north.
inline constexpr Grid7 kTriangleGrids[4] = {
    {".XX....", ".XXX...", ".XXXX..", ".XXXXX.", ".XXXX..", ".XXX...", ".XX...."},
    {".......", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X...", "......."},
    {"....XX.", "...XXX.", "..XXXX.", ".XXXXX.", "..XXXX.", "...XXX.", "....XX."},
    {".......", "...X...", "..XXX..", ".XXXXX.", "XXXXXXX", "XXXXXXX", "......."},
};

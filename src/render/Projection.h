// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fixed-point trigonometry and view projection, set up as its refresh code sets them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace render {

// Global coordinates: 16.16 fixed point, one tile is 0x10000.
inline constexpr std::int32_t kTileGlobal = 0x10000;
inline constexpr std::int32_t kFocalLength = 0x5700;
inline constexpr std::int32_t kMinDist = 0x5800;
inline constexpr int kAngles = 360;
inline constexpr int kFineAngles = 3600;

// Sine of whole degrees, 0 to 450 (the cosine of a is entry a + 90). Sign and magnitude: bit 31
// is the sign, the low 16 bits the fraction, so 1.0 itself cannot be represented.
const std::array<std::uint32_t, kAngles + kAngles / 4 + 1>& SinTable();
inline std::uint32_t Sin(int degrees) { return SinTable()[static_cast<std::size_t>(degrees)]; }
inline std::uint32_t Cos(int degrees) { return SinTable()[static_cast<std::size_t>(degrees + kAngles / 4)]; }
// Tangents of the fine angles i + 0.5 (tenths of a degree) for the first quadrant, 16.16.
const std::array<std::int32_t, kFineAngles / 4>& FineTangent();

// a times the low 16 bits of `fraction` / 65536, rounded toward zero, negated when exactly one
// of a and the fraction's sign bit is negative: the game's multiply of a position by a sine.
std::int32_t FixedByFrac(std::int32_t a, std::uint32_t fraction);

// The projection of one view size: the angle of each column's ray, the scale and the heights.
class Projection {
public:
    // Any size from 1 by 1; the game itself uses widths that are multiples of 16 and even heights.
    Projection(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The column the view's centre lies in (the game's centerx).
    int CenterX() const { return width_ / 2 - 1; }
    std::int32_t Scale() const { return scale_; }
    std::int32_t HeightNumerator() const { return heightNumerator_; }
    // The largest scaler: taller walls are drawn at this size, nearer sprites not at all.
    int MaxScale() const { return maxScale_; }
    // The fine-angle offset of column x's ray from the view angle.
    int PixelAngle(int x) const { return pixelAngle_[static_cast<std::size_t>(x)]; }

    // The height value (3 fraction bits, 8 per screen pixel of half height) of a point at
    // distance nx (16.16) before the focal point; distances below kMinDist count as kMinDist.
    int HeightOf(std::int32_t nx) const;
    // The pixel height of the scaler drawing height value `height` (clamped to MaxScale): the
    // game builds every scaler up to half the view's height and every third one above it.
    int ScaledHeight(int scalerIndex) const;

private:
    int width_, height_;
    std::int32_t scale_ = 0, heightNumerator_ = 0;
    int maxScale_ = 0, stepByTwo_ = 0;
    std::vector<int> pixelAngle_;
};

}  // namespace render

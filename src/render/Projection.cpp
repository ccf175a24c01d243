// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Projection.h"

#include <algorithm>
#include <cmath>

// The tables and constants follow the published Wolfenstein 3D source (WL_MAIN.C BuildTables,
// CalcProjection and SetViewSize; WL_SCALE.C SetupScaling), including its float and double
// roundings, so that every column's ray and every height match the game's.

namespace render {

namespace {

constexpr double kPi = 3.141592657;  // the game's own value of pi
constexpr std::int32_t kViewGlobal = 0x10000;

float RadToInt() { return static_cast<float>(static_cast<float>(kFineAngles) / 2 / kPi); }

}  // namespace

const std::array<std::uint32_t, kAngles + kAngles / 4 + 1>& SinTable() {
    static const auto table = [] {
        std::array<std::uint32_t, kAngles + kAngles / 4 + 1> t{};
        float angle = 0;
        const float step = static_cast<float>(kPi / 2 / (kAngles / 4.0));
        for (int i = 0; i <= kAngles / 4; ++i) {
            const auto value = static_cast<std::uint32_t>(
                static_cast<std::int32_t>(65536.0 * std::sin(static_cast<double>(angle))));
            t[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i + kAngles)] =
                t[static_cast<std::size_t>(kAngles / 2 - i)] = value;
            t[static_cast<std::size_t>(kAngles - i)] = t[static_cast<std::size_t>(kAngles / 2 + i)] = value |
                                                                                                      0x80000000u;
            angle += step;
        }
        return t;
    }();
    return table;
}

const std::array<std::int32_t, kFineAngles / 4>& FineTangent() {
    static const auto table = [] {
        std::array<std::int32_t, kFineAngles / 4> t{};
        const double radToInt = RadToInt();
        for (int i = 0; i < kFineAngles / 8; ++i) {
            const double tang = std::tan((i + 0.5) / radToInt);
            t[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(tang * kTileGlobal);
            t[static_cast<std::size_t>(kFineAngles / 4 - 1 - i)] = static_cast<std::int32_t>(1 / tang * kTileGlobal);
        }
        return t;
    }();
    return table;
}

std::int32_t FixedByFrac(std::int32_t a, std::uint32_t fraction) {
    const bool negative = (a < 0) != ((fraction & 0x80000000u) != 0);
    const std::uint32_t magnitude = a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a);
    const auto product = static_cast<std::uint32_t>((std::uint64_t{magnitude} * (fraction & 0xFFFFu)) >> 16);
    return static_cast<std::int32_t>(negative ? 0u - product : product);
}

Projection::Projection(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixelAngle_(static_cast<std::size_t>(width_)) {
    const double faceDist = kFocalLength + kMinDist;
    const int halfView = width_ / 2;
    scale_ = static_cast<std::int32_t>(halfView * faceDist / (kViewGlobal / 2.0));
    heightNumerator_ = static_cast<std::int32_t>((std::int64_t{kTileGlobal} * scale_) >> 6);
    const float radToInt = RadToInt();
    for (int i = 0; i < halfView; ++i) {
        // The game divides in whole numbers first, then by the face distance.
        const std::int64_t whole = std::int64_t{i} * kViewGlobal / width_;
        const double tang = static_cast<double>(whole) / faceDist;
        const auto angle = static_cast<float>(std::atan(tang));
        const auto intAngle = static_cast<int>(static_cast<double>(angle) * static_cast<double>(radToInt));
        pixelAngle_[static_cast<std::size_t>(halfView - 1 - i)] = intAngle;
        pixelAngle_[static_cast<std::size_t>(halfView + i)] = -intAngle;
    }
    if (width_ % 2)  // the game's widths are even; an odd one keeps its last column straight ahead
        pixelAngle_.back() = pixelAngle_.size() > 1 ? pixelAngle_[pixelAngle_.size() - 2] : 0;
    // SetupScaling(viewwidth * 1.5): one scaler every two pixels of height.
    const int maxScaleHeight = static_cast<int>(width_ * 1.5) / 2;
    maxScale_ = std::max(1, maxScaleHeight - 1);
    stepByTwo_ = height_ / 2;
}

int Projection::HeightOf(std::int32_t nx) const {
    nx = std::max(nx, kMinDist);
    // The game divides by the 16 bits above the low byte.
    const auto divisor = static_cast<std::int16_t>((nx >> 8) & 0xFFFF);
    if (divisor <= 0)
        return 0;
    return std::clamp(heightNumerator_ / divisor, 0, 0xFFFF);
}

int Projection::ScaledHeight(int scalerIndex) const {
    int index = std::clamp(scalerIndex, 1, maxScale_);
    if (index > stepByTwo_)
        index = stepByTwo_ + 3 * ((index - stepByTwo_) / 3);
    return 2 * index;
}

}  // namespace render

// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/PaletteMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

float Linear(std::uint32_t component) {
    const float c = static_cast<float>(component & 0xFF) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LabF(float t) {
    constexpr float e = 216.0f / 24389.0f;
    constexpr float k = 24389.0f / 27.0f;
    return t > e ? std::cbrt(t) : (k * t + 16.0f) / 116.0f;
}

const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i)
            t[i] = Linear(i);
        return t;
    }();
    return table;
}

float Distance2(const LabColour& p, const LabColour& q) {
    const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

}  // namespace

LabColour ToLab(std::uint32_t rgb) {
    const auto& lin = LinearTable();
    const float r = lin[(rgb >> 16) & 0xFF], g = lin[(rgb >> 8) & 0xFF], b = lin[rgb & 0xFF];
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

NearestColour::NearestColour(const std::vector<std::uint32_t>& palette, int excluded) {
    const std::size_t count = std::min<std::size_t>(palette.size(), 256);
    std::vector<std::pair<std::uint32_t, std::uint8_t>> exact;
    for (std::size_t i = 0; i < count; ++i) {
        rgb_[i] = palette[i] & 0xFFFFFFu;
        if (static_cast<int>(i) == excluded)
            continue;
        byLightness_.push_back({ToLab(rgb_[i]), static_cast<std::uint8_t>(i)});
        exact.emplace_back(rgb_[i], static_cast<std::uint8_t>(i));
    }
    std::stable_sort(byLightness_.begin(), byLightness_.end(),
                     [](const Entry& p, const Entry& q) { return p.lab.l < q.lab.l; });
    std::stable_sort(exact.begin(), exact.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (const auto& [key, index] : exact) {
        if (!exactKeys_.empty() && exactKeys_.back() == key)
            continue;  // the lowest index of a colour the palette holds twice
        exactKeys_.push_back(key);
        exactIndex_.push_back(index);
    }
}

std::uint8_t NearestColour::Find(std::uint32_t rgb) const {
    rgb &= 0xFFFFFFu;
    const auto it = std::lower_bound(exactKeys_.begin(), exactKeys_.end(), rgb);
    if (it != exactKeys_.end() && *it == rgb)
        return exactIndex_[static_cast<std::size_t>(it - exactKeys_.begin())];
    return FindLab(ToLab(rgb));
}

std::uint8_t NearestColour::FindLab(const LabColour& lab) const {
    if (byLightness_.empty())
        return 0;
    // Walk outwards from the entries of the nearest lightness; a side stops once its lightness
    // difference alone is no closer than the best match.
    const auto start = std::lower_bound(byLightness_.begin(), byLightness_.end(), lab.l,
                                        [](const Entry& e, float l) { return e.lab.l < l; });
    float best = std::numeric_limits<float>::max();
    std::uint8_t bestIndex = byLightness_.front().index;
    auto consider = [&](const Entry& e) {
        const float d = Distance2(e.lab, lab);
        if (d < best || (d == best && e.index < bestIndex)) {
            best = d;
            bestIndex = e.index;
        }
    };
    for (auto up = start; up != byLightness_.end(); ++up) {
        const float dl = up->lab.l - lab.l;
        if (dl * dl > best)
            break;
        consider(*up);
    }
    for (auto down = start; down != byLightness_.begin();) {
        --down;
        const float dl = lab.l - down->lab.l;
        if (dl * dl > best)
            break;
        consider(*down);
    }
    return bestIndex;
}

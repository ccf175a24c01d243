// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/PaletteMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The cells: L* 0..112, a* and b* -128..128, in steps of 16; every sRGB colour lies inside.
constexpr float kCell = 16.0f;
// Seven steps of 16 along L* and sixteen along each of a* and b* make 7 * 16 * 16 = 1792 cells.
constexpr int kCellsL = 7, kCellsAB = 16;

// Undoes the sRGB curve for one 8-bit component: scaled to 0..1, then a straight line near black
// and a power above it. 10 / 255 = 0.039 still takes the line, 11 / 255 = 0.043 the power.
float Linear(std::uint32_t component) {
    const float c = static_cast<float>(component & 0xFF) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The CIELAB curve: a cube root, replaced near zero by a line. Both branches give 6/29 at t = e,
// so there is no jump; t = 0 gives 16/116, which makes L* of black come out as 0 in ToLab.
float LabF(float t) {
    constexpr float e = 216.0f / 24389.0f;
    constexpr float k = 24389.0f / 27.0f;
    return t > e ? std::cbrt(t) : (k * t + 16.0f) / 116.0f;
}

// Built on the first call and shared from then on, so that ToLab costs three look-ups per colour
// and not three powers.
const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i)
            t[i] = Linear(i);
        return t;
    }();
    return table;
}

// The squared distance: it orders colours just as the distance does, without a root. Candidates
// compares squares too.
float Distance2(const LabColour& p, const LabColour& q) {
    const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// Values outside the grid land in the border cell. With origin -128, a value of -20 gives 108 / 16
// = 6.75, so cell 6.
int CellOf(float v, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / kCell)), 0, count - 1);
}

}  // namespace

// Dividing x and z by the white point brings white to about 1 on all three axes, so greys get a*
// and b* near 0. The Y of white is already 1 and needs no divisor.
LabColour ToLab(std::uint32_t rgb) {
    const auto& lin = LinearTable();
    const float r = lin[(rgb >> 16) & 0xFF], g = lin[(rgb >> 8) & 0xFF], b = lin[rgb & 0xFF];
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

// cellReady_ takes its size from cells_, which works because cells_ is declared, and so
// initialised, first.
NearestColour::NearestColour(const std::vector<std::uint32_t>& palette, int excluded)
    : cells_(static_cast<std::size_t>(kCellsL * kCellsAB * kCellsAB)), cellReady_(cells_.size(), false) {
    const std::size_t count = std::min<std::size_t>(palette.size(), 256);
    std::vector<std::pair<std::uint32_t, std::uint8_t>> exact;
    for (std::size_t i = 0; i < count; ++i) {
        // The excluded entry still gets its colour here, so Colour answers for it although no
        // search returns it.
        rgb_[i] = palette[i] & 0xFFFFFFu;
        if (static_cast<int>(i) == excluded)
            continue;
        // labs_ and indexes_ grow in step. After an excluded entry, positions and palette indexes
        // differ: with 3 excluded, position 3 holds palette index 4.
        labs_.push_back(ToLab(rgb_[i]));
        indexes_.push_back(static_cast<std::uint8_t>(i));
        exact.emplace_back(rgb_[i], static_cast<std::uint8_t>(i));
    }
    // Find's binary search needs the keys sorted. Stability keeps equal colours by rising index,
    // so the first of a run is the lowest.
    std::stable_sort(exact.begin(), exact.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (const auto& [key, index] : exact) {
        if (!exactKeys_.empty() && exactKeys_.back() == key)
            continue;  // the lowest index of a colour the palette holds twice
        exactKeys_.push_back(key);
        exactIndex_.push_back(index);
    }
}

// Fills a cell's list at its first use in two passes over the palette: one for the reach, one for
// the entries within it. The returned reference stays good because cells_ is not resized after
// construction.
const std::vector<std::uint8_t>& NearestColour::Candidates(const LabColour& lab) const {
    const int cl = CellOf(lab.l, 0, kCellsL), ca = CellOf(lab.a, -128, kCellsAB), cb = CellOf(lab.b, -128, kCellsAB);
    // The largest index is (6 * 16 + 15) * 16 + 15 = 1791, the last cell.
    const auto cell = static_cast<std::size_t>((cl * kCellsAB + ca) * kCellsAB + cb);
    std::vector<std::uint8_t>& list = cells_[cell];
    if (cellReady_[cell])
        return list;
    cellReady_[cell] = true;
    // A colour in the cell is at most `reach` from the entry whose farthest corner is nearest;
    // only entries whose nearest point of the cell lies within that can beat it. Clamped colours
    // (outside the cells) stay exact because the outer cells reach to infinity.
    const auto edge = [](int c) { return static_cast<float>(c) * kCell; };
    const float low[3] = {cl == 0 ? -1e6f : edge(cl), ca == 0 ? -1e6f : -128 + edge(ca),
                          cb == 0 ? -1e6f : -128 + edge(cb)};
    const float high[3] = {cl == kCellsL - 1 ? 1e6f : edge(cl + 1), ca == kCellsAB - 1 ? 1e6f : -128 + edge(ca + 1),
                           cb == kCellsAB - 1 ? 1e6f : -128 + edge(cb + 1)};
    // Squared distance from an entry to the cell's farthest corner. In a border cell one side is
    // 1e6 away, so the reach is about 1e12 and the list takes in every searched entry.
    auto farthest = [&](const LabColour& e) {
        const float v[3] = {e.l, e.a, e.b};
        float d = 0;
        for (int k = 0; k < 3; ++k) {
            const float far = std::max(std::fabs(v[k] - low[k]), std::fabs(v[k] - high[k]));
            d += far * far;
        }
        return d;
    };
    // Squared distance from an entry to the cell's nearest point. An axis on which the entry lies
    // within the cell adds 0: for a cell of 32..48, a value of 40 adds 0 and one of 60 adds 12
    // squared.
    auto nearest = [&](const LabColour& e) {
        const float v[3] = {e.l, e.a, e.b};
        float d = 0;
        for (int k = 0; k < 3; ++k) {
            const float near = v[k] < low[k] ? low[k] - v[k] : v[k] > high[k] ? v[k] - high[k] : 0.0f;
            d += near * near;
        }
        return d;
    };
    float reach = std::numeric_limits<float>::max();
    for (const LabColour& e : labs_)
        reach = std::min(reach, farthest(e));
    // The slack keeps float rounding from dropping an entry right at the limit. The entry that set
    // the reach passes too, so the list is empty only when labs_ is.
    for (std::size_t i = 0; i < labs_.size(); ++i)
        if (nearest(labs_[i]) <= reach * 1.0001f + 1e-3f)
            list.push_back(static_cast<std::uint8_t>(i));
    return list;
}

std::uint8_t NearestColour::Find(std::uint32_t rgb) const {
    rgb &= 0xFFFFFFu;
    const auto it = std::lower_bound(exactKeys_.begin(), exactKeys_.end(), rgb);
    if (it != exactKeys_.end() && *it == rgb)
        return exactIndex_[static_cast<std::size_t>(it - exactKeys_.begin())];
    return FindLab(ToLab(rgb));
}

std::uint8_t NearestColour::FindLab(const LabColour& lab) const {
    // An empty palette, or one whose only entry is excluded, gives index 0.
    if (labs_.empty())
        return 0;
    float best = std::numeric_limits<float>::max();
    std::size_t bestAt = 0;
    for (std::uint8_t at : Candidates(lab)) {  // by rising index: the first of equals stays
        const float d = Distance2(labs_[at], lab);
        if (d < best) {
            best = d;
            bestAt = at;
        }
    }
    // bestAt is a position in labs_; callers expect the palette index.
    return indexes_[bestAt];
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Nearest colours of a 256-colour palette by a perceptual distance (CIELAB, CIE76 delta E).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct LabColour {
    float l = 0, a = 0, b = 0;
};

// The CIELAB value of an sRGB colour (0xRRGGBB, alpha ignored) under the D65 white point.
LabColour ToLab(std::uint32_t rgb);

// One search for one palette; it keeps what it has learnt between calls, so one object is used
// by one thread at a time.
class NearestColour {
public:
    // Searches the entries of `palette` (0xAARRGGBB, up to 256) except `excluded` (-1: none).
    explicit NearestColour(const std::vector<std::uint32_t>& palette, int excluded = -1);
    // The index of the entry nearest to `rgb`, the lowest of equally near ones; an entry of
    // exactly that colour when there is one.
    std::uint8_t Find(std::uint32_t rgb) const;
    // The same for a colour already in CIELAB, with no exact-colour shortcut.
    std::uint8_t FindLab(const LabColour& lab) const;
    // The entry's colour (0xRRGGBB).
    std::uint32_t Colour(std::uint8_t index) const { return rgb_[index]; }

private:
    // The entries that can be nearest to any colour of a cell of CIELAB space, found on first use.
    const std::vector<std::uint8_t>& Candidates(const LabColour& lab) const;

    std::array<std::uint32_t, 256> rgb_{};
    std::vector<LabColour> labs_;                           // the searched entries, by rising index
    std::vector<std::uint8_t> indexes_;                     // their palette indexes
    mutable std::vector<std::vector<std::uint8_t>> cells_;  // positions in labs_
    mutable std::vector<bool> cellReady_;
    std::vector<std::uint32_t> exactKeys_;  // sorted 0xRRGGBB of the searched entries
    std::vector<std::uint8_t> exactIndex_;
};

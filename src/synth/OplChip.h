// SPDX-License-Identifier: GPL-3.0-or-later
// An emulated OPL2 sound chip: register writes in, 16-bit mono samples at the render rate out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Copl;

class OplChip {
public:
    // A chip after reset, with waveform selection enabled as the games set it.
    OplChip();
    ~OplChip();
    OplChip(const OplChip&) = delete;
    OplChip& operator=(const OplChip&) = delete;

    void Write(std::uint8_t reg, std::uint8_t value);
    // The next `count` samples of the chip's output.
    void Generate(std::int16_t* out, std::size_t count);

private:
    std::unique_ptr<Copl> opl_;
    std::vector<short> stereo_;
};

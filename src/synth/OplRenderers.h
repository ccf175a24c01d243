// SPDX-License-Identifier: GPL-3.0-or-later
// AdLib sounds and IMF music, played on an emulated OPL2 chip.
#pragma once

#include <vector>

#include "synth/OplChip.h"
#include "synth/SoundRenderer.h"

// Samples per music tick at the render rate.
inline constexpr int kSamplesPerTick = kRenderRate / kMusicTicksPerSecond;

// An AdLib sound on the chip's first channel: the instrument, then 140 times a second the
// step's frequency byte with the octave block keyed on, or the note keyed off for 0.
class AdLibRenderer : public SoundRenderer {
public:
    explicit AdLibRenderer(const AdLibSound& sound);

protected:
    bool Step(std::uint64_t& samples) override;
    void Generate(std::int16_t* out, std::size_t count) override { chip_.Generate(out, count); }

private:
    OplChip chip_;
    std::vector<std::uint8_t> steps_;
    std::uint8_t keyOn_ = 0;  // block and key-on bits of the frequency's high register
    std::size_t next_ = 0;
};

// IMF music: each event writes its register and lets the chip play for its delay.
class ImfRenderer : public SoundRenderer {
public:
    explicit ImfRenderer(ImfMusic music);

protected:
    bool Step(std::uint64_t& samples) override;
    void Generate(std::int16_t* out, std::size_t count) override { chip_.Generate(out, count); }

private:
    OplChip chip_;
    std::vector<ImfEvent> events_;
    std::size_t next_ = 0;
};

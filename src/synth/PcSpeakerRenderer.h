// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker: a square wave whose frequency the sound sets 140 times a second.
#pragma once

#include <vector>

#include "synth/SoundRenderer.h"

// Samples per sound step at the render rate.
inline constexpr int kSamplesPerStep = kRenderRate / kSoundStepsPerSecond;

class PcSpeakerRenderer : public SoundRenderer {
public:
    explicit PcSpeakerRenderer(const PcSpeakerSound& sound);
    static constexpr std::int16_t kAmplitude = 6144;

protected:
    bool Step(std::uint64_t& samples) override;
    void Generate(std::int16_t* out, std::size_t count) override;

private:
    std::vector<std::uint8_t> steps_;
    std::size_t next_ = 0;
    double increment_ = 0;  // of the phase per sample; 0 while silent
    double phase_ = 0;      // in periods, [0, 1)
};

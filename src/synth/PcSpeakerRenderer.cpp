// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/PcSpeakerRenderer.h"

PcSpeakerRenderer::PcSpeakerRenderer(const PcSpeakerSound& sound)
    : SoundRenderer(std::uint64_t{sound.Steps.size()} * kSamplesPerStep),
      steps_(sound.Steps.begin(), sound.Steps.end()) {}

bool PcSpeakerRenderer::Step(std::uint64_t& samples) {
    if (next_ >= steps_.size())
        return false;
    const double increment = PcSpeakerFrequency(steps_[next_++]) / kRenderRate;
    // The speaker is switched off while silent, so a tone after silence starts a new period;
    // a change of tone keeps the wave going.
    if (increment == 0)
        phase_ = 0;
    increment_ = increment;
    samples = kSamplesPerStep;
    return true;
}

void PcSpeakerRenderer::Generate(std::int16_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (increment_ == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        phase_ += increment_;
        if (phase_ >= 1)
            phase_ -= 1;
    }
}

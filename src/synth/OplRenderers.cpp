// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/OplRenderers.h"

#include "synth/PcSpeakerRenderer.h"

namespace {

// The registers of the first channel: modulator operator 0, carrier operator 3.
constexpr std::uint8_t kModulator = 0x00, kCarrier = 0x03;
// Register groups with one register per operator; the operator's number is added, so the carrier's
// scale register is 0x43.
constexpr std::uint8_t kChar = 0x20, kScale = 0x40, kAttack = 0x60, kSustain = 0x80, kWave = 0xE0;
constexpr std::uint8_t kFreqLow = 0xA0, kFreqHigh = 0xB0, kFeedback = 0xC0;
constexpr std::uint8_t kKeyOn = 0x20;

}  // namespace

// Block 5 gives a key-on byte of 0x34. The two high frequency bits in that register stay 0, so a
// step sets the low eight bits only.
AdLibRenderer::AdLibRenderer(const AdLibSound& sound)
    : SoundRenderer(std::uint64_t{sound.Steps.size()} * kSamplesPerStep),
      steps_(sound.Steps.begin(), sound.Steps.end()),
      keyOn_(static_cast<std::uint8_t>(((sound.Block & 7) << 2) | kKeyOn)) {
    const AdLibInstrument& i = sound.Instrument;
    // The channel is keyed off while its instrument is written.
    chip_.Write(kFreqLow, 0);
    chip_.Write(kFreqHigh, 0);
    chip_.Write(kModulator + kChar, i.mChar);
    chip_.Write(kModulator + kScale, i.mScale);
    chip_.Write(kModulator + kAttack, i.mAttack);
    chip_.Write(kModulator + kSustain, i.mSus);
    chip_.Write(kModulator + kWave, i.mWave);
    chip_.Write(kCarrier + kChar, i.cChar);
    chip_.Write(kCarrier + kScale, i.cScale);
    chip_.Write(kCarrier + kAttack, i.cAttack);
    chip_.Write(kCarrier + kSustain, i.cSus);
    chip_.Write(kCarrier + kWave, i.cWave);
    // The games leave feedback and connection at 0 for sound effects.
    chip_.Write(kFeedback, 0);
}

bool AdLibRenderer::Step(std::uint64_t& samples) {
    if (next_ >= steps_.size())
        return false;
    const std::uint8_t frequency = steps_[next_++];
    if (frequency == 0) {
        // Clearing the key-on bit lets the note fade by its release rate rather than cutting it.
        chip_.Write(kFreqHigh, 0);
    } else {
        // The low byte goes first, so a new note starts at its own pitch. Following steps that are
        // not 0 keep the key on: the pitch changes without a new attack.
        chip_.Write(kFreqLow, frequency);
        chip_.Write(kFreqHigh, keyOn_);
    }
    samples = kSamplesPerStep;
    return true;
}

ImfRenderer::ImfRenderer(ImfMusic music)
    : SoundRenderer(music.Ticks * kSamplesPerTick), events_(std::move(music.Events)) {}

bool ImfRenderer::Step(std::uint64_t& samples) {
    if (next_ >= events_.size())
        return false;
    const ImfEvent& e = events_[next_++];
    chip_.Write(e.Register, e.Value);
    // A delay of 0 makes Render ask for the next event at once, so several registers can change
    // before the same sample.
    samples = std::uint64_t{e.Delay} * kSamplesPerTick;
    return true;
}

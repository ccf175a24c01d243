// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/OplChip.h"

#include <adplug/nemuopl.h>

#include <algorithm>

#include "synth/SoundRenderer.h"

namespace {

constexpr std::uint8_t kTestRegister = 0x01;
constexpr std::uint8_t kWaveformSelect = 0x20;
constexpr std::size_t kChunk = 1024;  // samples per call of the emulator
constexpr int kGain = 2;              // the loudest shipped song peaks near a third of full scale

}  // namespace

OplChip::OplChip() : opl_(std::make_unique<CNemuopl>(kRenderRate)), stereo_(2 * kChunk) {
    opl_->init();
    Write(kTestRegister, kWaveformSelect);
}

OplChip::~OplChip() = default;

void OplChip::Write(std::uint8_t reg, std::uint8_t value) { opl_->write(reg, value); }

void OplChip::Generate(std::int16_t* out, std::size_t count) {
    // The emulator gives stereo frames; the OPL2 plays the same on both sides, a sample apart.
    while (count > 0) {
        const std::size_t n = std::min(count, kChunk);
        opl_->update(stereo_.data(), static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            const int mono = kGain * (stereo_[2 * i] + stereo_[2 * i + 1]) / 2;
            out[i] = static_cast<std::int16_t>(std::clamp(mono, -32768, 32767));
        }
        out += n;
        count -= n;
    }
}

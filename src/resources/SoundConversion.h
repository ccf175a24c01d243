// SPDX-License-Identifier: GPL-3.0-or-later
// Any audio file libsndfile reads, converted to a digitized sound: mixed to mono, resampled to
// 6896 Hz with libsoxr at high quality, 8-bit unsigned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kDigitizedRate = 6896;
inline constexpr std::size_t kMaxDigitizedSamples = 65535;

// Decoded audio: interleaved samples in -1..1.
struct DecodedAudio {
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Reads the file with libsndfile; false, with libsndfile's reason in `error`, when it cannot.
bool ReadAudioFile(const std::string& path, DecodedAudio& audio, std::string& error);

struct SoundConversionOptions {
    bool normalise = false;  // scale so that the loudest sample reaches full scale
};

// The sound as 8-bit unsigned mono samples at 6896 Hz (128 is silence): the channels averaged,
// resampled, optionally peak-normalised, rounded. Its length is the input's duration at 6896 Hz,
// rounded. Empty for empty input. May be longer than a digitized sound can be.
std::vector<std::uint8_t> ConvertSound(const DecodedAudio& audio, const SoundConversionOptions& options);

// How many seconds `samples` last at 6896 Hz.
inline double DigitizedSeconds(std::size_t samples) { return static_cast<double>(samples) / kDigitizedRate; }

// SPDX-License-Identifier: GPL-3.0-or-later
// Sound output: plays one buffer or one stream of PCM samples at a time, over Qt Multimedia or a
// test backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool isUnsigned = false;
    bool operator==(const PcmFormat&) const = default;
};

// Fills `buffer` with at most `bytes` bytes of samples (whole samples only); 0 ends the stream.
using SampleSource = std::function<std::size_t(std::uint8_t* buffer, std::size_t bytes)>;

// One output device opened in one format.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // False when the device cannot take the format it was opened with.
    virtual bool FormatSupported() const = 0;
    // Plays `samples` once from their start, stopping any sound still playing; false when the
    // device refused them (nothing plays then).
    virtual bool Play(const std::vector<std::uint8_t>& samples) = 0;
    // Plays samples pulled from `source` as the device asks for them, stopping any sound still
    // playing; false when the device refused the stream (nothing plays then).
    virtual bool PlayStream(SampleSource source) = 0;
    // Stops and releases the sound playing or played last, if any.
    virtual void Stop() = 0;
    // True while the device is playing a sound.
    virtual bool Playing() const = 0;
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>(const PcmFormat&)>;

// The system's default output device in `format`; null when there is no output device.
std::unique_ptr<AudioOutput> OpenAudioOutput(const PcmFormat& format);

// Replaces the backend for the whole process; an empty function restores Qt Multimedia.
void SetAudioOutputFactory(AudioOutputFactory factory);

}  // namespace platform

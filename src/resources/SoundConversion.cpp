// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/SoundConversion.h"

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <memory>

// The samples gather in a local vector and `audio` is assigned only at the end, so a failed read
// leaves it as it was.
bool ReadAudioFile(const std::string& path, DecodedAudio& audio, std::string& error) {
    SF_INFO info{};
    // sf_close as the deleter closes the file on every way out; it is not called for a null
    // handle.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    if (!file) {
        // Without a handle, libsndfile reports the failure of the last open through a null
        // argument.
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        error = "the file holds no audio";
        return false;
    }
    // Floats of integer files in -1..1, whatever their bit depth.
    sf_command(file.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    std::vector<float> samples;
    // One block holds 4096 frames, so 8192 floats for stereo. Reading goes on until no frames
    // come, without relying on info.frames.
    std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_float(file.get(), block.data(), 4096);
        if (frames <= 0)
            break;
        samples.insert(samples.end(), block.begin(), block.begin() + frames * info.channels);
    }
    // A read that gives no frames can mean the end or an error; only this check tells them apart.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        error = sf_strerror(file.get());
        return false;
    }
    audio.samples = std::move(samples);
    audio.channels = info.channels;
    audio.rate = info.samplerate;
    return true;
}

std::vector<std::uint8_t> ConvertSound(const DecodedAudio& audio, const SoundConversionOptions& options) {
    const std::size_t frames = audio.Frames();
    // Frames() is 0 when there are no channels, so the division by `channels` below never meets a
    // zero.
    if (frames == 0 || audio.rate <= 0)
        return {};
    std::vector<float> mono(frames);
    const auto channels = static_cast<std::size_t>(audio.channels);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c)
            sum += audio.samples[f * channels + c];
        mono[f] = sum / static_cast<float>(channels);
    }
    // 100 frames at 44100 Hz give 100 * 6896 / 44100 = 15.64, so 16 samples.
    const auto length = static_cast<std::size_t>(
        std::llround(static_cast<double>(frames) * kDigitizedRate / static_cast<double>(audio.rate)));
    // A very short input can round to length 0, such as one frame at 44100 Hz; the spare slot
    // still gives soxr a real buffer.
    std::vector<float> resampled(std::max<std::size_t>(length, 1));
    std::size_t done = 0;
    if (audio.rate == kDigitizedRate) {
        resampled = mono;
        done = frames;
    } else {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_error_t failed = soxr_oneshot(audio.rate, kDigitizedRate, 1, mono.data(), frames, nullptr,
                                                 resampled.data(), length, &done, &io, &quality, nullptr);
        if (failed)
            return {};
    }
    // Drops the spare slot when length is 0. Samples that soxr did not fill are still 0 and become
    // 128, silence.
    resampled.resize(length, 0.0f);
    float gain = 1.0f;
    if (options.normalise) {
        float peak = 0;
        for (float v : resampled)
            peak = std::max(peak, std::fabs(v));
        // A silent sound keeps gain 1, since dividing by a peak near 0 would blow up noise or give
        // infinity.
        if (peak > 1e-6f)
            gain = 1.0f / peak;
    }
    std::vector<std::uint8_t> out(length);
    // -1 becomes 0, 0 becomes 128 and 0.5 becomes 192. Full scale gives 256, which the clamp
    // brings down to 255.
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(resampled[i] * gain * 128.0f + 128.0f), 0L, 255L));
    return out;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/SoundRenderer.h"

#include <algorithm>

#include "resources/WavFiles.h"
#include "synth/OplRenderers.h"
#include "synth/PcSpeakerRenderer.h"

// Drives a sound as a series of steps: Step changes the sound's state and gives a length, then
// Generate fills that length in pieces as large as the caller's buffer allows. A step may span
// several Render calls, because stepLeft_ carries over between them. MakeSoundRenderer picks the
// renderer for a chunk, and RenderAll and WriteRenderedWav drain it from its current position.
std::size_t SoundRenderer::Render(std::int16_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count && !Finished()) {
        if (stepLeft_ == 0) {
            std::uint64_t samples = 0;
            if (!Step(samples)) {
                ended_ = true;
                break;
            }
            // Cuts a step that would run past the announced total. The difference cannot wrap,
            // since Finished has just shown rendered_ below total_.
            stepLeft_ = std::min(samples, total_ - rendered_);
            continue;
        }
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(stepLeft_, count - done));
        Generate(out + done, n);
        stepLeft_ -= n;
        rendered_ += n;
        done += n;
    }
    return done;
}

std::unique_ptr<SoundRenderer> MakeSoundRenderer(AudioKind kind, ChunkBytes chunk) {
    switch (kind) {
    case AudioKind::PcSpeaker:
        if (auto sound = ParsePcSpeakerSound(chunk))
            return std::make_unique<PcSpeakerRenderer>(*sound);
        break;
    case AudioKind::AdLib:
        if (auto sound = ParseAdLibSound(chunk))
            return std::make_unique<AdLibRenderer>(*sound);
        break;
    case AudioKind::Music:
        if (auto music = ParseImfMusic(chunk))
            return std::make_unique<ImfRenderer>(std::move(*music));
        break;
    default: break;
    }
    return nullptr;
}

std::vector<std::int16_t> RenderAll(SoundRenderer& renderer) {
    std::vector<std::int16_t> samples(renderer.TotalSamples() - renderer.RenderedSamples());
    std::size_t at = 0;
    while (at < samples.size()) {
        const std::size_t n = renderer.Render(samples.data() + at, samples.size() - at);
        if (n == 0)
            break;
        at += n;
    }
    // The steps can run out before the total is reached; the unused tail is dropped rather than
    // left as silence.
    samples.resize(at);
    return samples;
}

bool WriteRenderedWav(const std::string& path, SoundRenderer& renderer) {
    const std::vector<std::int16_t> samples = RenderAll(renderer);
    return WriteWav16(path, samples.data(), samples.size(), kRenderRate) == kWavOk;
}

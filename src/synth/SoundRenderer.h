// SPDX-License-Identifier: GPL-3.0-or-later
// Turning AUDIOT chunks into sound: 16-bit mono samples at 44100 Hz, rendered block by block so
// that playback can start at once and stop at any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/AudioChunks.h"

inline constexpr int kRenderRate = 44100;

class SoundRenderer {
public:
    virtual ~SoundRenderer() = default;
    // The number of samples of the whole sound, known before the first block.
    std::uint64_t TotalSamples() const { return total_; }
    std::uint64_t RenderedSamples() const { return rendered_; }
    bool Finished() const { return ended_ || rendered_ >= total_; }
    // Writes the next samples, at most `count`, to `out`; returns how many (0 once finished).
    std::size_t Render(std::int16_t* out, std::size_t count);

protected:
    explicit SoundRenderer(std::uint64_t total) : total_(total) {}
    // Starts the next step of the sound; returns how many samples it lasts (may be 0), or false
    // when no step is left.
    virtual bool Step(std::uint64_t& samples) = 0;
    // Writes `count` samples of the step running.
    virtual void Generate(std::int16_t* out, std::size_t count) = 0;

private:
    std::uint64_t total_ = 0;
    std::uint64_t rendered_ = 0;
    std::uint64_t stepLeft_ = 0;
    bool ended_ = false;
};

// A renderer of `chunk` played as `kind`; null for the kinds that hold no sound (digitized
// placeholders, unknown) and for a chunk too short for the kind's header. The renderer keeps
// its own copy of the bytes.
std::unique_ptr<SoundRenderer> MakeSoundRenderer(AudioKind kind, ChunkBytes chunk);

// Renders everything that is left.
std::vector<std::int16_t> RenderAll(SoundRenderer& renderer);

// Renders everything that is left into a 16-bit mono WAV file at the render rate; false when
// the file cannot be written.
bool WriteRenderedWav(const std::string& path, SoundRenderer& renderer);

// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-built RIFF WAVE files for the WAV reader's and the sound import's tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace riff {

using Bytes = std::vector<std::uint8_t>;

inline void PutLe(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A chunk: id, 32-bit size, content, a pad byte after odd content.
inline Bytes Chunk(const char* id, const Bytes& content) {
    Bytes b(id, id + 4);
    PutLe(b, static_cast<std::uint32_t>(content.size()), 4);
    b.insert(b.end(), content.begin(), content.end());
    if (content.size() % 2)
        b.push_back(0);
    return b;
}

// The 16 bytes of a "fmt " chunk's content.
inline Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint32_t avg, std::uint16_t align,
                 std::uint16_t bits) {
    Bytes f;
    PutLe(f, tag, 2);
    PutLe(f, channels, 2);
    PutLe(f, rate, 4);
    PutLe(f, avg, 4);
    PutLe(f, align, 2);
    PutLe(f, bits, 2);
    return f;
}

// The digitized sound format: PCM, mono, 6896 Hz, 8 bits.
inline Bytes SoundFmt() { return Fmt(1, 1, 6896, 6896, 1, 8); }

// "RIFF" around "WAVE" and the chunks in the order given.
inline Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

// `n` sample bytes of a recognisable pattern.
inline Bytes Samples(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return b;
}

}  // namespace riff

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/WavFile.h"

#include <cstring>
#include <optional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads RIFF WAVE bytes into a format record and sample data, and builds such files in memory. The
// parser looks up each chunk by its id from the start of the body, so the chunks may come in any
// order, and it hands over results only when everything has been checked. Both writers go through
// RiffWaveBytes, which computes the sizes and adds the padding. The little-endian and id readers
// do no bounds checks, so their callers must test the range first.
std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

bool IdAt(const Bytes& b, std::size_t at, const char* id) { return std::memcmp(b.data() + at, id, 4) == 0; }

struct Chunk {
    std::size_t start = 0;  // first content byte
    std::uint32_t size = 0;
    bool complete = false;  // the whole content lies inside the RIFF chunk and the file
};

// Finds the first chunk `id` among the chunks of the RIFF body [12, end).
std::optional<Chunk> FindChunk(const Bytes& b, std::size_t end, const char* id) {
    std::size_t at = 12;
    while (at + 8 <= end) {
        const std::uint32_t size = Le(b, at + 4, 4);
        // The size is compared in 64 bits, so a huge claimed size cannot wrap and pass as
        // complete.
        const std::size_t start = at + 8;
        if (IdAt(b, at, id))
            return Chunk{start, size, std::uint64_t{start} + size <= end};
        // Chunks start at even distances: content at 44 with size 5 ends at 49, and the next chunk
        // header is looked for at 50.
        at = start + size + (size & 1u);
    }
    return std::nullopt;
}

}  // namespace

// The default values of WavFormat are the sound format, so changing one there changes this too.
WavFormat SoundFormat() { return WavFormat{}; }

int ParseWav(const Bytes& b, WavFormat& format, Bytes& data) {
    if (b.size() < 12 || !IdAt(b, 0, "RIFF") || !IdAt(b, 8, "WAVE"))
        return kWavNotRiffWave;
    // The RIFF size leaves out the first 8 bytes. Bytes after the RIFF chunk are ignored, and a
    // size too small to hold a chunk header ends in kWavNoFormat.
    const std::uint64_t riffEnd = 8 + std::uint64_t{Le(b, 4, 4)};
    const std::size_t end = riffEnd < b.size() ? static_cast<std::size_t>(riffEnd) : b.size();

    const auto fmt = FindChunk(b, end, "fmt ");
    // A chunk that is too small counts as no format; only one of sufficient size that is cut off
    // gives kWavShort.
    if (!fmt || fmt->size < 16)
        return kWavNoFormat;
    if (!fmt->complete)
        return kWavShort;
    WavFormat f;
    const std::size_t p = fmt->start;
    f.FormatTag = static_cast<std::uint16_t>(Le(b, p, 2));
    f.Channels = static_cast<std::uint16_t>(Le(b, p + 2, 2));
    f.SamplesPerSec = Le(b, p + 4, 4);
    f.AvgBytesPerSec = Le(b, p + 8, 4);
    f.BlockAlign = static_cast<std::uint16_t>(Le(b, p + 12, 2));
    f.BitsPerSample = static_cast<std::uint16_t>(Le(b, p + 14, 2));
    // For tag 1 anything after the first 16 bytes is ignored and Extra stays empty. Other tags
    // need the 2-byte count at 16, and the bytes it announces must fit inside the chunk.
    if (f.FormatTag != 1) {
        if (fmt->size < 18)
            return kWavShort;
        const std::size_t extra = Le(b, p + 16, 2);
        if (18 + extra > fmt->size)
            return kWavShort;
        f.Extra.assign(b.begin() + static_cast<std::ptrdiff_t>(p + 18),
                       b.begin() + static_cast<std::ptrdiff_t>(p + 18 + extra));
    }

    const auto chunk = FindChunk(b, end, "data");
    if (!chunk)
        return kWavNoData;
    if (!chunk->complete)
        return kWavShort;
    // The outputs are first touched here, after the last possible failure.
    data.assign(b.begin() + static_cast<std::ptrdiff_t>(chunk->start),
                b.begin() + static_cast<std::ptrdiff_t>(chunk->start + chunk->size));
    format = std::move(f);
    return kWavOk;
}

namespace {

// "RIFF" / "WAVE" with a 16-byte "fmt " chunk, a "fact" chunk when `samples` is given, and the
// "data" chunk padded to an even size; empty when `count` does not fit the RIFF size.
Bytes RiffWaveBytes(const WavFormat& format, const std::uint8_t* data, std::size_t count,
                    std::optional<std::uint32_t> samples) {
    // A "fact" chunk takes 8 bytes of header and 4 of content.
    const std::uint32_t fact = samples ? 12 : 0;
    // 37 is the 36 fixed bytes that the RIFF size counts plus a possible pad byte, so the sum
    // below cannot overflow 32 bits.
    if (count > 0xFFFFFFFFu - 37 - fact)
        return {};
    const std::uint32_t n = static_cast<std::uint32_t>(count);
    Bytes b;
    b.reserve(count + 45 + fact);
    PutId(b, "RIFF");
    // The 36 are "WAVE" (4), the "fmt " chunk (24) and the "data" header (8). Five bytes with a
    // "fact" chunk give 36 + 12 + 5 + 1 = 54 in a file of 62 bytes, while the "data" size stays 5.
    Put(b, 36 + fact + n + (n & 1u), 4);
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    Put(b, 16, 4);
    Put(b, format.FormatTag, 2);
    Put(b, format.Channels, 2);
    Put(b, format.SamplesPerSec, 4);
    Put(b, format.AvgBytesPerSec, 4);
    Put(b, format.BlockAlign, 2);
    Put(b, format.BitsPerSample, 2);
    if (samples) {
        PutId(b, "fact");
        Put(b, 4, 4);
        Put(b, *samples, 4);
    }
    PutId(b, "data");
    Put(b, n, 4);
    if (count)
        b.insert(b.end(), data, data + count);
    if (n & 1u)
        b.push_back(0);
    return b;
}

}  // namespace

Bytes WavBytes(const WavFormat& format, const std::uint8_t* data, std::size_t count, std::uint32_t samples) {
    return RiffWaveBytes(format, data, count, samples);
}

Bytes Wav16Bytes(const std::int16_t* samples, std::size_t count, std::uint32_t rate) {
    // Keeps the doubled byte count within 32 bits; RiffWaveBytes then applies its own, slightly
    // lower limit.
    if (count > 0x7FFFFFFFu)
        return {};
    const WavFormat format{1, 1, rate, 2 * rate, 2, 16, {}};
    Bytes data;
    data.reserve(2 * count);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (std::size_t i = 0; i < count; ++i)
        Put(data, static_cast<std::uint16_t>(samples[i]), 2);
    return RiffWaveBytes(format, data.data(), data.size(), std::nullopt);
}

// Block align and byte rate must match as well, so a header that contradicts itself is refused
// even when channels, rate and bits are right.
bool AcceptableSound(const WavFormat& f, std::size_t dataLength) {
    return f.Channels == 1 && f.SamplesPerSec == 6896 && f.BitsPerSample == 8 && f.BlockAlign == 1 &&
           f.AvgBytesPerSec == 6896 && dataLength <= 65535;
}

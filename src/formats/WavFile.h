// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files (RIFF WAVE) as bytes: a reader for any chunk order, the digitized sound layout and
// plain 16-bit renderings. resources/WavFiles.h reads and writes them on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The format record of the "fmt " chunk, with the extra bytes of non-PCM formats.
struct WavFormat {
    std::uint16_t FormatTag = 1;
    std::uint16_t Channels = 1;
    std::uint32_t SamplesPerSec = 6896;
    std::uint32_t AvgBytesPerSec = 6896;
    std::uint16_t BlockAlign = 1;
    std::uint16_t BitsPerSample = 8;
    std::vector<std::uint8_t> Extra;
};

// Result codes; 0 is success.
enum WavResult : int {
    kWavOk = 0,
    kWavCannotOpen = 1,
    kWavNotRiffWave = 2,
    kWavNoFormat = 3,
    kWavNoData = 4,
    kWavShort = 5,
    kWavCannotWrite = 6,
};

// The format of every digitized sound: PCM, mono, 8-bit unsigned, 6896 Hz.
WavFormat SoundFormat();

// Reads a RIFF WAVE file's bytes: the "fmt " chunk (at least 16 bytes; for a format tag other than 1 a
// 16-bit count of extra bytes and those bytes) and all bytes of the "data" chunk, wherever
// they stand among the chunks (odd-sized chunks are followed by a pad byte). Any missing chunk
// or cut-off content gives a non-zero result with `format` and `data` untouched; never
// kWavCannotOpen.
int ParseWav(const std::vector<std::uint8_t>& file, WavFormat& format, std::vector<std::uint8_t>& data);

// "RIFF" / "WAVE" with a 16-byte "fmt " chunk, a "fact" chunk holding `samples`, and the "data"
// chunk, padded with one zero byte when `count` is odd (the RIFF size counts it); empty when
// `count` does not fit the RIFF size.
std::vector<std::uint8_t> WavBytes(const WavFormat& format, const std::uint8_t* data, std::size_t count,
                                   std::uint32_t samples);

// 16-bit signed mono PCM at `rate` with only the "fmt " and "data" chunks; empty when `count`
// is above 0x7FFFFFFF samples.
std::vector<std::uint8_t> Wav16Bytes(const std::int16_t* samples, std::size_t count, std::uint32_t rate);

// True when a WAV read with this format and data length can become a digitized sound: mono,
// 6896 Hz, 8 bits, block align 1, 6896 bytes per second, at most 65535 bytes. The format tag
// is not tested.
bool AcceptableSound(const WavFormat& format, std::size_t dataLength);

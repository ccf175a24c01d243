// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/WavFiles.h"

#include "platform/GameFile.h"

namespace {

// Moves WAV data between disk and memory, leaving the byte layout to ParseWav, WavBytes and
// Wav16Bytes. Both writers build the whole image first and hand it to CreateWith, so they share
// one failure result.
int CreateWith(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    platform::ExclusiveFile file;
    // The empty test comes first, so sound data that gave no bytes never creates a file.
    if (bytes.empty() || !file.Create(path) || !file.Write(bytes))
        return kWavCannotWrite;
    return kWavOk;
}

}  // namespace

int ReadWavFile(const std::string& path, WavFormat& format, std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadFileBytes(path, bytes))
        return kWavCannotOpen;
    return ParseWav(bytes, format, data);
}

int WriteWavFile(const std::string& path, const WavFormat& format, const std::uint8_t* data, std::size_t count,
                 std::uint32_t samples) {
    return CreateWith(path, WavBytes(format, data, count, samples));
}

int WriteWav16(const std::string& path, const std::int16_t* samples, std::size_t count, std::uint32_t rate) {
    return CreateWith(path, Wav16Bytes(samples, count, rate));
}

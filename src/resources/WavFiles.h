// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files on disk: the byte layout of formats/WavFile.h read from and written to a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/WavFile.h"

// ParseWav on the file's bytes; kWavCannotOpen when the file cannot be read.
int ReadWavFile(const std::string& path, WavFormat& format, std::vector<std::uint8_t>& data);

// Creates the file with WavBytes; kWavCannotWrite when those are empty or the file cannot be
// created or written.
int WriteWavFile(const std::string& path, const WavFormat& format, const std::uint8_t* data, std::size_t count,
                 std::uint32_t samples);

// Creates the file with Wav16Bytes; kWavCannotWrite as WriteWavFile.
int WriteWav16(const std::string& path, const std::int16_t* samples, std::size_t count, std::uint32_t rate);

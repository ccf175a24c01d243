// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files as bytes, for tests that build or check game files byte by byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The file's bytes; empty when it cannot be read.
Bytes ReadBytes(const std::filesystem::path& file);
// Replaces the file with `bytes`.
void WriteBytes(const std::filesystem::path& file, const Bytes& bytes);

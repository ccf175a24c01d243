// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the fuzz targets: inputs split into files, silent message boxes, and checks
// that stop the run when a reader breaks a promise of its header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Splits an input into `count` files: each file but the last is preceded by its length as a
// 32-bit little-endian number, cut to the bytes that follow; the last file takes the rest.
std::vector<Bytes> SplitFiles(const std::uint8_t* data, std::size_t size, std::size_t count);

// Message boxes go nowhere (the headless default writes each to standard error).
void SilenceMessages();

// Writes `bytes` to a file of this process's own scratch folder and returns its path.
std::string ScratchFile(const std::string& name, const Bytes& bytes);

// Aborts with `what` when `condition` is false: a broken promise is a finding like a crash.
void Check(bool condition, const char* what);

// SPDX-License-Identifier: GPL-3.0-or-later
// Running quorvik-cli from the tests, and reading the files it writes.
#pragma once

#include <cstdint>
#include <string>

#include "support/FileBytes.h"
#include "support/RunCommand.h"
#include "support/TestData.h"

using CliRun = CommandRun;

// Runs quorvik-cli (or `program`) with arguments (quoted by the caller) and captures both streams.
CliRun RunCli(const std::string& args, const std::string& prefix = "", const fs::path& program = QUORVIK_CLI);

// The path in single quotes, for a shell command line.
std::string Quote(const fs::path& p);

// A copy of quorvik-cli and its tables in a folder every user can read, for runs as another
// user: the build folder may lie below a folder that only its owner can enter.
fs::path ProgramForAnyone();

// Little-endian fields of a file's bytes.
std::uint16_t Word(const Bytes& b, std::size_t at);
std::uint32_t Long(const Bytes& b, std::size_t at);

// The file's bytes; a file that cannot be read fails the test.
Bytes FileBytes(const fs::path& p);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliRun.h"

#include <gtest/gtest.h>

#include "platform/GameFile.h"

// Turns calls from the tests into shell command lines for the command-line tool, and reads back
// what the tool wrote. The program path is quoted here, but the arguments and the prefix reach
// RunCommand as they are, so paths in them go through Quote first. ProgramForAnyone supplies
// another program path for runs under a different user. FileBytes loads a result, and Word and
// Long decode its fields.
CliRun RunCli(const std::string& args, const std::string& prefix, const fs::path& program) {
    return RunCommand(prefix + "'" + program.string() + "' " + args);
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

fs::path ProgramForAnyone() {
    static const TempDir folder;
    static const fs::path program = [] {
        const fs::path built(QUORVIK_CLI);
        fs::copy_file(built, folder.path() / built.filename(), fs::copy_options::overwrite_existing);
        for (const auto& e : fs::directory_iterator(built.parent_path())) {
            if (e.path().extension() == ".db")
                fs::copy_file(e.path(), folder.path() / e.path().filename(), fs::copy_options::overwrite_existing);
        }
        fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        fs::permissions(folder.path().parent_path(), fs::perms::others_exec, fs::perm_options::add);
        return folder.path() / built.filename();
    }();
    return program;
}

// Needs at + 1 inside the vector, since operator[] checks no bounds. The bytes CD AB give 0xABCD.
std::uint16_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Long(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Word(b, at) | (std::uint32_t{Word(b, at + 2)} << 16);
}

Bytes FileBytes(const fs::path& p) {
    Bytes b;
    EXPECT_TRUE(platform::ReadFileBytes(p, b)) << p;
    return b;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RunCommand.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "support/TestData.h"

// Runs a shell command through popen: standard output comes through the pipe, while standard error
// goes to a file in a scratch folder and is read back once pclose has waited for the shell to end.
CommandRun RunCommand(const std::string& command) {
    TempDir scratch;
    const fs::path err = scratch.path() / "err";
    CommandRun run;
    FILE* pipe = ::popen((command + " 2>'" + err.string() + "'").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadText(err);
    return run;
}

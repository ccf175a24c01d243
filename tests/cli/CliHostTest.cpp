// SPDX-License-Identifier: GPL-3.0-or-later
// The status line of quorvik-cli on a terminal, and none into a pipe.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/CliRun.h"

namespace {

// On a terminal the export shows its stages on one line that it clears at the end; into a pipe
// it prints nothing.
TEST(CliProgress, ShowsOnATerminalOnly) {
    REQUIRE_SHAREWARE();
    if (std::system("command -v script >/dev/null") != 0)
        GTEST_SKIP() << "script (bsdutils) is needed for a terminal";
    TempDir game, out;
    game.CopyFrom(SharewareDir());
    const std::string exportArgs = "export " + Quote(game.path()) + " " + Quote(out.path() / "files");
    // script runs the tool on a pseudo-terminal and copies what it printed there to its stdout.
    const CliRun terminal = RunCommand("script -qefc \"'" + std::string(QUORVIK_CLI) + "' " + exportArgs +
                                       "\" /dev/null");
    ASSERT_EQ(terminal.exitCode, 0) << terminal.out << terminal.err;
    for (const char* stage : {"\r\033[Kexporting walls, sprites and digitized sounds (1 of 4)",
                              "\r\033[Kexporting pictures, fonts, end screens, texts and demos (2 of 4)",
                              "\r\033[Kexporting levels (3 of 4)", "\r\033[Kexporting AUDIOT chunks (4 of 4)"})
        EXPECT_NE(terminal.out.find(stage), std::string::npos) << terminal.out;
    EXPECT_EQ(terminal.out.substr(terminal.out.size() - 4), "\r\033[K") << terminal.out;

    const CliRun piped = RunCli(exportArgs);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
}

}  // namespace

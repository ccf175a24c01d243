// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli's command line: bad use, help and version, and the forms of options.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

#include "cli/CliRun.h"

namespace {

// Each case runs the program once and must end with a non-zero exit code and the given text in
// standard error. The exact code isn't pinned here; the next test does that for usage errors.
TEST(CliArguments, BadUseIsRefusedWithAMessage) {
    struct Case {
        // Holds several arguments in one string, so a path goes through Quote to stay a single
        // argument.
        std::string args;
        const char* says;
    };
    TempDir dir;
    // The folder starts empty, so "missing" names a path that doesn't exist. The count 1000 is one
    // past the upper limit of 999, while 10 is within it, so with QVK only the extension is left
    // to refuse.
    const Case cases[] = {
        {"", "usage"},
        {"frobnicate " + Quote(dir.path()), "usage"},
        {"info " + Quote(dir.path()) + " --user-defined 1000 USR", "--user-defined"},
        {"info " + Quote(dir.path() / "missing"), "Unable to connect to Wolfenstein!"},
        {"info " + Quote(dir.path()) + " --user-defined 10 QVK", "The extension 'QVK' is not allowed"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the
        // arguments in the message tell which one it was.
        EXPECT_NE(run.exitCode, 0) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
    }
}

// Help and the version go to standard output with exit code 0; usage errors to standard error
// with exit code 2, naming the argument at fault, before anything is connected.
TEST(CliArguments, HelpVersionAndUsageErrorsUseTheirStreamsAndExitCodes) {
    struct Case {
        std::string args;
        int exitCode;
        const char* out;  // expected in standard output, or nullptr for none at all
        const char* err;  // expected in standard error, or nullptr for none at all
    };
    // The operands under /tmp need no game data, because these cases end in help or a usage error
    // before any game is opened. In "--user-defined 10 WL1 extra" the option takes two values, so
    // "extra" is left over as a second operand and is the argument named.
    const Case cases[] = {
        {"--help", 0, "quorvik-cli resave GAMEDIR", nullptr},
        {"-h", 0, "Exit codes: 0 success", nullptr},
        {"help", 0, "commands:", nullptr},
        {"help export", 0, "usage: quorvik-cli export GAMEDIR OUTDIR", nullptr},
        {"info --help", 0, "usage: quorvik-cli info GAMEDIR", nullptr},
        {"check /tmp -h", 0, "--level N", nullptr},
        {"--version", 0, "quorvik-cli " QUORVIK_VERSION "\n", nullptr},
        {"-V", 0, "quorvik-cli " QUORVIK_VERSION "\n", nullptr},
        {"--frobnicate", 2, nullptr, "unknown option '--frobnicate'\nusage:\n"},
        {"info /tmp --frobnicate", 2, nullptr,
         "quorvik-cli: info: unknown option '--frobnicate'\nusage: quorvik-cli info"},
        {"info /tmp -x", 2, nullptr, "quorvik-cli: info: unknown option '-x'\n"},
        {"info /tmp extra", 2, nullptr, "quorvik-cli: info: unexpected argument 'extra'\n"},
        {"info /tmp --user-defined 10 WL1 extra", 2, nullptr, "info: unexpected argument 'extra'\n"},
        {"export /tmp /tmp/out extra", 2, nullptr, "export: unexpected argument 'extra'\n"},
        {"help info extra", 2, nullptr, "help: unexpected argument 'extra'\n"},
        {"info /tmp --count 12", 2, nullptr, "info: the option '--count' is not taken by info, only by levels\n"},
        {"check /tmp --render-audio", 2, nullptr, "the option '--render-audio' is not taken by check, only by export"},
        {"resave /tmp --json", 2, nullptr, "the option '--json' is not taken by resave, only by info, check"},
        {"info /tmp --json=yes", 2, nullptr, "info: unexpected value after '--json'\n"},
        {"check /tmp --level", 2, nullptr, "check: missing value after '--level'\n"},
        {"check /tmp --level=x", 2, nullptr, "check: --level needs a level number"},
        {"export /tmp /tmp/out --render-audio --jobs 0", 2, nullptr,
         "export: --jobs needs a thread count from 1 to 999"},
        {"export /tmp /tmp/out --jobs many", 2, nullptr, "export: --jobs needs a thread count from 1 to 999"},
        {"info /tmp --user-defined 10", 2, nullptr, "info: --user-defined needs a level count from 1 to 999"},
        {"info /tmp --user-defined 0 USR", 2, nullptr, "info: --user-defined needs a level count from 1 to 999"},
        {"levels /tmp --count 12", 2, nullptr, "levels needs --count N (up to three digits) and --extension EXT"},
        {"resave /tmp --families maps,sound", 2, nullptr, "unknown family 'sound'"},
        {"help frobnicate", 2, nullptr, "unknown command 'frobnicate'\nusage:\n"},
        {"export /tmp", 2, nullptr, "quorvik-cli: export: missing OUTDIR\nusage: quorvik-cli export GAMEDIR OUTDIR"},
        {"info", 2, nullptr, "quorvik-cli: info: missing GAMEDIR\n"},
        {"", 2, nullptr, "quorvik-cli: no command given\nusage:\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        // The expected text may stand anywhere in its stream, but a null entry demands an entirely
        // empty one. A message printed to both streams therefore fails, even if its wording is
        // right.
        if (c.out)
            EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args << "\n" << run.out;
        else
            EXPECT_EQ(run.out, "") << c.args;
        if (c.err)
            EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args << "\n" << run.err;
        else
            EXPECT_EQ(run.err, "") << c.args;
    }
}

// "--opt=value", "--user-defined LEVELS EXT" anywhere, and "--" before an operand that begins with '-'.
TEST(CliArguments, OptionFormsReachTheCommand) {
    REQUIRE_SHAREWARE();
    TempDir parent;
    // The leading '-' makes the name look like an option. It has to be passed as a bare relative
    // name for that, since a full path would begin with '/'.
    const fs::path dashed = parent.path() / "-game";
    fs::create_directory(dashed);
    TempDir copy;
    // The same game files end up in two folders, one reached by its full path and one by the name
    // "-game". The copy below takes top-level entries only, and copy_file would throw on a
    // subfolder.
    copy.CopyFrom(SharewareDir());
    for (const auto& e : fs::directory_iterator(copy.path()))
        fs::copy_file(e.path(), dashed / e.path().filename());
    struct Case {
        std::string args;
        // A case that picks a level with --level expects 1, and a case without it expects all 10.
        int levels;  // levels in the JSON report
    };
    const std::string dir = Quote(copy.path());
    // Options stand before and after the folder, so a value such as the 3 in "--level 3" must be
    // taken by its option and not mistaken for GAMEDIR. "--user-defined=10,WL1" carries both
    // values in one argument, split at the comma.
    const Case cases[] = {
        {"check " + dir + " --level=3 --json", 1},
        {"check --level 3 " + dir + " --json", 1},
        {"check " + dir + " --json --user-defined 10 WL1 --level=2", 1},
        {"check --user-defined=10,WL1 " + dir + " --json", 10},
        {"check --json -- -game", 10},
    };
    for (const Case& c : cases) {
        // Run from the parent, where "-game" is the folder's name as given.
        const CliRun run = RunCommand("cd " + Quote(parent.path()) + " && '" + std::string(QUORVIK_CLI) + "' " +
                                      c.args);
        // ASSERT ends the test here, because the output is parsed as a JSON report next and means
        // nothing after a failed run.
        ASSERT_EQ(run.exitCode, 0) << c.args << "\n" << run.err;
        // Output that isn't valid JSON gives an empty object, whose "levels" reads as an empty
        // array. The count is then 0 and the check below fails with the output shown.
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        EXPECT_EQ(report["levels"].toArray().size(), c.levels) << c.args << "\n" << run.out;
    }
}

}  // namespace

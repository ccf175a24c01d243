// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli playtest: the engine runs in a scratch copy, sees what it is given, and its exit
// code is the command's.
#include <gtest/gtest.h>

#include <QSettings>
#include <fstream>

#include "playtest/PlaytestEngine.h"
#include "support/RunCommand.h"
#include "support/StandInEngine.h"
#include "support/TestData.h"

namespace {

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Gives each test a game folder plus cache and settings folders of its own. Tests call
// SetUpEngines first if they need engines, then Run, and look at the folders afterwards.
class PlaytestCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA";
        game.CopyFrom(SharewareDir());
        // Neither file belongs to the eight the engine needs. The first shares their extension, so
        // it shows that the files are not picked by extension alone; it is copied only if an
        // engine's patterns ask for it.
        std::ofstream(game.path() / "CONFIG.WL1") << "settings of the game";
        std::ofstream(game.path() / "NOTES.TXT") << "not for the engine";
    }
    CommandRun Run(const std::string& args) {
        // The two variables in front of the command apply to this one process. They keep the
        // user's real cache and settings out of the test.
        return RunCommand("XDG_CACHE_HOME=" + Quote(cache.path()) + " XDG_CONFIG_HOME=" + Quote(config.path()) +
                          " '" QUORVIK_CLI "' playtest " + Quote(game.path()) + " " + args);
    }
    void SetUpEngines(const std::vector<PlaytestEngine>& engines) {
        fs::create_directories(config.path() / "Quorvik");
        // The settings object writes its changes when it is destroyed at the end of this function,
        // so the file is complete before Run starts the command.
        QSettings settings(QString::fromStdString((config.path() / "Quorvik" / "Quorvik.conf").string()),
                           QSettings::IniFormat);
        SaveEngines(settings, engines);
    }
    bool ScratchLeft() const {
        const fs::path root = cache.path() / "quorvik" / "playtest";
        // A root that was never created counts as clean, as does an empty one that stays behind.
        return fs::exists(root) && !fs::is_empty(root);
    }
    std::map<std::string, std::string> GameFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(game.path()))
            files[e.path().filename().string()] = ReadText(e.path());
        return files;
    }

    TempDir game, cache, config;
};

TEST_F(PlaytestCliTest, TheEngineAfterTheDashesListsTheScratchFolderAndGetsThePlaceholders) {
    const auto before = GameFiles();
    // The word sh after the script becomes $0, so "$@" holds just the three placeholders. No
    // difficulty is given, and the expected line shows that hard is the default.
    const CommandRun run = Run("--level 0 -- /bin/sh -c 'ls; echo \"$@\"' sh {level} {difficulty} {ext}");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "AUDIOHED.WL1\nAUDIOT.WL1\nGAMEMAPS.WL1\nMAPHEAD.WL1\nVGADICT.WL1\nVGAGRAPH.WL1\nVGAHEAD.WL1\nVSWAP.WL1\n"
              "0 hard WL1\n");
    EXPECT_EQ(GameFiles(), before);
    EXPECT_FALSE(ScratchLeft());
}

TEST_F(PlaytestCliTest, LowerCaseNamesAndTheEnginesExitCode) {
    struct Case {
        const char* script;
        // The second script kills its own shell with signal 9. The command must report that as 128
        // + 9 = 137, in the manner of a shell.
        int exitCode;
    } cases[] = {{"ls; exit 7", 7}, {"ls; kill -9 $$", 128 + 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const CommandRun run = Run(std::string("--level 3 --lower-case --difficulty easy -- /bin/sh -c '") + c.script +
                                   "'");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out,
                  "audiohed.wl1\naudiot.wl1\ngamemaps.wl1\nmaphead.wl1\nvgadict.wl1\nvgagraph.wl1\n"
                  "vgahead.wl1\nvswap.wl1\n");
        EXPECT_FALSE(ScratchLeft());
    }
}

TEST_F(PlaytestCliTest, AnEngineOfTheSettingsRunsWithItsArgumentsAndFiles) {
    const StandInEngine engine(0);
    PlaytestEngine standIn = PortTemplate(engine.Script().string());
    standIn.name = "Stand-in";
    // Overrides the template's setting so that the engine sees upper-case names. The pattern below
    // is in lower case and must still match CONFIG.WL1, while NOTES.TXT stays out.
    standIn.lowerCase = false;
    standIn.copyPatterns = "config.*";
    // The first engine points to a program that does not exist, so the run succeeds only if
    // --engine selects by name instead of taking the first entry.
    SetUpEngines({PortTemplate("/nowhere/port"), standIn});
    const CommandRun run = Run("--level 3 --engine Stand-in");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "stand-in engine ran\n");
    EXPECT_EQ(engine.Arguments(), (std::vector<std::string>{"--tedlevel", "3", "--hard"}));
    EXPECT_EQ(engine.WorkingFolder().parent_path(), cache.path() / "quorvik" / "playtest");
    EXPECT_EQ(engine.Files(),
              (std::vector<std::string>{"AUDIOHED.WL1", "AUDIOT.WL1", "CONFIG.WL1", "GAMEMAPS.WL1", "MAPHEAD.WL1",
                                        "VGADICT.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VSWAP.WL1"}));
    EXPECT_EQ(ReadText(engine.Seen("CONFIG.WL1")), "settings of the game");
    // Files and arguments are read from the engine's own record, because the scratch folder is
    // gone once the command returns.
    EXPECT_FALSE(fs::exists(engine.WorkingFolder()));
}

TEST_F(PlaytestCliTest, ErrorsAreSaidAndNothingIsLeft) {
    // Engines tells whether the settings hold one, whose program does not exist. Exit code 1
    // stands for a play-test that cannot start, 2 for wrong usage.
    struct Case {
        bool engines;
        std::string args;
        int exitCode;
        const char* error;
    } cases[] = {
        {false, "--level 0", 1, "no play-test engine is set up"},
        {true, "--level 0 --engine Missing", 1, "there is no play-test engine named \"Missing\""},
        {true, "--level 0", 1, "The program /nowhere/port was not found."},
        {false, "--level 0 -- quorvik-no-such-engine", 1, "\"quorvik-no-such-engine\" was not found in PATH"},
        {false, "--level 10 -- /bin/true", 1, "there is no level 10: the game has levels 0 to 9"},
        {false, "--level 0 -- /bin/sh -c 'echo {nothing}'", 1, "Unknown placeholder {nothing}"},
        {false, "-- /bin/true", 2, "playtest needs --level N"},
        {false, "--level 0 --difficulty extreme -- /bin/true", 2, "--difficulty needs baby, easy, normal or hard"},
        {false, "--level 0 --engine A -- /bin/true", 2, "not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // All rows share one settings folder, so the engines of the row before are removed first.
        fs::remove_all(config.path() / "Quorvik");
        if (c.engines)
            SetUpEngines({PortTemplate("/nowhere/port")});
        const CommandRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(ScratchLeft());
    }
}

}  // namespace

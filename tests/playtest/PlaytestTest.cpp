// SPDX-License-Identifier: GPL-3.0-or-later
// Engines and their placeholders, and running a stand-in engine in a scratch folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <fstream>

#include "playtest/Placeholders.h"
#include "playtest/PlaytestRun.h"
#include "support/StandInEngine.h"
#include "support/TestData.h"

namespace {

using Words = std::vector<std::string>;

// Covers turning argument templates into words, choosing and storing engines, and running one. A
// run goes from ResolveCommand through Start and Wait to a PlaytestEnd, with the PlaytestRun
// taking over the scratch folder. Tests that start a process first call NeedApplication and set up
// a ScopedCache. The application and its arguments are static because Qt allows one application
// object per process and keeps references to argc and argv.
void NeedApplication() {
    static int argc = 1;
    static char name[] = "playtest_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// XDG_CACHE_HOME pointed at a fresh folder for the test's lifetime.
class ScopedCache {
public:
    // The old value is copied into a string before setenv runs, since that call may invalidate the
    // pointer getenv returned. A variable that is unset and one that is empty are both kept as "".
    ScopedCache() : old_(std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "") {
        ::setenv("XDG_CACHE_HOME", dir.path().c_str(), 1);
    }
    // The body runs before dir is destroyed, so the variable stops naming the folder before the
    // folder goes. An old value of "" is restored by unsetting.
    ~ScopedCache() {
        if (old_.empty())
            ::unsetenv("XDG_CACHE_HOME");
        else
            ::setenv("XDG_CACHE_HOME", old_.c_str(), 1);
    }
    TempDir dir;

private:
    std::string old_;
};

// A null error marks a row that must succeed. Empty words cannot mark refusal, because an empty
// text rightly expands to no words.
struct ExpandCase {
    const char* text;
    PlaytestValues values;
    Words words;        // when expanded
    const char* error;  // part of the error text when refused
};

TEST(PlaytestPlaceholders, ExpandsSplitsAndRefuses) {
    const PlaytestValues l3{"/tmp/scratch", 3, GameDifficulty::Hard, "WL6"};
    // Levels count from 0 and the expected results fit ten floors to an episode: 13 gives episode
    // 13 / 10 + 1 = 2 and floor 13 % 10 + 1 = 4, while 3 gives 1 and 4.
    const PlaytestValues l13{"/tmp/a b", 13, GameDifficulty::Baby, "sod"};
    // Only blanks in the template split words: the one inside "/tmp/a b" stays in --data={dir}
    // without quotes. A quoted empty string gives an empty word, but trailing blanks give none.
    const ExpandCase cases[] = {
        {"--tedlevel {level} --{difficulty}", l3, {"--tedlevel", "3", "--hard"}, nullptr},
        {"{episode} {floor} {ext}", l13, {"2", "4", "sod"}, nullptr},
        {"{episode}/{floor}", l3, {"1/4"}, nullptr},
        {"-c \"mount c \\\"{dir}\\\"\" 'x {difficulty}' a\\ b \"\"  ",
         l13,
         {"-c", "mount c \"/tmp/a b\"", "x baby", "a b", ""},
         nullptr},
        {"--data={dir}", l13, {"--data=/tmp/a b"}, nullptr},
        {"", l3, {}, nullptr},
        {"\"unclosed {level}", l3, {}, "quote that is not closed"},
        {"'unclosed", l3, {}, "quote that is not closed"},
        {"--level {levle}", l3, {}, "Unknown placeholder {levle}"},
        {"--dir {dir", l3, {}, "no closing"},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto words = ExpandArguments(c.text, c.values, error);
        if (c.error) {
            EXPECT_FALSE(words);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_TRUE(words) << error;
            EXPECT_EQ(*words, c.words);
        }
    }
}

TEST(PlaytestPlaceholders, QuotesInsideSingleQuotesStayAsTheyAre) {
    std::string error;
    const auto words = ExpandArguments("'a \"b\" \\c'", {}, error);
    ASSERT_TRUE(words) << error;
    EXPECT_EQ(*words, Words{"a \"b\" \\c"});
}

TEST(PlaytestEngines, DifficultiesByNameOrNumber) {
    // Numbers follow the order of the names from Baby at 0 to Hard at 3, so 4 is the first one
    // refused.
    const std::pair<const char*, std::optional<GameDifficulty>> cases[] = {
        {"baby", GameDifficulty::Baby},
        {"Easy", GameDifficulty::Easy},
        {"NORMAL", GameDifficulty::Normal},
        {"hard", GameDifficulty::Hard},
        {"0", GameDifficulty::Baby},
        {"3", GameDifficulty::Hard},
        {"4", std::nullopt},
        {"extreme", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, difficulty] : cases)
        EXPECT_EQ(ParseDifficulty(text), difficulty) << text;
    EXPECT_STREQ(DifficultyName(GameDifficulty::Normal), "normal");
}

TEST(PlaytestEngines, TemplatesGiveTheirEnginesWords) {
    const PlaytestValues values{"/home/me/x y", 3, GameDifficulty::Hard, "WL6"};
    std::string error;
    const PlaytestEngine port = PortTemplate("/usr/games/port");
    EXPECT_TRUE(port.lowerCase);
    // The template keeps the placeholder as it is; it is filled in when the command is resolved.
    EXPECT_EQ(port.workingFolder, "{dir}");
    EXPECT_EQ(ExpandArguments(port.arguments, values, error), (Words{"--tedlevel", "3", "--hard"}));

    // The original game: mounted folder quoted for DOSBox, the game's own switches, DOSBox closed after it.
    const PlaytestEngine dosbox = DosboxTemplate("WOLF3D.EXE");
    EXPECT_EQ(dosbox.program, "dosbox");
    EXPECT_FALSE(dosbox.lowerCase);
    EXPECT_EQ(dosbox.copyPatterns, "WOLF3D.EXE;CONFIG.*");
    // DOSBox reads the text after each -c as a command line of its own, so the mounted path needs
    // inner quotes that survive the expansion. The game and its switches form a single word for
    // the same reason.
    EXPECT_EQ(ExpandArguments(dosbox.arguments, values, error),
              (Words{"-c", "mount c \"/home/me/x y\"", "-c", "c:", "-c", "WOLF3D.EXE -tedlevel 3 -hard -nowait", "-c",
                     "exit"}));
}

TEST(PlaytestEngines, SettingsKeepEveryFieldAndTheCurrentEngine) {
    TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "settings.conf").string());
    // The quotes, semicolon and star have to survive the settings file, and lowerCase is true
    // where the DOSBox engine has false.
    PlaytestEngine custom{"Mine", "~/bin/port", "--x \"{dir}\"", "/tmp", true, "*.CFG;CONFIG.*"};
    {
        // This object is destroyed at the end of the block, which writes out pending changes, and
        // a second one then reads the file.
        QSettings settings(file, QSettings::IniFormat);
        EXPECT_TRUE(LoadEngines(settings).empty());
        SaveEngines(settings, {DosboxTemplate("SPEAR.EXE"), custom, PortTemplate("port")});
        SaveEngines(settings, {DosboxTemplate("SPEAR.EXE"), custom});  // a shorter list replaces the longer
        SaveCurrentEngine(settings, "Mine");
    }
    QSettings settings(file, QSettings::IniFormat);
    const auto engines = LoadEngines(settings);
    ASSERT_EQ(engines.size(), 2u);
    const PlaytestEngine& back = engines[1];
    EXPECT_EQ(std::tie(back.name, back.program, back.arguments, back.workingFolder, back.lowerCase, back.copyPatterns),
              std::tie(custom.name, custom.program, custom.arguments, custom.workingFolder, custom.lowerCase,
                       custom.copyPatterns));
    EXPECT_EQ(engines[0].arguments, DosboxTemplate("SPEAR.EXE").arguments);
    EXPECT_EQ(LoadCurrentEngine(settings), "Mine");
    // FindEngine returns a pointer into the list it is given, so the result lasts only as long as
    // that list. An empty name picks the first engine; an unknown name or an empty list gives
    // null.
    EXPECT_EQ(FindEngine(engines, "Mine"), &engines[1]);
    EXPECT_EQ(FindEngine(engines, ""), &engines[0]);
    EXPECT_EQ(FindEngine(engines, "Gone"), nullptr);
    EXPECT_EQ(FindEngine({}, ""), nullptr);
}

TEST(PlaytestRunTest, RefusesWhatCannotRun) {
    TempDir dir;
    const fs::path plain = dir.path() / "plain";
    // A file made by a stream gets no execute permission, which is what its row below needs.
    std::ofstream(plain) << "not a program\n";
    const PlaytestValues values{dir.path().string(), 0, GameDifficulty::Hard, "WL1"};
    // Each row breaks one thing, program or folder, and the rest is valid. The test folder itself
    // also appears as a program: it exists, but must be refused as not executable.
    struct Case {
        std::string program;
        std::string folder;
        const char* error;
    } cases[] = {
        {"", "{dir}", "has no program"},
        {"quorvik-no-such-engine", "{dir}", "was not found in PATH"},
        {(dir.path() / "missing").string(), "{dir}", "was not found"},
        {plain.string(), "{dir}", "is not executable"},
        {dir.path().string(), "{dir}", "is not executable"},
        {"sh", "{dir}/missing", "is no folder"},
        {"sh", "{nope}", "Unknown placeholder {nope}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " in " + c.folder);
        PlaytestEngine engine;
        engine.program = c.program;
        engine.workingFolder = c.folder;
        std::string error;
        EXPECT_FALSE(ResolveCommand(engine, values, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // workingFolder is left at its default, which must resolve to the folder in values. The bare
    // name "sh" must come back as an absolute path.
    PlaytestEngine found;
    found.program = "sh";
    const auto command = ResolveCommand(found, values, error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->program.front(), '/');
    EXPECT_EQ(command->workingFolder, dir.path().string());
}

TEST(PlaytestRunTest, RunsTheEngineInItsFolderReportsItsEndAndRemovesTheFolder) {
    NeedApplication();
    const ScopedCache cache;
    struct Case {
        int exitCode;
        bool failed;
    } cases[] = {{0, false}, {1, true}, {7, true}};
    // Each round needs its own scratch folder, because a run removes the one it was given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        const StandInEngine engine(c.exitCode, "last words of the engine");
        std::string error;
        auto scratch = ScratchFolder::Create(error);
        ASSERT_TRUE(scratch) << error;
        std::ofstream(scratch->Path() / "VSWAP.WL1") << "pages";
        // Copied now because scratch is moved into the run below, while the path is still needed
        // to check that the folder is gone.
        const fs::path folder = scratch->Path();
        PlaytestEngine setup;
        setup.program = engine.Script().string();
        setup.arguments = "--tedlevel {level} --{difficulty}";
        const auto command = ResolveCommand(setup, {folder.string(), 4, GameDifficulty::Easy, "WL1"}, error);
        ASSERT_TRUE(command) << error;
        PlaytestRun run(std::move(*scratch), false);
        ASSERT_TRUE(run.Start(*command, error)) << error;
        const PlaytestEnd end = run.Wait();
        EXPECT_EQ(engine.Arguments(), (Words{"--tedlevel", "4", "--easy"}));
        EXPECT_EQ(engine.WorkingFolder(), folder);
        EXPECT_EQ(engine.Files(), Words{"VSWAP.WL1"});
        EXPECT_EQ(end.exitCode, c.exitCode);
        EXPECT_EQ(end.Failed(), c.failed);
        EXPECT_FALSE(end.crashed);
        EXPECT_TRUE(end.atOnce);
        EXPECT_EQ(end.lastLines, "last words of the engine\n");
        // run is still alive here, so the folder must go when the engine ends, without waiting for
        // the destructor.
        EXPECT_FALSE(fs::exists(folder));
        if (c.failed) {
            const std::string text = PlaytestRun::FailureText("Stand-in", end);
            EXPECT_NE(text.find("\"Stand-in\" ended at once with exit code " + std::to_string(c.exitCode)),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("last words of the engine"), std::string::npos) << text;
        }
    }
}

TEST(PlaytestRunTest, AnEngineKilledBySignalCrashedAndKeepsOnlyItsLastLines) {
    NeedApplication();
    const ScopedCache cache;
    std::string error;
    auto scratch = ScratchFolder::Create(error);
    ASSERT_TRUE(scratch) << error;
    const fs::path folder = scratch->Path();
    const auto command =
        ResolveCommand("sh", {"-c", "i=0; while [ $i -lt 30 ]; do echo line $i; i=$((i+1)); done; kill -9 $$"},
                       {folder.string(), 0, GameDifficulty::Hard, "WL1"}, error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->workingFolder, folder.string());
    PlaytestRun run(std::move(*scratch), false);
    ASSERT_TRUE(run.Start(*command, error)) << error;
    const PlaytestEnd end = run.Wait();
    EXPECT_TRUE(end.crashed);
    EXPECT_TRUE(end.Failed());
    // For a crashed engine exitCode holds the signal number, here the 9 from kill -9.
    EXPECT_EQ(end.exitCode, 9);
    std::string expected;
    for (int i = 30 - static_cast<int>(PlaytestRun::kKeptLines); i < 30; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(end.lastLines, expected);
    EXPECT_NE(PlaytestRun::FailureText("sh", end).find("crashed at once"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli playtest: runs a play-test engine on a scratch copy of a game folder.
#include <QCoreApplication>
#include <QSettings>
#include <iostream>
#include <memory>

#include "cli/CommandSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "playtest/PlaytestEngine.h"
#include "playtest/PlaytestRun.h"

namespace {

// The engine the command line names: after "--", by --engine, or the one F9 uses.
bool ChooseEngine(const Arguments& args, PlaytestEngine& engine) {
    // Words after "--" win over the stored settings, which are not even loaded then. Only the name
    // is set, from the program word, for use in a later failure message; the command line itself
    // is built in Run from the same words.
    if (!args.Rest().empty()) {
        engine.name = args.Rest().front();
        return true;
    }
    const auto settings = PlaytestSettings();
    const std::vector<PlaytestEngine> engines = LoadEngines(*settings);
    // Without --engine the name comes from the settings, so the lookup below can miss for a stored
    // name just as for a typed one.
    const std::string name = args.Has("engine") ? args.Value("engine") : LoadCurrentEngine(*settings);
    if (engines.empty()) {
        Fail(
            "no play-test engine is set up: set one up in the editor (Settings, Play-test engines) or give the "
            "engine after --");
        return false;
    }
    const PlaytestEngine* found = FindEngine(engines, name);
    if (!found) {
        Fail("there is no play-test engine named \"" + name + "\"");
        return false;
    }
    // Copied into the caller's object because the loaded list ends with this function.
    engine = *found;
    return true;
}

int Run(const Arguments& args) {
    const auto level = args.Count("level");
    // The test is whether a number was given, not whether it is nonzero, so level 0 passes. The
    // upper bound has to wait until the game is connected.
    if (!level)
        return UsageError(args.command(), "playtest needs --level N (0 for the first level)");
    const auto difficulty = args.Has("difficulty") ? ParseDifficulty(args.Value("difficulty")) : GameDifficulty::Hard;
    if (!difficulty)
        return UsageError(args.command(), "--difficulty needs baby, easy, normal or hard (or 0 to 3)");
    // Both forms name an engine, so giving both would leave it unclear which one to run; this is
    // refused before anything is loaded or created.
    if (args.Has("engine") && !args.Rest().empty())
        return UsageError(args.command(), "playtest takes --engine NAME or -- PROGRAM ARGS..., not both");
    // The engine's process needs the event machinery of an application object.
    static int argc = 1;
    // QCoreApplication keeps references to argc and argv for its whole life, so these are static
    // and not temporaries. The array ends in a null pointer as a normal argv does.
    static char name[] = "quorvik-cli";
    static char* argv[] = {name, nullptr};
    // Declared before the run object, so it is destroyed after it. It stays empty when the process
    // already has an application object, since Qt allows only one.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    PlaytestEngine engine;
    // ChooseEngine has already printed the reason, so only the exit code is left to return.
    if (!ChooseEngine(args, engine))
        return kExitFailure;
    // The switch can only turn lower-case names on; an engine set up with them keeps them without
    // it.
    engine.lowerCase = engine.lowerCase || args.Has("lower-case");
    RemoveStaleScratchFolders();
    // A play-test only reads the game folder.
    if (!ConnectFolder(args, true))
        return kExitNotConnected;
    // With 60 levels the highest valid number is 59, so 60 is already refused.
    if (*level >= G->LevelCount)
        return Fail("there is no level " + std::to_string(*level) + ": the game has levels 0 to " +
                    std::to_string(G->LevelCount - 1));
    std::string error;
    auto scratch = ScratchFolder::Create(error);
    // A missing scratch folder short-circuits the filling, and both steps put their reason into
    // the same error text.
    if (!scratch || !FillScratch(*Manager, engine, scratch->Path(), *level, std::nullopt, error))
        return Fail(error);
    // The path is copied into a string here, before the scratch folder is moved into the run
    // below.
    const PlaytestValues values{scratch->Path().string(), *level, *difficulty,
                                ExtensionFor(G->Extension, engine.lowerCase)};
    // After "--" the first word is the program and the others are its arguments: "-- prog a b"
    // resolves prog with a and b. Otherwise the chosen engine's own settings give the command.
    // Both ways use the same values.
    const auto command = args.Rest().empty()
                             ? ResolveCommand(engine, values, error)
                             : ResolveCommand(args.Rest().front(), {args.Rest().begin() + 1, args.Rest().end()}, values,
                                              error);
    if (!command)
        return Fail(error);
    // The run takes over the scratch folder; the local variable must not be used after this.
    PlaytestRun run(std::move(*scratch), true);
    if (!run.Start(*command, error))
        return Fail(error);
    const PlaytestEnd end = run.Wait();
    Manager->Disconnect();
    // The reason is printed, but Fail's own exit code is dropped in favour of the signal's: signal
    // 9 gives 128 + 9 = 137. A normal end passes the engine's code through unchanged.
    if (end.crashed) {
        Fail(PlaytestRun::FailureText(engine.name, end));
        return 128 + end.exitCode;
    }
    return end.exitCode;
}

}  // namespace

const Command& PlaytestCommand() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Command command{
        "playtest",
        "GAMEDIR --level N [--difficulty D] [--lower-case] [--engine NAME | -- PROGRAM ARGS...] "
        "[--user-defined LEVELS EXT]",
        "Writes what \"Save all\" would leave in GAMEDIR into a fresh scratch folder under\n"
        "$XDG_CACHE_HOME/quorvik/playtest (GAMEDIR is only read), runs a play-test engine there\n"
        "and removes the folder when the engine has ended. The engine's exit code is the\n"
        "command's (128 and the signal when it was killed). After \"--\", PROGRAM runs in the\n"
        "scratch folder; PROGRAM and ARGS may hold the placeholders {dir} (the scratch folder),\n"
        "{level}, {episode}, {floor}, {difficulty} and {ext}.\n",
        {UserDefinedOption(), Option("level", "the level, 0 for the first", "N"),
         Option("difficulty", "baby, easy, normal or hard, or 0 to 3 (default hard)", "D"),
         Option("lower-case", "lower-case file names in the scratch folder"),
         Option("engine", "an engine set up in the editor (default: the one F9 uses)", "NAME")},
        {"GAMEDIR"},
        Run,
        true,
    };
    return command;
}

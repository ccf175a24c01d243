// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PlaytestCommand.h"

#include <QCoreApplication>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/Usage.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include <QSettings>

#include "playtest/PlaytestEngine.h"
#include "playtest/PlaytestRun.h"

namespace {

struct PlaytestOptions {
    std::string folder;
    int level = -1;
    Difficulty difficulty = Difficulty::Hard;
    bool lowerCase = false;
    std::string engine;
    bool direct = false;  // "--" PROGRAM ARGS...
    std::vector<std::string> command;
    bool userDefined = false;
    int levels = 0;
    std::string extension;
};

bool Number(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

// An error text, or empty when `args` were understood.
std::string Parse(const std::vector<std::string>& args, PlaytestOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--") {
            o.direct = true;
            o.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            if (o.command.empty())
                return "-- needs the engine's program";
            break;
        }
        if (arg == "--level") {
            if (!hasValue || !Number(args[++i], o.level))
                return "--level needs a level number (0 for the first level)";
        } else if (arg == "--difficulty") {
            const auto difficulty = hasValue ? ParseDifficulty(args[++i]) : std::nullopt;
            if (!difficulty)
                return "--difficulty needs baby, easy, normal or hard";
            o.difficulty = *difficulty;
        } else if (arg == "--lower-case") {
            o.lowerCase = true;
        } else if (arg == "--engine") {
            if (!hasValue)
                return "--engine needs the name of a play-test engine";
            o.engine = args[++i];
        } else if (arg == "--user-defined") {
            if (i + 2 >= args.size() || !Number(args[i + 1], o.levels))
                return "--user-defined needs a level count of up to three digits and an extension";
            o.userDefined = true;
            o.extension = args[i + 2];
            i += 2;
        } else if (arg.rfind("--", 0) == 0) {
            return "unknown option " + arg;
        } else if (o.folder.empty()) {
            o.folder = arg;
        } else {
            return "playtest takes one GAMEDIR";
        }
    }
    if (o.folder.empty())
        return "playtest needs GAMEDIR";
    if (o.level < 0)
        return "playtest needs --level N";
    if (o.direct && !o.engine.empty())
        return "playtest takes --engine NAME or -- PROGRAM ARGS..., not both";
    return {};
}

int Fail(const std::string& message) {
    std::cerr << "quorvik-cli: " << message << "\n";
    return 1;
}

bool Connect(const PlaytestOptions& o) {
    G->AutoDetectGame = !o.userDefined;
    if (o.userDefined) {
        G->LevelCount = o.levels;
        G->Extension = o.extension;
    }
    // A play-test reads the game folder only.
    Manager->ReadOnly = true;
    const bool connected = Manager->Connect(o.folder);
    if (!Manager->ConnectNote.empty())
        std::cerr << "quorvik-cli: " << Manager->ConnectNote << "\n";
    if (!connected && !G->ConnectErrorShown)
        std::cerr << Manager->ConnectFailureMessage() << "\n";
    return connected;
}

}  // namespace

int PlaytestCommand(const std::vector<std::string>& args) {
    PlaytestOptions o;
    if (const std::string error = Parse(args, o); !error.empty()) {
        std::cerr << "quorvik-cli: " << error << "\n";
        PrintUsage(std::cerr);
        return 2;
    }
    // The engine's process needs the event machinery of an application object.
    static int argc = 1;
    static char name[] = "quorvik-cli";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    PlaytestEngine engine;
    if (o.direct) {
        engine.name = o.command.front();
    } else {
        const auto settings = PlaytestSettings();
        const std::vector<PlaytestEngine> engines = LoadEngines(*settings);
        const PlaytestEngine* found = FindEngine(engines, o.engine.empty() ? LoadCurrentEngine(*settings) : o.engine);
        if (!found && engines.empty())
            return Fail("no play-test engine is set up: set one up in the editor (Settings, Play-test engines) "
                        "or give the engine after --");
        if (!found)
            return Fail("there is no play-test engine named \"" + o.engine + "\"");
        engine = *found;
    }
    engine.lowerCase = engine.lowerCase || o.lowerCase;

    RemoveStaleScratchFolders();
    if (!Connect(o))
        return 1;
    if (o.level >= G->LevelCount)
        return Fail("there is no level " + std::to_string(o.level) + ": the game has levels 0 to " +
                    std::to_string(G->LevelCount - 1));
    std::string error;
    auto scratch = ScratchFolder::Create(error);
    if (!scratch)
        return Fail(error);
    if (!FillScratch(*Manager, engine, scratch->Path(), o.level, std::nullopt, error))
        return Fail(error);
    const PlaytestValues values{scratch->Path().string(), o.level, o.difficulty, ExtensionFor(G->Extension, engine.lowerCase)};
    const auto command = o.direct ? ResolveCommand(o.command.front(), {o.command.begin() + 1, o.command.end()}, values, error)
                                  : ResolveCommand(engine, values, error);
    if (!command)
        return Fail(error);
    PlaytestRun run(std::move(*scratch), true);
    if (!run.Start(*command, error))
        return Fail(error);
    const PlaytestEnd end = run.Wait();
    Manager->Disconnect();
    if (end.crashed) {
        std::cerr << "quorvik-cli: " << PlaytestRun::FailureText(engine.name, end) << "\n";
        return 128 + end.exitCode;
    }
    return end.exitCode;
}

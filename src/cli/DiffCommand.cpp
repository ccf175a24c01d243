// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli diff: which pieces of two games (folders or trees) differ.
#include <QJsonDocument>
#include <filesystem>
#include <iostream>

#include "cli/CommandSupport.h"
#include "modtree/ModDiff.h"
#include "modtree/ModTree.h"

namespace {

// Loads a game folder or a tree into the families and takes its snapshot.
std::string Load(const Arguments& args, const std::string& path, modtree::GameSnapshot& snapshot) {
    std::string error;
    // A manifest in the folder marks a tree; any other path is connected as a game folder.
    if (std::filesystem::exists(std::filesystem::path(path) / modtree::kManifestName)) {
        modtree::TreeGame game;
        std::vector<std::uint8_t> dictionary;
        error = modtree::ReadTreeGame(path, {}, game);
        if (error.empty())
            error = modtree::LoadTree(path, game, dictionary);
    } else {
        // Without --user-defined these are 0 and an empty text, the defaults in Arguments.
        error = modtree::ConnectReadOnly(path, args.UserDefinedLevels(), args.UserDefinedExtension());
        if (!error.empty())
            error = "cannot connect to '" + path + "': " + error;
    }
    // The snapshot has to be taken before the families are cleared, because it is made from what
    // they hold.
    if (error.empty())
        snapshot = modtree::TakeSnapshot();
    // Both games pass through the same families, one after the other. Clearing them after a
    // failure too means nothing of this game is left for the next load.
    modtree::ClearFamilies();
    return error;
}

int Run(const Arguments& args) {
    modtree::GameSnapshot a, b;
    Progress().Show("reading " + args.Operand(0));
    // The first game that fails to load ends the command with exit code 1, the same code as for a
    // difference; the message on standard error tells the two apart.
    if (const std::string error = Load(args, args.Operand(0), a); !error.empty())
        return Fail(error);
    Progress().Show("reading " + args.Operand(1));
    if (const std::string error = Load(args, args.Operand(1), b); !error.empty())
        return Fail(error);
    // Removes the status line before the result is printed, as both may share one terminal.
    Progress().Clear();
    QJsonObject diff = modtree::CompareSnapshots(a, b);
    if (args.Has("json")) {
        diff["schemaVersion"] = 1;
        std::cout << QJsonDocument(diff).toJson(QJsonDocument::Indented).toStdString();
    } else {
        std::cout << modtree::DiffText(diff);
    }
    // Qt's toBool gives false for a missing key, so only an explicit true in "equal" exits with 0.
    return diff["equal"].toBool() ? kExitSuccess : kExitFailure;
}

}  // namespace

// Created once, on the first call; later calls return the same object.
const Command& DiffCommand() {
    static const Command command{
        "diff",
        "A B [--user-defined LEVELS EXT] [--json]",
        "Compares two games, each a game folder or a tree of quorvik-mod.json: the levels that\n"
        "changed with the cells changed in each plane, the walls, sprites, digitized sounds,\n"
        "pictures, fonts, texts, end screens, demos, palettes, stored chunks and AUDIOT chunks\n"
        "that differ, and the layout facts (counts, order). Exits with 0 when they are equal and\n"
        "1 when they differ. --user-defined applies to game folders.\n",
        {UserDefinedOption(), JsonOption()},
        {"A", "B"},
        Run,
    };
    return command;
}

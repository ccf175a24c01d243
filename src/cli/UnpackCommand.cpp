// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli unpack: a game folder as a tree of ordinary files.
#include "cli/CommandSupport.h"
#include "mapeditor/ListManager.h"
#include "modtree/ModTree.h"

namespace {

int Run(const Arguments& args) {
    if (!TablesUsable("unpack"))
        return kExitFailure;
    if (!ConnectFolder(args, true))
        return kExitNotConnected;
    // The level tile sheets draw the symbols of codes without an image from the lists.
    ListManager->UpdateLists();
    Progress().Show("unpacking into " + args.Operand(1));
    if (const std::string error = modtree::UnpackConnected(args.Operand(1)); !error.empty())
        return Fail(error);
    Progress().Clear();
    return kExitSuccess;
}

}  // namespace

const Command& UnpackCommand() {
    static const Command command{
        "unpack",
        "GAMEDIR TREE [--user-defined LEVELS EXT]",
        "Connects to GAMEDIR and writes the whole game into the folder TREE as ordinary files:\n"
        "quorvik-mod.json (the game and the layout of each family), the levels as Tiled maps with\n"
        "their tile sheets, walls, sprites and pictures as PNG, digitized sounds as WAV, texts as\n"
        "UTF-8, songs as IMF and the chunks kept as stored. TREE must be missing, empty or an\n"
        "earlier tree, whose pieces are replaced.\n",
        {UserDefinedOption()},
        {"GAMEDIR", "TREE"},
        Run,
    };
    return command;
}

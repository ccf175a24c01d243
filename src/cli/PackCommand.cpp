// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli pack: a tree of ordinary files built into a game folder.
#include "cli/CommandSupport.h"
#include "modtree/ModTree.h"

namespace {

// Hands the two folder operands and the base option to the tree packer and turns its error text
// into an exit code; the command object below binds this function to its name, help and options.
int Run(const Arguments& args) {
    Progress().Show("packing " + args.Operand(0) + " into " + args.Operand(1));
    modtree::TreeGame game;
    // The packer reports through its returned text: empty means success, anything else is the
    // reason and becomes the failure message. The filled game object is not read again here.
    if (const std::string error = modtree::PackTreeInto(args.Operand(0), args.Operand(1), args.Value("base"), game);
        !error.empty())
        return Fail(error);
    Progress().Clear();
    return kExitSuccess;
}

}  // namespace

const Command& PackCommand() {
    static const Command command{
        "pack",
        "TREE GAMEDIR [--base DIR]",
        "Builds the eight game files from the tree TREE with the editor's own writers and writes\n"
        "them into GAMEDIR: over its game files through the crash-safe commit, with BAK backups,\n"
        "or as a new game when it holds none. Pieces the tree does not hold come from the base game\n"
        "folder, named by --base or by \"base\" in quorvik-mod.json. A file that cannot be used\n"
        "stops the pack with its path and the reason, and nothing is written.\n",
        {Option("base", "the game folder the pieces the tree lacks come from", "DIR")},
        {"TREE", "GAMEDIR"},
        Run,
    };
    return command;
}

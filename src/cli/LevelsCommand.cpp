// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli levels: the level count and extension change of professional mode.
#include <iostream>

#include "cli/CommandSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/FamilyCommit.h"

namespace {

int Run(const Arguments& args) {
    const std::optional<int> count = args.Count("count");
    const std::string extension = args.Value("extension");
    if (!count || extension.empty())
        return UsageError(args.command(), "levels needs --count N (up to three digits) and --extension EXT");
    SetOutsideLinks(args.Has("replace-links") ? OutsideLinks::Replace : OutsideLinks::Refuse);
    if (!ConnectFolder(args, false))
        return kExitNotConnected;
    if (!Manager->ApplyLevelChange(*count, extension))
        return Fail("the level count and the extension were not changed");
    std::cout << "The game files now have the extension " << extension << " and " << *count
              << " levels; connect with --user-defined " << *count << " " << extension << "\n";
    return kExitSuccess;
}

}  // namespace

const Command& LevelsCommand() {
    static const Command command{
        "levels",
        "GAMEDIR --count N --extension EXT [--user-defined LEVELS EXT] [--replace-links]",
        "Connects to GAMEDIR and changes its level count and file extension as professional mode\n"
        "does: saves, renames the eight game files to EXT, writes the level files for N levels\n"
        "(added levels are solid walls named \"MAP\" and their number; MAPHEAD.BAK and GAMEMAPS.BAK\n"
        "keep the old ones). The folder then connects only with --user-defined N EXT.\n"
        "Refused, with nothing renamed: EXT \"QVK\" or \"BAK\"; \"WL1\", \"WL6\" or \"SOD\" with another N\n"
        "than that game's 10, 60 or 21 (it would connect as that game); and an EXT under which a\n"
        "game file already exists in GAMEDIR.\n",
        {UserDefinedOption(), Option("count", "the new level count, 1 to 999", "N"),
         Option("extension", "the new file extension", "EXT"), ReplaceLinksOption()},
        {"GAMEDIR"},
        Run,
    };
    return command;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli resave: "Save all" of the named families through the editor's writers.
#include <QString>
#include <functional>
#include <map>
#include <sstream>

#include "cli/CommandSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Globals.h"

namespace {

// Rewrites chosen file families of a game folder by marking them as changed and running the
// ordinary save. The family names are split from a comma list and checked before the folder is
// connected, so a misspelt name stops the command before any file is touched. After connecting,
// each chosen family is marked, SaveAll does the writing, and the changed state is cleared once it
// succeeds.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    // Empty items are dropped, so "maps,,vga" gives two names. Spaces are kept, and " vga" is
    // therefore refused later as unknown.
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

int Run(const Arguments& args) {
    // The functions read G when they are called, not when the table is built, so the table can
    // exist before the game is connected.
    const std::map<std::string, std::function<void()>> families = {
        {"maps", [] { G->SetMapsChanged(true); }},
        {"vswap", [] { G->SetVswapChanged(true); }},
        {"vga", [] { G->SetVgaChanged(true); }},
        {"audiot", [] { G->SetAudiotChanged(true); }},
    };
    std::vector<std::string> chosen = SplitList(args.Value("families"));
    if (chosen.empty())
        for (const auto& [name, mark] : families)
            chosen.push_back(name);
    for (const std::string& family : chosen)
        if (!families.count(family))
            return UsageError(args.command(), "unknown family '" + family + "' (known: maps, vswap, vga, audiot)");
    SetOutsideLinks(args.Has("replace-links") ? OutsideLinks::Replace : OutsideLinks::Refuse);
    if (!ConnectFolder(args, false))
        return kExitNotConnected;
    // Each name was checked above, so at() finds it. A name given twice just sets the same mark
    // again.
    for (const std::string& family : chosen)
        families.at(family)();
    if (!Manager->SaveAll())
        return Fail("saving failed; the message above says what the game files now hold");
    // Reached only after a successful save; a failed one returns with the changed state left as it
    // is.
    G->SetChanged(false);
    return kExitSuccess;
}

}  // namespace

const Command& ResaveCommand() {
    static const Command command{
        "resave",
        "GAMEDIR [--user-defined LEVELS EXT] [--families maps,vswap,vga,audiot] [--replace-links]",
        "Connects to GAMEDIR and saves the named file families through the editor's writers, as\n"
        "\"Save all\" does: temporary files, BAK backups of the replaced files, atomic renames.\n"
        "A game file that links to a file outside GAMEDIR stops the save of its family.\n",
        {UserDefinedOption(),
         Option("families", "comma-separated: maps, vswap, vga, audiot (default: all four)", "LIST"),
         ReplaceLinksOption()},
        {"GAMEDIR"},
        Run,
    };
    return command;
}

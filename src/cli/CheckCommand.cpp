// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli check: the level check of every level or one.
#include <QJsonDocument>
#include <iostream>

#include "cli/CommandSupport.h"
#include "cli/LevelCheckReport.h"
#include "lifecycle/Globals.h"

namespace {

// Exit code 1 when any level has a finding, 3 when the folder does not connect; the report goes
// to standard output either way.
int Run(const Arguments& args) {
    // Without --level the value is -1, which stands for all levels. An empty optional therefore
    // means only that --level was given something that is not a count.
    const std::optional<int> level = args.Has("level") ? args.Count("level") : -1;
    if (!level)
        return UsageError(args.command(), "--level needs a level number (0 for the first level)");
    if (!ConnectFolder(args, true))
        return kExitNotConnected;
    // The level count is known only once the folder is connected, so this test cannot move up to
    // the other usage check. With 60 levels, 59 passes and 60 is refused; -1 passes too.
    if (*level >= G->LevelCount)
        return UsageError(args.command(), "there is no level " + std::to_string(*level) +
                                              ": the game has levels 0 to " + std::to_string(G->LevelCount - 1));
    const QJsonObject report = CheckReport(*level);
    if (args.Has("json"))
        std::cout << QJsonDocument(report).toJson(QJsonDocument::Indented).toStdString();
    else
        PrintCheckReport(report, std::cout);
    // Qt's toInt gives 0 for a missing key, so the exit code relies on CheckReport filling in
    // "findings".
    const int findings = report["findings"].toInt();
    if (findings == 0)
        return kExitSuccess;
    // Fail writes to standard error, which leaves the JSON on standard output parseable, and
    // returns 1.
    return Fail("the check found " + std::to_string(findings) + (findings == 1 ? " finding" : " findings") +
                " (listed on standard output)");
}

}  // namespace

// Built on the first call and kept until the program ends, so references to it, such as the one in
// Arguments, stay valid.
const Command& CheckCommand() {
    static const Command command{
        "check",
        "GAMEDIR [--level N] [--user-defined LEVELS EXT] [--json]",
        "Connects to GAMEDIR and checks every level for what the game will not play as the map\n"
        "shows it: no player start or more than one, a door without walls on both sides along its\n"
        "axis, a push wall outside a wall, an object on a wall, cells without a floor code (code 0),\n"
        "and more static objects, doors or actors than the game can hold; from the player start:\n"
        "no reachable exit, a locked door whose key lies beyond it, treasure, keys, weapons,\n"
        "health or actors out of reach, a push wall that cannot move. Each level comes with the\n"
        "totals the game counts at each difficulty. Exit code 0 when it finds nothing, 1 when it\n"
        "finds anything, 3 when GAMEDIR does not connect.\n",
        {UserDefinedOption(), Option("level", "check only level N (0 is the first level)", "N"), JsonOption()},
        {"GAMEDIR"},
        Run,
    };
    return command;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli levels: the level count and extension change of professional mode, and renaming,
// copying and swapping level slots.
#include <QString>
#include <iostream>

#include "cli/CommandSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Globals.h"
#include "lifecycle/LevelSlots.h"
#include "platform/CommandLineOptions.h"

namespace {

// Carries out one change per run: a new level count with a new extension, or a rename, copy or
// swap of level slots. Run() counts the changes asked for and passes a slot option on to
// RunSlotChange(). That checks the form of the values before it connects and the level numbers
// afterwards, since only the connected game tells how many levels there are. Slot changes are made
// on the loaded levels and then written by SaveAll(), while the count and extension go through
// ApplyLevelChange(). These names are also the keys for Has() and Value(), so they must match the
// options in the command's table.
constexpr const char* kSlotOptions[] = {"rename", "copy", "swap"};

// The two values of a two-valued option, the first a level number (0 for the first level).
bool LevelAndValue(const Arguments& args, const char* option, std::optional<int>& level, std::string& value) {
    QString first, second;
    // The command line parser joined the option's two words into one value, and this takes them
    // apart again.
    if (!platform::SplitJoinedValue(QString::fromStdString(args.Value(option)), first, second))
        return false;
    // Left without a value when the first word is not a count, which the return below reports as
    // failure.
    level = platform::ParseCount(first);
    value = second.toStdString();
    return level.has_value();
}

std::string LevelRangeProblem(int level) {
    // An empty text means that the level exists. With 60 levels, 59 passes, and 60 gives "there is
    // no level 60: the game has 60 levels, 0 to 59".
    if (level < G->LevelCount)
        return {};
    return "there is no level " + std::to_string(level) + ": the game has " + std::to_string(G->LevelCount) +
           " levels, 0 to " + std::to_string(G->LevelCount - 1);
}

// --rename N NAME, --copy FROM TO or --swap A B; `option` is the one given.
int RunSlotChange(const Arguments& args, const std::string& option) {
    std::optional<int> first, second;
    std::string value;
    if (!LevelAndValue(args, option.c_str(), first, value))
        return UsageError(args.command(), option == "rename" ? "--rename needs a level number and a name"
                                                             : "--" + option + " needs two level numbers");
    // The second value of a rename is a name, not a number, so `second` stays empty and the range
    // check below passes over it.
    if (option == "rename") {
        if (const std::string problem = LevelNameProblem(value); !problem.empty())
            return UsageError(args.command(), problem);
    } else {
        second = platform::ParseCount(QString::fromStdString(value));
        if (!second)
            return UsageError(args.command(), "--" + option + " needs two level numbers");
    }
    if (!ConnectFolder(args, false))
        return kExitNotConnected;
    // Runs before any slot is touched, so a wrong second number cannot leave a change half done.
    for (const std::optional<int>& level : {first, second})
        if (level)
            if (const std::string problem = LevelRangeProblem(*level); !problem.empty())
                return Fail(problem);
    ELevelFamily& levels = Manager->Levels;
    const std::string from = "level " + std::to_string(*first);
    std::string done;
    if (option == "rename") {
        RenameLevel(levels, *first, value);
        done = "Level " + std::to_string(*first) + " is now named \"" + value + "\"";
    } else if (option == "copy") {
        // The first number is the source and the second the target: "--copy 2 5" overwrites level
        // 5 and leaves level 2 as it was.
        CopyLevel(levels, *first, *second);
        done = "Level " + std::to_string(*second) + " is now a copy of " + from;
    } else {
        SwapLevels(levels, *first, *second);
        done = "Levels " + std::to_string(*first) + " and " + std::to_string(*second) + " have traded places";
    }
    // The sentence prepared in `done` is printed only after the save has succeeded.
    if (!Manager->SaveAll())
        return Fail("the level files were not changed");
    std::cout << done << "\n";
    return kExitSuccess;
}

int Run(const Arguments& args) {
    std::string slotOption;
    // The count and the extension belong together and make one change, so giving both yields 1.
    // With --count and --rename the sum is 2, which is refused below.
    int given = args.Has("count") || args.Has("extension") ? 1 : 0;
    for (const char* option : kSlotOptions)
        if (args.Has(option)) {
            slotOption = option;
            ++given;
        }
    if (given > 1)
        return UsageError(args.command(),
                          "levels takes one change at a time: --count with --extension, --rename, --copy or --swap");
    // Set before the two paths part, so the choice is in force for slot changes as well as for the
    // count change.
    SetOutsideLinks(args.Has("replace-links") ? OutsideLinks::Replace : OutsideLinks::Refuse);
    if (!slotOption.empty())
        return RunSlotChange(args, slotOption);
    const std::optional<int> count = args.Count("count");
    const std::string extension = args.Value("extension");
    // Reached when no slot option was given. The count and the extension are needed together, so
    // one without the other is a usage error, reported before the folder is connected.
    if (!count || extension.empty())
        return UsageError(args.command(), "levels needs --count N (up to three digits) and --extension EXT");
    if (!ConnectFolder(args, false))
        return kExitNotConnected;
    if (!Manager->ApplyLevelChange(*count, extension))
        return Fail("the level count and the extension were not changed");
    // The hint repeats the new count and extension because the options used for this run may no
    // longer fit the renamed files.
    std::cout << "The game files now have the extension " << extension << " and " << *count
              << " levels; connect with --user-defined " << *count << " " << extension << "\n";
    return kExitSuccess;
}

}  // namespace

const Command& LevelsCommand() {
    // The list at the end names the options that take two words, which ParseCommandLine() joins
    // before Qt's parser sees them. A two-valued option left out of it would have its second word
    // counted as an operand, and since GAMEDIR is the only operand the command would be refused.
    static const Command command{
        "levels",
        "GAMEDIR (--count N --extension EXT | --rename N NAME | --copy FROM TO | --swap A B)"
        " [--user-defined LEVELS EXT] [--replace-links]",
        "Connects to GAMEDIR and changes its level count and file extension as professional mode\n"
        "does: saves, renames the eight game files to EXT, writes the level files for N levels\n"
        "(added levels are solid walls named \"MAP\" and their number; MAPHEAD.BAK and GAMEMAPS.BAK\n"
        "keep the old ones). The folder then connects only with --user-defined N EXT.\n"
        "Refused, with nothing renamed: EXT \"QVK\" or \"BAK\"; the extension of a game the connect\n"
        "recognises (\"WL1\", \"WL6\", \"SOD\", ...) with another N than that game's level count (it\n"
        "would connect as that game); and an EXT under which a game file already exists in GAMEDIR.\n"
        "--rename names level N (0 is the first level) NAME: up to 16 characters of plain ASCII.\n"
        "--copy makes level TO a copy of level FROM; --swap makes levels A and B trade places. Both\n"
        "change only those slots' two planes, names and third planes. Every change is saved as Save\n"
        "all saves (MAPHEAD.BAK and GAMEMAPS.BAK keep the files before it).\n",
        {UserDefinedOption(), Option("count", "the new level count, 1 to 999", "N"),
         Option("extension", "the new file extension", "EXT"), Option("rename", "give level N the name NAME", "N NAME"),
         Option("copy", "copy level FROM into level TO", "FROM TO"),
         Option("swap", "let levels A and B trade places", "A B"), ReplaceLinksOption()},
        {"GAMEDIR"},
        Run,
        false,
        {"rename", "copy", "swap"},
    };
    return command;
}

// quorvik-cli's usage and the help of each command, made from the table of commands.
#pragma once

#include <ostream>
#include <span>

struct Command;

using CommandTable = std::span<const Command* const>;

// The synopsis of every command, for usage errors.
void PrintUsage(CommandTable commands, std::ostream& out);
// The usage with what each command and option does.
void PrintHelp(CommandTable commands, std::ostream& out);
// "usage: quorvik-cli NAME SYNOPSIS".
void PrintCommandUsage(const Command& command, std::ostream& out);
// The usage of one command with what it and each of its options does.
void PrintCommandHelp(const Command& command, std::ostream& out);

// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli's command line: finds the command in the table and parses its options.
#pragma once

#include <QStringList>
#include <ostream>
#include <variant>

#include "cli/Command.h"
#include "cli/Usage.h"

// Parses `args` (the arguments after the program name). Returns the command's arguments when it
// is to run, else the exit code after answering help or version on `out` (0) or reporting a usage
// error on `err` (2): an unknown command or option, an option the command does not take, an
// operand missing or one too many, a bad --user-defined.
std::variant<int, Arguments> ParseCommandLine(CommandTable commands, const QStringList& args, std::ostream& out,
                                              std::ostream& err);

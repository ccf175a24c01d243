// quorvik-cli's usage and the help of each command.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The synopsis of every command, for usage errors.
void PrintUsage(std::ostream& out);
// The usage with what each command and option does.
void PrintHelp(std::ostream& out);
// The help of one command; false when there is no such command.
bool PrintCommandHelp(const std::string& command, std::ostream& out);

// Answers --help, -h, help [COMMAND] and --version in `args` (the arguments after the program
// name) and returns the exit code; nullopt when the command line asks for something else.
std::optional<int> AnswerHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

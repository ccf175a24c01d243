// SPDX-License-Identifier: GPL-3.0-or-later
// One quorvik-cli command: its name, help, options, operands and the function that runs it.
#pragma once

#include <QCommandLineOption>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Arguments;

struct Command {
    const char* name;
    const char* synopsis;                     // after "quorvik-cli NAME ", e.g. "GAMEDIR [--json]"
    const char* text;                         // what the command does, lines ending in '\n'
    std::vector<QCommandLineOption> options;  // every option it takes; any other is refused
    std::vector<const char*> operands;        // the operands it needs, in order, e.g. {"GAMEDIR"}
    int (*run)(const Arguments&);             // returns the exit code
    bool takesRest = false;                   // the arguments after "--" go to the command as they stand
    // Options taking two values ("--swap A B"), long names; Arguments holds them as "A,B".
    std::vector<const char*> twoValued = {};
};

// The parsed command line of one command.
class Arguments {
public:
    Arguments(const Command& command, std::map<std::string, std::vector<std::string>> values,
              std::vector<std::string> operands, std::vector<std::string> rest);

    const Command& command() const { return command_; }
    // The operands, as many as the command names.
    const std::string& Operand(std::size_t i) const { return operands_.at(i); }
    // The arguments after "--" (commands with takesRest only).
    const std::vector<std::string>& Rest() const { return rest_; }
    // Whether the option (its long name) was given.
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The option's last value; empty when not given.
    std::string Value(const std::string& name) const;
    // The option's value as a count of up to three digits; nullopt when not given or not one.
    std::optional<int> Count(const std::string& name) const;

    // --user-defined LEVELS EXT, checked before the command runs.
    bool UserDefined() const { return userDefinedLevels_ > 0; }
    int UserDefinedLevels() const { return userDefinedLevels_; }
    const std::string& UserDefinedExtension() const { return userDefinedExtension_; }
    void SetUserDefined(int levels, std::string extension);

private:
    const Command& command_;
    std::map<std::string, std::vector<std::string>> values_;
    std::vector<std::string> operands_;
    std::vector<std::string> rest_;
    int userDefinedLevels_ = 0;
    std::string userDefinedExtension_;
};

// Options that several commands take.
QCommandLineOption JsonOption();
QCommandLineOption UserDefinedOption();
// --replace-links: a game file linked outside the game folder is replaced by a file in it.
QCommandLineOption ReplaceLinksOption();
// An option with a value named `valueName`; without one it is a switch.
QCommandLineOption Option(const char* name, const char* description, const char* valueName = nullptr);

// Prints "quorvik-cli: NAME: error" and the command's usage to standard error; returns 2.
int UsageError(const Command& command, const std::string& error);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Command.h"

#include <iostream>

#include "cli/Usage.h"
#include "platform/CommandLineOptions.h"

// Holds one command's parsed arguments and builds the options and usage errors that commands
// share. Arguments keeps a reference to its Command, not a copy, so the Command must outlive it.
Arguments::Arguments(const Command& command, std::map<std::string, std::vector<std::string>> values,
                     std::vector<std::string> operands, std::vector<std::string> rest)
    : command_(command), values_(std::move(values)), operands_(std::move(operands)), rest_(std::move(rest)) {}

std::string Arguments::Value(const std::string& name) const {
    const auto it = values_.find(name);
    // A repeated option yields its last value: --level 2 --level 5 gives "5". A switch without
    // values yields an empty text, as an absent option does; Has tells them apart.
    return it == values_.end() || it->second.empty() ? std::string() : it->second.back();
}

std::optional<int> Arguments::Count(const std::string& name) const {
    if (!Has(name))
        return std::nullopt;
    // A malformed value also ends as nullopt, so a caller that treats absence as valid must ask
    // Has first.
    return platform::ParseCount(QString::fromStdString(Value(name)));
}

void Arguments::SetUserDefined(int levels, std::string extension) {
    // UserDefined() tests for a count above 0, so storing 0 reads as not given.
    userDefinedLevels_ = levels;
    userDefinedExtension_ = std::move(extension);
}

QCommandLineOption JsonOption() { return Option("json", "print one JSON object instead"); }

QCommandLineOption UserDefinedOption() { return platform::UserDefinedOption(); }

QCommandLineOption ReplaceLinksOption() {
    return Option("replace-links",
                  "replace a game file that links outside GAMEDIR by a file in GAMEDIR; the file it "
                  "links to is kept");
}

QCommandLineOption Option(const char* name, const char* description, const char* valueName) {
    return valueName ? QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                                          QString::fromLatin1(valueName))
                     : QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description));
}

int UsageError(const Command& command, const std::string& error) {
    std::cerr << "quorvik-cli: " << command.name << ": " << error << "\n";
    PrintCommandUsage(command, std::cerr);
    // The value of kExitUsage in CommandSupport.h.
    return 2;
}

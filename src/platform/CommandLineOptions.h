// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line pieces shared by the editor and quorvik-cli, for QCommandLineParser.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <string>

namespace platform {

// "--user-defined LEVELS EXT": the one option that takes two values.
QCommandLineOption UserDefinedOption();

// QCommandLineParser takes one value per option: joins "--user-defined LEVELS EXT" into
// "--user-defined=LEVELS,EXT", and likewise each option of `others` (long names without dashes).
// Arguments after "--" and such an option followed by fewer than two arguments, or by an option,
// stay as they are (the parser or ParseUserDefined then refuses them).
QStringList JoinTwoValuedOptions(const QStringList& args, const QStringList& others = {});
// Splits a joined "FIRST,SECOND" at its first comma; false when there is none.
bool SplitJoinedValue(const QString& value, QString& first, QString& second);

struct UserDefinedGame {
    int levels = 0;
    std::string extension;
};
// Parses the joined value "LEVELS,EXT"; nullopt when LEVELS is not 1 to 999 or EXT is missing.
std::optional<UserDefinedGame> ParseUserDefined(const QString& value);

// A count of up to three digits (0 to 999); nullopt for anything else.
std::optional<int> ParseCount(const QString& text);

// Why `parser` refused the command line: "unknown option '--name'" or Qt's text, as the other
// errors read ("missing value after '--level'").
std::string ParserError(const QCommandLineParser& parser);

// The arguments after the program name as QStrings, in the local encoding.
QStringList ArgumentList(int argc, char** argv);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Usage.h"

#include <string>

#include "cli/Command.h"

namespace {

// Formats usage and help text from the command table, so the synopsis, text and options of a
// command are written once, in its own Command object. The full help and the help of one command
// share the same option printer and differ in indentation. All output goes to the stream the
// caller passes, and both kinds of help end with these exit codes.
constexpr const char* kExitCodes =
    "Exit codes: 0 success, 1 failure or findings of check (the reason is on standard error),\n"
    "2 usage error, 3 GAMEDIR could not be connected (the reason is on standard error).\n";

// "  -x, --name VALUE   description", the description wrapped in a column of its own.
void PrintOption(const QStringList& names, const QString& valueName, const QString& description, std::ostream& out,
                 const std::string& indent = "  ") {
    std::string left = indent;
    // One-letter names get one dash and longer names two, with a comma before a long name that
    // follows another: "h" and "help" give "-h, --help". The name "-" comes out as "--".
    for (const QString& name : names)
        left += (name.size() == 1 ? "-" : (left.size() > indent.size() ? ", --" : "--")) + name.toStdString();
    if (!valueName.isEmpty())
        left += " " + valueName.toStdString();
    const std::size_t column = indent.size() + 27;
    constexpr std::size_t kWidth = 96;
    // Descriptions start at column 29 for an indent of 2. A left part that reaches the column
    // stands on its own line, and the description begins below it.
    std::string line = left.size() < column ? left + std::string(column - left.size(), ' ')
                                            : left + "\n" + std::string(column, ' ');
    // Counts the characters after the last line break. Without a break rfind returns npos, and the
    // unsigned arithmetic wraps around to the full length.
    std::size_t used = line.size() - line.rfind('\n') - 1;
    bool first = true;
    for (const QString& word : description.split(u' ', Qt::SkipEmptyParts)) {
        const std::string w = word.toStdString();
        // With 90 columns used, a word of 5 letters still fits (90 + 1 + 5 = 96) and one of 6
        // wraps. The first word of a line is exempt, so an overlong word is printed as it is and
        // leaves no empty line before it.
        if (!first && used + 1 + w.size() > kWidth) {
            out << line << "\n";
            line = std::string(column, ' ');
            used = column;
            first = true;
        }
        line += (first ? "" : " ") + w;
        used += (first ? 0 : 1) + w.size();
        first = false;
    }
    out << line << "\n";
}

// Indents each line of the text. A final line break ends the loop without printing an empty line,
// and a text without one still has its last line printed.
void PrintIndented(const char* text, std::ostream& out) {
    const std::string s = text;
    for (std::size_t start = 0; start < s.size();) {
        const std::size_t end = s.find('\n', start);
        out << "    " << s.substr(start, end - start) << "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

}  // namespace

void PrintUsage(CommandTable commands, std::ostream& out) {
    out << "usage:\n";
    for (const Command* c : commands)
        out << "  quorvik-cli " << c->name << " " << c->synopsis << "\n";
    out << "  quorvik-cli help [COMMAND] | --help | --version\n";
}

void PrintHelp(CommandTable commands, std::ostream& out) {
    out << "quorvik-cli reads, reports and rewrites the data files of a Wolfenstein 3D or Spear Of\n"
           "Destiny game folder through the Quorvik editor's own code.\n\n";
    PrintUsage(commands, out);
    out << "\ncommands:\n";
    for (const Command* c : commands) {
        out << "  " << c->name << "\n";
        PrintIndented(c->text, out);
        // The wider indent puts the options under their command's text; the description column
        // moves along with it.
        for (const QCommandLineOption& o : c->options)
            PrintOption(o.names(), o.valueName(), o.description(), out, "    ");
    }
    out << "\noptions of every command:\n";
    PrintOption({"h", "help"}, {}, "show the help (of the command, after its name)", out);
    PrintOption({"V", "version"}, {}, "show the version", out);
    PrintOption({"-"}, {}, "every argument after it is an operand, even when it begins with '-'", out);
    out << "\n" << kExitCodes;
}

void PrintCommandUsage(const Command& command, std::ostream& out) {
    out << "usage: quorvik-cli " << command.name << " " << command.synopsis << "\n";
}

void PrintCommandHelp(const Command& command, std::ostream& out) {
    PrintCommandUsage(command, out);
    out << "\n" << command.text;
    for (const QCommandLineOption& o : command.options)
        PrintOption(o.names(), o.valueName(), o.description(), out);
    PrintOption({"h", "help"}, {}, "show this help", out);
    out << "\n" << kExitCodes;
}

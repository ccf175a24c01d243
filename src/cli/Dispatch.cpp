// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Dispatch.h"

#include <QCommandLineParser>
#include <algorithm>

#include "platform/CommandLineOptions.h"

namespace {

// Turns the argument list into either an exit code or the parsed arguments of one command. Help,
// version and an unknown first word are settled before Qt's parser is built. The parser then gets
// just the chosen command's options plus help and version, so an option of another command fails
// the parse and the error looks up which commands do take it. Operands are counted after the
// parse, and the user-defined game is checked last. Command names are matched exactly, case
// included, and a name that is not in the table gives null, which callers must test.
const Command* Find(CommandTable commands, const QString& name) {
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const Command* c) { return name == QLatin1String(c->name); });
    return it == commands.end() ? nullptr : *it;
}

// One-letter names get one dash and longer ones two: "h" becomes "-h", "jobs" becomes "--jobs".
std::string Dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name.toStdString(); }

// The commands that take the option `name`, for the error that names them.
std::string TakenBy(CommandTable commands, const QString& name) {
    std::string takers;
    for (const Command* c : commands)
        for (const QCommandLineOption& o : c->options)
            if (o.names().contains(name)) {
                // The separator is left out before the first name, so two takers read "export,
                // info". Leaving the option loop after a match keeps a command from being listed
                // twice.
                takers += (takers.empty() ? "" : ", ") + std::string(c->name);
                break;
            }
    return takers;
}

// For errors that belong to no single command: the general usage follows the message. The overload
// below names the command and prints that command's usage instead. Both return 2, so a caller can
// return the call itself as its exit code.
int UsageError(CommandTable commands, const std::string& error, std::ostream& err) {
    err << "quorvik-cli: " << error << "\n";
    PrintUsage(commands, err);
    return 2;
}

int UsageError(const Command& command, const std::string& error, std::ostream& err) {
    err << "quorvik-cli: " << command.name << ": " << error << "\n";
    PrintCommandUsage(command, err);
    return 2;
}

// "help", "help COMMAND"
int AnswerHelpCommand(CommandTable commands, const QStringList& args, std::ostream& out, std::ostream& err) {
    // args[0] is the word "help" itself, so a size of 1 means that no command was named.
    if (args.size() == 1) {
        PrintHelp(commands, out);
        return 0;
    }
    // With "help export now" the size is 3 and args[2], "now", is the word reported.
    if (args.size() > 2)
        return UsageError(commands, "help: unexpected argument '" + args[2].toStdString() + "'", err);
    const Command* c = Find(commands, args[1]);
    if (!c)
        return UsageError(commands, "unknown command '" + args[1].toStdString() + "'", err);
    PrintCommandHelp(*c, out);
    return 0;
}

}  // namespace

std::variant<int, Arguments> ParseCommandLine(CommandTable commands, const QStringList& args, std::ostream& out,
                                              std::ostream& err) {
    // Has to come before args[0] is read, which needs at least one argument.
    if (args.isEmpty())
        return UsageError(commands, "no command given", err);
    const QString& first = args[0];
    if (first == QStringLiteral("help"))
        return AnswerHelpCommand(commands, args, out, err);
    // These stand for the whole program just as the first argument. After a command name they go
    // through the parser below, where --help prints that command's help.
    if (first == QStringLiteral("-h") || first == QStringLiteral("--help")) {
        PrintHelp(commands, out);
        return 0;
    }
    if (first == QStringLiteral("-V") || first == QStringLiteral("--version")) {
        out << "quorvik-cli " << QUORVIK_VERSION << "\n";
        return 0;
    }
    const Command* command = Find(commands, first);
    if (!command)
        return UsageError(commands,
                          (first.startsWith(u'-') ? "unknown option '" : "unknown command '") + first.toStdString() +
                              "'",
                          err);

    QStringList rest = args.mid(1);
    std::vector<std::string> passed;
    // Everything after the first "--" is taken out before the parse and handed on word for word:
    // from "a -- b -c" the parser sees "a", and `passed` holds "b" and "-c". For other commands
    // "--" stays in `rest`.
    if (command->takesRest) {
        const qsizetype dashes = rest.indexOf(QStringLiteral("--"));
        if (dashes >= 0) {
            for (const QString& a : rest.mid(dashes + 1))
                passed.push_back(a.toStdString());
            // Cut after the copy above, because the copied tail is read from `rest`.
            rest = rest.mid(0, dashes);
        }
    }
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")}, QString());
    QCommandLineParser parser;
    parser.addOptions({help, version});
    for (const QCommandLineOption& o : command->options)
        parser.addOption(o);
    QStringList twoValued;
    for (const char* name : command->twoValued)
        twoValued.append(QLatin1String(name));
    // Qt's parser takes at most one value per option, so the two words of a two-valued option are
    // joined into one first. The leading string fills the place of the program name, which parse()
    // skips.
    if (!parser.parse(QStringList{QStringLiteral("quorvik-cli")} + platform::JoinTwoValuedOptions(rest, twoValued))) {
        // The list is empty when the parse failed for another reason, such as a missing value.
        // Then, and when no command takes the option, the parser's own message is shown. Just the
        // first unknown option is looked up.
        const QStringList unknown = parser.unknownOptionNames();
        const std::string takers = unknown.isEmpty() ? std::string() : TakenBy(commands, unknown[0]);
        return UsageError(*command,
                          takers.empty() ? platform::ParserError(parser)
                                         : "the option '" + Dashed(unknown[0]) + "' is not taken by " + command->name +
                                               ", only by " + takers,
                          err);
    }
    // Answered before the operands are counted, so a command followed by --help needs no operands.
    if (parser.isSet(help)) {
        PrintCommandHelp(*command, out);
        return 0;
    }
    if (parser.isSet(version)) {
        out << "quorvik-cli " << QUORVIK_VERSION << "\n";
        return 0;
    }
    const QStringList operands = parser.positionalArguments();
    // The number given is also the index of the first missing operand: with one word for GAMEDIR
    // and OUTDIR, index 1 names OUTDIR.
    if (static_cast<std::size_t>(operands.size()) < command->operands.size())
        return UsageError(*command,
                          "missing " + std::string(command->operands[static_cast<std::size_t>(operands.size())]), err);
    // Here the expected number is the index of the first surplus word: with two expected,
    // operands[2] is reported.
    if (static_cast<std::size_t>(operands.size()) > command->operands.size())
        return UsageError(*command,
                          "unexpected argument '" +
                              operands[static_cast<qsizetype>(command->operands.size())].toStdString() + "'",
                          err);
    std::map<std::string, std::vector<std::string>> values;
    for (const QCommandLineOption& o : command->options)
        if (parser.isSet(o.names().back())) {
            // The key is the last of the option's names, so code that reads the values must ask by
            // that name. A repeated option keeps its values in the order given, and a flag without
            // a value still gets an entry.
            std::vector<std::string>& v = values[o.names().back().toStdString()];
            for (const QString& value : parser.values(o.names().back()))
                v.push_back(value.toStdString());
        }
    std::vector<std::string> operandList;
    for (const QString& o : operands)
        operandList.push_back(o.toStdString());
    Arguments parsed(*command, std::move(values), std::move(operandList), std::move(passed));
    // Checked here, so a bad value is a usage error before the command has touched a game folder.
    if (parsed.Has("user-defined")) {
        const auto game = platform::ParseUserDefined(QString::fromStdString(parsed.Value("user-defined")));
        if (!game)
            return UsageError(*command, "--user-defined needs a level count from 1 to 999 and an extension", err);
        parsed.SetUserDefined(game->levels, game->extension);
    }
    return parsed;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLineOptions.h"

#include <cctype>

namespace platform {

namespace {

// Prepares arguments for QCommandLineParser and checks what comes back. ArgumentList converts
// argv, and JoinTwoValuedOptions must then run before the parser, which would otherwise see the
// second value as a separate argument. After parsing, ParseUserDefined and SplitJoinedValue take
// the joined value apart at its comma, and ParserError words a refusal.
const QString kUserDefined = QStringLiteral("--user-defined");

}  // namespace

QCommandLineOption UserDefinedOption() {
    // This name must stay equal to kUserDefined without its dashes, or the two values would no
    // longer be joined.
    return QCommandLineOption(QStringLiteral("user-defined"),
                              QStringLiteral("connect as a user-defined game with LEVELS levels (1 to 999) "
                                             "and the file extension EXT instead of recognising the game"),
                              QStringLiteral("LEVELS EXT"));
}

QStringList JoinTwoValuedOptions(const QStringList& args, const QStringList& others) {
    QStringList twoValued{kUserDefined};
    for (const QString& name : others)
        twoValued.append(QStringLiteral("--") + name);
    QStringList joined;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // "--" ends the options, so it and the rest are copied unchanged, even an argument that
        // looks like a two-valued option.
        if (args[i] == QStringLiteral("--")) {
            joined += args.mid(i);
            break;
        }
        if (twoValued.contains(args[i]) && i + 2 < args.size() && !args[i + 1].startsWith(u'-') &&
            !args[i + 2].startsWith(u'-')) {
            joined.append(args[i] + u'=' + args[i + 1] + u',' + args[i + 2]);
            // Skips the two values just joined; the loop's own step then passes the option.
            i += 2;
            continue;
        }
        joined.append(args[i]);
    }
    return joined;
}

bool SplitJoinedValue(const QString& value, QString& first, QString& second) {
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0)
        return false;
    first = value.left(comma);
    second = value.mid(comma + 1);
    return true;
}

std::optional<UserDefinedGame> ParseUserDefined(const QString& value) {
    const qsizetype comma = value.indexOf(u',');
    // Refuses a value without a comma, such as "60", and one with nothing after it, such as "60,".
    if (comma < 0 || comma + 1 == value.size())
        return std::nullopt;
    const std::optional<int> levels = ParseCount(value.left(comma));
    if (!levels || *levels == 0)
        return std::nullopt;
    return UserDefinedGame{*levels, value.mid(comma + 1).toStdString()};
}

std::optional<int> ParseCount(const QString& text) {
    // At most three digits means toInt cannot overflow, and the loop below refuses signs and
    // spaces, so "+5" is no count.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toInt();
}

std::string ParserError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return "unknown option '" + std::string(unknown[0].size() == 1 ? "-" : "--") + unknown[0].toStdString() + "'";
    std::string error = parser.errorText().toStdString();
    if (!error.empty() && error.back() == '.')
        error.pop_back();
    if (!error.empty())
        error[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(error[0])));
    return error;
}

QStringList ArgumentList(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

}  // namespace platform

/*
 * Turns the editor's arguments into EditorOptions: Qt's parser splits them, then the values and
 * the game folder are checked in turn. The first problem ends the work with an error text, and an
 * empty text means success.
 */
#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <filesystem>

#include "platform/CommandLineOptions.h"

// On an error `o` may already be partly filled, so use it only when the returned text is empty.
std::string ParseEditorOptions(const std::vector<std::string>& args, EditorOptions& o) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")}, QString());
    const QCommandLineOption checkInstall(QStringLiteral("check-install"), QString());
    const QCommandLineOption userDefined = platform::UserDefinedOption();
    QCommandLineParser parser;
    parser.addOptions({help, version, checkInstall, userDefined});
    // The parser takes the first entry for the program name and skips it.
    QStringList list{QStringLiteral("quorvik")};
    for (const std::string& a : args)
        list.append(QString::fromStdString(a));
    if (!parser.parse(platform::JoinTwoValuedOptions(list)))
        return platform::ParserError(parser);
    o.help = parser.isSet(help);
    o.version = parser.isSet(version);
    o.checkInstall = parser.isSet(checkInstall);
    if (parser.isSet(userDefined)) {
        const auto game = platform::ParseUserDefined(parser.value(userDefined));
        if (!game)
            return "--user-defined needs a level count from 1 to 999 and an extension";
        o.userDefined = true;
        o.levels = game->levels;
        o.extension = game->extension;
    }
    const QStringList operands = parser.positionalArguments();
    if (operands.size() > 1)
        return "unexpected argument '" + operands[1].toStdString() + "': only one game folder can be given";
    if (!operands.isEmpty())
        o.folder = operands[0].toStdString();
    if (o.userDefined && o.folder.empty())
        return "--user-defined needs a game folder";
    // A game file (as a file manager passes it) stands for its folder.
    std::error_code ec;
    // A bare file name has no parent path, so it is made absolute first: "VSWAP.WL6" given in
    // /games/wolf becomes "/games/wolf" and not an empty folder, which would mean starting
    // disconnected. Folders and paths that do not exist pass unchanged.
    if (!o.folder.empty() && std::filesystem::is_regular_file(o.folder, ec))
        o.folder = std::filesystem::absolute(o.folder, ec).parent_path().string();
    return {};
}

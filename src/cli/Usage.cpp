#include "cli/Usage.h"

#include <algorithm>

namespace {

struct CommandHelp {
    const char* name;
    const char* synopsis;
    const char* text;
};

constexpr CommandHelp kCommands[] = {
    {"info", "info   GAMEDIR [--user-defined LEVELS EXT] [--json]",
     "Connects to GAMEDIR like the editor and prints the extension, the level count, the object\n"
     "type, the VSWAP, VGAGRAPH and AUDIOT counts and every level with its statistics.\n"
     "  --json  print one JSON object instead\n"},
    {"resave", "resave GAMEDIR [--user-defined LEVELS EXT] [--families maps,vswap,vga,audiot] [--replace-links]",
     "Connects to GAMEDIR and saves the named file families through the editor's writers, as\n"
     "\"Save all\" does: temporary files, BAK backups of the replaced files, atomic renames.\n"
     "A game file that links to a file outside GAMEDIR stops the save of its family.\n"
     "  --families LIST  comma-separated: maps, vswap, vga, audiot (default: all four)\n"
     "  --replace-links  replace such a link by a file in GAMEDIR; the file it links to is kept\n"},
    {"export", "export GAMEDIR OUTDIR [--user-defined LEVELS EXT] [--render-audio]",
     "Connects to GAMEDIR and writes every level (level file and map image), wall, sprite and\n"
     "VGAGRAPH picture (BMP), digitized sound (WAV), font (WSF), end screen (RSD and PNG),\n"
     "end-art and text (TXT), demo, palette and AUDIOT chunk (raw) into OUTDIR, which is\n"
     "created when missing.\n"
     "  --render-audio  add a WAV rendering of every AUDIOT sound and song\n"},
    {"levels", "levels GAMEDIR --count N --extension EXT [--user-defined LEVELS EXT] [--replace-links]",
     "Connects to GAMEDIR and changes its level count and file extension as professional mode\n"
     "does: saves, renames the eight game files to EXT, writes the level files for N levels\n"
     "(added levels are solid walls named \"MAP\" and their number; MAPHEAD.BAK and GAMEMAPS.BAK\n"
     "keep the old ones). The folder then connects only with --user-defined N EXT.\n"
     "Refused, with nothing renamed: EXT \"QVK\" or \"BAK\"; \"WL1\", \"WL6\" or \"SOD\" with another N\n"
     "than that game's 10, 60 or 21 (it would connect as that game); and an EXT under which a\n"
     "game file already exists in GAMEDIR.\n"
     "  --count N        the new level count, 1 to 999\n"
     "  --extension EXT  the new file extension\n"
     "  --replace-links  as for resave\n"},
    {"check", "check  GAMEDIR [--level N] [--user-defined LEVELS EXT] [--json]",
     "Connects to GAMEDIR and checks every level for what the game will not play as the map\n"
     "shows it: no player start or more than one, a door without walls on both sides along its\n"
     "axis, a push wall outside a wall, an object on a wall, cells without a floor code (code 0),\n"
     "and more static objects, doors or actors than the game can hold. Exit code 1 when it\n"
     "finds anything.\n"
     "  --level N  check only level N (0 is the first level)\n"
     "  --json     print one JSON object instead\n"},
};

constexpr const char* kCommonOptions =
    "  --user-defined LEVELS EXT  connect as a user-defined game with LEVELS levels and the\n"
    "                             file extension EXT instead of recognising the game\n";

constexpr const char* kExitCodes =
    "Exit codes: 0 success, 1 failure (the reason is on standard error), 2 usage error.\n";

const CommandHelp* Find(const std::string& name) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const CommandHelp& c) { return name == c.name; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

}  // namespace

void PrintUsage(std::ostream& out) {
    out << "usage:\n";
    for (const CommandHelp& c : kCommands)
        out << "  quorvik-cli " << c.synopsis << "\n";
    out << "  quorvik-cli help [COMMAND] | --help | --version\n";
}

void PrintHelp(std::ostream& out) {
    out << "quorvik-cli reads, reports and rewrites the data files of a Wolfenstein 3D or Spear Of\n"
           "Destiny game folder through the Quorvik editor's own code.\n\n";
    PrintUsage(out);
    out << "\ncommands:\n";
    for (const CommandHelp& c : kCommands) {
        out << "  " << c.name << "\n";
        std::string text = c.text;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            out << "    " << text.substr(start, end - start) << "\n";
            start = end + 1;
        }
    }
    out << "\noptions:\n" << kCommonOptions << "  -h, --help                 show this help\n"
        << "  --version                  show the version\n\n" << kExitCodes;
}

bool PrintCommandHelp(const std::string& command, std::ostream& out) {
    const CommandHelp* c = Find(command);
    if (!c)
        return false;
    out << "usage: quorvik-cli " << c->synopsis << "\n\n" << c->text << kCommonOptions << "\n" << kExitCodes;
    return true;
}

std::optional<int> AnswerHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto asks = [&](const char* word) { return std::find(args.begin(), args.end(), word) != args.end(); };
    if (!args.empty() && args[0] == "help") {
        if (args.size() == 1) {
            PrintHelp(out);
            return 0;
        }
        if (args.size() == 2 && PrintCommandHelp(args[1], out))
            return 0;
        err << "quorvik-cli: "
            << (args.size() == 2 ? "unknown command '" + args[1] + "'" : std::string("help takes one command"))
            << "\n";
        PrintUsage(err);
        return 2;
    }
    if (asks("--help") || asks("-h")) {
        // "quorvik-cli info --help" shows the command's help.
        if (args.empty() || !PrintCommandHelp(args[0], out))
            PrintHelp(out);
        return 0;
    }
    if (asks("--version")) {
        out << "quorvik-cli " << QUORVIK_VERSION << "\n";
        return 0;
    }
    return std::nullopt;
}

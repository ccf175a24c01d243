// The editor's command line: quorvik [GAMEDIR] [--user-defined LEVELS EXT], --help, --version,
// --check-install.
#pragma once

#include <string>
#include <vector>

struct EditorOptions {
    std::string folder;  // empty: start disconnected
    bool userDefined = false;
    int levels = 0;
    std::string extension;
    bool checkInstall = false;  // report where the tables and help are found, then exit
    bool help = false;
    bool version = false;
};

inline constexpr const char* kEditorUsage =
    "usage: quorvik [GAMEDIR] [--user-defined LEVELS EXT]\n"
    "       quorvik --help | --version | --check-install\n";

inline constexpr const char* kEditorHelp =
    "Quorvik edits the levels, graphics and sounds of Wolfenstein 3D and Spear Of Destiny.\n"
    "\n"
    "  GAMEDIR                    connect to this game folder at start\n"
    "  --user-defined LEVELS EXT  connect GAMEDIR as a user-defined game with LEVELS levels\n"
    "                             (1 to 999) and the file extension EXT\n"
    "  --check-install            report where the object type tables and the help pages are\n"
    "                             found, then exit (1 when something is missing)\n"
    "  -h, --help                 show this help and exit\n"
    "  -V, --version              show the version and exit\n"
    "  --                         what follows is GAMEDIR, even when it begins with '-'\n";

// Parses the arguments after the program name; needs no application object. Returns an error
// text naming the argument at fault, empty on success. A file given for GAMEDIR (a game file
// opened from a file manager) means the folder that holds it.
std::string ParseEditorOptions(const std::vector<std::string>& args, EditorOptions& options);

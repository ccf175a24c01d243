// The editor's command line: quorvik [GAMEDIR] [--user-defined LEVELS EXT].
#pragma once

#include <string>
#include <vector>

struct EditorOptions {
    std::string folder;  // empty: start disconnected
    bool userDefined = false;
    int levels = 0;
    std::string extension;
};

inline constexpr const char* kEditorUsage = "usage: quorvik [GAMEDIR] [--user-defined LEVELS EXT]\n";

// Parses the arguments after the program name; returns an error text, empty on success.
std::string ParseEditorOptions(const std::vector<std::string>& args, EditorOptions& options);

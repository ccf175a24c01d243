// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/StandInEngine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Writes a shell script that leaves its arguments, file list, file copies and working folder in a
// record folder, and answers questions by reading those records back. The script and the records
// share one temporary folder, so results last as long as the object. A record that was not written
// reads as no lines, because a stream that fails to open ends the loop at once.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

StandInEngine::StandInEngine(int exitCode, const std::string& output)
    : script_(dir_.path() / "engine.sh"), record_(dir_.path() / "record") {
    fs::create_directories(record_ / "seen");
    std::ofstream script(script_);
    script << "#!/bin/sh\n"
           << "R='" << record_.string() << "'\n"
           << ": > \"$R/args\"\n"
           << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$R/args\"; done\n"
           << "ls -A > \"$R/files\"\n"
           << "cp -p ./* \"$R/seen/\" 2>/dev/null\n"
           << "pwd > \"$R/pwd\"\n"
           << "echo '" << output << "'\n"
           << "exit " << exitCode << "\n";
    // Flushes the script so that a run finds it whole.
    script.close();
    fs::permissions(script_, fs::perms::owner_all, fs::perm_options::add);
}

// The script writes pwd after the other records, so its presence means they were attempted first.
bool StandInEngine::Ran() const { return fs::exists(record_ / "pwd"); }

std::vector<std::string> StandInEngine::Arguments() const { return Lines(record_ / "args"); }

fs::path StandInEngine::WorkingFolder() const {
    const auto lines = Lines(record_ / "pwd");
    return lines.empty() ? fs::path() : fs::path(lines.front());
}

std::vector<std::string> StandInEngine::Files() const {
    auto files = Lines(record_ / "files");
    std::sort(files.begin(), files.end());
    return files;
}

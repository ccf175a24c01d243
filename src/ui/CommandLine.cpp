/*
 * Turns the arguments after the program name into options or an error text. EditorInfoRequest has
 * to be asked first, since ParseEditorOptions rejects --help and --version as unknown options.
 */
#include "ui/CommandLine.h"

#include <filesystem>

namespace {

bool ParseLevelCount(const std::string& text, int& value) {
    // At most three digits reach stoi, so it can neither throw nor overflow; "60" gives 60, while
    // "000" passes here and fails the test for a positive value.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return value > 0;
}

}  // namespace

EditorInfo EditorInfoRequest(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return EditorInfo::Help;
        if (arg == "--version")
            return EditorInfo::Version;
    }
    return EditorInfo::None;
}

std::string ParseEditorOptions(const std::vector<std::string>& args, EditorOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--user-defined") {
            // Both operands must follow: with two arguments and i at 0, 2 >= 2 reports the error.
            if (i + 2 >= args.size() || !ParseLevelCount(args[i + 1], o.levels))
                return "--user-defined needs a level count from 1 to 999 and an extension";
            o.userDefined = true;
            o.extension = args[i + 2];
            i += 2;
        } else if (arg == "--check-install") {
            o.checkInstall = true;
        } else if (arg.rfind("--", 0) == 0) {
            return "unknown option " + arg;
        } else if (!o.folder.empty()) {
            return "only one game folder can be given";
        } else {
            o.folder = arg;
        }
    }
    if (o.userDefined && o.folder.empty())
        return "--user-defined needs a game folder";
    // A game file (as a file manager passes it) stands for its folder.
    std::error_code ec;
    // The error_code overload does not throw for a missing path, which stays unchanged. A bare
    // file name has an empty parent path, so it is made absolute first.
    if (!o.folder.empty() && std::filesystem::is_regular_file(o.folder, ec))
        o.folder = std::filesystem::absolute(o.folder, ec).parent_path().string();
    return {};
}

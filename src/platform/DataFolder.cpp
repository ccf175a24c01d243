/*
 * Derives the data folder from the running executable's location, and recognises an installed one
 * by its path alone, without touching the disk.
 */
#include "platform/DataFolder.h"

#include <filesystem>

namespace platform {

namespace {

std::string WithSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

}  // namespace

std::string ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An unreadable link falls back to the working directory.
    return WithSeparator(ec ? std::filesystem::current_path().string() : exe.parent_path().string());
}

std::string DataFolderFor(const std::string& exeFolder) {
    std::error_code ec;
    // "/usr/bin/" gives "/usr/share/quorvik"; the ".." is resolved as text, so symlinks are not
    // followed here.
    const std::filesystem::path installed =
        (std::filesystem::path(exeFolder) / ".." / "share" / "quorvik").lexically_normal();
    // With `ec`, a failed lookup selects the executable's folder instead of throwing.
    if (std::filesystem::is_regular_file(installed / "Types.db", ec))
        return WithSeparator(installed.string());
    return WithSeparator(exeFolder);
}

bool IsInstalledDataFolder(const std::string& folder) {
    const std::filesystem::path normal = std::filesystem::path(folder).lexically_normal();
    // A trailing slash leaves the filename empty, so "/usr/share/quorvik/" is first cut to
    // "/usr/share/quorvik".
    const std::filesystem::path dir = normal.has_filename() ? normal : normal.parent_path();
    return dir.filename() == "quorvik" && dir.parent_path().filename() == "share";
}

}  // namespace platform

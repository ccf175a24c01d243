// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/GameFolder.h"

#include <algorithm>
#include <cctype>

#include "lifecycle/Globals.h"

namespace {

// What the last failed open of a game file on this thread found; Connect reads it on the main thread.
thread_local std::string tOpenFailure;

std::string OpenFailureText(const std::string& file, platform::OpenError error) {
    switch (error) {
    case platform::OpenError::Missing: return "The file " + file + " is missing.";
    case platform::OpenError::Folder: return "The file " + file + " is a folder, not a file.";
    case platform::OpenError::Pipe: return "The file " + file + " is a named pipe, not a file.";
    case platform::OpenError::NotRegular: return "The file " + file + " is not a regular file.";
    case platform::OpenError::WriteProtected: return "The file " + file + " is write-protected.";
    case platform::OpenError::Locked: return "The file " + file + " is locked by another process.";
    default: return "The file " + file + " cannot be opened.";
    }
}

}  // namespace

platform::fs::path FolderTarget::FileFor(const platform::fs::path& gameFile) const {
    std::string name = gameFile.filename().string();
    // Only the file name is lowered, not the folder: MAPHEAD.WL6 becomes maphead.wl6. The unsigned
    // char parameter keeps tolower defined for bytes above 127.
    if (lowerCase)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return folder / name;
}

// The base name brings its own dot, so "MAPHEAD." and "WL6" give "MAPHEAD.WL6". The extension is
// read on each call, so a change to G->Extension applies from the next one.
platform::fs::path GameFolder::GameFile(const std::string& baseName) const {
    return platform::GamePath(Directory, baseName + G->Extension);
}

bool GameFolder::OpenGameFile(platform::ExclusiveFile& file, const std::string& baseName) const {
    // Success leaves an older failure text in place, so a caller that wants only the failures of
    // its own checks must call ClearOpenFailure first.
    if (ReadOnly ? file.OpenShared(GameFile(baseName)) : file.Open(GameFile(baseName)))
        return true;
    tOpenFailure = OpenFailureText(baseName + G->Extension, file.LastOpenError());
    return false;
}

// The reference is to this thread's string, which the next failed open here overwrites; copy it to
// keep it.
const std::string& GameFolder::LastOpenFailure() { return tOpenFailure; }

void GameFolder::ClearOpenFailure() { tOpenFailure.clear(); }

// Lists the files family by family in the order given to SetFamilyNames, and is empty before that
// call.
std::vector<platform::fs::path> GameFolder::AllGameFiles() const {
    std::vector<platform::fs::path> files;
    for (const auto& family : familyNames_)
        for (const std::string& base : family)
            files.push_back(GameFile(base));
    return files;
}

platform::GameFamilies GameFolder::FamilyFiles(const std::string& extension) const {
    // An empty extension stands for the connected one. Passing another lets a caller name the
    // files of a game that is not the current one.
    const std::string ext = extension.empty() ? G->Extension : extension;
    platform::GameFamilies families;
    for (const auto& family : familyNames_) {
        std::vector<platform::fs::path> paths;
        for (const std::string& base : family)
            paths.push_back(platform::GamePath(Directory, base + ext));
        // One list is added per family, even an empty one, so positions match familyNames_.
        families.push_back(std::move(paths));
    }
    return families;
}

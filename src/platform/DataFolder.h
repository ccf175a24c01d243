// Where the program finds its shipped data: beside the executable in a build folder, in
// ../share/quorvik/ beside bin/ when installed.
#pragma once

#include <string>

namespace platform {

// The folder of the running executable, ending in the path separator.
std::string ExecutableFolder();

// The data folder of an executable in `exeFolder` (ending in the separator): the installed
// share/quorvik/ beside it when that holds the object type tables, else `exeFolder` itself.
// The result ends in the separator.
std::string DataFolderFor(const std::string& exeFolder);

// Whether `folder` is an installed data folder (.../share/quorvik), whose files the programs
// never write: they work on the user's copy. A build folder's files are written in place.
bool IsInstalledDataFolder(const std::string& folder);

}  // namespace platform

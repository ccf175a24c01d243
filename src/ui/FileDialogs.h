// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' file dialogs: where each kind of file starts and the file names they propose.
#pragma once

#include <optional>
#include <string>

// The folder a dialog for files of `kind` ("bmp", "wav", ...) starts in: the folder last used
// for that kind (kept in the editor's settings) while it exists, else the connected game's
// folder, else the user's home folder; never the process's working directory.
std::string StartFolderFor(const std::string& kind);

// An open dialog for `kind` starting in StartFolderFor; the folder of the chosen file becomes
// the kind's last folder. Nullopt when cancelled.
std::optional<std::string> AskOpenFor(const std::string& kind, const std::string& title, const std::string& filter);
// The same for a save, proposing `name` in that folder.
std::optional<std::string> AskSaveFor(const std::string& kind, const std::string& title, const std::string& filter,
                                      const std::string& name);

// `stem` followed by `number` in three digits or more and `extension`: "picture_017.bmp".
std::string NumberedName(const std::string& stem, int number, const std::string& extension);

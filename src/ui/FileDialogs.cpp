// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileInfo>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/widgets/FileDialog.h"
#include "ui/EditorSettings.h"

namespace {

// Lets file dialogs start where the user last was, separately for each kind of file.
// StartFolderFor reads the folder from the settings under "FileDialogs/" plus the kind; AskOpenFor
// and AskSaveFor hand it to the platform dialog and store the folder of the chosen file through
// Remember. A cancelled dialog leaves the stored folder as it was.
QString Key(const std::string& kind) { return QStringLiteral("FileDialogs/") + QString::fromStdString(kind); }

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

void Remember(const std::string& kind, const std::string& chosen) {
    EditorSettings()->setValue(Key(kind), QFileInfo(QString::fromStdString(chosen)).absolutePath());
}

}  // namespace

std::string StartFolderFor(const std::string& kind) {
    const QString last = EditorSettings()->value(Key(kind)).toString();
    // Tested on every call, since a remembered folder may have been deleted or unmounted since.
    if (IsFolder(last))
        return last.toStdString();
    if (G && G->ConnectState == 1 && Manager && IsFolder(QString::fromStdString(Manager->Folder.Directory)))
        return QFileInfo(QString::fromStdString(Manager->Folder.Directory)).absoluteFilePath().toStdString();
    return QDir::homePath().toStdString();
}

std::optional<std::string> AskOpenFor(const std::string& kind, const std::string& title, const std::string& filter) {
    auto chosen = platform::AskOpenFile(title, filter, StartFolderFor(kind));
    if (chosen)
        Remember(kind, *chosen);
    return chosen;
}

std::optional<std::string> AskSaveFor(const std::string& kind, const std::string& title, const std::string& filter,
                                      const std::string& name) {
    // Folder and proposed name are joined into one path, which the save dialog takes as its start.
    const QString start = QDir(QString::fromStdString(StartFolderFor(kind))).filePath(QString::fromStdString(name));
    auto chosen = platform::AskSaveFile(title, filter, start.toStdString());
    if (chosen)
        Remember(kind, *chosen);
    return chosen;
}

std::string NumberedName(const std::string& stem, int number, const std::string& extension) {
    std::string digits = std::to_string(number);
    // Only short numbers are padded: 7 becomes "007", 1234 stays.
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return stem + "_" + digits + "." + extension;
}

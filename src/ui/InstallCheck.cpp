// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/InstallCheck.h"

#include <QFileInfo>

#include "lifecycle/Globals.h"
#include "mapeditor/TypesManager.h"
#include "platform/DataFolder.h"
#include "ui/TForm1.h"
#include "ui/THelpViewer.h"

// Constructs the main window without showing it, then prints the folders and table state found
// that way and turns the outcome into an exit code.
int CheckInstall(std::ostream& out) {
    TForm1 window;
    const bool tables = TypesManager && TypesManager->TablesReady();
    const QString help = HelpFolder();
    const bool helpFound = QFileInfo::exists(help + QStringLiteral("index.html"));
    out << "Quorvik " << QUORVIK_VERSION << "\n"
        << "program folder:     " << platform::ExecutableFolder() << "\n"
        << "data folder:        " << G->ProgramDir << "\n"
        << "object type tables: " << (TypesManager ? TypesManager->Folder() : std::string()) << " "
        << (tables ? "(ready)" : "(not usable: " + (TypesManager ? TypesManager->TableError() : "") + ")") << "\n"
        << "help pages:         " << help.toStdString() << " " << (helpFound ? "(found)" : "(missing)") << "\n";
    // Both are needed: ready tables with index.html missing still give 1, and so does a null
    // TypesManager, which counts as tables not ready.
    return tables && helpFound ? 0 : 1;
}

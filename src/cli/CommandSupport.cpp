// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandSupport.h"

#include <filesystem>
#include <iostream>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/TypesManager.h"

// Connects the game folder for the commands and reports failures on standard error. ConnectFolder
// puts the game settings into the globals and then calls Manager->Connect, while CliConnectSteps
// replaces the installed ConnectSteps for as long as it lives.
std::string AbsoluteGameFolder() {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(Manager->Folder.Directory, ec).lexically_normal();
    std::string folder = (ec ? std::filesystem::path(Manager->Folder.Directory) : absolute).string();
    // Normalising keeps a trailing slash: "/games/mod/./" becomes "/games/mod/" and is trimmed
    // here. The size test leaves the root "/" whole.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

TerminalProgress& Progress() {
    static TerminalProgress progress;
    return progress;
}

int Fail(const std::string& message) {
    Progress().Clear();
    std::cerr << "quorvik-cli: " << message << "\n";
    return 1;
}

bool ConnectFolder(const Arguments& args, bool readOnly) {
    // The detection flag, level count, extension and read-only mode are all set before Connect,
    // which works from them.
    G->AutoDetectGame = !args.UserDefined();
    if (args.UserDefined()) {
        G->LevelCount = args.UserDefinedLevels();
        G->Extension = args.UserDefinedExtension();
    }
    Manager->Folder.ReadOnly = readOnly;
    const bool connected = Manager->Connect(args.Operand(0));
    if (!Manager->ConnectNote.empty())
        std::cerr << "quorvik-cli: " << Manager->ConnectNote << "\n";
    if (connected)
        return true;
    // Skips the message when the failure has already been shown, so it does not appear twice.
    if (!G->ConnectErrorShown)
        std::cerr << Manager->ConnectFailureMessage() << "\n";
    return false;
}

bool TablesUsable(const std::string& command) {
    if (TypesManager->TablesReady())
        return true;
    Fail(command + " needs the object type tables beside the program: " + TypesManager->TableError());
    return false;
}

// Remembers the steps installed before and puts them back on destruction, so nested objects must
// end in reverse order. Those steps must exist, since ClearHistory and ConnectObjectType call
// them.
CliConnectSteps::CliConnectSteps() : editor_(ConnectSteps) { ConnectSteps = this; }

CliConnectSteps::~CliConnectSteps() { ConnectSteps = editor_; }

bool CliConnectSteps::ConnectObjectType() {
    if (!TypesManager->TablesReady() || TypesManager->FindTypeForGame())
        return editor_->ConnectObjectType();
    std::cerr << "quorvik-cli: no object type serves " << G->LevelCount
              << " levels; every object counts as a static object\n";
    // Type 0 with an empty description stands for no type; the symbols are filtered again and the
    // list invalidated to match.
    G->GameType = 0;
    G->TypeDescription.clear();
    TypesManager->FilterSymbolTable(0);
    ListManager->Invalidate();
    return true;
}

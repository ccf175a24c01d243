// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ModTreeMenu.h"
#include "platform/Texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusBar>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "modtree/ModTree.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "ui/TForm1.h"

namespace {

// Runs the two commands that turn the connected game into a folder tree and a folder tree into a
// game. Both ask for a folder first, then work behind a progress display and report failure
// through a non-empty error text. Packing also has to disconnect the game before it writes, and
// then connects either the packed folder or, after a failure, the former one with its old
// settings.
constexpr const char* kUnpackTitle = QT_TRANSLATE_NOOP("Quorvik", "Unpack to folder");
constexpr const char* kPackTitle = QT_TRANSLATE_NOOP("Quorvik", "Pack from folder");

// How a folder was connected, to connect it again the same way.
struct Connection {
    // Empty when no game was connected.
    std::string folder;
    bool autoDetect = true;
    // This and the extension are put back only when autoDetect is off.
    int levels = 0;
    std::string extension;
};

}  // namespace

TModTreeMenu::TModTreeMenu(TForm1* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("ModTreeMenu"));
    connect(form_->Action(QStringLiteral("UnpackTree")), &QAction::triggered, this, &TModTreeMenu::UnpackToFolder);
    connect(form_->Action(QStringLiteral("PackTree")), &QAction::triggered, this, &TModTreeMenu::PackFromFolder);
}

bool TModTreeMenu::UnpackToFolder() {
    if (G->ConnectState != 1)
        return false;
    const auto tree = platform::AskFolder(kUnpackTitle, Manager->Folder.Directory);
    if (!tree)
        return false;
    form_->ShowProgress();
    // Lets the progress display be painted before the blocking call, while holding back clicks and
    // keys that could start another command.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const std::string error = modtree::UnpackConnected(*tree);
    form_->HideProgress();
    if (!error.empty()) {
        platform::ShowMessage(error, kUnpackTitle, platform::MsgIcon::Error);
        return false;
    }
    form_->StatusBar1->showMessage(QString::fromStdString("The game was unpacked into " + *tree + "."));
    return true;
}

bool TModTreeMenu::PackFromFolder() {
    const bool connected = G->ConnectState == 1;
    const auto tree = platform::AskFolder(kPackTitle, connected ? Manager->Folder.Directory : std::string());
    if (!tree)
        return false;
    Connection before;
    std::string target;
    if (connected) {
        // Copied before Disconnect, since this is what a failed pack goes back to.
        before = {Manager->Folder.Directory, G->AutoDetectGame, G->LevelCount, G->Extension};
        target = before.folder;
        const std::string question = "Pack the tree " + *tree + " into the game folder " + target +
                                     "?\n\nIts game files are replaced; the old ones are kept as BAK files." +
                                     (G->Changed() ? "\n\nThe changes not saved yet are lost." : "");
        if (platform::ShowMessage(question, kPackTitle, platform::MsgIcon::Question, platform::MsgButtons::YesNo) !=
            platform::MsgResult::Yes)
            return false;
    } else {
        const auto folder = platform::AskFolder("Pack into game folder");
        if (!folder)
            return false;
        target = *folder;
    }
    // Reached only after every question was answered, so cancelling leaves the connection and
    // unsaved changes as they were.
    G->SetChanged(false);
    Manager->Disconnect();
    form_->UpdateTabState();
    form_->ShowProgress();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    modtree::TreeGame game;
    const std::string error = modtree::PackTreeInto(*tree, target, {}, game);
    form_->HideProgress();
    // Starts as the former connection and is replaced only on success, so a failure leads back to
    // the old game.
    Connection next = before;
    if (error.empty()) {
        next = {target, !game.userDefined, game.levelCount, game.extension};
    } else {
        platform::ShowMessage(error, kPackTitle, platform::MsgIcon::Error);
    }
    // Empty only when packing failed with no game connected before; then nothing is connected.
    if (!next.folder.empty()) {
        G->AutoDetectGame = next.autoDetect;
        // The settings go in before ConnectTo. Level count and extension matter only for a game
        // that is not detected automatically, so otherwise they are left alone.
        if (!next.autoDetect) {
            G->LevelCount = next.levels;
            G->Extension = next.extension;
        }
        form_->ConnectTo(next.folder);
    }
    form_->UpdateTabState();
    return error.empty();
}

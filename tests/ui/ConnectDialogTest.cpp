// SPDX-License-Identifier: GPL-3.0-or-later
// The connect dialog: recognition choice, the user-defined fields and the input it refuses.
#include <QFileSystemModel>
#include <QLabel>
#include <QTreeView>
#include <cstdio>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/GameValues.h"
#include "platform/widgets/FileDialog.h"
#include "ui/TOpenFileForm.h"

namespace {

// Operates the modal connect dialog with simulated clicks and keys, then checks the outcome, the
// messages and the shared state in G and Manager. Handlers are registered with WhenModal before
// the dialog opens, since exec() and the Connect action return only after it closes. RunDialog
// runs the dialog alone and reports whether OK closed it, while the tests that really connect
// trigger the window's Connect action. Good input must reach G and Manager, and refused input must
// leave them as they were.
struct DialogOutcome {
    // Starts at a value that is neither QDialog::Rejected (0) nor QDialog::Accepted (1).
    int result = -1;
    bool stillOpen = false;
};

// Opens the dialog, runs `fill` on it, presses OK; a dialog left open is then cancelled.
DialogOutcome RunDialog(const std::function<void(TOpenFileForm*)>& fill) {
    DialogOutcome outcome;
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        fill(d);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        // Read straight after the click: a dialog still visible here has refused the input and is
        // waiting for a correction.
        outcome.stillOpen = d->isVisible();
        // Without this, exec() below would never return. The result is then Rejected because of
        // this call and says nothing about the OK button.
        if (outcome.stillOpen)
            d->reject();
    });
    outcome.result = OpenFileForm->exec();
    return outcome;
}

void ChooseUserDefined(TOpenFileForm* d, const QString& levels, const QString& extension) {
    // Clicks 4 pixels from the left edge at half height, where the round indicator sits, because
    // the middle of a wide radio button can lie outside its clickable part. This has to come
    // first, as the two fields are disabled until the button is chosen.
    QTest::mouseClick(d->UserDefined, Qt::LeftButton, {}, QPoint(4, d->UserDefined->height() / 2));
    // Clearing matters because typed keys are added to what is there, and the extension field
    // starts with "USR". Keys are used instead of setText() so that the fields' input rules apply.
    d->Edit1->clear();
    QTest::keyClicks(d->Edit1, levels);
    d->Edit2->clear();
    QTest::keyClicks(d->Edit2, extension);
}

}  // namespace

TEST_F(WindowTest, ConnectDialogStartsWithAutoDetectAndTheUserFieldsDisabled) {
    // Set inside the handler and tested at the end, so the test cannot pass without the dialog
    // having opened.
    bool checked = false;
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        EXPECT_EQ(d->windowTitle(), "Connect");
        EXPECT_TRUE(d->AutoDetect->isChecked());
        EXPECT_EQ(d->Edit2->text(), "USR");
        // The casts give line edits and labels one common pointer type, which the braced list
        // needs.
        for (QWidget* w : {static_cast<QWidget*>(d->Edit1), static_cast<QWidget*>(d->Edit2),
                           static_cast<QWidget*>(d->Label2), static_cast<QWidget*>(d->Label3)})
            EXPECT_FALSE(w->isEnabled());
        QTest::mouseClick(d->UserDefined, Qt::LeftButton, {}, QPoint(4, d->UserDefined->height() / 2));
        EXPECT_TRUE(d->Edit1->isEnabled());
        EXPECT_TRUE(d->Label3->isEnabled());
        QTest::mouseClick(d->AutoDetect, Qt::LeftButton, {}, QPoint(4, d->AutoDetect->height() / 2));
        EXPECT_FALSE(d->Edit2->isEnabled());
        checked = true;
        d->reject();
    });
    EXPECT_EQ(OpenFileForm->exec(), QDialog::Rejected);
    EXPECT_TRUE(checked);
}

TEST_F(WindowTest, ConnectDialogFieldsAcceptOnlyWhatTheyMayHold) {
    WhenModal<TOpenFileForm>([](TOpenFileForm* d) {
        QTest::mouseClick(d->UserDefined, Qt::LeftButton, {}, QPoint(4, d->UserDefined->height() / 2));
        d->Edit1->clear();
        // The letter is dropped and the field is full after three digits, so "12a345" leaves
        // "123".
        QTest::keyClicks(d->Edit1, "12a345");
        EXPECT_EQ(d->Edit1->text(), "123");
        d->Edit2->clear();
        // Slash and backslash are dropped and letters become capitals, so the field holds "WL6X".
        QTest::keyClicks(d->Edit2, "wl/6\\x");
        EXPECT_EQ(d->Edit2->text(), "WL6X");
        d->reject();
    });
    OpenFileForm->exec();
}

TEST_F(WindowTest, ConnectDialogRefusesBadUserDefinedValues) {
    struct Case {
        const char* levels;
        const char* extension;
        int result;
        bool stillOpen;
        const char* text;
        const char* title;
    };
    // There are two kinds of refusal. The extensions QVK and BAK, in either case, close the dialog
    // as rejected, while a missing or zero level count or an unusable extension keeps it open for
    // another try. A result of -1 marks the rows whose result is not compared.
    const Case cases[] = {
        {"60", "QVK", QDialog::Rejected, false, kQvkRefusedText, "Sorry"},
        {"60", "qvk", QDialog::Rejected, false, kQvkRefusedText, "Sorry"},
        {"60", "BAK", QDialog::Rejected, false, kBakRefusedText, "Sorry"},
        {"60", "bak", QDialog::Rejected, false, kBakRefusedText, "Sorry"},
        {"", "WL6", -1, true, kLevelCountRefusedText, "Number of levels"},
        {"0", "WL6", -1, true, kLevelCountRefusedText, "Number of levels"},
        {"000", "WL6", -1, true, kLevelCountRefusedText, "Number of levels"},
        {"60", "", -1, true, "Please enter a file extension that a file name can hold.", "File extension"},
        {"60", "..", -1, true, "Please enter a file extension that a file name can hold.", "File extension"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levels) + " / " + c.extension);
        messages.sink.shown.clear();
        // Known starting values, checked again at the end of the case: a refused dialog must not
        // have stored auto-detect off or a level count of 60.
        G->AutoDetectGame = true;
        G->LevelCount = 0;
        const DialogOutcome out = RunDialog([&](TOpenFileForm* d) { ChooseUserDefined(d, c.levels, c.extension); });
        EXPECT_EQ(out.stillOpen, c.stillOpen);
        // For the rows that stay open, RunDialog itself cancels the dialog, so its result would
        // prove nothing.
        if (c.result >= 0) {
            EXPECT_EQ(out.result, c.result);
        }
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].text, c.text);
        EXPECT_EQ(messages.sink.shown[0].title, c.title);
        EXPECT_TRUE(G->AutoDetectGame);
        EXPECT_EQ(G->LevelCount, 0);
    }
}

TEST_F(WindowTest, TheQvkExtensionIsRefusedBeforeAnyConnect) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    WhenModal<TOpenFileForm>([this](TOpenFileForm* d) {
        // The folder holds a complete game, which leaves the extension as the only reason to
        // refuse.
        d->SetFolder(QString::fromStdString(game.path().string()));
        ChooseUserDefined(d, "10", "QVK");
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    window->Action("Connect")->trigger();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(G->ConnectState, 0);
    // The manager has no folder, so the refusal came before a connection was set up.
    EXPECT_TRUE(Manager->Folder.Directory.empty());
}

TEST_F(WindowTest, AUserDefinedGameIsConnectedWithTheTypedValues) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    WhenModal<TOpenFileForm>([this](TOpenFileForm* d) {
        d->SetFolder(QString::fromStdString(game.path().string()));
        // Typed in small letters on purpose: the extension must arrive in G as "WL1", which
        // matches the files in the copied folder.
        ChooseUserDefined(d, "10", "wl1");
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    window->Action("Connect")->trigger();
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_FALSE(G->AutoDetectGame);
    EXPECT_EQ(G->LevelCount, 10);
    EXPECT_EQ(G->Extension, "WL1");
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Active);
}

TEST_F(WindowTest, ATypedFolderIsConnectedAndNotTheTreesSelection) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    // Both folders hold a valid game, so connecting to the wrong one would succeed as well. Only
    // the folder comparison at the end can tell them apart.
    TempDir other;  // another game folder, where the tree sits
    other.CopyFrom(SharewareDir());
    const QString typed = QString::fromStdString(game.path().string());
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        ASSERT_TRUE(d->SetFolder(QString::fromStdString(other.path().string())));
        // Selecting everything makes the first key replace the old path instead of adding to it.
        d->FolderEdit->selectAll();
        QTest::keyClicks(d->FolderEdit, typed);
        EXPECT_EQ(d->Folder(), typed);
        EXPECT_EQ(d->DirectoryListBox1->currentIndex().data(QFileSystemModel::FilePathRole).toString(), typed)
            << "the tree follows the typed path";
        EXPECT_EQ(d->FolderEdit->text(), typed) << "the field keeps what was typed";
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    window->Action("Connect")->trigger();
    EXPECT_TRUE(messages.sink.shown.empty());
    ASSERT_EQ(G->ConnectState, 1);
    // Compares the folders themselves and not their spelling, so two ways of writing the same path
    // count as equal.
    EXPECT_TRUE(fs::equivalent(fs::path(Manager->Folder.Directory), game.path())) << Manager->Folder.Directory;
}

TEST_F(WindowTest, ATypedPathThatIsNoFolderKeepsTheDialogOpen) {
    TempDir scratch;
    const fs::path file = scratch.path() / "MAPHEAD.WL1";
    // Creates an empty file, so the second path exists but is not a folder. Both a missing path
    // and a plain file must be refused with the same message.
    std::fclose(std::fopen(file.c_str(), "wb"));
    for (const fs::path& path : {scratch.path() / "missing", file}) {
        SCOPED_TRACE(path.string());
        messages.sink.shown.clear();
        const DialogOutcome out = RunDialog([&](TOpenFileForm* d) {
            d->FolderEdit->selectAll();
            QTest::keyClicks(d->FolderEdit, QString::fromStdString(path.string()));
        });
        EXPECT_TRUE(out.stillOpen);
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].text, "There is no folder '" + path.string() + "'.");
        EXPECT_EQ(messages.sink.shown[0].title, "Connect");
    }
    // Neither attempt may have led to a connection.
    EXPECT_EQ(G->ConnectState, 0);
}

TEST_F(WindowTest, BrowseTakesTheFolderFromTheDesktopsDialogAndOkConnectsIt) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    // Must outlive the Connect action, because the Browse button asks for its folder while that
    // action runs.
    platform::ScopedFileDialogRecorder dialogs;
    const QString folder = QString::fromStdString(game.path().string());
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        // Two answers for two clicks: the first is a cancel, which must leave the field alone, and
        // the second is the folder that OK then connects.
        dialogs.sink.Script({std::nullopt, folder.toStdString()});
        QTest::mouseClick(d->BrowseButton, Qt::LeftButton);  // cancelled: the field keeps its folder
        EXPECT_NE(d->Folder(), folder);
        QTest::mouseClick(d->BrowseButton, Qt::LeftButton);
        EXPECT_EQ(d->FolderEdit->text(), folder);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    window->Action("Connect")->trigger();
    // Both clicks are recorded, the cancelled one first, so entry 0 shows how the dialog was
    // opened before the field changed.
    ASSERT_EQ(dialogs.sink.shown.size(), 2u);
    EXPECT_EQ(dialogs.sink.shown[0].kind, platform::FileDialogKind::Folder);
    EXPECT_EQ(dialogs.sink.shown[0].title, "Select the game folder");
    EXPECT_FALSE(dialogs.sink.shown[0].directory.empty()) << "it opens where the field points";
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_EQ(Manager->Folder.Directory, game.path().string());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting another folder while a game is connected: what a failed connect keeps.
#include <QLineEdit>
#include <QRadioButton>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "platform/FolderLock.h"
#include "ui/TOpenFileForm.h"

namespace {

using platform::MsgResult;

// Answers the connect dialog with `folder`, automatic or user-defined with `levels` and `extension`.
void AnswerConnect(const fs::path& folder, int levels = 0, const QString& extension = {}) {
    // The handler runs after this function has returned, once the dialog is up, so `folder` and
    // `extension` are captured by copy. Call this before triggering Connect, because the dialog
    // blocks the caller until BitBtn1 is clicked.
    WhenModal<TOpenFileForm>([=](TOpenFileForm* d) {
        EXPECT_TRUE(d->SetFolder(QString::fromStdString(folder.string())));
        // With `levels` 0 the extension is ignored and both edits keep their text.
        if (levels > 0) {
            // A radio button takes clicks only on its indicator and label, so the click goes to
            // the left edge at half height, not to the centre of a possibly wider widget.
            QTest::mouseClick(d->UserDefined, Qt::LeftButton, {}, QPoint(4, d->UserDefined->height() / 2));
            d->Edit1->setText(QString::number(levels));
            d->Edit2->setText(extension);
        } else {
            QTest::mouseClick(d->AutoDetect, Qt::LeftButton, {}, QPoint(4, d->AutoDetect->height() / 2));
        }
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
}

// The cases share one window and run in sequence, each on the state the one before left. The
// checks after each case therefore also prove the starting point of the next.
TEST_F(WindowTest, AFailedConnectKeepsTheConnectedGameItsTitleAndChanges) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    const std::string folder = Manager->Folder.Directory;
    // `other` and `held` are full copies of the game, so their cases can't fail for missing files.
    // Only `empty` lacks them.
    TempDir empty, other, held;
    other.CopyFrom(SharewareDir());
    held.CopyFrom(SharewareDir());
    // Held to the end of the test, so the last case meets a folder that is already locked.
    platform::FolderLock otherConnection;
    ASSERT_TRUE(otherConnection.Acquire(held.path(), platform::FolderLock::Mode::Exclusive));

    struct Case {
        const char* what;
        fs::path folder;
        int levels;  // 0: automatic
        const char* extension;
        std::vector<MsgResult> answers;  // after the save prompt's No
        const char* title;               // of the last message
        const char* says;                // in the last message
        bool general = false;            // the general failure message, which says what stays
    };
    const Case cases[] = {
        {"no game in the folder", empty.path(), 0, "", {}, "Error", "No MAPHEAD.WL1", true},
        {"the same folder with another level count",
         game.path(),
         9,
         "WL1",
         {},
         "File size error",
         "MAPHEAD.WL1 holds the offsets of more than 9 levels."},
        {"no object type, answered No",
         other.path(),
         12,
         "WL1",
         {MsgResult::No},
         "Unknown user-defined type",
         "There is no objecttype available"},
        {"a folder another connection holds", held.path(), 0, "", {}, "Folder in use", "is in use"},
    };
    const QString title = window->windowTitle();
    ASSERT_TRUE(title.startsWith(QString::fromStdString(game.path().filename().string())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that `back()` below can't be a message of an earlier one.
        messages.sink.shown.clear();
        // Set again for each case, or the save prompt would not use up the first scripted answer.
        G->SetMapsChanged(true);
        // Answers are used in order: the save prompt's first, then the case's own. The case
        // without an object type scripts {No, No}, the others just {No}.
        std::vector<MsgResult> answers = {MsgResult::No};  // "Save any changes?": discard them
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        messages.sink.Script(answers);
        AnswerConnect(c.folder, c.levels, c.extension);
        window->Action("Connect")->trigger();

        // These are the values of the first connect. Had a failed attempt stored its settings
        // early, the level count would read 9 or 12 here instead of 10.
        EXPECT_EQ(G->ConnectState, 1);
        EXPECT_EQ(Manager->Folder.Directory, folder);
        EXPECT_EQ(G->LevelCount, 10);
        EXPECT_EQ(G->Extension, "WL1");
        EXPECT_TRUE(G->AutoDetectGame);
        EXPECT_TRUE(G->MapsChanged()) << "the changes the user would have discarded are kept";
        EXPECT_EQ(Manager->Levels.Maps->Count(), 10);
        EXPECT_EQ(window->MainNotebook->currentWidget(), window->Active);
        EXPECT_EQ(window->windowTitle(), title);
        // An assertion that stops the test, since `back()` on an empty list is undefined.
        ASSERT_FALSE(messages.sink.shown.empty());
        const platform::MessageRecord& last = messages.sink.shown.back();
        EXPECT_EQ(last.title, c.title);
        EXPECT_NE(last.text.find(c.says), std::string::npos) << last.text;
        // Compared in both directions: the sentence has to be there in the general message and
        // absent from the specific ones.
        EXPECT_EQ(last.text.find("\n\nThe game in " + folder + " stays connected.") != std::string::npos, c.general);
        // The lock is tested by asking for it a second time. A failed connect that let go of the
        // folder would let this probe have it.
        platform::FolderLock probe;
        EXPECT_FALSE(probe.Acquire(game.path(), platform::FolderLock::Mode::Exclusive)) << "the folder stays held";
    }

    // A connect that passes disconnects the game and drops the discarded changes.
    messages.sink.shown.clear();
    // One answer is enough, as a connect that passes asks nothing after the save prompt. `other`
    // is the folder that failed above with 12 levels, now taken with automatic detection.
    messages.sink.Script({MsgResult::No});
    AnswerConnect(other.path());
    window->Action("Connect")->trigger();
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_EQ(Manager->Folder.Directory, other.path().string());
    EXPECT_EQ(messages.sink.shown.size(), 1u) << "only the save prompt";
    EXPECT_FALSE(G->MapsChanged());
}

}  // namespace

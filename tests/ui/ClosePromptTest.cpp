// SPDX-License-Identifier: GPL-3.0-or-later
// Closing with and without changes: the "Save any changes?" prompt and its three answers.
#include <QAction>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "mapeditor/Session.h"
#include "platform/GameFile.h"
#include "ui/EditorSettings.h"
#include "ui/TForm3.h"

#include <QCheckBox>
#include <QKeySequence>

using platform::MsgResult;

// Closes the main window by menu, shortcut and close() and checks which questions appear and
// whether the window goes away. The change flags in G decide whether the save prompt is asked, and
// the message sink answers it from a script and records it. Script and farewell handler must be in
// place before the close is triggered, because both are used during that call. Afterwards
// ShutDown() tells whether the close went through, and the files in the game folder show whether
// anything was saved.
TEST_F(WindowTest, ClosingWithNothingChangedAsksNothing) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    ExitByMenu();
    EXPECT_TRUE(window->ShutDown());
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(WindowTest, TheClosePromptAnswers) {
    REQUIRE_SHAREWARE();
    struct Case {
        MsgResult answer;
        bool closes;
        bool saves;
    };
    const Case cases[] = {{MsgResult::Cancel, false, false},
                          {MsgResult::No, true, false},
                          {MsgResult::Yes, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The first case uses the window the fixture made. Each case ends by destroying its
        // window, so the later ones build their own.
        if (!window) {
            window = std::make_unique<TForm1>();
            window->show();
        }
        TempDir folder;
        folder.CopyFrom(SharewareDir());
        // Both files are read before the exit, because a save replaces them and the backups are
        // compared with these contents.
        const std::string maphead = ReadText(folder.path() / "MAPHEAD.WL1");
        const std::string gamemaps = ReadText(folder.path() / "GAMEMAPS.WL1");
        ASSERT_TRUE(window->ConnectAtStart(folder.path().string(), false, 0, ""));
        // Only the flag is set and no level is edited, which is enough to bring up the prompt and
        // lets the saved levels be compared with the known ones.
        G->SetMapsChanged(true);
        // Drops anything recorded while connecting, so the count of one below covers the exit
        // alone.
        messages.sink.shown.clear();
        messages.sink.Script({c.answer});
        // The farewell appears only when the close goes ahead. After Cancel there is no such
        // window to answer.
        if (c.closes)
            AnswerFarewell();
        window->findChild<QAction*>("Exit1")->trigger();

        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].text, "Save any changes?");
        EXPECT_EQ(messages.sink.shown[0].title, "Project changed");
        EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(messages.sink.shown[0].buttons, platform::MsgButtons::YesNoCancel);
        EXPECT_EQ(window->ShutDown(), c.closes);
        EXPECT_EQ(window->isVisible(), !c.closes);
        // The backups appear only when a save ran, so their presence separates Yes from No.
        EXPECT_EQ(fs::exists(folder.path() / "MAPHEAD.BAK"), c.saves);
        EXPECT_EQ(fs::exists(folder.path() / "GAMEMAPS.BAK"), c.saves);
        if (c.saves) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files, as
            // EXPECT_EQ would.
            EXPECT_TRUE(ReadText(folder.path() / "MAPHEAD.BAK") == maphead);
            EXPECT_TRUE(ReadText(folder.path() / "GAMEMAPS.BAK") == gamemaps);
            // The rewritten file differs in its bytes although no level changed, so the check that
            // follows reads level names back instead.
            EXPECT_TRUE(ReadText(folder.path() / "GAMEMAPS.WL1") != gamemaps);
            HeadlessSession session;  // what was written reads back as the same levels
            ASSERT_TRUE(Manager->Connect(folder.path().string()));
            // Levels count from 0, so index 9 is the tenth one.
            EXPECT_EQ(Manager->Levels.Maps->Statistics(0).Name, "Wolf1 Map1");
            EXPECT_EQ(Manager->Levels.Maps->Statistics(9).Name, "Wolf1 Secret");
        } else {
            EXPECT_TRUE(ReadText(folder.path() / "GAMEMAPS.WL1") == gamemaps);
        }
        // Cancel must leave the changes and the connection in place. Clearing the flag then lets
        // the second close pass without a prompt, for which no scripted answer is left.
        if (!c.closes) {
            EXPECT_TRUE(G->Changed());
            EXPECT_EQ(G->ConnectState, 1);
            G->SetChanged(false);
            AnswerFarewell();
            window->close();
        }
        window.reset();
    }
}

// Ctrl+Q quits through the same prompt as the Exit entry.
TEST_F(WindowTest, CtrlQQuitsAfterTheClosePrompt) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    EXPECT_EQ(window->findChild<QAction*>("Exit1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Cancel comes first because it leaves the window open, so the same window can take the second
    // Ctrl+Q, which No lets through.
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::No}) {
        SCOPED_TRACE(static_cast<int>(answer));
        G->SetMapsChanged(true);
        messages.sink.shown.clear();
        messages.sink.Script({answer});
        if (answer == MsgResult::No)
            AnswerFarewell();
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].text, "Save any changes?");
        EXPECT_EQ(window->ShutDown(), answer == MsgResult::No);
    }
}

// The farewell window shows until its "Do not show again" box is ticked, which is remembered.
TEST_F(WindowTest, TheFarewellCanBeTurnedOff) {
    // The first pass leaves the box unticked, so the second must see the farewell again. The
    // second ticks it, and the third proves that it returns once the setting is restored.
    for (bool tick : {false, true, false}) {
        SCOPED_TRACE(tick);
        if (!window) {
            window = std::make_unique<TForm1>();
            window->show();
        }
        // Set only by the handler, so a farewell that never opened is noticed.
        bool shown = false;
        WhenModal<TForm3>([&](TForm3* farewell) {
            shown = true;
            EXPECT_FALSE(farewell->DontShowAgain->isChecked()) << "shown by default";
            farewell->DontShowAgain->setChecked(tick);
            QTest::mouseClick(farewell->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        window->findChild<QAction*>("Exit1")->trigger();
        QTest::qWait(50);
        EXPECT_TRUE(window->ShutDown());
        EXPECT_TRUE(shown) << "the box was not ticked before";
        // Reads the remembered choice: ticking the box must turn the farewell off, and leaving it
        // alone must keep it on.
        EXPECT_EQ(TForm3::ShowsAtExit(), !tick);
        window.reset();
        if (!tick)
            continue;
        // Ticked: the next exit shows no farewell (a farewell left open would fail the wait).
        window = std::make_unique<TForm1>();
        window->show();
        window->findChild<QAction*>("Exit1")->trigger();
        EXPECT_TRUE(window->ShutDown());
        window.reset();
        // Puts the setting back, otherwise the third pass would wait for a farewell that stays
        // hidden.
        EditorSettings()->setValue(QStringLiteral("Farewell/show"), true);
    }
}

TEST_F(WindowTest, YesWithAFailingSaveKeepsTheProgramOpenWithItsChanges) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    G->SetMapsChanged(true);
    messages.sink.Script({MsgResult::Yes});
    // Armed after connecting and just before the close, so that it hits the save started by the
    // Yes answer.
    platform::InjectFileFault(platform::FileOp::Create, 1);
    window->close();
    // Entry 0 is the save prompt and entry 1 the error box.
    ASSERT_EQ(messages.sink.shown.size(), 2u);
    EXPECT_EQ(messages.sink.shown[1].title, "Save failed - QUORVIK");
    EXPECT_FALSE(window->ShutDown());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(G->MapsChanged());
    // The save failed before it left a backup of the map header.
    EXPECT_FALSE(fs::exists(game.path() / "MAPHEAD.BAK"));
}

TEST_F(WindowTest, ConnectingAgainAsksToSaveFirstAndCancelKeepsTheConnection) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    G->SetMapsChanged(true);
    // Connecting while changes are pending goes through the same question as closing, and Cancel
    // has to stop it before the old connection is dropped.
    messages.sink.Script({MsgResult::Cancel});
    window->Action("Connect")->trigger();  // no dialog appears: the prompt stopped it
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "Save any changes?");
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_TRUE(G->Changed());
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Active);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user meets it: fresh start, connecting, level actions, saving, testing.
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QTabBar>
#include <climits>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <optional>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Threads.h"
#include "mapeditor/ListManager.h"
#include "platform/FolderLock.h"
#include "platform/GameFile.h"
#include "ui/TGauge.h"
#include "ui/TMultiProgress.h"
#include "ui/TOpenFileForm.h"

using Strings = std::vector<std::string>;
using platform::MsgResult;

namespace {

// Counts the show and paint events of one widget while it lives.
struct EventCounter : QObject {
    // Counting starts here, so a counter has to be created before the step it watches. Qt drops
    // the filter when the counter is destroyed, which ends the count with its scope.
    explicit EventCounter(QObject* watched) { watched->installEventFilter(this); }
    // Returns false so that the event still reaches the widget; true would swallow it, and the
    // widget would not paint.
    bool eventFilter(QObject*, QEvent* e) override {
        // The comparison adds 1 on a match and 0 otherwise, so one event raises at most one of the
        // two counts.
        shows += e->type() == QEvent::Show;
        paints += e->type() == QEvent::Paint;
        return false;
    }
    int shows = 0;
    int paints = 0;
};

}  // namespace

// No tab of the main notebook is left blank: each holds the widgets of its page.
TEST_F(WindowTest, EveryTabHoldsItsPage) {
    ASSERT_EQ(window->MainPage->count(), 12);
    for (int i = 0; i < window->MainPage->count(); ++i) {
        const QWidget* tab = window->MainPage->widget(i);
        SCOPED_TRACE(window->MainPage->tabText(i).toStdString());
        ASSERT_NE(tab->layout(), nullptr);
        // The search goes through all levels below the tab, so more than 1 means at least two
        // widgets, nested ones included.
        EXPECT_GT(tab->findChildren<QWidget*>().size(), 1);
        EXPECT_TRUE(tab->findChildren<QLabel*>(QStringLiteral("NotBuiltNote")).isEmpty());
    }
}

TEST_F(WindowTest, FreshStartAsksToConnectAndOffersOnlyConnectHelpAndInfo) {
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Inactive);
    EXPECT_EQ(window->InactivePanel->text(), "Please connect first!");
    EXPECT_TRUE(window->InactivePanel->isVisible());
    // The whole list is compared, order included, so an action that is enabled by mistake fails
    // the test just as a missing one does.
    EXPECT_EQ(EnabledActions(),
              (Strings{"Connect", "PackTree", "helponhelp", "HelpTopics", "Infobox", "PlaytestEngines"}));
    EXPECT_FALSE(window->SpeedButton_SaveAll->isEnabled());
    EXPECT_FALSE(window->SpeedButton_Dos->isEnabled());
    EXPECT_TRUE(window->SpeedButton_Connect->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Quorvik");

    ExitByMenu();
    EXPECT_TRUE(window->ShutDown());
    EXPECT_FALSE(window->isVisible());
    // After the exit these globals are null, so nothing later in the test may reach through them.
    EXPECT_EQ(G, nullptr);
    EXPECT_EQ(Manager, nullptr);
    EXPECT_EQ(WolfThread, nullptr);
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(WindowTest, ConnectingByTheDialogShowsTheWallsTabAndLevelActionsFollowTheLevel) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    // Created before the dialog runs, because the progress window is shown and hidden again before
    // the key click below returns.
    const EventCounter progress(MultiProgress);

    // The handler is set up before Ctrl+O is sent: the modal dialog holds up that key click until
    // it is closed, so nothing after the click could operate it.
    WhenModal<TOpenFileForm>([this](TOpenFileForm* dialog) {
        // With the old text selected, the typed path replaces it instead of being added to it.
        dialog->FolderEdit->selectAll();
        QTest::keyClicks(dialog->FolderEdit, QString::fromStdString(game.path().string()));
        QTest::keyClick(dialog->FolderEdit, Qt::Key_Return);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);

    EXPECT_TRUE(messages.sink.shown.empty());
    // Stops the test on failure, since the checks below read the connected folder and levels.
    ASSERT_EQ(G->ConnectState, 1);
    EXPECT_EQ(Manager->Folder.Directory, game.path().string());
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Active);
    EXPECT_EQ(window->ViewControl->currentWidget(), window->ViewMain);
    EXPECT_EQ(window->MainPage->tabText(window->MainPage->currentIndex()), "Walls");
    EXPECT_EQ(window->MainPage->currentWidget()->objectName(), "Map");
    // Exactly one show: the window came up for the connect and did not flicker off and on. The
    // next check adds that it is gone again.
    EXPECT_EQ(progress.shows, 1);
    EXPECT_FALSE(MultiProgress->isVisible());
    EXPECT_EQ(Gauges.Gamemaps.Fraction(), 1.0);

    EXPECT_FALSE(window->Action("PriorLevel")->isEnabled());
    EXPECT_TRUE(window->Action("NextLevel")->isEnabled());
    // Connecting starts at the first level, where only the way forward is open. Index 9 is the
    // last one, so the two actions swap states.
    Manager->Levels.CurrentLevel = 9;
    // Writing CurrentLevel directly does not refresh the actions, so the test asks for it before
    // looking at them.
    window->UpdateActionStates();
    EXPECT_TRUE(window->Action("PriorLevel")->isEnabled());
    EXPECT_FALSE(window->Action("NextLevel")->isEnabled());

    // Connected, nothing changed, the Walls page built the lists, no selection, empty clipboard.
    EXPECT_TRUE(G->ListsReady);
    // PriorLevel is listed and NextLevel is not because the level was set to 9 above; moving this
    // check before that step would change the expected list.
    EXPECT_EQ(EnabledActions(), (Strings{"Connect",
                                         "Level_import",
                                         "Level_export",
                                         "UnpackTree",
                                         "PackTree",
                                         "PriorLevel",
                                         "SaveBMP",
                                         "SavePNG",
                                         "PrintMap",
                                         "AutoInsert",
                                         "Dos",
                                         "ProfMode",
                                         "helponhelp",
                                         "HelpTopics",
                                         "Infobox",
                                         "ChunksListerAction",
                                         "CheckLevel",
                                         "TexturedView",
                                         "View3D",
                                         "ZoomIn",
                                         "Zoom1",
                                         "Zoom2",
                                         "Zoom3",
                                         "Zoom4",
                                         "Playtest",
                                         "PlaytestHere",
                                         "PlaytestEngines"}));
    EXPECT_TRUE(window->SpeedButton_Dos->isEnabled());
    EXPECT_FALSE(window->SpeedButton_SaveAll->isEnabled());
}

TEST_F(WindowTest, ActionStatesFollowListsSelectionAndClipboard) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    // One flag and the actions that hang on it. Each flag is tested by itself, so a failure names
    // the flag through the trace.
    struct Case {
        const char* flag;
        Strings actions;
    };
    const std::vector<Case> cases = {
        {"ListsReady", {"Level_import", "Level_export", "SaveBMP", "SavePNG", "PrintMap"}},
        {"HasSelection", {"Cut", "Copy", "Delete"}},
        {"ClipboardFilled", {"Paste", "ClpMan"}},
    };
    // ListsReady is a plain field while the other two go through setters. The loop calls
    // UpdateActionStates after either kind, so all three are checked alike.
    auto set = [](const std::string& flag, bool on) {
        if (flag == "ListsReady")
            G->ListsReady = on;
        else if (flag == "HasSelection")
            G->SetHasSelection(on);
        else
            G->SetClipboardFilled(on);
    };
    // Each round turns its flag on and then off again, so it leaves the flag cleared for the next
    // round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        set(c.flag, true);
        window->UpdateActionStates();
        for (const std::string& name : c.actions)
            EXPECT_TRUE(window->Action(QString::fromStdString(name))->isEnabled()) << name;
        set(c.flag, false);
        window->UpdateActionStates();
        for (const std::string& name : c.actions)
            EXPECT_FALSE(window->Action(QString::fromStdString(name))->isEnabled()) << name;
    }
    // Disconnected, the same flags enable nothing.
    G->ListsReady = true;
    // All three flags are on again before the disconnect, so the missing connection is the one
    // reason left for these actions to be disabled.
    G->SetHasSelection(true);
    G->SetClipboardFilled(true);
    Manager->Disconnect();
    window->UpdateTabState();
    EXPECT_EQ(EnabledActions(),
              (Strings{"Connect", "PackTree", "helponhelp", "HelpTopics", "Infobox", "PlaytestEngines"}));
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Inactive);
}

// The game folder is not filled with CopyFrom here, so the search for a map head file finds none
// and the connect fails.
TEST_F(WindowTest, ConnectingAFolderWithoutAGameShowsTheGeneralMessage) {
    WhenModal<TOpenFileForm>([this](TOpenFileForm* dialog) {
        ASSERT_TRUE(dialog->SetFolder(QString::fromStdString(game.path().string())));
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(window->SpeedButton_Connect, Qt::LeftButton);

    // The size is asserted first because the next checks index the first message.
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    // The text is the general failure sentence, a blank line, then the particular reason, which
    // lists each file name that was tried.
    EXPECT_EQ(messages.sink.shown[0].text, std::string(kConnectFailureText) +
                                               "\n\nNo MAPHEAD.WL1, MAPHEAD.WL6, MAPHEAD.SOD, MAPHEAD.WL3, "
                                               "MAPHEAD.SDM, MAPHEAD.SD2 or MAPHEAD.SD3 was found in the folder.");
    EXPECT_EQ(messages.sink.shown[0].title, "Error");
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(G->ConnectState, 0);
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Inactive);
}

TEST_F(WindowTest, CancellingTheDialogWhileConnectedKeepsTheGameAndItsChanges) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    // A copy, so that the folder can be compared after each cancelled dialog.
    const std::string folder = Manager->Folder.Directory;
    // No changes; changes the user would have discarded (No), and changes saved first (Yes).
    const std::optional<MsgResult> answers[] = {std::nullopt, MsgResult::No, MsgResult::Yes};
    for (const auto& answer : answers) {
        // The trace shows -1 for the round in which no question is asked.
        SCOPED_TRACE(answer ? static_cast<int>(*answer) : -1);
        // Cleared in each round, so the count below is that round's alone: 0 without changes, 1
        // with the question about them.
        messages.sink.shown.clear();
        if (answer) {
            G->SetMapsChanged(true);
            // The answer is scripted before the action is triggered, because the question comes up
            // while trigger() is still running.
            messages.sink.Script({*answer});
        }
        WhenModal<TOpenFileForm>([](TOpenFileForm* dialog) { QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton); });
        window->Action("Connect")->trigger();
        EXPECT_EQ(messages.sink.shown.size(), answer ? 1u : 0u);
        EXPECT_EQ(G->ConnectState, 1);
        EXPECT_EQ(Manager->Folder.Directory, folder);
        EXPECT_EQ(window->MainNotebook->currentWidget(), window->Active);
        // An empty optional is not equal to No, so the right side is true in the No round alone.
        // There the changes must survive; in the Yes round they were saved, and in the first there
        // were none.
        EXPECT_EQ(G->MapsChanged(), answer == MsgResult::No) << "cancelled, nothing is discarded";
        platform::FolderLock other;
        // An exclusive lock is refused while anybody else holds the folder, so the refusal shows
        // that the window kept its own lock through the cancelled dialog.
        EXPECT_FALSE(other.Acquire(game.path(), platform::FolderLock::Mode::Exclusive)) << "the folder stays held";
    }
}

TEST_F(WindowTest, BadUserDefinedGamesFromTheCommandLineShowOneMessageAndConnectNothing) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    struct Case {
        int levels;
        const char* extension;
        const char* title;
        const char* text;  // nullptr: not checked
    };
    // The first case has a fitting extension but 9 levels where the game has ten. The others fail
    // on the extension or on the level count, 0 being just below the allowed range.
    const Case cases[] = {
        {9, "WL1", "File size error", nullptr},
        {10, "QVK", "Sorry", kQvkRefusedText},
        {10, "A/B", "Sorry", "The file extension 'A/B' cannot be used in a file name."},
        {0, "WL1", "Sorry", "The number of levels must be between 1 and 999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        messages.sink.shown.clear();
        // The arguments after the folder mark the game as user-defined and give its level count
        // and extension; the other tests pass false, 0 and an empty extension.
        EXPECT_FALSE(window->ConnectAtStart(game.path().string(), true, c.levels, c.extension));
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].title, c.title);
        if (c.text) {
            EXPECT_EQ(messages.sink.shown[0].text, c.text);
        }
        // Nothing may stay connected after a refusal, which also lets the next case start from the
        // same state.
        EXPECT_EQ(G->ConnectState, 0);
        EXPECT_EQ(window->MainNotebook->currentWidget(), window->Inactive);
    }
}

TEST_F(WindowTest, SaveAllShortcutWritesChangedLevelsOnceAndFollowsTheChangedFlag) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    // Read before the save, since afterwards this content is expected in the backup file.
    const std::string original = ReadText(game.path() / "GAMEMAPS.WL1");
    EXPECT_FALSE(window->Action("Save_all")->isEnabled());
    // Unlike a direct write to a field, this setter brings the action and the button up to date
    // without a call to UpdateActionStates.
    G->SetMapsChanged(true);
    EXPECT_TRUE(window->Action("Save_all")->isEnabled());
    EXPECT_TRUE(window->SpeedButton_SaveAll->isEnabled());

    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_FALSE(G->Changed());
    EXPECT_FALSE(window->Action("Save_all")->isEnabled());
    EXPECT_FALSE(window->SpeedButton_SaveAll->isEnabled());
    // Compared inside EXPECT_TRUE, so a failure does not print two whole binary files as EXPECT_EQ
    // would.
    EXPECT_TRUE(ReadText(game.path() / "GAMEMAPS.BAK") == original);
    // No level was edited, only the flag was set, yet the file differs: this shows that the levels
    // were really written anew.
    EXPECT_TRUE(ReadText(game.path() / "GAMEMAPS.WL1") != original);
    // Only the maps were flagged as changed, so VSWAP is left alone and gets no backup.
    EXPECT_FALSE(fs::exists(game.path() / "VSWAP.BAK"));

    // Disabled now: the shortcut does nothing, the backup stays the original.
    const std::string saved = ReadText(game.path() / "GAMEMAPS.WL1");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ReadText(game.path() / "GAMEMAPS.BAK") == original);
    EXPECT_TRUE(ReadText(game.path() / "GAMEMAPS.WL1") == saved);
}

TEST_F(WindowTest, SaveAllShowsAndPaintsTheProgressWindowWhileTheWorkersWrite) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    G->SetMapsChanged(true);
    // Both flags are set so that both files are written and both gauges have to reach 1.0 below.
    G->SetVswapChanged(true);
    // Created after connecting, because the connect shows the same progress window and would add
    // to the count.
    const EventCounter progress(MultiProgress);
    const EventCounter gauge(MultiProgress->CGauge1);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_EQ(progress.shows, 1);
    // The number of paints depends on timing, so one is enough, while the number of shows above is
    // exact.
    EXPECT_GE(gauge.paints, 1) << "the gauge is painted before the wait ends";
    EXPECT_FALSE(MultiProgress->isVisible());
    EXPECT_EQ(Gauges.Gamemaps.Fraction(), 1.0);
    EXPECT_EQ(Gauges.Vswap.Fraction(), 1.0);
}

TEST_F(WindowTest, AFailedSaveKeepsTheChangesAndTheAction) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    const std::string original = ReadText(game.path() / "GAMEMAPS.WL1");
    G->SetMapsChanged(true);
    // Set after the connect and right before the click, so that the save is what meets the fault.
    platform::InjectFileFault(platform::FileOp::Create, 1);
    QTest::mouseClick(window->SpeedButton_SaveAll, Qt::LeftButton);

    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].title, "Save failed - QUORVIK");
    EXPECT_TRUE(G->Changed());
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_TRUE(window->Action("Save_all")->isEnabled());
    // The failure must leave the game file on disk as it was, besides keeping the change flags.
    EXPECT_TRUE(ReadText(game.path() / "GAMEMAPS.WL1") == original);
}

TEST_F(WindowTest, ConnectingRefusesAFolderInUseAndSaysInTheStatusBarWhatItCleanedUp) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    // The unnamed stream is closed at the end of the statement, so the leftover file is complete
    // on disk before the connect.
    std::ofstream(game.path() / "MAPHEAD.QVK") << "left by a save killed before its renames";
    {
        // The lock lives in this block alone. Its release at the closing brace is what lets the
        // second connect succeed.
        platform::FolderLock other;
        ASSERT_TRUE(other.Acquire(game.path(), platform::FolderLock::Mode::Shared));
        EXPECT_FALSE(window->ConnectAtStart(game.path().string(), false, 0, ""));
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].title, "Folder in use");
        EXPECT_EQ(messages.sink.shown[0].text,
                  "The game folder '" + game.path().string() +
                      "' is in use: another Quorvik window or command is connected to it.");
        // Cleaning up has to wait until the folder is held, since the leftover could belong to a
        // save another window is still doing.
        EXPECT_TRUE(fs::exists(game.path() / "MAPHEAD.QVK")) << "nothing is touched";
        EXPECT_EQ(G->ConnectState, 0);
    }
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    EXPECT_EQ(window->findChild<QStatusBar*>("StatusBar1")->currentMessage().toStdString(),
              "Removed the temporary files of an unfinished save (MAPHEAD.QVK); the game files are as they were.");
    EXPECT_FALSE(fs::exists(game.path() / "MAPHEAD.QVK"));
}

TEST_F(WindowTest, TestYourProjectRunsTestBatWithTheShellOrOpensATerminal) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    const std::string folder = game.path().string();
    window->Action("Dos")->trigger();
    ASSERT_EQ(launches.size(), 1u);
    // The terminal's program differs between systems, so the test checks only that it is not the
    // shell and gets no arguments.
    EXPECT_NE(launches[0].program, platform::UserShell());
    EXPECT_TRUE(launches[0].arguments.empty());
    EXPECT_EQ(launches[0].workingDirectory, folder);

    // The same action is used again: the presence of TEST.BAT at that moment decides what is
    // launched, with no new connect in between.
    std::ofstream(game.path() / "TEST.BAT") << "echo hello\n";
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].program, platform::UserShell());
    // The batch file is passed by its full path as the single argument.
    EXPECT_EQ(launches[1].arguments, (Strings{(game.path() / "TEST.BAT").string()}));
    EXPECT_EQ(launches[1].workingDirectory, folder);
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(WindowTest, TheMapRefreshRendersOnlyWhenConnectedOnTheMapEditingPage) {
    std::atomic<int> renders{0};
    // The counter takes the place of the real drawing, so each call of the refresh adds one and
    // nothing is rendered.
    window->RenderMap = [&renders] { ++renders; };
    window->ViewControl->setCurrentWidget(window->ViewEdit);
    // Gives the refresh 400 ms to run, so a count of 0 means it held back and not that it had no
    // chance.
    QTest::qWait(400);
    EXPECT_EQ(renders, 0) << "not connected";

    // The check for the game data stands here because the part above does without it.
    REQUIRE_SHAREWARE();
    ConnectShareware();
    QTest::qWait(400);
    // The edit page was chosen above, but connecting goes back to the main page, so the refresh
    // still has nothing to do.
    EXPECT_EQ(renders, 0) << "connected, main page shown";
    window->ViewControl->setCurrentWidget(window->ViewEdit);
    // Two renders are awaited because a single one could come from the page switch itself; the
    // second shows that the refresh repeats.
    EXPECT_TRUE(QTest::qWaitFor([&] { return renders >= 2; }, 2000));
}

TEST_F(WindowTest, AnExceptionFromAnEventHandlerIsShownAndTheProgramGoesOn) {
    QPushButton button(QStringLiteral("throw"));
    // The exception leaves a slot while Qt is delivering the click, so it has to be caught around
    // the event delivery and not by the test.
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("Something broke"); });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "Something broke");
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
    // The second click shows that the first exception left event handling working: it is delivered
    // and reported like the first.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(messages.sink.shown.size(), 2u);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, ClosingWhileTheWorkersRunIsRefused) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    int attempts = 0;
    QTimer closer;
    // With interval 0 the timer fires whenever events are processed, so it also gets its turn
    // inside the wait loop of the connect.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The visible progress window tells that the workers are running, and the count limits the
        // test to one close.
        if (MultiProgress->isVisible() && attempts == 0) {
            ++attempts;
            window->close();  // runs inside the wait loop, as a window manager's close would
        }
    });
    // Started before ConnectAtStart, which does not return until the workers are done.
    closer.start();
    EXPECT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    closer.stop();
    // Without this check the test could pass with no close ever tried.
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(window->ShutDown());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_TRUE(messages.sink.shown.empty());
}

// What the connect found damaged shows in the status bar; a whole folder leaves it empty.
TEST_F(WindowTest, ConnectNoticesShowInTheStatusBar) {
    REQUIRE_SHAREWARE();
    game.CopyFrom(SharewareDir());
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    EXPECT_TRUE(window->StatusBar1->currentMessage().isEmpty());
    // Disconnects before the file is cut, so that the next connect reads the shortened file from
    // the start.
    Manager->Disconnect();
    // The file now ends at byte 742500, 100 bytes past 742400, so one page runs over the end, as
    // the notice says.
    fs::resize_file(game.path() / "VSWAP.WL1", 742400 + 100);  // into the sound info page
    // The connect still succeeds: this damage is reported as a notice in the status bar, not as a
    // message box.
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    EXPECT_EQ(window->StatusBar1->currentMessage(),
              "VSWAP.WL1 is damaged: 1 page reaches past the end of the file and was cut to it.");
    EXPECT_TRUE(messages.sink.shown.empty());
}

namespace {

// The smallest space between a caption's text and its value: near, unless a layout spreads them.
int NearestGap(const std::vector<std::pair<QWidget*, QWidget*>>& pairs) {
    // Starts at the largest int so that the first pair replaces it; with no pairs that value is
    // returned.
    int nearest = INT_MAX;
    for (const auto& [caption, value] : pairs) {
        // Uses the width the caption's text needs, not the width the layout gave it, as a
        // stretched label would seem to touch its value. A caption at 10 that needs 60 ends at 70;
        // a value at 82 then gives a gap of 12.
        const int captionEnd = caption->mapTo(caption->window(), QPoint(caption->sizeHint().width(), 0)).x();
        // Both positions are in window coordinates, so caption and value may have different
        // parents.
        nearest = std::min(nearest, value->mapTo(value->window(), QPoint(0, 0)).x() - captionEnd);
    }
    return nearest;
}

// The widget in column 0 of the grid row that holds `value`.
QWidget* CaptionOf(QWidget* value) {
    auto* grid = qobject_cast<QGridLayout*>(value->parentWidget()->layout());
    int row = 0, column = 0, rows = 0, columns = 0;
    // A value that is not placed directly in a grid layout is returned as its own caption.
    if (!grid || grid->indexOf(value) < 0)
        return value;
    grid->getItemPosition(grid->indexOf(value), &row, &column, &rows, &columns);
    // Only the row is used: a value at row 3, column 1 gives the widget at row 3, column 0. That
    // cell must hold a widget.
    return grid->itemAtPosition(row, 0)->widget();
}

QWidget* Child(QWidget* root, const char* name) {
    QWidget* found = root->findChild<QWidget*>(name);
    // EXPECT and not ASSERT, because ASSERT works only in functions that return void. A missing
    // name is recorded as a failure and null is returned.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace

TEST_F(WindowTest, TheWindowOpensWithEveryTabShownAndKeepsCaptionsBesideValuesWhenItGrows) {
    REQUIRE_SHAREWARE();
    const QSize screen(1280, 1024);
    // The default size is asked for a given screen, so the result does not depend on the machine
    // that runs the test.
    const QSize opened = window->DefaultSize(screen);
    EXPECT_LE(opened.width(), screen.width());
    EXPECT_LE(opened.height(), screen.height());
    window->resize(opened);
    ConnectShareware();
    // The resize and the connect leave layout events behind; they are handled here before
    // positions are measured.
    QApplication::processEvents();
    QTabBar* tabs = window->MainPage->tabBar();
    ASSERT_EQ(tabs->count(), 12);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();

    window->ViewControl->setCurrentWidget(window->ViewEdit);
    QApplication::processEvents();
    QWidget* panel = Child(window.get(), "PanelInfo");
    EXPECT_GE(panel->width(), panel->sizeHint().width()) << "the cell panel is not squeezed";
    // 448 is 64 cells of 7 pixels, the map's width at zoom 1. The panel must begin at or right of
    // that point, both taken in window coordinates.
    EXPECT_GE(panel->mapTo(window.get(), QPoint(0, 0)).x(),
              Child(window.get(), "PanelDD")->mapTo(window.get(), QPoint(448, 0)).x());
    // The longest object description shows whole in the object preview.
    int longest = 0;
    // Finds the code with the longest description. If code 0 has no item, best is null and the
    // first item found wins; of equal lengths the lowest code stays.
    for (int code = 0; code < kFastListSize; ++code) {
        const EListItem* item = ListManager->FastItem(code, 2);
        const EListItem* best = ListManager->FastItem(longest, 2);
        if (item && (!best || item->description.size() > best->description.size()))
            longest = code;
    }
    QTest::mouseMove(Child(window.get(), "DDrawPaint"), QPoint(3, 3));
    // Set after the pointer has moved onto the map, so that the move does not replace it with the
    // code of the cell there.
    G->CursorObjectCode = longest;
    QWidget* objectPreview = Child(window.get(), "ObjectPrev");
    // repaint() draws at once, while update() would only queue it, and the image is taken on the
    // next line.
    objectPreview->repaint();
    const QImage shown = objectPreview->grab().toImage();
    // The last four columns must all match the top right pixel, which serves as the background. In
    // an image 200 wide these are columns 196 to 199; any text there would differ.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = shown.width() - 4; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), shown.pixel(shown.width() - 1, 0))
                << "text reaches the edge at " << x << "," << y;

    // At the full screen size there is spare room, which a wrong layout would put between captions
    // and values.
    window->resize(screen);
    QApplication::processEvents();
    std::vector<std::pair<QWidget*, QWidget*>> cell, statistics;
    for (const char* name : {"WallPrev", "ObjectPrev", "LeftPrev", "RightPrev"})
        cell.emplace_back(CaptionOf(Child(panel, name)), Child(panel, name));
    for (const char* name : {"LevelName", "TotalObjects", "StaticObjects", "Doors", "SecretDoors", "Level1Guards",
                             "Level3Guards", "Level4Guards", "Superguards", "TotalGuards"})
        statistics.emplace_back(CaptionOf(Child(panel, name)), Child(panel, name));
    // The smallest gap of the group is measured, so one caption that lies near its value is enough
    // for the group to pass.
    EXPECT_LE(NearestGap(cell), 24);
    EXPECT_LE(NearestGap(statistics), 24);
    window->ViewControl->setCurrentWidget(window->ViewMain);
    // The page is made current and its events are handled first, so that it is laid out at the new
    // size before measuring.
    window->MainPage->setCurrentWidget(Child(window->MainPage, "Sounds"));
    QApplication::processEvents();
    // The caption and the value are named directly here, without a search through the grid.
    EXPECT_LE(NearestGap({{Child(window.get(), "Label10"), Child(window.get(), "Label11")}}), 24);
}

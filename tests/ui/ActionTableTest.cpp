// SPDX-License-Identifier: GPL-3.0-or-later
// Every action's caption, shortcut and hint, every menu entry and tool bar button, in order.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "UiTestSupport.h"

namespace {

// Compares the main window's actions, menus, tool bar, tabs and status bar with tables typed out
// by hand, so that a change to the window shows up unless the table is changed with it. Action
// object names tie the rows of the three tables together. Menus and tool bar are compared slot by
// slot, separators included, which makes order part of the check. Their sizes are asserted before
// indexing, since a mismatch would otherwise read past a list. The window comes from the
// WindowTest fixture, and the alias test is skipped without the shareware data.
struct ExpectedAction {
    const char* name;
    const char* caption;
    // In Qt's portable form, such as Ctrl+Del; an empty string demands that the action has no
    // shortcut.
    const char* shortcut;
    // Compared with the tool tip. Null means the wording is not fixed here: the test then asks
    // just for a nonempty tool tip equal to the status tip, and longHint is not read.
    const char* shortHint;
    const char* longHint;
};

// Written out independently of the window's own table.
const ExpectedAction kActions[] = {
    {"Connect", "Connect", "Ctrl+O", "Connect", "Connect to any Wolfenstein 3D / Spear Of Destiny directory"},
    {"Save_all", "Save all", "Ctrl+S", "Save all", "Save all changes including map, graphics and sound changes"},
    {"Level_import", "Import level file", "", "Import level(s)",
     "Load one ore more levels from a file and copy them into multi-clipboard"},
    {"Level_export", "Export levels", "", "Export level(s)", "Save one or more levels to a file"},
    {"UnpackTree", "Unpack to folder\u2026", "", "Unpack to folder",
     "Write the whole game into a folder of ordinary files: levels as Tiled maps, images as PNG"},
    {"PackTree", "Pack from folder\u2026", "", "Pack from folder",
     "Build the game files from a folder of ordinary files written by Unpack to folder"},
    {"PriorLevel", "Previous level", "Ctrl+P", "Previous level", "Switch to previous level"},
    {"NextLevel", "Next level", "Ctrl+N", "Next level", "Switch to next level"},
    {"SaveBMP", "Save as BMP", "", "Save bitmap", "Save the current map as a bitmap file (*.BMP)"},
    {"SavePNG", "Save view as PNG", "", "Save view as PNG",
     "Save the current level as a PNG image of the view as shown, textured and zoomed"},
    {"PrintMap", "Print level", "", "Print map", "Print the map of the active level"},
    {"Cut", "Cut", "Ctrl+X", "Cut", "Cut out selection and copy it to multi-clipboard"},
    {"Copy", "Copy", "Ctrl+C", "Copy", "Copy selection to multi-clipboard"},
    {"Paste", "Paste", "Ctrl+V", "Paste", "Paste the last copied object into map"},
    {"ClpMan", "Clipboard-manager", "Ctrl+M", "Clipboard-manager",
     "Open clipboard manager. This allows you to select which previously copied object you want to insert to "
     "the map"},
    {"Delete", "Delete", "Ctrl+Del", "Delete", "Delete selection"},
    {"Undo", "Undo", "Ctrl+Z", "Undo", "Undo last map change"},
    {"Redo", "Redo", "Ctrl+R", "Redo", "Redo last undo"},
    {"AutoInsert", "AutoFloor (tm)", "", "Auto-fill floor",
     "Inserts a different floor command in every room you've created in your map"},
    {"Dos", "Dos", "Ctrl+D", "Test",
     "Test your new game. This will call a file named \"TEST.BAT\" in the wolf-directory."},
    {"ProfMode", "Professional mode", "",
     "Invoke Quorvik's professional mode to edit the symbol database and adjust the number of levels",
     "Invoke Quorvik's professional mode to edit the symbol database and adjust the number of levels"},
    {"helponhelp", "Help on help", "", "Give information on how to use the Windows help system",
     "Give information on how to use the Windows help system"},
    {"HelpTopics", "Help topics", "", "Show table of contents of the Quorvik help system",
     "Show table of contents of the Quorvik help system"},
    {"Infobox", "Info...", "", nullptr, nullptr},  // a one-line hint of our own
    {"ChunksListerAction", "List VGAGRAPH Chunks", "",
     "List Chunks of the VGAGRAPH file. Useful to rewrite GFXV_xxx header file.",
     "List Chunks of the VGAGRAPH file. Useful to rewrite GFXV_xxx header file."},
    {"CheckLevel", "Check level", "", "Check level",
     "List what in the current level the game will not play as the map shows it"},
    {"TexturedView", "Textured view", "", "Textured view",
     "Show walls, doors and objects in the game's own images instead of symbols"},
    {"View3D", "3D view", "F3", "3D view", "Show the level as the game draws it, from a marker on the map"},
    {"ZoomIn", "Zoom in", "Ctrl++", "Zoom in", "Show the map larger"},
    {"ZoomOut", "Zoom out", "Ctrl+-", "Zoom out", "Show the map smaller"},
    {"Zoom1", "1\u00d7 (7 pixels a cell)", "Ctrl+1", "Zoom 1\u00d7", "Show the map at its own size, 7 pixels a cell"},
    {"Zoom2", "2\u00d7 (14 pixels a cell)", "Ctrl+2", "Zoom 2\u00d7", "Show the map twice as large"},
    {"Zoom3", "3\u00d7 (21 pixels a cell)", "Ctrl+3", "Zoom 3\u00d7", "Show the map three times as large"},
    {"Zoom4", "4\u00d7 (28 pixels a cell)", "Ctrl+4", "Zoom 4\u00d7", "Show the map four times as large"},
    {"Playtest", "Play-test level", "F9", "Play-test level",
     "Play the current level in the play-test engine, unsaved changes included, without saving the game folder"},
    {"PlaytestHere", "Play-test from here", "Shift+F9", "Play-test from here",
     "Play the current level with the player starting at the cell under the mouse pointer, facing the direction "
     "chosen beside the button"},
    {"PlaytestEngines", "Play-test engines...", "", "Play-test engines",
     "Set up the programs that play-test a level: source ports and DOSBox"},
};

// One slot of a menu. A separator or a submenu leaves the action empty, and the test goes on to
// the next slot before it would compare that field.
struct ExpectedEntry {
    const char* caption;  // "-" for a separator
    const char* action;   // the action the entry runs
};

struct ExpectedMenu {
    // Compared with its ampersand, which marks the keyboard mnemonic: &File answers to F.
    const char* title;
    std::vector<ExpectedEntry> entries;
};

// Left to right as on the menu bar. An entry's caption may differ from its action's: "&Test your
// project!" runs Dos, whose own caption is Dos. Entries may also name actions that kActions leaves
// out, such as RenameLevel or Exit1, whose hints are then not checked here.
const std::vector<ExpectedMenu> kMenus = {
    {"&File",
     {{"Connect", "Connect"},
      {"Recent folders", ""},  // a submenu
      {"Save all", "Save_all"},
      {"&Test your project!", "Dos"},
      {"-", ""},
      {"&Import level", "Level_import"},
      {"&Export level", "Level_export"},
      {"-", ""},
      {"Unpack to folder\u2026", "UnpackTree"},
      {"Pack from folder\u2026", "PackTree"},
      {"-", ""},
      {"E&xit", "Exit1"}}},
    {"&Map",
     {{"Previous level", "PriorLevel"},
      {"Next level", "NextLevel"},
      {"-", ""},
      {"Save as BMP", "SaveBMP"},
      {"Save view as PNG", "SavePNG"},
      {"Print level", "PrintMap"},
      {"-", ""},
      {"Check level", "CheckLevel"},
      {"-", ""},
      {"Play-test level", "Playtest"},
      {"Play-test from here", "PlaytestHere"},
      // The map page's edit modes and tools, for their keys.
      {"-", ""},
      {"Edit map", "EditMapMode"},
      {"Edit objects", "EditObjectsMode"},
      {"Edit floor", "EditFloorMode"},
      {"-", ""},
      {"Paint", "PaintTool"},
      {"Dropper", "DropperTool"},
      {"Fill", "FillTool"},
      {"Select", "SelectTool"}}},
    {"&Level",
     {{"Rename\u2026", "RenameLevel"},
      {"Copy level to\u2026", "CopyLevelTo"},
      {"Swap with\u2026", "SwapLevelWith"},
      {"-", ""},
      {"Clear level", "ClearLevel"}}},
    {"&Edit",
     {{"Cut", "Cut"},
      {"Copy", "Copy"},
      {"Paste", "Paste"},
      {"Clipboard-manager", "ClpMan"},
      {"Delete", "Delete"},
      {"-", ""},
      {"Undo", "Undo"},
      {"Redo", "Redo"},
      {"-", ""},
      {"Find and replace\u2026", "FindReplace"}}},
    {"&View",
     {{"Textured view", "TexturedView"},
      {"Floors in the ceiling colour", "CeilingFloors"},
      {"3D view", "View3D"},
      {"Minimap", "ShowMinimap"},
      {"-", ""},
      {"Zoom in", "ZoomIn"},
      {"Zoom out", "ZoomOut"},
      {"-", ""},
      {"1\u00d7 (7 pixels a cell)", "Zoom1"},
      {"2\u00d7 (14 pixels a cell)", "Zoom2"},
      {"3\u00d7 (21 pixels a cell)", "Zoom3"},
      {"4\u00d7 (28 pixels a cell)", "Zoom4"},
      {"-", ""},
      {"Grid and rulers", "ShowGrid"}}},
    {"E&xtra",
     {{"AutoFloor (tm)", "AutoInsert"},
      {"Professional mode", "ProfMode"},
      {"List VGAGRAPH Chunks", "ChunksListerAction"}}},
    {"&Settings", {{"Play-test engines...", "PlaytestEngines"}}},
    {"&Help", {{"Help topics", "HelpTopics"}, {"Help on help", "helponhelp"}, {"-", ""}, {"Info...", "Infobox"}}},
};

// Left to right. A name is matched with the combo box's own object name where the slot holds one,
// and with the action's object name otherwise; a dash stands for a separator.
const char* const kToolBar[] = {
    "Level_import",
    "Level_export",
    "-",
    "PriorLevel",
    "NextLevel",
    "LevelBox",
    "-",
    "SaveBMP",
    "PrintMap",
    "-",
    "Cut",
    "Copy",
    "Paste",
    "ClpMan",
    "Delete",
    "-",
    "Undo",
    "Redo",
    "-",
    "AutoInsert",
    "ProfMode",
    "ChunksListerAction",
    "-",
    "TexturedView",
    "ZoomIn",
    "ZoomOut",
    "CheckLevel",
    "-",
    "Playtest",
    "PlaytestHere",
    "PlaytestDifficulty",
    "PlaytestFacing",
};

// The action an entry runs: itself, or the action its alias forwards to.
std::string RunsAction(const QAction* entry) {
    // An unset property comes back as an invalid QVariant, which marks an entry that is the action
    // itself. An alias is an object of its own and carries the target's name here, so its object
    // name would not tell what it runs.
    const QVariant target = entry->property("runsAction");
    return (target.isValid() ? target.toString() : entry->objectName()).toStdString();
}

}  // namespace

// Checks both ways: each table row must exist in the window, and each action added to the window
// itself must have a row. Actions that sit just in menus are outside the second check.
TEST_F(WindowTest, EveryActionHasItsCaptionShortcutAndHint) {
    std::vector<std::string> names;
    for (const ExpectedAction& e : kActions) {
        SCOPED_TRACE(e.name);
        names.emplace_back(e.name);
        const QAction* a = window->findChild<QAction*>(e.name);
        // Stops the test at a missing action, since the lines below dereference it; the trace
        // names the row.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), e.caption);
        // PortableText gives the same English key names on each platform, where the native form
        // could be translated or use symbols.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), e.shortcut);
        if (e.shortHint) {
            EXPECT_EQ(a->toolTip().toStdString(), e.shortHint);
            EXPECT_EQ(a->statusTip().toStdString(), e.longHint);
        } else {
            EXPECT_FALSE(a->toolTip().isEmpty());
            EXPECT_EQ(a->toolTip(), a->statusTip());
        }
    }
    // No action beyond the table carries a shortcut of the window.
    for (const QAction* a : window->actions())
        EXPECT_NE(std::find(names.begin(), names.end(), a->objectName().toStdString()), names.end())
            << a->objectName().toStdString();
}

TEST_F(WindowTest, MenusHoldEveryEntryInOrder) {
    const QList<QAction*> bar = window->menuBar()->actions();
    // bar[m] is read without a bounds check of its own, so the counts must agree first.
    ASSERT_EQ(static_cast<std::size_t>(bar.size()), kMenus.size());
    for (std::size_t m = 0; m < kMenus.size(); ++m) {
        SCOPED_TRACE(kMenus[m].title);
        EXPECT_EQ(bar[m]->text().toStdString(), kMenus[m].title);
        const QList<QAction*> entries = bar[m]->menu()->actions();
        // A missing or extra separator fails here as well, and the test ends instead of comparing
        // shifted slots.
        ASSERT_EQ(static_cast<std::size_t>(entries.size()), kMenus[m].entries.size());
        for (std::size_t i = 0; i < kMenus[m].entries.size(); ++i) {
            const ExpectedEntry& e = kMenus[m].entries[qsizetype(i)];
            if (std::string(e.caption) == "-") {
                EXPECT_TRUE(entries[qsizetype(i)]->isSeparator()) << i;
                continue;
            }
            EXPECT_EQ(entries[qsizetype(i)]->text().toStdString(), e.caption);
            // A submenu such as Recent folders runs nothing itself, so just its caption is
            // checked.
            if (entries[qsizetype(i)]->menu())
                continue;
            EXPECT_EQ(RunsAction(entries[qsizetype(i)]), e.action);
            // The Level menu's entries are actions of their own, without shortcuts.
            if (const QAction* action = window->Action(e.action); std::string(e.action) != "Exit1" && action) {
                // The entry has to show its target's shortcut: "&Test your project!" must show
                // Ctrl+D, the one kActions gives Dos. Exit1 and names that window->Action() does
                // not find are left out.
                EXPECT_EQ(entries[qsizetype(i)]->shortcut(), action->shortcut()) << e.caption;
            }
        }
    }
}

TEST_F(WindowTest, ToolBarButtonsFollowTheirOrderAndShowTheShortHint) {
    // A tool bar lists separators and embedded widgets among its actions, so position i matches
    // row i.
    const QList<QAction*> buttons = window->ToolBar1->actions();
    ASSERT_EQ(static_cast<std::size_t>(buttons.size()), std::size(kToolBar));
    for (std::size_t i = 0; i < std::size(kToolBar); ++i) {
        if (std::string(kToolBar[i]) == "-") {
            EXPECT_TRUE(buttons[qsizetype(i)]->isSeparator()) << i;
            continue;
        }
        // widgetForAction returns the embedded widget, or the button made for a plain action; the
        // cast yields null for a button, which then falls through to the checks below.
        if (auto* chooser = qobject_cast<QComboBox*>(window->ToolBar1->widgetForAction(buttons[qsizetype(i)]))) {
            EXPECT_EQ(chooser->objectName().toStdString(), kToolBar[i]);
            EXPECT_FALSE(chooser->toolTip().isEmpty());
            continue;
        }
        EXPECT_EQ(buttons[qsizetype(i)]->objectName().toStdString(), kToolBar[i]);
        auto* button = qobject_cast<QToolButton*>(window->ToolBar1->widgetForAction(buttons[qsizetype(i)]));
        ASSERT_NE(button, nullptr);
        // Together with the first test, which ties the action's tool tip to shortHint, this puts
        // the short hint on the button.
        EXPECT_EQ(button->toolTip(), buttons[qsizetype(i)]->toolTip());
    }
}

TEST_F(WindowTest, AMenuAliasRunsItsActionAndFollowsItsState) {
    REQUIRE_SHAREWARE();
    QMenu* file = window->menuBar()->actions()[0]->menu();
    // Position 3 of the File table, counting from 0: Connect, Recent folders, Save all, then
    // "&Test your project!". A change to the top of that menu has to be followed here.
    QAction* test = file->actions()[3];
    EXPECT_FALSE(test->isEnabled());
    ConnectShareware();
    // Comes before trigger(), which does nothing on a disabled action.
    EXPECT_TRUE(test->isEnabled());
    test->trigger();
    // One trigger must launch once; an alias wired up twice would give 2.
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(WindowTest, PagesAndTabsCarryTheirNamesAndCaptions) {
    struct Tab {
        const char* name;
        const char* caption;
    };
    const Tab main[] = {
        {"Map", "Walls"},
        {"Object", "Objects"},
        {"Floor", "Floor"},
        {"Graphics", "Graphics"},
        {"Sounds", "Digitized sound"},
        {"Music", "Music/AdLib sounds"},
        {"Fonts", "Fonts"},
        {"Endscreens", "Endscreens"},
        {"Endart", "Endart/ReadThis!"},
        {"Demos", "Demos"},
        {"Advanced", "Descriptions and symbols"},
        {"Objecttypes", "Objecttypes"},
    };
    // The 12 matches the rows of main and the loop bound below; a new page needs all three
    // changed.
    ASSERT_EQ(window->MainPage->count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(window->MainPage->widget(i)->objectName().toStdString(), main[i].name);
        EXPECT_EQ(window->MainPage->tabText(i).toStdString(), main[i].caption);
    }
    ASSERT_EQ(window->ViewControl->count(), 2);
    EXPECT_EQ(window->ViewControl->widget(0)->objectName(), "ViewMain");
    EXPECT_EQ(window->ViewControl->tabText(0), "Quorvik main page");
    EXPECT_EQ(window->ViewControl->widget(1)->objectName(), "ViewEdit");
    EXPECT_EQ(window->ViewControl->tabText(1), "Map editing page");
    for (const char* name : {"SpeedButton_Connect", "SpeedButton_SaveAll", "SpeedButton_Dos", "SpeedButton_HelpTopics"})
        EXPECT_NE(window->findChild<QToolButton*>(name), nullptr) << name;
    EXPECT_EQ(window->SpeedButton_Connect->toolTip(), "Connect");
    // Compared with the action instead of a literal, so the hint's wording stays in kActions
    // alone.
    EXPECT_EQ(window->SpeedButton_Dos->statusTip(), window->Action("Dos")->statusTip());
    // At least 814 by 545 client pixels where the screen has room (wider for every tab of the main page).
    const QSize opened = window->DefaultSize(QSize(1280, 1024));
    EXPECT_GE(opened.width(), 814);
    // The window's height includes the menu bar, so it is taken off to compare the area beneath
    // it.
    EXPECT_GE(opened.height() - window->menuBar()->height(), 545);
}

TEST_F(WindowTest, TheStatusBarShowsTheLongHintUnderTheMouse) {
    auto* button = qobject_cast<QToolButton*>(window->ToolBar1->widgetForAction(window->Action("PriorLevel")));
    ASSERT_NE(button, nullptr);
    // Without a position the pointer goes to the button's centre.
    QTest::mouseMove(button);
    // The status tip arrives through the event loop, so the text is polled for up to 1000 ms
    // instead of read at once. It is PriorLevel's longHint.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->StatusBar1->currentMessage() == "Switch to previous level"; }, 1000))
        << window->StatusBar1->currentMessage().toStdString();
}

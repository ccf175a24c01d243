// SPDX-License-Identifier: GPL-3.0-or-later
// "Recent folders" in the File menu and the main window's size and position between runs.
#include <QAction>
#include <QDir>
#include <QMenu>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "ui/EditorSettings.h"
#include "ui/RecentFolders.h"

namespace {

// Brings a path into the form the menu shows, with redundant and trailing separators removed.
QString Path(const fs::path& p) { return QDir::cleanPath(QString::fromStdString(p.string())); }

class RecentFoldersTest : public WindowTest {
protected:
    void SetUp() override {
        // Cleared before the base class sets up, so that neither folders nor window geometry
        // stored by another test are loaded.
        EditorSettings()->clear();
        WindowTest::SetUp();
    }
    QStringList MenuTexts() const {
        QStringList texts;
        for (const QAction* a : window->RecentFoldersMenu->actions())
            texts << a->text();
        return texts;
    }
};

TEST_F(RecentFoldersTest, AConnectedFolderComesFirstAndReconnectsAsItWasConnected) {
    REQUIRE_SHAREWARE();
    // Two copies of the same game, so that the entries differ in folder and recognition and not in
    // content.
    TempDir automatic, userDefined;
    automatic.CopyFrom(SharewareDir());
    userDefined.CopyFrom(SharewareDir());
    EXPECT_FALSE(window->RecentFoldersMenu->isEnabled());  // nothing connected yet

    // The second argument turns user-defined recognition on. The flag in RecentFolder has the
    // opposite sense, where true means automatic.
    ASSERT_TRUE(window->ConnectAtStart(automatic.path().string(), false, 0, ""));
    Manager->Disconnect();
    ASSERT_TRUE(window->ConnectAtStart(userDefined.path().string(), true, 10, "WL1"));
    Manager->Disconnect();
    window->UpdateTabState();
    EXPECT_EQ(MenuTexts(), QStringList({"&1 " + Path(userDefined.path()) + " (user-defined: 10 levels, WL1)",
                                        "&2 " + Path(automatic.path()) + " (automatic)"}));

    // The menu entry sets the recognition itself, whatever the last connect left in G.
    G->AutoDetectGame = true;
    G->LevelCount = 60;
    G->Extension = "WL6";
    window->RecentFoldersMenu->actions()[0]->trigger();
    ASSERT_EQ(G->ConnectState, 1);
    EXPECT_EQ(Manager->Folder.Directory, userDefined.path().string());
    EXPECT_FALSE(G->AutoDetectGame);
    EXPECT_EQ(G->LevelCount, 10);
    EXPECT_EQ(G->Extension, "WL1");
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Active);

    // While connected, the other entry connects that folder instead, with automatic recognition.
    window->RecentFoldersMenu->actions()[1]->trigger();
    ASSERT_EQ(G->ConnectState, 1);
    EXPECT_EQ(Manager->Folder.Directory, automatic.path().string());
    EXPECT_TRUE(G->AutoDetectGame);
    EXPECT_EQ(MenuTexts().size(), 2);
    EXPECT_TRUE(MenuTexts()[0].startsWith("&1 " + Path(automatic.path()) + " (automatic)"));
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(RecentFoldersTest, AFolderThatNoLongerExistsIsRemovedWithAMessage) {
    TempDir kept;
    std::string gone;
    {
        // The folder is deleted when `removed` goes out of scope; only its path is kept.
        TempDir removed;
        gone = removed.path().string();
    }
    AddRecentFolder({QString::fromStdString(gone), true, 0, {}});
    AddRecentFolder({QString::fromStdString(kept.path().string()), true, 0, {}});
    // AddRecentFolder changes the stored list, so the menu has to be rebuilt to show it. The
    // newest entry comes first, which puts the missing folder at index 1.
    window->RecentFolders->Rebuild();
    ASSERT_EQ(MenuTexts().size(), 2);

    window->RecentFoldersMenu->actions()[1]->trigger();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text,
              "The folder \"" + gone + "\" no longer exists. It has been removed from the recent folders.");
    EXPECT_EQ(messages.sink.shown[0].title, "Recent folders");
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(G->ConnectState, 0);
    // The menu is updated through the event loop and not during the click, so pending events are
    // handled before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(MenuTexts(), QStringList({"&1 " + Path(kept.path()) + " (automatic)"}));
}

TEST_F(RecentFoldersTest, TheListKeepsTheNewestEightOnceEach) {
    // Entries alternate: even numbers are automatic, odd ones user-defined. Entry 9, for example,
    // gets 30 + 9 = 39 levels and the extension M9.
    for (int i = 0; i < 10; ++i)
        AddRecentFolder({QStringLiteral("/games/mod%1").arg(i), i % 2 == 0, 30 + i, QStringLiteral("M%1").arg(i)});
    AddRecentFolder({QStringLiteral("/games/mod5/"), true, 0, {}});  // the same folder again, connected anew
    const QList<RecentFolder> list = LoadRecentFolders();
    ASSERT_EQ(list.size(), 8);
    // After the loop the list holds mod9 down to mod2, since 0 and 1 were pushed out. Adding mod5
    // again, with its trailing slash dropped, moves it to the front instead of storing it twice.
    const int order[] = {5, 9, 8, 7, 6, 4, 3, 2};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list[i].folder, QStringLiteral("/games/mod%1").arg(order[i])) << i;
    EXPECT_EQ(list[0], (RecentFolder{"/games/mod5", true, 0, {}}));
    EXPECT_EQ(list[1], (RecentFolder{"/games/mod9", false, 39, "M9"}));
    EXPECT_EQ(RecentFolderText(1, list[1]), "&2 /games/mod9 (user-defined: 39 levels, M9)");
    // Qt reads a single ampersand in a menu text as a shortcut mark, so the one in the folder name
    // has to be doubled to be shown.
    EXPECT_EQ(RecentFolderText(0, {"/games/R&D", true, 0, {}}), "&1 /games/R&&D (automatic)");
}

TEST_F(RecentFoldersTest, TheWindowComesBackWithItsSizeAndPosition) {
    const QSize size(1000, 700);
    const QPoint position(40, 30);
    window->resize(size);
    window->move(position);
    // The window system may apply the new geometry with a delay; closing earlier could store the
    // old values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size && window->pos() == position; }, 2000));
    ExitByMenu();
    ASSERT_TRUE(window->ShutDown());

    // The new window is constructed before the assignment destroys the old one, so the geometry
    // must have been stored by the time ShutDown returned.
    window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->pos(), position);
}

}  // namespace

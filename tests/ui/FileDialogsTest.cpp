// SPDX-License-Identifier: GPL-3.0-or-later
// Where the pages' file dialogs open and which file names they propose.
#include <QDir>
#include <QListWidget>
#include <QScrollBar>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "platform/widgets/FileDialog.h"
#include "ui/EditorSettings.h"
#include "ui/FileDialogs.h"

namespace {

class FileDialogsTest : public PageTest {
protected:
    void SetUp() override {
        REQUIRE_SHAREWARE();
        PageTest::SetUp();
        // Remembered folders live in the settings and would outlast a test. They are removed
        // before and after each one, so every test starts with the game folder as the default.
        EditorSettings()->remove(QStringLiteral("FileDialogs"));
        if (!HasFatalFailure())
            ConnectShareware();
    }
    void TearDown() override {
        EditorSettings()->remove(QStringLiteral("FileDialogs"));
        PageTest::TearDown();
    }
    // The tab is chosen before the index because the tabs share ScrollBar1. What an index means
    // depends on the tab: 14 is wall 14, but picture 17, as pictures start at chunk 3.
    void ShowGraphicsTab(const char* tab, int index) {
        window->MainPage->setCurrentWidget(Child<QWidget>("Graphics"));
        Child<QTabWidget>("GraphicsPageControl")->setCurrentWidget(Child<QWidget>(tab));
        Child<QScrollBar>("ScrollBar1")->setValue(index);
    }
    // The one dialog `act` shows, cancelled.
    platform::FileDialogRecord DialogOf(const std::function<void()>& act) {
        dialogs.sink.shown.clear();
        // An empty answer stands for Cancel, so nothing is written and the remembered folder is
        // left as it was.
        dialogs.sink.Script({std::nullopt});
        act();
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The
        // next line therefore has to cope with an empty list itself.
        EXPECT_EQ(dialogs.sink.shown.size(), 1u);
        return dialogs.sink.shown.empty() ? platform::FileDialogRecord{} : dialogs.sink.shown[0];
    }
    fs::path Folder() const { return fs::path(Manager->Folder.Directory); }

    platform::ScopedFileDialogRecorder dialogs;
};

TEST_F(FileDialogsTest, DialogsOpenInTheGameFolderAndProposeANameForTheItem) {
    struct Case {
        const char* what;
        std::function<void()> act;
        platform::FileDialogKind kind;
        const char* name;  // proposed in the game folder; null for an open dialog
    };
    const Case cases[] = {
        {"picture",
         [this] {
             ShowGraphicsTab("Tab_VGAGraph", 14);
             Click("BtExportBmp");
         },
         platform::FileDialogKind::Save, "picture_017.bmp"},
        {"wall",
         [this] {
             ShowGraphicsTab("Tab_Walls", 14);
             Click("BtExportBmp");
         },
         platform::FileDialogKind::Save, "wall_014.bmp"},
        {"sprite import",
         [this] {
             ShowGraphicsTab("Tab_Sprites", 3);
             Click("BtImportBmp");
         },
         platform::FileDialogKind::Open, nullptr},
        {"song",
         [this] {
             window->MainPage->setCurrentWidget(Child<QWidget>("Music"));
             auto* list = Child<QListWidget>("ListBox_IMF");
             const auto found = list->findItems(QStringLiteral("\"CORNER\""), Qt::MatchContains);
             // A failure here leaves only the lambda. No dialog is shown then, and DialogOf
             // reports that as well.
             ASSERT_EQ(found.size(), 1);
             list->setCurrentItem(found[0]);
             Click("BtExportImfWav");
         },
         platform::FileDialogKind::Save, "CORNER.wav"},
        {"digitized sound",
         [this] {
             window->MainPage->setCurrentWidget(Child<QWidget>("Sounds"));
             Child<QScrollBar>("ScrollBar2")->setValue(2);
             Click("BtExportWav");
         },
         platform::FileDialogKind::Save, "sound_002.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::FileDialogRecord shown = DialogOf(c.act);
        EXPECT_EQ(shown.kind, c.kind);
        // For a save dialog `directory` holds the folder together with the proposed file name; for
        // an open dialog it is the folder alone.
        const fs::path expected = c.name ? Folder() / c.name : Folder();
        EXPECT_EQ(fs::path(shown.directory), expected);
        EXPECT_NE(fs::path(shown.directory).parent_path(), fs::current_path()) << "never the working directory";
    }
}

// A file chosen elsewhere makes its folder the start of the next dialog for that kind only.
TEST_F(FileDialogsTest, TheLastFolderOfAKindIsRemembered) {
    TempDir elsewhere;
    ShowGraphicsTab("Tab_Walls", 14);
    dialogs.sink.shown.clear();
    // A real choice, unlike the cancelled dialogs of DialogOf: the wall is written there and the
    // folder becomes the remembered one.
    dialogs.sink.Script({(elsewhere.path() / "mine.bmp").string()});
    Click("BtExportBmp");
    ASSERT_TRUE(fs::exists(elsewhere.path() / "mine.bmp"));

    ShowGraphicsTab("Tab_VGAGraph", 0);
    // Only the folder carries over. The name again follows the item shown, here index 0 and so
    // chunk 3, and not the "mine" chosen before.
    EXPECT_EQ(fs::path(DialogOf([this] { Click("BtExportBmp"); }).directory), elsewhere.path() / "picture_003.bmp");
    EXPECT_EQ(fs::path(DialogOf([this] { Click("BtImportBmp"); }).directory), elsewhere.path()) << "BMP files alike";
    window->MainPage->setCurrentWidget(Child<QWidget>("Sounds"));
    // The parent is compared because the save dialog's path ends in the proposed file name.
    EXPECT_EQ(fs::path(DialogOf([this] { Click("BtExportWav"); }).directory).parent_path(), Folder())
        << "WAV files start in the game folder still";

    // A remembered folder that is gone falls back to the game folder; without a game, home.
    const fs::path& gone = elsewhere.path();
    // The setting still names this folder, so StartFolderFor has to notice that it no longer
    // exists.
    fs::remove_all(gone);
    EXPECT_EQ(fs::path(StartFolderFor("bmp")), Folder());
    // With the remembered folder gone and no game connected, both earlier choices fail and the
    // home folder is what remains.
    Manager->Disconnect();
    window->UpdateTabState();
    EXPECT_EQ(StartFolderFor("bmp"), QDir::homePath().toStdString());
}

}  // namespace

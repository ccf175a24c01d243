// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic connect of the other shipped versions, and the offer for a game it does not know.
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cctype>
#include <fstream>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "mapeditor/GameFacts.h"
#include "ui/TOpenFileForm.h"

namespace {

using platform::MsgResult;

// The shareware files in `dir` under the extension `ext`, the names in lower case when `lower`;
// MAPHEAD keeps its first `present` levels and has `slotCount` slots, the others 0.
void MakeRenamedGame(const fs::path& dir, const std::string& ext, bool lower, int present, int slotCount) {
    for (const auto& entry : fs::directory_iterator(SharewareDir())) {
        // The stem drops the old extension: MAPHEAD.WL1 with "SDM" becomes MAPHEAD.SDM, and
        // maphead.sdm when `lower` is set.
        std::string name = entry.path().stem().string() + "." + ext;
        if (lower)
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        fs::copy_file(entry.path(), dir / name);
        // A copy takes over the permissions of its source. From a read-only file it would be
        // read-only too, and MAPHEAD could not be rewritten below.
        fs::permissions(dir / name, fs::perms::owner_write, fs::perm_options::add);
        // Compares the source's stem and not the new name, which may be in lower case by now.
        if (entry.path().stem() != "MAPHEAD")
            continue;
        std::string head = ReadText(entry.path());
        // The slots are 4 bytes each and follow 2 leading bytes, so 100 slots make 402 bytes.
        // Growing the string fills the new slots with zeros.
        head.resize(2 + 4 * static_cast<std::size_t>(slotCount), '\0');
        // With `present` 2 the zeros start at byte 2 + 4 * 2 = 10, which leaves slots 0 and 1.
        // `present` must not exceed `slotCount`, or the start would lie past the end.
        std::fill(head.begin() + 2 + 4 * present, head.end(), '\0');
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << head;
    }
}

// Only prepares the answer, so it has to be called before the Connect action opens the dialog. The
// folder is captured by value because the handler runs later.
void AnswerAutoConnect(const fs::path& folder) {
    WhenModal<TOpenFileForm>([folder](TOpenFileForm* d) {
        EXPECT_TRUE(d->SetFolder(QString::fromStdString(folder.string())));
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
}

TEST_F(WindowTest, TheOtherShippedVersionsConnectAutomatically) {
    REQUIRE_SHAREWARE();
    struct Case {
        const char* ext;
        bool lower;
        int present, slotCount;
        int levels;
        const char* title;   // the game as the title names it
        const char* facts;   // the game whose facts and object type serve
        const char* header;  // the graphics header the Images tab's note names
    };
    const Case cases[] = {
        {"SDM", true, 2, 100, 21, "Spear Of Destiny demo", "SOD", "GFXV_SDM.H"},
        {"SD2", false, 10, 100, 21, "Spear Of Destiny: Return to Danger", "SOD", "GFXV_SOD.H"},
        {"sd3", true, 10, 100, 21, "Spear Of Destiny: Ultimate Challenge", "SOD", "GFXV_SOD.H"},
        {"WL3", false, 10, 100, 30, "Wolfenstein 3D, episodes 1 to 3", "WL6", "GFXV_WL6.H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        // A new folder for each case keeps the files of one game from lying beside those of the
        // next.
        TempDir dir;
        MakeRenamedGame(dir.path(), c.ext, c.lower, c.present, c.slotCount);
        messages.sink.shown.clear();
        AnswerAutoConnect(dir.path());
        window->Action("Connect")->trigger();
        // The later checks read the loaded game, so a failed connect ends the test, with the first
        // message shown as the reason.
        ASSERT_EQ(G->ConnectState, 1) << (messages.sink.shown.empty() ? "" : messages.sink.shown[0].text);
        EXPECT_TRUE(messages.sink.shown.empty());
        EXPECT_EQ(G->LevelCount, c.levels);
        // The extension is expected in upper case however the files are written: "sd3" on disk
        // gives "SD3".
        std::string upper = c.ext;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return std::toupper(ch); });
        EXPECT_EQ(G->Extension, upper);
        // The level count comes from the kind of game and not from the filled slots: the SDM case
        // reports 21 levels, of which 2 are present and 19 absent.
        int present = 0;
        for (int i = 0; i < G->LevelCount; ++i)
            present += !Manager->Levels.Maps->Grid(i).Absent;
        EXPECT_EQ(present, c.present);
        EXPECT_TRUE(window->windowTitle().contains(QString::fromLatin1(c.title)))
            << window->windowTitle().toStdString();
        EXPECT_EQ(ConnectedGameFacts().game, c.facts);
        EXPECT_NE(G->GameType, 0) << "the object type of the game whose tables it uses";
        EXPECT_NE(G->TypeDescription.find(c.facts), std::string::npos) << G->TypeDescription;
        window->MainPage->setCurrentWidget(window->findChild<QWidget*>("Graphics"));
        auto* tabs = window->findChild<QTabWidget*>("GraphicsPageControl");
        tabs->setCurrentWidget(window->findChild<QWidget*>("Tab_VGAGraph"));
        const QString note = window->findChild<QLabel*>("Label42")->text();
        EXPECT_TRUE(note.endsWith(QString("mapped in %1).").arg(c.header))) << note.toStdString();
        // Back to the first tabs and disconnected, so that the next case starts with neither the
        // pages nor the game of this one.
        tabs->setCurrentIndex(0);
        window->MainPage->setCurrentIndex(0);
        Manager->Disconnect();
        window->UpdateTabState();
    }
}

TEST_F(WindowTest, AnotherGamesMapheadIsNamedAndOfferedAsAUserDefinedGame) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    MakeRenamedGame(dir.path(), "abc", true, 10, 100);
    // Shows that the inner handler ran at all; its expectations would otherwise be skipped without
    // a failure.
    bool offered = false;
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        EXPECT_TRUE(d->SetFolder(QString::fromStdString(dir.path().string())));
        // The click comes before the second handler is set up, so that handler is meant for the
        // dialog opened by the offer and not for this one.
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        // The offer, answered Yes, opens the dialog again with the game proposed.
        WhenModal<TOpenFileForm>([&](TOpenFileForm* again) {
            offered = true;
            EXPECT_TRUE(again->UserDefined->isChecked());
            EXPECT_EQ(again->Edit2->text(), "ABC");
            // 10 of the 100 slots are filled, and it is the filled ones that are proposed.
            EXPECT_EQ(again->Edit1->text(), "10") << "the levels its MAPHEAD holds";
            EXPECT_EQ(fs::path(again->Folder().toStdString()), dir.path());
            QTest::mouseClick(again->BitBtn1, Qt::LeftButton);
        });
    });
    // The answer is queued in advance, because the offer appears while the action is still
    // running.
    messages.sink.Script({MsgResult::Yes});
    window->Action("Connect")->trigger();
    ASSERT_FALSE(messages.sink.shown.empty());
    // A reference into the list of messages, so it must not be used after the list is cleared
    // further down.
    const platform::MessageRecord& offer = messages.sink.shown[0];
    EXPECT_EQ(offer.buttons, platform::MsgButtons::YesNo);
    EXPECT_NE(offer.text.find("It holds maphead.abc, the files of a game that is not recognised automatically."),
              std::string::npos)
        << offer.text;
    EXPECT_NE(offer.text.find("Connect the folder as a user-defined game with the extension 'ABC'?"), std::string::npos)
        << offer.text;
    EXPECT_TRUE(offered);
    // The offer is the only message: connecting as a user-defined game adds none.
    EXPECT_EQ(messages.sink.shown.size(), 1u);
    ASSERT_EQ(G->ConnectState, 1);
    EXPECT_FALSE(G->AutoDetectGame);
    EXPECT_EQ(G->LevelCount, 10);
    EXPECT_EQ(G->Extension, "ABC");

    // Answered No, nothing more is shown and nothing is connected.
    Manager->Disconnect();
    window->UpdateTabState();
    messages.sink.shown.clear();
    messages.sink.Script({MsgResult::No});
    // Prepares an answer for one dialog only, since after a No the dialog is not expected to open
    // again.
    AnswerAutoConnect(dir.path());
    window->Action("Connect")->trigger();
    EXPECT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(G->ConnectState, 0);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Levels by name driven as a user drives them: the level box, the Level menu and the undo
// history each level keeps, on scratch copies of the shareware game.
#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "UiTestSupport.h"
#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "mapeditor/LevelSteps.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Undo.h"
#include "platform/GameFile.h"
#include "support/RunCommand.h"
#include "ui/LevelTools.h"
#include "ui/MapPage.h"
#include "ui/Translations.h"

namespace {

// Both planes of a level as values, so that a state taken before an edit can be compared with the
// one after it.
struct Planes {
    Plane walls{}, objects{};
    bool operator==(const Planes&) const = default;
};

Planes PlanesOf(int level) {
    Planes p;
    Manager->Levels.Maps->Grid(level).GetPlanes(p.walls, p.objects);
    return p;
}

std::string NameOf(int level) { return Manager->Levels.Maps->Grid(level).Name; }

class LevelToolsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip during SetUp keeps the test body from running, so the tests of this class need no
        // check of their own for the data.
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware data not found";
    }
    // Sets `box`, which is null until then. Type and Entry go through it, so each test connects a
    // game and then calls this before using them.
    void Show() {
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        box = window->findChild<QComboBox*>("LevelBox");
        ASSERT_NE(box, nullptr);
    }
    // Types into the level box as a user does and presses Enter.
    void Type(const QString& text) {
        box->lineEdit()->setFocus();
        // The typed text has to replace the current entry; without the selection it would be
        // inserted into it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }
    // Answers the next input dialog with `text` (OK), then runs the Level menu entry `name`.
    void Answer(const char* name, const QString& text) {
        // The handler is set up before the action is triggered, because the dialog opens and is
        // answered while the trigger is still running.
        WhenModal<QInputDialog>([text](QInputDialog* d) {
            d->setTextValue(text);
            d->accept();
        });
        window->findChild<QAction*>(name)->trigger();
    }
    // The index in the box is the level number, both counted from 0.
    QString Entry(int level) const { return box->itemText(level); }
    QAction* A(const char* name) { return window->Action(name); }

    QComboBox* box = nullptr;
};

TEST_F(LevelToolsTest, TheLevelBoxJumpsToLevel47OfSixtyByNumberAndByName) {
    game.CopyFrom(SharewareDir());
    // The copy is enlarged by the command line program before the editor opens it. The quotes keep
    // a path with spaces in one piece.
    const CommandRun grow = RunCommand("'" + std::string(QUORVIK_CLI) + "' levels '" + game.path().string() +
                                       "' --count 60 --extension USR");
    ASSERT_EQ(grow.exitCode, 0) << grow.err;
    // The count and the extension have to match those given to the command above.
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), true, 60, "USR"));
    Show();
    ASSERT_EQ(box->count(), 60);
    // An entry is the two-digit number, two spaces and the name. Levels count from 0 and the added
    // names from 1, so level 47 reads "47  MAP 48".
    EXPECT_EQ(box->itemText(47).toStdString(), "47  " + NameOf(47));
    EXPECT_EQ(NameOf(47), "MAP 48") << "the fixture's added levels";
    Type(QStringLiteral("47"));
    EXPECT_EQ(Manager->Levels.CurrentLevel, 47);
    EXPECT_EQ(window->findChild<QLabel*>("LevelName")->text(), QStringLiteral("MAP 48"));
    EXPECT_TRUE(A("PriorLevel")->isEnabled());
    // Part of a name, in any case: the first level holding it.
    Type(QStringLiteral("wolf1 map3"));
    // The names count from 1 as well: "Wolf1 Map1" is level 0, so the third map is level 2.
    EXPECT_EQ(Manager->Levels.CurrentLevel, 2);
    EXPECT_EQ(box->currentIndex(), 2);
    // What names no level leaves the level as it is.
    for (const char* none : {"60", "no such level", "-1"}) {
        // "60" is one past the last level, as 60 levels run from 0 to 59.
        Type(QString::fromLatin1(none));
        EXPECT_EQ(Manager->Levels.CurrentLevel, 2) << none;
    }
    // Picking from the list, as the mouse does.
    box->activated(59);
    // Emitting the signal is enough to switch the level. 59 is the last one, so there is no next
    // level to go to.
    EXPECT_EQ(Manager->Levels.CurrentLevel, 59);
    EXPECT_FALSE(A("NextLevel")->isEnabled());
    // The level actions move the box along.
    A("PriorLevel")->trigger();
    EXPECT_EQ(box->currentIndex(), 58);
}

TEST_F(LevelToolsTest, RenameRefusesWhatTheGameCannotStoreAndIsUndone) {
    ConnectShareware();
    Show();
    // One case for each rule: one character over the limit, a single letter outside ASCII, and no
    // character at all.
    const struct {
        QString name;
        const char* refusal;
    } refused[] = {
        {QString(17, QChar(u'A')), "at most 16 characters"},
        {QString::fromUtf8("Caf\u00e9"), "plain ASCII"},
        {QString(), "at least one character"},
    };
    for (const auto& r : refused) {
        // Cleared for each case, so that the count of one below refers to this refusal alone.
        messages.sink.shown.clear();
        Answer("RenameLevel", r.name);
        ASSERT_EQ(messages.sink.shown.size(), 1u) << r.refusal;
        EXPECT_NE(messages.sink.shown[0].text.find(r.refusal), std::string::npos) << messages.sink.shown[0].text;
        EXPECT_EQ(NameOf(0), "Wolf1 Map1");
        // A refused name must not leave the maps marked as changed, as if there were something to
        // save.
        EXPECT_FALSE(G->MapsChanged());
    }
    const QString sixteen = QStringLiteral("The Long Bunker!");
    // Makes sure the test name sits exactly on the limit, so that 16 characters are shown to be
    // accepted where 17 are refused.
    ASSERT_EQ(sixteen.size(), 16);
    Answer("RenameLevel", sixteen);
    EXPECT_EQ(NameOf(0), sixteen.toStdString());
    EXPECT_EQ(Entry(0), QStringLiteral("00  The Long Bunker!"));
    EXPECT_EQ(window->findChild<QLabel*>("LevelName")->text(), sixteen);
    EXPECT_TRUE(G->MapsChanged());
    A("Undo")->trigger();
    EXPECT_EQ(NameOf(0), "Wolf1 Map1");
    // The undo has to refresh the box entry as well as the stored name.
    EXPECT_EQ(Entry(0), QStringLiteral("00  Wolf1 Map1"));
    A("Redo")->trigger();
    EXPECT_EQ(NameOf(0), sixteen.toStdString());
}

TEST_F(LevelToolsTest, CopyLevelTwoToFiveShowsFiveAndUndoBringsFiveBack) {
    ConnectShareware();
    Show();
    Type(QStringLiteral("2"));
    // Everything of level 5 that the copy overwrites is kept here first: the planes, the name and
    // the third block. The undo is measured against these values.
    const Planes two = PlanesOf(2), five = PlanesOf(5);
    const std::string fiveName = NameOf(5);
    const auto fiveThird = Manager->Levels.LevelBlocks[5].Data;
    // If the two levels were alike, the copy and its undo would show no difference.
    ASSERT_NE(two, five);
    // The dialog is answered with the text of the box entry, number and name together.
    Answer("CopyLevelTo", Entry(5));
    // The editor moves to the target level, so the undo below works on the history of level 5.
    EXPECT_EQ(Manager->Levels.CurrentLevel, 5);
    EXPECT_EQ(box->currentIndex(), 5);
    EXPECT_EQ(PlanesOf(5), two);
    EXPECT_EQ(PlanesOf(2), two);
    EXPECT_EQ(NameOf(5), NameOf(2));
    EXPECT_EQ(Manager->Levels.LevelBlocks[5].Data, Manager->Levels.LevelBlocks[2].Data);
    EXPECT_TRUE(A("Undo")->isEnabled());
    A("Undo")->trigger();
    EXPECT_EQ(PlanesOf(5), five);
    EXPECT_EQ(NameOf(5), fiveName);
    EXPECT_EQ(Manager->Levels.LevelBlocks[5].Data, fiveThird);
    EXPECT_EQ(Entry(5).toStdString(), "05  " + fiveName);
    // The source level stays untouched by both the copy and its undo.
    EXPECT_EQ(PlanesOf(2), two);
}

TEST_F(LevelToolsTest, SwapIsSavedIntoBothSlotsAndNoOther) {
    ConnectShareware();
    Show();
    std::vector<std::uint8_t> maphead, gamemaps;
    // The levels are read from the files and not from the editor, so the comparison covers what
    // was really written to disk.
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> before;
    for (int i = 0; i < 10; ++i)
        before.push_back(ReadStoredLevel(maphead, gamemaps, i));
    Type(QStringLiteral("1"));
    Answer("SwapLevelWith", Entry(7));
    EXPECT_EQ(Manager->Levels.CurrentLevel, 1);
    // The numbers stay with their slots and only the contents change places: entry 1 now carries
    // the name that level 7 had.
    EXPECT_EQ(Entry(1).toStdString(), "01  " + before[7].Name);
    EXPECT_EQ(Entry(7).toStdString(), "07  " + before[1].Name);
    A("Save_all")->trigger();
    // After saving nothing may count as changed; the files are read again only then.
    EXPECT_FALSE(G->Changed());
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    for (int i = 0; i < 10; ++i) {
        const StoredLevel after = ReadStoredLevel(maphead, gamemaps, i);
        // Slot 1 is compared with the old level 7, slot 7 with the old level 1, and each other
        // slot with its own old contents. This catches a save that disturbs a level outside the
        // swap.
        const StoredLevel& was = before[static_cast<std::size_t>(i == 1 ? 7 : i == 7 ? 1 : i)];
        EXPECT_EQ(after.Name, was.Name) << i;
        EXPECT_EQ(after.Plane0, was.Plane0) << i;
        EXPECT_EQ(after.Plane1, was.Plane1) << i;
        EXPECT_EQ(after.Third.Data, was.Third.Data) << i;
    }
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(LevelToolsTest, EachLevelKeepsItsUndoHistoryAcrossSwitches) {
    ConnectShareware();
    Show();
    const Planes zero = PlanesOf(0);
    window->findChild<QAction*>("ClearLevel")->trigger();
    // A cleared level has wall in the corner cell, and floor without an object inside. Its name is
    // kept.
    EXPECT_EQ(MapEditor->GetMapCode(0, 0), kClearWallCode);
    EXPECT_EQ(MapEditor->GetMapCode(30, 30), kClearFloorCode);
    EXPECT_EQ(MapEditor->GetObjectCode(30, 30), 0u);
    EXPECT_EQ(NameOf(0), "Wolf1 Map1");
    // An edit on level 3, then back and forth through the box and the level actions.
    Type(QStringLiteral("3"));
    EXPECT_FALSE(A("Undo")->isEnabled()) << "level 3 has no history of its own yet";
    // The code of the cell painted below, needed to recognise both the edit and its undo.
    const int before = MapEditor->GetMapCode(10, 10);
    QTest::mouseClick(window->findChild<QToolButton*>("EditMapBtn"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QToolButton*>("PaintBtn"), Qt::LeftButton);
    auto* view = window->findChild<TMapView*>("DDrawPaint");
    // The cells are 7 pixels wide here, so 7 * 10 + 3 = 73 lands in the middle of cell 10. Press
    // and release at one point paint a single cell.
    QTest::mousePress(view, Qt::LeftButton, {}, {7 * 10 + 3, 7 * 10 + 3});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {7 * 10 + 3, 7 * 10 + 3});
    // Painting the code that is already there would change nothing and leave nothing to undo, so
    // the test stops in that case.
    ASSERT_NE(MapEditor->GetMapCode(10, 10), before) << "the left button's code differs from the cell's";
    ASSERT_TRUE(A("Undo")->isEnabled());
    Type(QStringLiteral("0"));
    EXPECT_TRUE(A("Undo")->isEnabled());
    // The edit on level 3 is the latest one, but the undo has to take back the clear, as that
    // belongs to the level shown.
    A("Undo")->trigger();
    EXPECT_EQ(PlanesOf(0), zero) << "the clear is undone on level 0";
    // The clear was the only step on level 0; the step waiting on level 3 must not enable the
    // action here.
    EXPECT_FALSE(A("Undo")->isEnabled());
    // Three steps lead from level 0 to level 3, this time by the actions and not by the box.
    A("NextLevel")->trigger();
    A("NextLevel")->trigger();
    A("NextLevel")->trigger();
    EXPECT_TRUE(A("Undo")->isEnabled());
    A("Undo")->trigger();
    EXPECT_EQ(MapEditor->GetMapCode(10, 10), before);
}

class GermanLevelToolsTest : public LevelToolsTest {
protected:
    void SetUp() override {
        // The language is set before the base class makes the window, so that texts fixed at that
        // moment are German too.
        ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
        LevelToolsTest::SetUp();
    }
    void TearDown() override {
        // The window goes first and the language after it, so that later tests in the same process
        // start in English.
        LevelToolsTest::TearDown();
        InstallTranslations(QLocale(QLocale::English));
    }
};

// The refusal in German, the name as typed inside it.
TEST_F(GermanLevelToolsTest, RenameRefusesInTheLanguageOfTheEditor) {
    ConnectShareware();
    Show();
    // 17 letters are one over the limit, and the message has to give both the name in full and its
    // length.
    Answer("RenameLevel", QString(17, QChar(u'B')));
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    // The message is converted from UTF-8 before comparing, since it holds an umlaut and German
    // quotation marks.
    EXPECT_EQ(QString::fromStdString(messages.sink.shown[0].text),
              QString::fromUtf8("Ein Levelname hat h\u00f6chstens 16 Zeichen; \u201eBBBBBBBBBBBBBBBBB\u201c hat 17."));
    EXPECT_EQ(NameOf(0), "Wolf1 Map1");
}

}  // namespace

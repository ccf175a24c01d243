// SPDX-License-Identifier: GPL-3.0-or-later
// F9 and Shift+F9 driven as a user drives them, with a stand-in engine: what the engine is
// given and sees, the game folder left alone, the engine dialog.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <fstream>
#include <set>

#include "UiTestSupport.h"
#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "platform/GameFile.h"
#include "support/StandInEngine.h"
#include "ui/MapPage.h"
#include "ui/Playtest.h"
#include "ui/PlaytestEnginesDialog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::string>;

// The complete set of files the engine should find in its scratch folder. The F9 test compares the
// entire list, so a file too many fails it just as a missing one does.
const Words kGameFiles = {"AUDIOHED.WL1", "AUDIOT.WL1",   "GAMEMAPS.WL1", "MAPHEAD.WL1",
                          "VGADICT.WL1",  "VGAGRAPH.WL1", "VGAHEAD.WL1",  "VSWAP.WL1"};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// read the test goes on with whatever `bytes` holds.
Bytes Read(const fs::path& file) {
    Bytes bytes;
    EXPECT_TRUE(platform::ReadFileBytes(file, bytes)) << file;
    return bytes;
}

class PlaytestUiTest : public WindowTest {
protected:
    // The cache root and the stored engines are reset before the base class sets up, so no engine
    // left by another test is seen. The first-F9 test depends on this, since the engine dialog
    // opens there because the list is empty. Without the shareware data the skip leaves `playtest`
    // and `view` null; GoogleTest then passes over the test body but still runs TearDown.
    void SetUp() override {
        ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        SaveEngines(*PlaytestSettings(), {});
        SaveCurrentEngine(*PlaytestSettings(), "");
        WindowTest::SetUp();
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware data not found";
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        playtest = window->findChild<TPlaytest*>(QStringLiteral("Playtest"));
        ASSERT_NE(playtest, nullptr);
        view = window->findChild<TMapView*>("DDrawPaint");
        // Mouse events are sent to this widget, so it has to be on screen before a test clicks in
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    void TearDown() override {
        WindowTest::TearDown();
        ::unsetenv("XDG_CACHE_HOME");
    }
    void UseEngine(const StandInEngine& engine, bool lowerCase) {
        PlaytestEngine standIn = PortTemplate(engine.Script().string());
        standIn.name = "Stand-in";
        standIn.lowerCase = lowerCase;
        SaveEngines(*PlaytestSettings(), {standIn});
    }
    // Steps forward only: a level at or below the current one changes nothing. The loop relies on
    // each trigger raising CurrentLevel.
    void GoToLevel(int level) {
        while (Manager->Levels.CurrentLevel < level)
            window->Action("NextLevel")->trigger();
    }
    // Cells are 7 pixels wide and high, and adding 3 hits the middle one. Cell (10, 10) gives
    // pixel (73, 73).
    static QPoint Pixel(int x, int y) { return {7 * x + 3, 7 * y + 3}; }
    // Paints walls code `code` into the cell with the map's paint tool.
    void Paint(int x, int y, int code) {
        QTest::mouseClick(window->findChild<QToolButton*>("EditMapBtn"), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QToolButton*>("PaintBtn"), Qt::LeftButton);
        // WallLeft takes a position in the list rather than a walls code, so the code is looked up
        // first.
        G->WallLeft = ListManager->IndexOfCode(code, 1);
        QTest::mouseClick(view, Qt::LeftButton, {}, Pixel(x, y));
    }
    // Presses the key and waits until the engine has ended.
    void PressAndWait(const StandInEngine& engine, Qt::KeyboardModifiers modifiers = {}) {
        window->activateWindow();
        // The key press is meant for the active window, so activation is awaited first. A failed
        // ASSERT here leaves only this helper; the calling test carries on and fails in its own
        // checks.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, 2000));
        QTest::keyClick(window.get(), Qt::Key_F9, modifiers);
        // Both conditions are needed. Runs() is also empty before the engine starts, and Ran()
        // alone does not show that the editor has finished with the run. On a timeout the last
        // message shown is printed as a hint to the cause.
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine.Ran() && playtest->Runs().empty(); }, 10000))
            << (messages.sink.shown.empty() ? std::string("no message") : messages.sink.shown.back().text);
    }
    // Complements Files(): a file rewritten with identical bytes shows up here through its new
    // time, though its content compares equal.
    std::map<std::string, fs::file_time_type> Times() const {
        std::map<std::string, fs::file_time_type> times;
        for (const auto& e : fs::directory_iterator(game.path()))
            times[e.path().filename().string()] = fs::last_write_time(e.path());
        return times;
    }
    std::map<std::string, Bytes> Files() const {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::directory_iterator(game.path()))
            files[e.path().filename().string()] = Read(e.path());
        return files;
    }
    // Decodes a level from the files as the engine saw them. The tests call this after the scratch
    // folder has gone, so Seen() must not point into that folder. MAPHEAD and GAMEMAPS are both
    // needed, and both follow the engine's letter case.
    StoredLevel SeenLevel(const StandInEngine& engine, int level, bool lowerCase) const {
        auto name = [&](const char* base) { return lowerCase ? Lower(base) : std::string(base); };
        return ReadStoredLevel(Read(engine.Seen(name("MAPHEAD.WL1"))), Read(engine.Seen(name("GAMEMAPS.WL1"))), level);
    }

    TempDir cache;
    TPlaytest* playtest = nullptr;
    TMapView* view = nullptr;
};

TEST_F(PlaytestUiTest, F9AfterAPaintPlaysTheEditedLevelInAScratchFolderAndLeavesTheGameFolder) {
    // Both passes use the same window and game folder. The second starts on level 3 already, with
    // the files saved by the first.
    for (const bool lowerCase : {false, true}) {
        SCOPED_TRACE(lowerCase ? "lower case" : "as named");
        const StandInEngine engine;
        UseEngine(engine, lowerCase);
        GoToLevel(3);
        // Picks a code that differs from the one in the cell, so that the paint is a real change:
        // a cell holding 1 gets 2, any other gets 1. In the second pass the cell holds the first
        // pass's code, and the choice flips again.
        const int code = MapEditor->GetMapCode(10, 10) == 1 ? 2 : 1;
        Paint(10, 10, code);
        ASSERT_EQ(MapEditor->GetMapCode(10, 10), code);
        ASSERT_TRUE(G->MapsChanged());
        playtest->DifficultyBox->setCurrentIndex(3);
        // Taken after the paint and before F9, so a difference found later can only come from the
        // play-test.
        const auto before = Files();
        const auto times = Times();

        PressAndWait(engine);
        EXPECT_EQ(engine.Arguments(), (Words{"--tedlevel", "3", "--hard"}));
        // Only the parent is compared, because the run gets a folder of its own below it whose
        // name the test does not fix.
        EXPECT_EQ(engine.WorkingFolder().parent_path(), cache.path() / "quorvik" / "playtest");
        EXPECT_FALSE(fs::exists(engine.WorkingFolder())) << "the scratch folder is gone";
        Words names;
        for (const std::string& name : kGameFiles)
            names.push_back(lowerCase ? Lower(name) : name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(engine.Files(), names);
        const StoredLevel seen = SeenLevel(engine, 3, lowerCase);
        // Planes are stored row by row with 64 cells to a row, so cell (10, 10) is index 10 * 64 +
        // 10 = 650.
        EXPECT_EQ(seen.Plane0[10 * 64 + 10], code);
        Plane walls{}, objects{};
        // The planes come from the editor's memory, since the painted cell is not yet in the game
        // folder.
        Manager->Levels.Maps->Grid(3).GetPlanes(walls, objects);
        EXPECT_EQ(seen.Plane0, walls);
        EXPECT_EQ(seen.Plane1, objects);
        EXPECT_TRUE(messages.sink.shown.empty());

        EXPECT_TRUE(Files() == before) << "the game folder's files are unchanged";
        EXPECT_EQ(Times(), times);
        // A play-test is not a save: the edit must still count as unsaved and Save all must stay
        // available.
        EXPECT_TRUE(G->MapsChanged());
        EXPECT_TRUE(window->Action("Save_all")->isEnabled());

        // What the engine saw is what Save all writes.
        ASSERT_TRUE(Manager->SaveAll());
        // Clears the flag so that the MapsChanged check in the next pass is met by that pass's own
        // paint.
        G->SetChanged(false);
        for (const std::string& name : kGameFiles)
            EXPECT_TRUE(Read(game.path() / name) == Read(engine.Seen(lowerCase ? Lower(name) : name))) << name;
    }
}

TEST_F(PlaytestUiTest, AnEngineThatFailsShowsItsExitCodeAndLastOutput) {
    const StandInEngine engine(1, "Fatal: map 3 has no player start");
    UseEngine(engine, true);
    PressAndWait(engine);
    // The run can leave Runs() before its message is shown, so the message gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.sink.shown.empty(); }, 2000));
    const auto& shown = messages.sink.shown.back();
    EXPECT_EQ(shown.title, "Play-test");
    EXPECT_NE(shown.text.find("\"Stand-in\" ended at once with exit code 1."), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find("Fatal: map 3 has no player start"), std::string::npos) << shown.text;
    EXPECT_FALSE(fs::exists(engine.WorkingFolder()));
}

TEST_F(PlaytestUiTest, AnEngineThatCannotStartIsSaidAndLeavesNoScratchFolder) {
    TempDir parent;
    // A plain file, used below as the cache root. No folder can be created beneath a file, so
    // making the scratch folder fails whatever rights the user has.
    std::ofstream(parent.path() / "file") << "x";
    // One way of failing per row: an absolute path that does not exist, a bare name that is
    // searched for in PATH, and a program paired with an unusable cache root.
    struct Case {
        std::string program;
        std::string cache;  // empty: the test's
        const char* error;
    } cases[] = {
        {"/nowhere/port", "", "The program /nowhere/port was not found."},
        {"quorvik-no-such-port", "", "\"quorvik-no-such-port\" was not found in PATH"},
        {"/bin/true", (parent.path() / "file").string(), "The scratch folder cannot be made in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        messages.sink.shown.clear();
        SaveEngines(*PlaytestSettings(), {PortTemplate(c.program)});
        if (!c.cache.empty())
            ::setenv("XDG_CACHE_HOME", c.cache.c_str(), 1);
        // The failure is reported before PlaytestLevel returns, so the message is checked without
        // waiting. The variable is put back before the first ASSERT, which could otherwise leave
        // the test with the wrong cache root.
        EXPECT_FALSE(playtest->PlaytestLevel());
        ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_NE(messages.sink.shown[0].text.find(c.error), std::string::npos) << messages.sink.shown[0].text;
        EXPECT_TRUE(playtest->Runs().empty());
        const fs::path root = cache.path() / "quorvik" / "playtest";
        // The root may be missing or may exist empty; what counts is that no run folder is in it.
        EXPECT_TRUE(!fs::exists(root) || fs::is_empty(root)) << "no scratch folder is left";
    }
}

TEST_F(PlaytestUiTest, TheFirstF9OpensTheEngineDialogAndPlaysWithTheEngineSetUpThere) {
    // Cancelled: nothing is set up and nothing runs.
    bool opened = false;
    // The handler has to be registered before PlaytestLevel is called, because that call does not
    // return until the modal dialog is closed.
    WhenModal<TPlaytestEnginesDialog>([&](TPlaytestEnginesDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    EXPECT_FALSE(playtest->PlaytestLevel());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(LoadEngines(*PlaytestSettings()).empty());
    EXPECT_TRUE(messages.sink.shown.empty());

    const StandInEngine engine;
    WhenModal<TPlaytestEnginesDialog>([&](TPlaytestEnginesDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("AddPortButton"), Qt::LeftButton);
        // The placeholders are filled in for each run: on level 0 with difficulty index 1 this
        // becomes "--tedlevel 0 --easy", as checked below.
        EXPECT_EQ(dialog->ArgumentsEdit->text(), "--tedlevel {level} --{difficulty}");
        EXPECT_TRUE(dialog->LowerCaseBox->isChecked());
        QTest::keyClicks(dialog->ProgramEdit, QString::fromStdString(engine.Script().string()));
        dialog->accept();
    });
    playtest->DifficultyBox->setCurrentIndex(1);
    PressAndWait(engine);
    EXPECT_EQ(engine.Arguments(), (Words{"--tedlevel", "0", "--easy"}));
    // The choosers are kept between runs.
    EXPECT_EQ(PlaytestSettings()->value("Playtest/difficulty").toInt(), 1);
    const auto engines = LoadEngines(*PlaytestSettings());
    ASSERT_EQ(engines.size(), 1u);
    EXPECT_EQ(engines[0].program, engine.Script().string());
}

TEST_F(PlaytestUiTest, ShiftF9StartsThePlayerAtTheCellUnderThePointerFacingTheChosenWay) {
    const StandInEngine engine;
    UseEngine(engine, false);
    GoToLevel(2);
    int x = -1, y = -1;
    // Both loops also test x < 0, so the first match ends them together. The outermost cells are
    // left out, and x stays -1 if nothing fits.
    for (int cy = 1; cy < 63 && x < 0; ++cy)
        for (int cx = 1; cx < 63 && x < 0; ++cx)
            if (MapEditor->GetMapCode(cx, cy) >= 106 && MapEditor->GetObjectCode(cx, cy) == 0)
                x = cx, y = cy;
    ASSERT_GE(x, 0);
    playtest->FacingBox->setCurrentIndex(1);  // east
    playtest->DifficultyBox->setCurrentIndex(3);
    // Shift+F9 takes its cell from the pointer, so the pointer is moved there first and the cell
    // is confirmed before the key is pressed.
    QTest::mouseMove(view, Pixel(x, y));
    ASSERT_EQ(playtest->PointerCell(), std::make_pair(x, y));
    PressAndWait(engine, Qt::ShiftModifier);
    EXPECT_EQ(engine.Arguments(), (Words{"--tedlevel", "2", "--hard"}));
    const StoredLevel seen = SeenLevel(engine, 2, false);
    std::vector<int> starts;
    // Object codes 19 to 22 are the player starts, one for each facing. Collecting all of them
    // shows that the level's own start was removed and not merely joined by a second one.
    for (int k = 0; k < 64 * 64; ++k)
        if (seen.Plane1[k] >= 19 && seen.Plane1[k] <= 22)
            starts.push_back(k);
    EXPECT_EQ(starts, std::vector<int>{y * 64 + x});
    // Facing index 1 gives code 19 + 1 = 20.
    EXPECT_EQ(seen.Plane1[y * 64 + x], 20);
    EXPECT_EQ(MapEditor->GetObjectCode(x, y), 0) << "the editor's level keeps its start";
    EXPECT_FALSE(G->MapsChanged());
}

TEST_F(PlaytestUiTest, TheEngineDialogMakesTheDosboxTemplateAndRefusesBadArguments) {
    bool checked = false;
    WhenModal<TPlaytestEnginesDialog>([&](TPlaytestEnginesDialog* dialog) {
        // Registered inside the outer handler because the file name prompt opens during the click
        // on the button below, while the engine dialog is still open.
        WhenModal<QInputDialog>([](QInputDialog* input) {
            EXPECT_EQ(input->textValue(), "WOLF3D.EXE");
            input->setTextValue("WOLF3D.EXE");
            input->accept();
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>("AddDosboxButton"), Qt::LeftButton);
        EXPECT_EQ(dialog->EngineList->count(), 1);
        EXPECT_EQ(dialog->NameEdit->text(), "DOSBox");
        EXPECT_EQ(dialog->ProgramEdit->text(), "dosbox");
        EXPECT_EQ(dialog->ArgumentsEdit->text().toStdString(), DosboxTemplate("WOLF3D.EXE").arguments);
        EXPECT_EQ(dialog->CopyPatternsEdit->text(), "WOLF3D.EXE;CONFIG.*");
        EXPECT_FALSE(dialog->LowerCaseBox->isChecked());
        // Adds an opening quote with no partner to the template's arguments, which makes them
        // impossible to split into words.
        QTest::keyClicks(dialog->ArgumentsEdit, " \"unclosed");
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible()) << "refused";
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_NE(messages.sink.shown[0].text.find("quote that is not closed"), std::string::npos);
        checked = true;
        // The refused dialog is still open and has to be closed here, or the trigger below would
        // not return.
        dialog->reject();
    });
    window->Action("PlaytestEngines")->trigger();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(LoadEngines(*PlaytestSettings()).empty());
}

}  // namespace

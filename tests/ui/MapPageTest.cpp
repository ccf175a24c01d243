// SPDX-License-Identifier: GPL-3.0-or-later
// The map editing page driven as a user drives it: mouse events on the map view, the tool bar,
// the check boxes, the map actions and the map dialogs, on a scratch copy of the shareware game.
#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <sys/wait.h>

#include "UiTestSupport.h"
#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapImage.h"
#include "mapeditor/MapRenderer.h"
#include "mapeditor/Undo.h"
#include "platform/GameFile.h"
#include "platform/widgets/FileDialog.h"
#include "ui/ClipboardDialog.h"
#include "ui/LevelExporter.h"
#include "ui/MapPage.h"
#include "ui/PrintForm.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sends mouse, key and action events to a real window connected to a scratch copy of the game,
// then compares the level, undo, clipboard and screen state with what a user should get. SetUp
// connects the data and brings up the map page. The helpers turn cell numbers into pixels, press
// tool buttons, choose a code and blank the level, and the tests build on them. The objects they
// read are shared by the whole program, so a test resets the undo list and the changed flag before
// it counts anything. Dialog answers are arranged before the action that opens the dialog.
class MapPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // GTEST_SKIP returns from SetUp, so nothing below runs without the data, and the test body
        // is skipped too.
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware data not found";
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        ASSERT_TRUE(G->ListsReady);
        // The view is found by its object name, so renaming it in the window breaks the whole
        // fixture here.
        view = window->findChild<TMapView*>("DDrawPaint");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }

    // A cell is 7 by 7 pixels and the added 3 hits its middle: cell 63 gives 444, inside the 448
    // pixel view.
    static QPoint Pixel(int x, int y) { return {7 * x + 3, 7 * y + 3}; }
    // The first button picks what is edited and the second the tool, both clicked as a user would:
    // "EditMapBtn" with "PaintBtn" leaves EditMode and Tool at 1.
    void Tool(const char* mode, const char* tool) {
        QTest::mouseClick(window->findChild<QToolButton*>(mode), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QToolButton*>(tool), Qt::LeftButton);
    }
    // Press on the first cell, move through the rest, release on the last.
    void Stroke(const std::vector<std::pair<int, int>>& cells, Qt::MouseButton button = Qt::LeftButton) {
        // Needs at least one cell. With a single cell no move is sent, and press and release fall
        // on the same pixel, which makes a plain click.
        QTest::mousePress(view, button, {}, Pixel(cells[0].first, cells[0].second));
        for (std::size_t i = 1; i < cells.size(); ++i)
            QTest::mouseMove(view, Pixel(cells[i].first, cells[i].second));
        QTest::mouseRelease(view, button, {}, Pixel(cells.back().first, cells.back().second));
    }
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) { Stroke({{x, y}}, button); }
    // The next 100 ms render, run now.
    void Render() {
        // The flag is raised by hand so that a test can compare pixels at once instead of waiting
        // for the timer.
        G->RedrawMap = true;
        window->RenderMap();
    }
    // Modes are 1 for walls, 2 for objects and anything else for floor. The left button holds a
    // position in that mode's list, not a code, hence the lookup. The ASSERT leaves only this
    // helper, so the calling test still runs on after a failure.
    void Choose(int mode, int code) {
        const int position = ListManager->IndexOfCode(code, mode);
        ASSERT_EQ(ListManager->CodeAt(position, mode), code) << "code " << code << " is in the list";
        (mode == 1 ? G->WallLeft : mode == 2 ? G->ObjectLeft : G->FloorLeft) = position;
    }
    // Walls code 1 over the whole level, as a blank sheet for the tools.
    void Blank() {
        // Both planes are written first and the undo list and changed flag cleared last, so that
        // later counts speak only of what the test itself does.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                MapEditor->SetMapCode(x, y, 1);
                MapEditor->SetObjectCode(x, y, 0);
            }
        UndoManager->Clear();
        G->SetChanged(false);
    }
    QAction* A(const char* name) { return window->Action(name); }

    TMapView* view = nullptr;
};

// The position in the objects list of its first static object.
int FirstStaticPosition() {
    // Returns a list position, so callers turn it into a code with CodeAt(position, 2). The loop
    // has no upper bound and relies on the list holding an object of category 0.
    for (int i = 0;; ++i)
        if (ListManager->ObjectCategory(ListManager->CodeAt(i, 2)) == 0)
            return i;
}

TEST_F(MapPageTest, PaintStrokeOverTenCellsIsOneUndoStepAndShows) {
    Tool("EditMapBtn", "PaintBtn");
    EXPECT_EQ(G->EditMode, 1);
    EXPECT_EQ(G->Tool, 1);
    Choose(1, 1);
    // Reset after the tool and code are chosen, so the single undo step and the changed flag
    // checked below come from the stroke.
    G->SetChanged(false);
    UndoManager->Clear();
    // A row of level 0 where the stroke changes something.
    int row = 0;
    // The level's own data is used here instead of a blank sheet. A row already holding code 1 in
    // columns 20 to 29 would make the undo check at the end prove nothing.
    auto differs = [](int y) {
        for (int x = 20; x < 30; ++x)
            if (MapEditor->GetMapCode(x, y) != 1)
                return true;
        return false;
    };
    while (!differs(row))
        ++row;
    std::vector<std::pair<int, int>> cells;
    // Taken before the stroke, as the reference for undo; column x is kept at index x - 20.
    std::vector<int> original;
    for (int x = 20; x < 30; ++x) {
        cells.emplace_back(x, row);
        original.push_back(MapEditor->GetMapCode(x, row));
    }
    Stroke(cells);
    for (int x = 20; x < 30; ++x)
        EXPECT_EQ(MapEditor->GetMapCode(x, row), 1);
    EXPECT_EQ(UndoManager->Count(), 1);
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_TRUE(A("Undo")->isEnabled());
    // The readout stays on the last cell of the stroke, column 29.
    EXPECT_EQ(window->findChild<QLabel*>("XPos")->text(), "29");
    EXPECT_EQ(window->findChild<QLabel*>("YPos")->text(), QString::number(row));
    Render();
    const SymbolInfo one = ListManager->MapSymbol(1);
    // A separate surface draws the symbol of code 1 in its cell (0, 0), which gives a reference
    // that does not come from the view under test.
    EDirectX probe;
    probe.DrawElement(0, 0, one.foreground, one.background, one.graphicType, true, 1);
    for (int x = 20; x < 30; ++x)
        EXPECT_EQ(view->Shown().copy(7 * x, 7 * row, 7, 7), probe.MapSurface().copy(0, 0, 7, 7)) << x;

    A("Undo")->trigger();
    for (int x = 20; x < 30; ++x)
        EXPECT_EQ(MapEditor->GetMapCode(x, row), original[static_cast<std::size_t>(x - 20)])
            << "the level's own codes are back";
    EXPECT_TRUE(A("Redo")->isEnabled());
}

TEST_F(MapPageTest, DropperTakesTheCellsCodeOntoEitherButtonWithoutChange) {
    Blank();
    // Position 3 differs from the 0 both buttons are set to below, so a pick shows up as a changed
    // position.
    const int wall = ListManager->CodeAt(3, 1);
    MapEditor->SetMapCode(7, 8, wall);
    Tool("EditMapBtn", "DropperBtn");
    G->WallLeft = G->WallRight = 0;
    Click(7, 8);
    EXPECT_EQ(G->WallLeft, ListManager->IndexOfCode(wall, 1));
    // The left click must leave the right button's choice alone; the right click that follows sets
    // it.
    EXPECT_EQ(G->WallRight, 0);
    Click(7, 8, Qt::RightButton);
    EXPECT_EQ(G->WallRight, ListManager->IndexOfCode(wall, 1));
    EXPECT_FALSE(G->MapsChanged());
    EXPECT_EQ(UndoManager->Count(), 0);
}

TEST_F(MapPageTest, AStrokeLeavingTheViewPaintsTheEdgeCells) {
    Blank();
    Tool("EditMapBtn", "PaintBtn");
    Choose(1, 2);
    QTest::mousePress(view, Qt::LeftButton, {}, Pixel(1, 62));
    // The point is clamped on each axis by itself: x of -30 becomes column 0, and y of 500, beyond
    // 448, becomes row 63.
    QTest::mouseMove(view, QPoint(-30, 500));
    // Likewise 900 becomes column 63 and -4 becomes row 0, so the stroke goes on in cell (63, 0).
    QTest::mouseMove(view, QPoint(900, -4));
    EXPECT_EQ(window->findChild<QLabel*>("XPos")->text(), "63") << "the held stroke shows the edge cell";
    EXPECT_EQ(window->findChild<QLabel*>("YPos")->text(), "0");
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(900, -4));
    EXPECT_EQ(MapEditor->GetMapCode(0, 63), 2);
    EXPECT_EQ(MapEditor->GetMapCode(63, 0), 2);
    EXPECT_EQ(window->findChild<QLabel*>("XPos")->text(), "") << "released off the map: no cell";
    // Leaving the view does not split the stroke: the press, both edge cells and the release share
    // one undo step.
    EXPECT_EQ(UndoManager->Count(), 1);
}

TEST_F(MapPageTest, FillOfThePresentCodeRecordsNothingButMarksChanged) {
    Blank();
    Tool("EditMapBtn", "FillBtn");
    Choose(1, 1);
    Click(10, 10);
    // Blank left code 1 everywhere, so filling with 1 alters no cell. The step is added all the
    // same, with an empty record list.
    EXPECT_EQ(UndoManager->Count(), 1);
    EXPECT_TRUE(UndoManager->At(0).Records().empty());
    EXPECT_TRUE(G->MapsChanged());
}

TEST_F(MapPageTest, ObjectsFillStopsAtADifferentFloorCode) {
    Blank();
    // Row 5 gets floor 110 in columns 0 to 31 and 111 in columns 32 to 63, while the other rows
    // stay walls. The objects plane is 0 throughout, so only the codes beneath can stop the fill
    // at column 32.
    for (int x = 0; x < 64; ++x)
        MapEditor->SetMapCode(x, 5, x < 32 ? 110 : 111);
    const int object = ListManager->CodeAt(1, 2);
    Tool("EditObjectsBtn", "FillBtn");
    EXPECT_EQ(window->MainPage->currentIndex(), 1) << "the Objects pick page";
    // This is the list position that the code in "object" was read from.
    G->ObjectLeft = 1;
    Click(3, 5);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(MapEditor->GetObjectCode(x, 5), x < 32 ? static_cast<unsigned>(object) : 0u) << x;
    EXPECT_EQ(MapEditor->GetObjectCode(3, 4), 0u);
}

TEST_F(MapPageTest, UndoTwiceThenPaintKeepsRedoEnabled) {
    Blank();
    Tool("EditMapBtn", "PaintBtn");
    Choose(1, 2);
    Click(1, 1);
    Click(2, 2);
    Click(3, 3);
    A("Undo")->trigger();
    A("Undo")->trigger();
    // Two undos take back the clicks at (3, 3) and (2, 2); the first click at (1, 1) stays.
    EXPECT_EQ(MapEditor->GetMapCode(2, 2), 1);
    Click(9, 9);
    EXPECT_TRUE(A("Undo")->isEnabled());
    // A new stroke after an undo does not switch Redo off, unlike in many editors, and this test
    // pins that down.
    EXPECT_TRUE(A("Redo")->isEnabled());
}

TEST_F(MapPageTest, AutoFloorSeparatesRoomsAtADoorAndIsOneStep) {
    Blank();
    // Two rooms of 0 joined by a door (90) in the wall between them.
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 10; ++x)
            MapEditor->SetMapCode(x, y, x == 5 ? (y == 2 ? 90 : 1) : 0);
    // A copy of all 4096 cells, where index i stands for column i % 64 and row i / 64, so that
    // undo can be checked over the whole level and not just in the rooms.
    const std::vector<int> before = [&] {
        std::vector<int> v;
        for (int i = 0; i < 4096; ++i)
            v.push_back(MapEditor->GetMapCode(i % 64, i / 64));
        return v;
    }();
    A("AutoInsert")->trigger();
    // Column 5 is wall except for the door at row 2, leaving rooms in columns 1 to 4 and 6 to 9.
    // The first gets 108 and the second 109. The door keeps its 90 and does not join them.
    EXPECT_EQ(MapEditor->GetMapCode(1, 1), 108);
    EXPECT_EQ(MapEditor->GetMapCode(6, 1), 109);
    EXPECT_EQ(MapEditor->GetMapCode(5, 2), 90);
    EXPECT_EQ(UndoManager->Count(), 1);
    EXPECT_TRUE(G->MapsChanged());
    A("Undo")->trigger();
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(MapEditor->GetMapCode(i % 64, i / 64), before[static_cast<std::size_t>(i)]);

    // 37 single-cell rooms: the codes cycle through 108..143 and the 37th gets 108 again.
    Blank();
    // Even coordinates leave a wall between neighbouring rooms, 30 to a row. Room k = 35 lands at
    // (10, 2) and gets 108 + 35 = 143, the last code; k = 36 at (12, 2) starts over at 108.
    for (int k = 0; k < 37; ++k)
        MapEditor->SetMapCode(2 * (k % 30), 2 * (k / 30), 0);
    A("AutoInsert")->trigger();
    EXPECT_EQ(MapEditor->GetMapCode(0, 0), 108);
    EXPECT_EQ(MapEditor->GetMapCode(2 * 5, 2 * 1), 143) << "the 36th room";
    EXPECT_EQ(MapEditor->GetMapCode(2 * 6, 2 * 1), 108) << "the 37th room";
}

TEST_F(MapPageTest, SelectCopyAndPasteThroughTheMouse) {
    Blank();
    Tool("EditMapBtn", "SelectBtn");
    // The first and last cells fix the rectangle, columns 20 to 29 and rows 30 to 34; the middle
    // point only passes through.
    Stroke({{20, 30}, {25, 32}, {29, 34}});  // 10 by 5
    EXPECT_TRUE(G->HasSelection());
    EXPECT_TRUE(A("Copy")->isEnabled());
    Render();
    // The frame is drawn in the view and not in the map surface, so the two images differ while a
    // selection is shown.
    EXPECT_NE(view->Shown(), DirectXManager->MapSurface()) << "the frame shows";
    // Marks the top left cell of the selection before it is copied. The other cells are 1, so the
    // 3 later tells where the piece landed.
    MapEditor->SetMapCode(20, 30, 3);
    A("Copy")->trigger();
    EXPECT_FALSE(G->HasSelection());
    ASSERT_EQ(ClipboardManager->Count(), 1);
    EXPECT_EQ(ClipboardManager->Object(0).Width(), 10);
    EXPECT_EQ(ClipboardManager->Object(0).Height(), 5);
    EXPECT_TRUE(A("Paste")->isEnabled());

    A("Paste")->trigger();
    EXPECT_TRUE(G->PasteMode());
    // Paste mode hides the tool bar and disables Paste until the piece is placed or dropped.
    EXPECT_FALSE(window->findChild<QToolBar*>("MapToolBar")->isVisible());
    EXPECT_FALSE(A("Paste")->isEnabled());
    QTest::mouseMove(view, Pixel(62, 62));
    QTest::mouseMove(view, Pixel(63, 63));
    // The piece hangs from the pointer by its top left cell but is kept inside the level. At (63,
    // 63) a 10 by 5 piece is pushed back to column 64 - 10 = 54 and row 64 - 5 = 59.
    EXPECT_EQ(G->SelLeft, 54);
    EXPECT_EQ(G->SelTop, 59);
    EXPECT_EQ(G->SelRight, 63);
    EXPECT_EQ(G->SelBottom, 63);
    Render();
    // The comparison starts one pixel in, because the frame covers the outermost pixels of the
    // piece.
    EXPECT_EQ(view->Shown().copy(7 * 54 + 1, 7 * 59 + 1, 60, 30),
              ClipboardManager->Object(0).preview->copy(1, 1, 60, 30))
        << "the floating piece is drawn at its place";
    // Cleared just before the click, so the count of 1 below is the placing alone.
    UndoManager->Clear();
    Click(63, 63);
    EXPECT_FALSE(G->PasteMode());
    EXPECT_TRUE(window->findChild<QToolBar*>("MapToolBar")->isVisible());
    EXPECT_EQ(MapEditor->GetMapCode(54, 59), 3);
    EXPECT_EQ(UndoManager->Count(), 1);
}

TEST_F(MapPageTest, APasteAtTheLeftEdgeStartsAtColumnZeroAndTheViewStaysPut) {
    Blank();
    MapEditor->SetMapCode(20, 30, 3);
    Tool("EditMapBtn", "SelectBtn");
    Stroke({{20, 30}, {29, 34}});
    A("Copy")->trigger();
    // Measures the view's place within the window. Hiding and showing the tool bar could shift it,
    // and the pointer would then be over another cell. Events are processed first, or an old
    // layout would be measured.
    auto viewPosition = [this] {
        QApplication::processEvents();  // the layout settles
        return view->mapTo(window.get(), QPoint(0, 0));
    };
    const QPoint before = viewPosition();
    A("Paste")->trigger();
    ASSERT_TRUE(G->PasteMode());
    EXPECT_EQ(viewPosition(), before) << "during paste mode";
    // The first event under the pointer is the press itself.
    QTest::mousePress(view, Qt::LeftButton, {}, Pixel(0, 10));
    // No move came before the press, so the press itself has to put the piece under the pointer
    // before the release places it.
    EXPECT_EQ(G->SelLeft, 0);
    EXPECT_EQ(G->SelTop, 10);
    QTest::mouseRelease(view, Qt::LeftButton, {}, Pixel(0, 10));
    EXPECT_FALSE(G->PasteMode());
    EXPECT_EQ(MapEditor->GetMapCode(0, 10), 3);
    EXPECT_EQ(MapEditor->GetMapCode(9, 14), 1);
    EXPECT_EQ(viewPosition(), before) << "after paste mode";
}

TEST_F(MapPageTest, EscapeDropsAFloatingPasteAndTheToolsWorkAgain) {
    Blank();
    MapEditor->SetMapCode(20, 30, 3);
    Tool("EditMapBtn", "SelectBtn");
    Stroke({{20, 30}, {23, 32}});
    A("Copy")->trigger();
    A("Paste")->trigger();
    ASSERT_TRUE(G->PasteMode());
    QTest::mouseMove(view, Pixel(40, 40));
    // The key goes to the window and not to the view, so dropping the piece does not depend on the
    // view having the focus.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(G->PasteMode());
    EXPECT_TRUE(window->findChild<QToolBar*>("MapToolBar")->isVisible());
    EXPECT_TRUE(A("Paste")->isEnabled()) << "the piece stays in the clipboard";
    Tool("EditMapBtn", "PaintBtn");
    Choose(1, 2);
    Click(40, 40);
    // The copied piece has a 3 in its top left cell, so placing it here would give 3 instead of
    // the painted 2.
    EXPECT_EQ(MapEditor->GetMapCode(40, 40), 2) << "the click paints, it places no piece";
    EXPECT_EQ(MapEditor->GetMapCode(41, 40), 1);
}

TEST_F(MapPageTest, AnImportedWholeLevelCanOnlyGoToTheTopLeft) {
    Blank();
    // A full level of 64 * 64 = 4096 cells, walls code 2 everywhere and no objects.
    std::vector<std::uint16_t> plane0(4096, 2), plane1(4096, 0);
    // These planes run column by column, index 64 * x + y, so 64 * 5 + 7 is column 5, row 7. The
    // planes read from the game files in the save test run row by row, 64 * y + x.
    plane0[64 * 5 + 7] = 3;  // cell (5, 7)
    ClipboardManager->AddNewFromLVL(plane0.data(), plane1.data(), "x.lvl", 0);
    A("Paste")->trigger();
    QTest::mouseMove(view, Pixel(30, 30));
    QTest::mouseMove(view, Pixel(40, 20));
    // A piece of 64 by 64 cells has no room to move, so it stays at (0, 0) wherever the pointer
    // goes.
    EXPECT_EQ(G->SelLeft, 0);
    EXPECT_EQ(G->SelTop, 0);
    Click(40, 20);
    EXPECT_EQ(MapEditor->GetMapCode(5, 7), 3);
    EXPECT_EQ(MapEditor->GetMapCode(63, 63), 2);
}

TEST_F(MapPageTest, CheckBoxesFilterTheViewAndStatisticsTurnRedAtTheLimits) {
    auto* floor = window->findChild<QCheckBox*>("ShowFloorBox");
    floor->setChecked(false);
    EXPECT_FALSE(G->ShowFloor);
    // Unticking the box has to ask for a full redraw, as the filter can alter any cell of the
    // picture.
    EXPECT_TRUE(MapEditor->FullRedrawPending);
    floor->setChecked(true);

    Blank();
    const int statics = ListManager->CodeAt(FirstStaticPosition(), 2);
    ASSERT_EQ(ListManager->ObjectCategory(statics), 0);
    // 399 objects fill rows 0 to 5, which is 384 cells, and 15 cells of row 6. Cell (10, 10) is
    // therefore still free for the 400th.
    for (int i = 0; i < 399; ++i)
        MapEditor->SetObjectCode(i % 64, i / 64, static_cast<unsigned>(statics));
    // The objects were set directly in the editor and not through the view, so the test asks for
    // the recount itself.
    MapPage->UpdateMapStatistics();
    auto* label = window->findChild<QLabel*>("StaticObjects");
    EXPECT_EQ(label->text(), "399");
    EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    MapEditor->SetObjectCode(10, 10, static_cast<unsigned>(statics));
    MapPage->UpdateMapStatistics();
    EXPECT_EQ(label->text(), "400");
    // 400 is the first red count; 399 above must still have the normal colour.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(MapPageTest, LevelActionsSwitchLevelsAndFollowTheEnds) {
    EXPECT_FALSE(A("PriorLevel")->isEnabled());
    A("NextLevel")->trigger();
    EXPECT_EQ(Manager->Levels.CurrentLevel, 1);
    EXPECT_EQ(window->findChild<QLabel*>("LevelName")->text(), "Wolf1 Map2");
    EXPECT_TRUE(A("PriorLevel")->isEnabled());
    // From level 1 eight steps reach level 9, the last one. The remaining two must leave it there.
    for (int i = 0; i < 10; ++i)
        A("NextLevel")->trigger();
    EXPECT_EQ(Manager->Levels.CurrentLevel, 9);
    EXPECT_FALSE(A("NextLevel")->isEnabled());
}

// Whether a cell preview shows nothing (one colour all over).
bool ShowsNothing(QWidget* preview) {
    // Grabs the widget as it would be painted and compares each pixel with the corner one. A
    // symbol of one flat colour would count as nothing too.
    const QImage image = preview->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

TEST_F(MapPageTest, TheCellReadoutShowsTheCurrentLevelUnderThePointer) {
    auto* xPos = window->findChild<QLabel*>("XPos");
    auto* wallPrev = window->findChild<QWidget*>("WallPrev");
    // A cell whose walls code differs between levels 0 and 1 of the shareware episode, and from 0.
    auto code = [](int level, int i) { return Manager->Levels.Maps->GetMapCode(i % 64, i / 64, level); };
    int i = 0;
    // The code must differ between the two levels, or the readout could not tell which level it
    // came from, and must not be 0, so that it stands out from an empty value.
    while (code(0, i) == code(1, i) || code(0, i) == 0)
        ++i;
    const int x = i % 64, y = i / 64;

    // The pointer is put over the map while another page is current, so the readout has to be
    // filled in by the page change alone.
    window->ViewControl->setCurrentWidget(window->ViewMain);
    QTest::mouseMove(view, Pixel(x, y));
    window->ViewControl->setCurrentWidget(window->ViewEdit);
    EXPECT_EQ(xPos->text(), QString::number(x)) << "shown before the first move on the page";
    EXPECT_EQ(G->CursorMapCode, code(0, i));

    A("NextLevel")->trigger();
    // The pointer has not moved since, so switching levels must itself read the cell beneath it
    // again.
    EXPECT_EQ(G->CursorMapCode, code(1, i)) << "the new level's cell";
    EXPECT_EQ(xPos->text(), QString::number(x));
    EXPECT_FALSE(ShowsNothing(wallPrev));

    // Moving onto the tool bar takes the pointer off the map, which empties the position and the
    // previews.
    QTest::mouseMove(window->ToolBar1, QPoint(5, 5));
    EXPECT_EQ(xPos->text(), "");
    EXPECT_TRUE(ShowsNothing(wallPrev));
    // A level change refreshes the readout only while the pointer is over the map; the last cell
    // must not come back.
    A("PriorLevel")->trigger();
    EXPECT_EQ(xPos->text(), "") << "the pointer is not on the map";
    EXPECT_TRUE(ShowsNothing(wallPrev));
}

TEST_F(MapPageTest, ClipboardManagerListsPastesAndRemoves) {
    // The selection is set directly, without the mouse: cells 0 to 3 both ways, a 4 by 4 piece.
    G->SelLeft = G->SelTop = 0;
    G->SelRight = G->SelBottom = 3;
    G->SetHasSelection(true);
    A("Copy")->trigger();
    // Copy ends the selection but the rectangle's bounds remain, so raising the flag is enough for
    // a second copy.
    G->SetHasSelection(true);
    A("Copy")->trigger();
    ASSERT_EQ(ClipboardManager->Count(), 2);
    // The handler is set up before the action is triggered, because the dialog is modal and
    // trigger does not return until it has closed.
    WhenModal<TClipboardF>([](TClipboardF* d) {
        EXPECT_EQ(d->windowTitle(), "Multi-clipboard manager");
        EXPECT_EQ(d->ListBox1->count(), 2);
        EXPECT_EQ(d->ListBox1->currentRow(), 0);
        EXPECT_TRUE(d->ListBox1->item(0)->text().startsWith("Selection copied at: "));
        EXPECT_FALSE(d->Image1->pixmap().isNull());
        QTest::mouseClick(d->RemoveBtn, Qt::LeftButton);
        EXPECT_EQ(d->ListBox1->count(), 1);
        QTest::mouseClick(d->PasteBtn, Qt::LeftButton);
    });
    A("ClpMan")->trigger();
    // One of the two pieces was removed, and pasting the other keeps it in the clipboard.
    EXPECT_EQ(ClipboardManager->Count(), 1);
    EXPECT_TRUE(G->PasteMode());
    EXPECT_EQ(window->ViewControl->currentWidget(), window->ViewEdit);
    Click(0, 0, Qt::RightButton);  // dropped
    EXPECT_FALSE(G->PasteMode());

    WhenModal<TClipboardF>([](TClipboardF* d) { QTest::mouseClick(d->RemoveBtn, Qt::LeftButton); });
    A("ClpMan")->trigger();
    EXPECT_EQ(ClipboardManager->Count(), 0);
    EXPECT_FALSE(A("Paste")->isEnabled());
}

TEST_F(MapPageTest, ExportWizardWritesEveryChosenLevelAndImportBringsThemBack) {
    // Answers the file dialogs in place of a user, using the names given to Script, and records
    // what was shown.
    platform::ScopedFileDialogRecorder dialogs;
    const fs::path file = game.path() / "pack.lvl";
    WhenModal<TLevelExporter>([&](TLevelExporter* d) {
        EXPECT_FALSE(d->Button1->isEnabled());
        QTest::mouseClick(d->Button2, Qt::LeftButton);
        EXPECT_EQ(d->SrcList->count(), 10);
        EXPECT_FALSE(d->ExcludeBtn->isEnabled());
        d->SrcList->item(d->SrcList->count() - 1)->setSelected(true);  // sorted: "Wolf1 Secret" last
        // One level is included by itself and the other nine with the "all" button, so both ways
        // are used and the list must end at 10.
        QTest::mouseClick(d->IncludeBtn, Qt::LeftButton);
        EXPECT_EQ(d->DstList->count(), 1);
        QTest::mouseClick(d->IncAllBtn, Qt::LeftButton);
        EXPECT_EQ(d->DstList->count(), 10);
        EXPECT_FALSE(d->IncludeBtn->isEnabled());
        QTest::mouseClick(d->Button2, Qt::LeftButton);
        d->Edit1->setText(QString::fromStdString(file.string()));
        QTest::mouseClick(d->Button2, Qt::LeftButton);
        EXPECT_EQ(d->Button2->text(), "&Finish");
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    A("Level_export")->trigger();
    ASSERT_TRUE(fs::exists(file));
    // Each level takes 4096 cells * 2 planes * 2 bytes = 16384 bytes, so ten levels and the 9
    // further bytes make 163849.
    EXPECT_EQ(fs::file_size(file), 9u + 16384u * 10u);
    EXPECT_TRUE(messages.sink.shown.empty());

    dialogs.sink.Script({file.string()});
    A("Level_import")->trigger();
    ASSERT_EQ(ClipboardManager->Count(), 10);
    // The number in the description counts from 0, like the position in the clipboard.
    EXPECT_EQ(ClipboardManager->Object(3).description, "Imported map from '" + file.string() + "', map #3");
    for (int i = 0; i < 4096; ++i) {
        const int x = i % 64, y = i / 64;
        // "Wolf1 Secret" was included first, yet the first imported piece is level 0.
        ASSERT_EQ(ClipboardManager->Object(0).Cell(x, y).MapCode, Manager->Levels.Maps->GetMapCode(x, y, 0));
        ASSERT_EQ(ClipboardManager->Object(0).Cell(x, y).ObjectCode, Manager->Levels.Maps->GetObjectCode(x, y, 0));
    }
}

TEST_F(MapPageTest, AnAbsentLevelIsListedAsAbsentWithZeroCountsUntilItIsEdited) {
    // Level 2 as the reader leaves a slot that holds no level.
    ELvlGrid& grid = Manager->Levels.Maps->Grid(2);
    // Changed through a reference into the loaded maps, so the window sees the slot as absent and
    // the same reference shows the flag going away later.
    grid.SetPlanes(Plane{}, Plane{});
    grid.SetName("");
    grid.Absent = true;
    // Two steps from level 0 reach the altered level 2.
    A("NextLevel")->trigger();
    A("NextLevel")->trigger();
    auto* name = window->findChild<QLabel*>("LevelName");
    EXPECT_EQ(name->text(), "(absent)");
    for (const char* count : {"TotalObjects", "StaticObjects", "Doors", "SecretDoors", "TotalGuards"})
        EXPECT_EQ(window->findChild<QLabel*>(count)->text(), "0") << count;

    QStringList listed;
    // Collects the names while the dialog is open, then rejects it so that nothing is exported.
    WhenModal<TLevelExporter>([&](TLevelExporter* d) {
        for (int i = 0; i < d->SrcList->count(); ++i)
            listed << d->SrcList->item(i)->text();
        d->reject();
    });
    A("Level_export")->trigger();
    EXPECT_TRUE(listed.contains("(absent)")) << listed.join(", ").toStdString();
    // The absent slot still takes its place in the list, so there are ten entries and not nine.
    EXPECT_EQ(listed.size(), 10);

    Tool("EditMapBtn", "PaintBtn");
    Choose(1, 1);
    Click(5, 5);
    EXPECT_FALSE(grid.Absent) << "an edit makes it a level";
    // "(absent)" stands for the flag and is not a stored name. With the flag gone the label shows
    // the real name, which was set to empty above.
    EXPECT_EQ(name->text(), "");
}

TEST_F(MapPageTest, EmptyExportNameShowsTheWriteError) {
    WhenModal<TLevelExporter>([](TLevelExporter* d) {
        // Three clicks go through the pages with no level chosen and no file name typed, up to the
        // last page, where the same button finishes.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        // Setting the page directly goes back to the lists to include the levels, then returns to
        // the last page. The file name stays empty, so the write fails for that reason and not for
        // want of levels.
        d->Notebook1->setCurrentIndex(1);
        QTest::mouseClick(d->IncAllBtn, Qt::LeftButton);
        d->Notebook1->setCurrentIndex(3);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    A("Level_export")->trigger();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text,
              "Unable to write levels to LVL-file\n\nNote: File MUST NOT be write-protected!");
    EXPECT_EQ(messages.sink.shown[0].title, "Error");
}

TEST_F(MapPageTest, SaveAsBmpWritesTheMapSurfaceInSixteenColours) {
    platform::ScopedFileDialogRecorder dialogs;
    // Given without an extension, so the page has to add ".BMP" itself.
    const fs::path file = game.path() / "level";
    dialogs.sink.Script({file.string()});
    // The surface must be up to date first, since it is both what is saved and what the file is
    // compared with.
    Render();
    A("SaveBMP")->trigger();
    ASSERT_EQ(dialogs.sink.shown.size(), 1u);
    EXPECT_EQ(dialogs.sink.shown[0].title, "Create BMP-image of map");
    const fs::path saved = game.path() / "level.BMP";
    Bytes b;
    ASSERT_TRUE(platform::ReadFileBytes(saved, b));
    // 14 bytes of file header, 40 of bitmap header and 16 palette entries of 4 bytes make 118;
    // pixels must follow them. Bytes 28 and 46 are the low bytes of their header fields.
    ASSERT_GT(b.size(), 118u);
    EXPECT_EQ(b[28], 4) << "bits per pixel";
    EXPECT_EQ(b[46], 16) << "colours used";
    const QImage image(QString::fromStdString(saved.string()));
    ASSERT_EQ(image.size(), QSize(448, 448));
    // The file holds palette indexes, so it is converted to the surface's format before the
    // comparison.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), DirectXManager->MapSurface());
}

TEST_F(MapPageTest, PrintPageShowsTheStatisticsAndTheEnlargedImage) {
    Render();
    // Fills the labels from the current level and takes over the map image; the checks below read
    // what it set.
    PrintForm->Prepare(MakeMapImage());
    const LevelStatistics s = MapEditor->GetLevelStatistics();
    struct Row {
        int label;
        QString text;
        QPoint at;
    };
    // Each row gives the number in the label's object name, its expected text and its top left
    // corner in report pixels.
    const Row rows[] = {
        {15, "Wolfenstein shareware", {135, 224}},
        {16, QString::fromStdString(G->TypeDescription), {135, 248}},
        {17, "Wolf1 Map1", {135, 272}},
        {18, QString::number(s.TotalObjects), {135, 296}},
        {19, QString::number(s.StaticObjects), {135, 320}},
        {20, QString::number(s.Doors), {135, 344}},
        {21, QString::number(s.SecretDoors), {479, 224}},
        {26, QString::number(s.TotalGuards), {479, 344}},
        {8, "Doors:", {23, 344}},
        {9, "Secret doors:", {367, 224}},
    };
    for (const Row& r : rows) {
        auto* label = PrintForm->findChild<QLabel*>(QStringLiteral("QRLabel%1").arg(r.label));
        ASSERT_NE(label, nullptr) << r.label;
        EXPECT_EQ(label->text(), r.text) << r.label;
        EXPECT_EQ(label->pos(), r.at) << r.label;
    }
    EXPECT_FALSE(PrintForm->QRLabel[16]->text().isEmpty());

    // The band drawn at report pixels: the map enlarged by 640/448 at (40, 386).
    QImage page(718, 1046, QImage::Format_RGB32);
    // Grey appears in none of the expected results, so white beside the image proves that the band
    // paints its own background.
    page.fill(Qt::gray);
    {
        // The painter lives in its own block so that it has finished with the page before the
        // pixels are read.
        QPainter p(&page);
        PrintForm->RenderBand(p);
    }
    const QImage map = DirectXManager->MapSurface();
    int mismatches = 0;
    // Samples every fifth pixel both ways and maps it back by integer division: x = 5 gives 2240 /
    // 640 = 3 and x = 635 gives 444. This holds only for enlargement by repeating pixels, without
    // smoothing.
    for (int y = 0; y < 640; y += 5)
        for (int x = 0; x < 640; x += 5)
            mismatches += page.pixel(40 + x, 386 + y) != map.pixel(x * 448 / 640, y * 448 / 640);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(page.pixel(39, 386), qRgb(255, 255, 255)) << "white around the image";
    bool inked = false;
    // The top left part of label 15, at (135, 224). One pixel that is not white is enough, so the
    // check does not depend on the font.
    for (int y = 224; y < 240; ++y)
        for (int x = 135; x < 300; ++x)
            inked |= page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked) << "the game type is printed";

    // The same page into a PDF.
    const fs::path pdf = game.path() / "page.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // The page size and margins must be set before printing starts; the paint rectangle below is
    // read from the same printer.
    TPrintForm::SetupPage(printer);
    PrintForm->PrintPage(printer);
    Bytes b;
    ASSERT_TRUE(platform::ReadFileBytes(pdf, b));
    const std::string text(b.begin(), b.end());
    // Searching backwards from position 0 can match only there, so this asks whether the file
    // starts with "%PDF".
    EXPECT_EQ(text.rfind("%PDF", 0), 0u);
    EXPECT_NE(text.find("/Count 1"), std::string::npos) << "one page";
    // A4 is 210 mm wide, about 595 points. With margins of 10 mm on both sides 190 mm remain, as
    // checked below.
    EXPECT_NE(text.find("/MediaBox [0 0 595"), std::string::npos) << "A4";
    EXPECT_NE(text.find("/Width 640"), std::string::npos) << "the enlarged map image";
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(paint.left(), 10.0, 0.01);
    EXPECT_NEAR(paint.width(), 190.0, 0.01);
}

// Edit in the editor, "Save all", and the files read back show exactly that change.
TEST_F(MapPageTest, AnEditSavedIsTheOnlyChangeInTheFiles) {
    Bytes maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> before;
    // Reads the levels from the file bytes and not from the editor's memory, so the later
    // comparison covers what was really written.
    for (int i = 0; i < 10; ++i)
        before.push_back(ReadStoredLevel(maphead, gamemaps, i));

    A("NextLevel")->trigger();  // level 1
    const int staticPosition = FirstStaticPosition();
    const int statics = ListManager->CodeAt(staticPosition, 2);
    int x = 0, y = 0;
    // Looks for the first cell, row by row, without an object and with a walls code of at least
    // 106. The cell must be empty, so that the edit adds an object and the counts rise by exactly
    // one.
    while (MapEditor->GetObjectCode(x, y) != 0 || MapEditor->GetMapCode(x, y) < 106)
        if (++x == 64) {
            x = 0;
            ++y;
        }
    const QString title = QString::fromStdString(game.path().filename().string()) +
                          QString::fromUtf8(" \u2014 Wolfenstein 3D shareware (WL1) \u2014 Quorvik");
    auto shownTitle = [this] { return window->windowHandle()->title(); };
    EXPECT_EQ(shownTitle(), title);
    Tool("EditObjectsBtn", "PaintBtn");
    G->ObjectLeft = staticPosition;
    Click(x, y);
    EXPECT_EQ(MapEditor->GetObjectCode(x, y), static_cast<unsigned>(statics));
    EXPECT_TRUE(A("Save_all")->isEnabled());
    EXPECT_TRUE(window->isWindowModified());
    // The marker goes straight after the folder name, in front of the first space of the title;
    // this relies on the folder name having no space.
    EXPECT_EQ(shownTitle(), QString(title).insert(title.indexOf(QChar(' ')), QChar('*')));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(G->Changed());
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_EQ(shownTitle(), title) << "saved: no marker";

    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    for (int i = 0; i < 10; ++i) {
        const StoredLevel after = ReadStoredLevel(maphead, gamemaps, i);
        EXPECT_EQ(after.Name, before[static_cast<std::size_t>(i)].Name);
        EXPECT_EQ(after.Plane0, before[static_cast<std::size_t>(i)].Plane0) << i;
        // The expected plane is the old one with a single cell replaced on level 1, so a stray
        // change anywhere else fails as well.
        Plane expected = before[static_cast<std::size_t>(i)].Plane1;
        if (i == 1)
            expected[static_cast<std::size_t>(64 * y + x)] = static_cast<std::uint16_t>(statics);
        EXPECT_EQ(after.Plane1, expected) << i;
    }

    // The command-line reader sees one more static object on level 1 and nothing else new.
    auto info = [](const fs::path& dir) {
        // The paths are put in single quotes for the shell, so spaces in them do no harm.
        const std::string command = std::string("'") + QUORVIK_CLI + "' info '" + dir.string() + "' --json";
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        // If the program could not be started the status is -1, and the check of the exit code
        // below fails instead of passing on empty output.
        const int status = pipe ? ::pclose(pipe) : -1;
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["levels"].toArray();
    };
    window.reset();  // releases the game files
    const QJsonArray original = info(SharewareDir());
    const QJsonArray saved = info(game.path());
    ASSERT_EQ(saved.size(), 10);
    for (int i = 0; i < 10; ++i) {
        QJsonObject want = original[i].toObject();
        if (i == 1) {
            want["staticObjects"] = want["staticObjects"].toInt() + 1;
            want["totalObjects"] = want["totalObjects"].toInt() + 1;
            QJsonObject totals = want["totals"].toObject();
            // keys() returns a list of its own, so the object can be changed inside the loop. One
            // static object adds to the count of every difficulty listed.
            for (const QString& difficulty : totals.keys()) {
                QJsonObject counts = totals[difficulty].toObject();
                counts["statics"] = counts["statics"].toInt() + 1;
                // toObject() gives a copy, so the changed counts must be put back into the totals,
                // and the totals into the level.
                totals[difficulty] = counts;
            }
            want["totals"] = totals;
        }
        EXPECT_EQ(saved[i].toObject(), want) << i;
    }
}

}  // namespace

// A selection and a floating paste belong to the level shown: each way of leaving it ends them,
// and Ctrl+Del then overwrites nothing.
TEST_F(MapPageTest, ASelectionAndAPasteEndWithTheirLevel) {
    // The ways to leave a level are kept as functions, so each runs once with a plain selection
    // and once with a floating paste, six runs in all.
    const struct {
        const char* how;
        std::function<void()> leave;
    } cases[] = {
        {"next level", [this] { A("NextLevel")->trigger(); }},
        {"reconnect", [this] { ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, "")); }},
        {"disconnect",
         [this] {
             // The state is checked right after disconnecting, before the new connection could
             // clear it as well. Connecting again gives the next run a level to work on.
             Manager->Disconnect();
             EXPECT_FALSE(G->HasSelection());
             EXPECT_FALSE(G->PasteMode());
             ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
         }},
    };
    for (bool paste : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.how) + (paste ? ", pasting" : ", selected"));
            // The page is set again in every round, since the way of leaving used in the last one
            // may have changed it.
            window->ViewControl->setCurrentWidget(window->ViewEdit);
            Tool("EditMapBtn", "SelectBtn");
            Stroke({{20, 30}, {22, 31}});
            ASSERT_TRUE(G->HasSelection());
            if (paste) {
                A("Copy")->trigger();
                A("Paste")->trigger();
                ASSERT_TRUE(G->PasteMode());
            }
            c.leave();
            window->ViewControl->setCurrentWidget(window->ViewEdit);
            EXPECT_FALSE(G->HasSelection());
            EXPECT_FALSE(G->PasteMode());
            EXPECT_TRUE(window->findChild<QToolBar*>("MapToolBar")->isVisible());
            EXPECT_FALSE(A("Delete")->isEnabled());
            // Cleared after the level change, so that the flag below can be set only by the key
            // press.
            G->SetChanged(false);
            QTest::keyClick(window.get(), Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_FALSE(G->MapsChanged()) << "no cell of the level now shown is overwritten";
            Render();
            // The frame exists only in the view, so equality with the map surface means that none
            // is left.
            EXPECT_EQ(view->Shown(), DirectXManager->MapSurface()) << "no frame is drawn";
        }
    }
}

// At 1x a one-cell frame alternates black and white, so that it shows over any cell.
TEST_F(MapPageTest, AOneCellSelectionShowsAtOneTimes) {
    Tool("EditMapBtn", "SelectBtn");
    // Two opposite corners of the level and a cell in the middle, as a frame at the border has no
    // neighbouring cells to spill into.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 17}, std::pair{63, 63}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        Click(x, y);
        ASSERT_TRUE(G->HasSelection());
        Render();
        const QImage cell = view->Shown().copy(7 * x, 7 * y, 7, 7).convertToFormat(QImage::Format_RGB32);
        int white = 0, black = 0;
        // Walks the four sides together: 7 steps of 4 points are 28 samples on 24 pixels, the
        // corners being counted twice.
        for (int i = 0; i < 7; ++i)
            for (const QPoint p : {QPoint(i, 0), QPoint(i, 6), QPoint(0, i), QPoint(6, i)}) {
                // The mask removes the unused top byte, so the colours can be compared as plain
                // numbers.
                const QRgb rgb = cell.pixel(p) & 0xFFFFFF;
                white += rgb == 0xFFFFFF;
                black += rgb == 0;
                EXPECT_TRUE(rgb == 0xFFFFFF || rgb == 0) << "frame pixel " << p.x() << "," << p.y();
            }
        // At least five samples of each colour are required, so a frame of one colour with a few
        // odd pixels does not pass.
        EXPECT_GT(white, 4);
        EXPECT_GT(black, 4);
    }
}

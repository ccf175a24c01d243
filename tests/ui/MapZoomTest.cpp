// SPDX-License-Identifier: GPL-3.0-or-later
// The map page beyond its 448 by 448 view, driven as a user drives it: the zoom, the textured
// view, the cell under the pointer, and the level check's list.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest/qtestspontaneevent.h>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapRenderer.h"
#include "mapeditor/Undo.h"
#include "support/BrokenLevel.h"
#include "ui/EditorSettings.h"
#include "ui/LevelCheckPanel.h"
#include "ui/MapPage.h"

namespace {

// Drives the map page through its own tool buttons, menu actions and synthesized mouse, wheel and
// key events, then checks the level's codes, the selection in G and the state of the widgets.
// SetUp finds the map view, and Centre turns a cell into view pixels at the current zoom, so the
// tests can speak of cells and stay valid when the zoom changes. Edits are read back through
// MapEditor and scrolling goes through the PanelDD scroll area. Zoom and textures outlast a window
// within the process, so TearDown puts them back before the base class cleans up.
class MapZoomTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        REQUIRE_SHAREWARE();
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = window->findChild<TMapView*>("DDrawPaint");
        ASSERT_NE(view, nullptr);
        // Tests map points between view and screen, which needs a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    // Runs even when SetUp stopped at a failed assertion, so MapPage is checked for null first.
    void TearDown() override {
        // The next window of this process opens at 1x without textures again.
        if (MapPage)
            MapPage->SetViewMode(1, false);
        WindowTest::TearDown();
    }

    // The centre of cell (x, y) at the view's zoom, in the view's own pixels.
    QPoint Centre(int x, int y) const {
        // A cell is 7 pixels wide at 1x. At 3x the side is 21, so cell (2, 1) gives (42 + 10, 21 +
        // 10) = (52, 31).
        const int side = 7 * view->Zoom();
        return {side * x + side / 2, side * y + side / 2};
    }
    // Scrolls cell (x, y) into view and moves the pointer onto its centre.
    void MoveTo(int x, int y) {
        Scroll()->ensureVisible(Centre(x, y).x(), Centre(x, y).y(), 50, 50);
        // Lets the scroll take effect first, because the move is turned into a screen position
        // from where the view then lies.
        QApplication::processEvents();
        QTest::mouseMove(view, Centre(x, y));
    }
    // Clicks the mode button before the tool button. Both arguments are Qt object names and must
    // exist in the window.
    void Tool(const char* mode, const char* tool) {
        QTest::mouseClick(window->findChild<QToolButton*>(mode), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QToolButton*>(tool), Qt::LeftButton);
    }
    // Both ends are cells at the current zoom, and the end may lie above or left of the start.
    void Drag(std::pair<int, int> from, std::pair<int, int> to) {
        QTest::mousePress(view, Qt::LeftButton, {}, Centre(from.first, from.second));
        QTest::mouseMove(view, Centre(to.first, to.second));  // with the button held: to the view
        QTest::mouseRelease(view, Qt::LeftButton, {}, Centre(to.first, to.second));
    }
    // Fills all 64 by 64 cells with wall code 1 and no object, row by row: i = 130 is cell (2, 2).
    // The undo history is cleared last, after the writes.
    void Blank() {
        for (int i = 0; i < 4096; ++i) {
            MapEditor->SetMapCode(i % 64, i / 64, 1);
            MapEditor->SetObjectCode(i % 64, i / 64, 0);
        }
        UndoManager->Clear();
    }
    void Choose(int code) {
        // WallLeft holds a position in the list, not a code, so the code is looked up first.
        // Reading the code back catches one that the list does not hold. A failed assertion here
        // leaves only this helper, not the calling test.
        G->WallLeft = ListManager->IndexOfCode(code, 1);
        ASSERT_EQ(ListManager->CodeAt(G->WallLeft, 1), code);
    }
    // Copies the wall plane in row order, so cell (x, y) is at 64 * y + x and the last cell, (63,
    // 63), at 4095. Comparing whole planes also catches a change to a cell that should have been
    // left alone.
    std::vector<int> Walls() const {
        std::vector<int> codes;
        for (int i = 0; i < 4096; ++i)
            codes.push_back(MapEditor->GetMapCode(i % 64, i / 64));
        return codes;
    }
    void Wheel(int notches, QPoint at, Qt::KeyboardModifiers modifiers) {
        // One notch is 120 units of angle, positive for turning away from the user. The pixel
        // delta stays empty.
        QWheelEvent wheel(at, view->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);  // as from the window system: it travels up when ignored
        // Uses notify because sendEvent would reset the spontaneous flag that was just set.
        qApp->notify(view, &wheel);
    }
    QScrollArea* Scroll() const { return window->findChild<QScrollArea*>("PanelDD"); }

    TMapView* view = nullptr;
};

TEST_F(MapZoomTest, AtEveryZoomAClickPaintsExactlyTheCellUnderIt) {
    Tool("EditMapBtn", "PaintBtn");
    Choose(2);
    // Two opposite corners, an inner cell and one near the bottom left. QTest hands the click to
    // the view itself, so a cell scrolled out of sight can be clicked too.
    const std::pair<int, int> cells[] = {{0, 0}, {37, 21}, {63, 63}, {5, 60}};
    for (int zoom = 2; zoom <= 4; ++zoom) {
        window->Action(QStringLiteral("Zoom%1").arg(zoom))->trigger();
        ASSERT_EQ(view->size(), QSize(448 * zoom, 448 * zoom));
        for (const auto& [x, y] : cells) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " cell " << x << "," << y);
            // Each cell starts from a blank level, so paint from the previous one cannot hide a
            // miss.
            Blank();
            std::vector<int> want = Walls();
            want[static_cast<std::size_t>(64 * y + x)] = 2;
            QTest::mouseClick(view, Qt::LeftButton, {}, Centre(x, y));
            EXPECT_EQ(Walls(), want);
            // The last pixel of the cell is still the cell.
            const int side = 7 * zoom;
            // At 2x, cell (37, 21) ends at pixel (531, 307), and x = 532 would already be column
            // 38. The level is not blanked in between: painting the same code again must leave it
            // as it was, while a hit on a neighbour would show.
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(side * x + side - 1, side * y + side - 1));
            EXPECT_EQ(Walls(), want);
            EXPECT_EQ(window->findChild<QLabel*>("XPos")->text(), QString::number(x));
        }
    }
}

TEST_F(MapZoomTest, ASelectionAndAPasteAtThreeTimesLandOnTheCellsTheyDoAtOne) {
    auto copyAndPaste = [this](int zoom) {
        window->Action(QStringLiteral("Zoom%1").arg(zoom))->trigger();
        Blank();
        // The marks sit at opposite corners of a 10 by 5 selection, so a shift or a wrong size in
        // the paste moves at least one of them.
        MapEditor->SetMapCode(20, 30, 3);
        MapEditor->SetMapCode(29, 34, 4);
        Tool("EditMapBtn", "SelectBtn");
        Drag({29, 34}, {20, 30});  // up and left
        // The selection keeps the order of the drag: left and top are where it began, even when
        // they are greater than right and bottom.
        EXPECT_EQ(std::make_tuple(G->SelLeft, G->SelTop, G->SelRight, G->SelBottom), std::make_tuple(29, 34, 20, 30));
        window->Action("Copy")->trigger();
        window->Action("Paste")->trigger();
        EXPECT_TRUE(G->PasteMode());
        // Two moves, so the piece has to follow the pointer and land at the second place, not the
        // first.
        MoveTo(40, 50);
        MoveTo(41, 52);
        QTest::mouseClick(view, Qt::LeftButton, {}, Centre(41, 52));
        EXPECT_FALSE(G->PasteMode());
        return Walls();
    };
    const std::vector<int> one = copyAndPaste(1);
    EXPECT_EQ(one[64 * 52 + 41], 3);
    // The second mark lies 9 columns and 4 rows from the first, so with the first at (41, 52) it
    // lands at (50, 56).
    EXPECT_EQ(one[64 * 56 + 50], 4);
    // The plane pasted at 1x is the reference for 3x, cell by cell.
    EXPECT_EQ(copyAndPaste(3), one);

    // Pasting into a scrolled view starts the piece at the first cell in view.
    Scroll()->horizontalScrollBar()->setValue(21 * 10 + 5);
    Scroll()->verticalScrollBar()->setValue(21 * 20);
    window->Action("Paste")->trigger();
    // At 3x a cell is 21 pixels. The view starts 5 pixels into column 10, so column 11 is the
    // first one wholly in view, while 420 is exactly the top of row 20.
    EXPECT_EQ(std::make_pair(G->SelLeft, G->SelTop), std::make_pair(11, 20));
    QTest::mouseClick(view, Qt::RightButton, {}, Centre(30, 30));  // dropped
    EXPECT_FALSE(G->PasteMode());
}

TEST_F(MapZoomTest, ASelectionDraggedPastTheViewScrollsItAlong) {
    window->Action("Zoom4")->trigger();
    QApplication::processEvents();
    Tool("EditMapBtn", "SelectBtn");
    // Starting at the top left keeps the first cell in view and leaves room to scroll both ways.
    Scroll()->horizontalScrollBar()->setValue(0);
    Scroll()->verticalScrollBar()->setValue(0);
    QTest::mousePress(view, Qt::LeftButton, {}, Centre(2, 2));
    QTest::mouseMove(view, Centre(40, 50));  // far below and right of the part in view
    QTest::mouseRelease(view, Qt::LeftButton, {}, Centre(40, 50));
    EXPECT_EQ(std::make_pair(G->SelRight, G->SelBottom), std::make_pair(40, 50));
    // The viewport's corner mapped into the view, with the viewport's size, is the part of the map
    // on screen in view pixels.
    const QRect shown(view->mapFrom(Scroll()->viewport(), QPoint(0, 0)), Scroll()->viewport()->size());
    EXPECT_TRUE(shown.contains(Centre(40, 50))) << "the cell under the pointer is in view";
}

TEST_F(MapZoomTest, CtrlWheelZoomsAroundThePointerAndThePlainWheelScrolls) {
    QApplication::processEvents();
    const QPoint pointer(7 * 40 + 3, 7 * 30 + 3);  // cell (40, 30)
    // Kept as a screen position because zooming resizes and scrolls the view beneath it. Mapping
    // it back later tells which cell is there now.
    const QPoint screen = view->mapToGlobal(pointer);
    Wheel(1, pointer, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 2);
    EXPECT_TRUE(window->Action("Zoom2")->isChecked());
    EXPECT_EQ(EditorSettings()->value("MapView/zoom").toInt(), 2);
    QApplication::processEvents();
    const QPoint under = view->mapFromGlobal(screen);
    // A cell is 14 pixels at 2x, and whole division turns the pixel into its cell.
    EXPECT_EQ(QPoint(under.x() / 14, under.y() / 14), QPoint(40, 30)) << "the cell stays under the pointer";
    // Each notch is one zoom step, so two lead from 2x to 4x.
    Wheel(2, view->mapFromGlobal(screen), Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 4);
    Wheel(1, view->mapFromGlobal(screen), Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 4) << "4x is the most";
    EXPECT_FALSE(window->Action("ZoomIn")->isEnabled());
    Scroll()->verticalScrollBar()->setValue(100);
    Wheel(-1, Centre(10, 10), Qt::NoModifier);
    EXPECT_EQ(view->Zoom(), 4);
    EXPECT_GT(Scroll()->verticalScrollBar()->value(), 100) << "without Ctrl the wheel scrolls";
    window->Action("ZoomOut")->trigger();
    EXPECT_EQ(view->Zoom(), 3);
    // Five steps down from 3x would pass below 1x, so this also checks the lower limit.
    Wheel(-5, Centre(10, 10), Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 1);
    EXPECT_EQ(view->size(), QSize(448, 448));
    EXPECT_EQ(Scroll()->size(), QSize(448, 448)) << "no scroll bars at 1x";
}

TEST_F(MapZoomTest, TheViewModeShowsAndIsRememberedForTheNextRun) {
    window->Action("TexturedView")->trigger();
    window->Action("Zoom3")->trigger();
    EXPECT_TRUE(DirectXManager->Zoomed().Textured());
    EXPECT_EQ(view->Shown().size(), QSize(1344, 1344));
    // Symbols merely enlarged would shrink back to the 1x screen, so a difference shows that other
    // images were drawn.
    EXPECT_NE(view->Shown().scaled(448, 448), DirectXManager->Screen()) << "the game's images, not symbols";
    ExitByMenu();
    ASSERT_TRUE(window->ShutDown());
    window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Replacing the window destroys the old one with its view, so the pointer must be fetched
    // again before use.
    view = window->findChild<TMapView*>("DDrawPaint");
    EXPECT_EQ(view->Zoom(), 3);
    EXPECT_TRUE(window->Action("TexturedView")->isChecked());
    EXPECT_TRUE(window->Action("Zoom3")->isChecked());
}

TEST_F(MapZoomTest, TheCellUnderThePointerIsInTheStatusBarAndItsToolTip) {
    window->Action("Zoom2")->trigger();
    int x = 0, y = 0;
    // Finds the first cell with an object, row by row, so that both text parts have something to
    // show. The level must hold at least one object for the scan to end.
    while (MapEditor->GetObjectCode(x, y) == 0)
        if (++x == 64)
            x = 0, ++y;
    const int map = MapEditor->GetMapCode(x, y);
    const unsigned object = MapEditor->GetObjectCode(x, y);
    const QString walls = QStringLiteral("Wall/Floor: %1, %2")
                              .arg(map)
                              .arg(QString::fromStdString(ListManager->FastItem(map, 1)->description));
    const QString objects =
        QStringLiteral("Object: %1, %2")
            .arg(object)
            .arg(QString::fromStdString(ListManager->FastItem(static_cast<int>(object), 2)->description));
    const QString cell = QStringLiteral("Cell (%1, %2)").arg(x).arg(y);
    MoveTo(x, y);
    EXPECT_EQ(window->StatusBar1->currentMessage(), cell + "    " + walls + "    " + objects);

    // Sending the help event directly avoids waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, Centre(x, y), view->mapToGlobal(Centre(x, y)));
    QApplication::sendEvent(view, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000));
    // The tool tip has the same three parts as the status bar, parted by line breaks instead of
    // four spaces.
    EXPECT_EQ(QToolTip::text(), cell + "\n" + walls + "\n" + objects);
    QToolTip::hideText();

    QTest::mouseMove(window->findChild<QWidget*>("LevelName"));
    EXPECT_EQ(window->StatusBar1->currentMessage(), "") << "off the map";
}

TEST_F(MapZoomTest, CheckLevelListsTheFaultsAndAFindingLeadsToItsCell) {
    Plane walls{}, objects{};
    Manager->Levels.Maps->Grid(0).GetPlanes(walls, objects);
    // The planes are changed as copies and reach the level only through SetPlanes. The returned
    // record says where the moved door is, so the test need not know the cell.
    const BrokenLevel broken = BreakLevelZero(walls, objects);
    Manager->Levels.Maps->Grid(0).SetPlanes(walls, objects);
    window->Action("Zoom4")->trigger();
    auto* panel = window->findChild<TLevelCheckPanel*>("LevelCheckPanel");
    EXPECT_FALSE(panel->isVisible());
    window->Action("CheckLevel")->trigger();
    ASSERT_TRUE(panel->isVisible());
    QListWidget* list = panel->CheckList;
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(1)->text().startsWith("Vertical door at")) << list->item(1)->text().toStdString();
    EXPECT_EQ(panel->CheckSummary->text(), "Wolf1 Map1: 3 findings");
    EXPECT_EQ(QApplication::focusWidget(), list) << "the findings take the focus";

    QApplication::processEvents();
    // Item rectangles are in viewport coordinates, so the click goes to the list's viewport.
    // Events were run before it so that the newly shown list is laid out.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    const auto [x, y] = broken.movedDoor;
    EXPECT_EQ(G->Tool, 4);
    EXPECT_TRUE(window->findChild<QToolButton*>("SelectBtn")->isChecked());
    EXPECT_TRUE(G->HasSelection());
    // A finding selects its one cell, so both corners are the same.
    EXPECT_EQ(std::make_tuple(G->SelLeft, G->SelTop, G->SelRight, G->SelBottom), std::make_tuple(x, y, x, y));
    // In the middle of the view, unless the view cannot scroll that far.
    QWidget* port = Scroll()->viewport();
    const QPoint middle = view->mapFrom(port, QPoint(port->width() / 2, port->height() / 2));
    const QScrollBar* h = Scroll()->horizontalScrollBar();
    if (h->value() > h->minimum() && h->value() < h->maximum()) {
        // A cell is 28 pixels at 4x and its middle is at x + 0.5, with one cell of tolerance. With
        // the bar at either end the cell cannot be centred, so nothing is checked across.
        EXPECT_NEAR(middle.x() / 28.0, x + 0.5, 1.0);
    }
    EXPECT_NEAR(middle.y() / 28.0, y + 0.5, 1.0);

    // From the keyboard: the finding above, then Enter.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    const QPoint first = list->item(0)->data(Qt::UserRole).toPoint();
    // If both findings named the same cell, the selection left by the click would satisfy the next
    // check without the keys doing anything.
    ASSERT_NE(first, QPoint(x, y));
    EXPECT_EQ(std::make_tuple(G->SelLeft, G->SelTop, G->SelRight, G->SelBottom),
              std::make_tuple(first.x(), first.y(), first.x(), first.y()));

    // Walling the door up takes its finding away; the list follows the edits.
    Tool("EditMapBtn", "PaintBtn");
    Choose(1);
    QTest::mouseClick(view, Qt::LeftButton, {}, Centre(x, y));
    // No second check is triggered: the paint click alone must shorten the list, and the finding
    // that followed the door moves up to index 1.
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(1)->text().startsWith("401 static objects"));
    window->findChild<QPushButton*>("CheckClose")->click();
    EXPECT_FALSE(panel->isVisible());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The minimap dock as a user drives it: a click or a drag scrolls the map view there, the frame
// shows the part in view at every zoom, and the cached image follows edits and level switches
// without working anything out while the pointer only hovers.
#include <QAction>
#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QtTest>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "ui/EditorSettings.h"
#include "ui/MapPage.h"
#include "ui/MinimapDock.h"

namespace {

// Clicks and drags on the minimap and edits, scrolls and switches levels in the main window, then
// compares the minimap's frame and cached image with the map view and with a full rebuild. SetUp
// makes sure the dock is shown and draws once. Render forces a map redraw and runs the pending
// events, so a test must call it after an edit before reading the cached image. OnMinimap goes
// from a cell to minimap pixels, and Seen and MiddleCell go from the scrolled view back to cells.
// CellsWorkedOut is a running count, so tests compare readings of it.
class MinimapTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        REQUIRE_SHAREWARE();
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = window->findChild<TMapView*>("DDrawPaint");
        dock = window->findChild<QDockWidget*>("MinimapDock");
        minimap = window->findChild<TMinimap*>("Minimap");
        toggle = window->findChild<QAction*>("ShowMinimap");
        ASSERT_TRUE(view && dock && minimap && toggle);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        // The action is a toggle, so it is triggered only when off. Triggering it regardless would
        // hide a dock that the saved setting had already shown.
        if (!toggle->isChecked())
            toggle->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(minimap));
        Render();
    }
    void Render() {
        // The flag is set before the call so that RenderMap has a redraw to do, even when nothing
        // was edited.
        G->RedrawMap = true;
        window->RenderMap();
        QApplication::processEvents();
    }
    // The point of the minimap in the middle of cell (x, y).
    QPoint OnMinimap(int x, int y) const {
        const int s = minimap->Scale();
        // With 3 pixels a cell and the level drawn from (2, 2), cell (20, 40) gives (2 + 60 + 1, 2
        // + 120 + 1) = (63, 123).
        return minimap->Origin() + QPoint(x * s + s / 2, y * s + s / 2);
    }
    // The part of the map view on screen, in view pixels.
    QRect Seen() const { return view->visibleRegion().boundingRect(); }
    // The cell in the middle of the part on screen.
    QPoint MiddleCell() const {
        const int side = 7 * view->Zoom();
        return {Seen().center().x() / side, Seen().center().y() / side};
    }
    // The cached image as a full rebuild makes it (the dock hidden and shown again).
    QImage Rebuilt() {
        toggle->trigger();
        toggle->trigger();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(minimap));
        return minimap->Cells();
    }

    TMapView* view = nullptr;
    QDockWidget* dock = nullptr;
    TMinimap* minimap = nullptr;
    QAction* toggle = nullptr;
};

TEST_F(MinimapTest, AClickOrADragCentresTheMapViewOnThatCell) {
    // The cells keep clear of the level's edges. Near an edge the scroll bars stop early and
    // another cell would be in the middle.
    const struct {
        const char* zoom;
        int x, y;
    } cases[] = {
        {"Zoom2", 20, 40}, {"Zoom2", 44, 24}, {"Zoom3", 32, 32},
        {"Zoom3", 22, 41}, {"Zoom4", 40, 20}, {"Zoom4", 25, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zoom) + " cell " + std::to_string(c.x) + ", " + std::to_string(c.y));
        window->Action(c.zoom)->trigger();
        QApplication::processEvents();
        QTest::mouseClick(minimap, Qt::LeftButton, {}, OnMinimap(c.x, c.y));
        QApplication::processEvents();
        EXPECT_EQ(MiddleCell(), QPoint(c.x, c.y));
    }
    // A drag ends where the button is let go.
    QTest::mousePress(minimap, Qt::LeftButton, {}, OnMinimap(20, 20));
    // Built by hand to state the left button as held. A move has no button of its own, so the
    // cause is NoButton.
    QMouseEvent drag(QEvent::MouseMove, OnMinimap(42, 36), minimap->mapToGlobal(OnMinimap(42, 36)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(minimap, &drag);
    QTest::mouseRelease(minimap, Qt::LeftButton, {}, OnMinimap(42, 36));
    QApplication::processEvents();
    EXPECT_EQ(MiddleCell(), QPoint(42, 36));
}

TEST_F(MinimapTest, TheFrameIsThePartOfTheLevelInViewAtEveryZoom) {
    // The order goes both up and down, so a frame left over from a larger or smaller zoom would
    // show.
    for (const char* zoom : {"Zoom1", "Zoom3", "Zoom2", "Zoom4"}) {
        SCOPED_TRACE(zoom);
        window->Action(zoom)->trigger();
        for (int scroll : {0, 150, 400}) {
            // A scroll bar limits the value to its range, so at 1x, where everything fits, each of
            // these values ends as 0.
            MapPage->PanelDD->horizontalScrollBar()->setValue(scroll);
            MapPage->PanelDD->verticalScrollBar()->setValue(scroll / 2);
            QApplication::processEvents();
            const double side = 7.0 * view->Zoom();
            // The frame is measured in cells with fractions. Multiplying by the cell's side gives
            // view pixels to compare with what is on screen.
            const QRectF frame = minimap->InView();
            const QRect seen = Seen();
            EXPECT_NEAR(frame.left() * side, seen.left(), 1.0);
            EXPECT_NEAR(frame.top() * side, seen.top(), 1.0);
            // QRect's right is its last pixel while QRectF's right is the edge after it, hence the
            // added 1.
            EXPECT_NEAR(frame.right() * side, seen.right() + 1, 1.0);
            EXPECT_NEAR(frame.bottom() * side, seen.bottom() + 1, 1.0);
        }
    }
    window->Action("Zoom1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(minimap->InView(), QRectF(0, 0, 64, 64)) << "the whole level is in view at 1x";

    // The frame is drawn over the level there and nowhere inside.
    window->Action("Zoom4")->trigger();
    // Centres the view so that the frame's left side falls inside the level, with level colours on
    // both sides of it.
    QTest::mouseClick(minimap, Qt::LeftButton, {}, OnMinimap(32, 32));
    QApplication::processEvents();
    const QImage shown = minimap->grab().toImage();
    const QRectF frame = minimap->InView();
    const int s = minimap->Scale();
    const QPoint o = minimap->Origin();
    // Goes back from a widget pixel to its cell and takes the colour from the cached image, which
    // has one pixel a cell.
    const auto cellColour = [&](QPoint at) {
        return minimap->Cells().pixel((at.x() - o.x()) / s, (at.y() - o.y()) / s);
    };
    const int middleY = o.y() + static_cast<int>(frame.center().y() * s);
    const int leftX = o.x() + static_cast<int>(frame.left() * s);
    bool drawn = false;
    // Rounding may put the line a pixel to either side, so one differing pixel out of three is
    // enough.
    for (int x = leftX - 1; x <= leftX + 1; ++x)
        drawn = drawn || shown.pixel(x, middleY) != cellColour({x, middleY});
    EXPECT_TRUE(drawn) << "the frame's left side";
    const QPoint inside(o.x() + static_cast<int>(frame.center().x() * s), middleY);
    EXPECT_EQ(shown.pixel(inside), cellColour(inside));
}

TEST_F(MinimapTest, TheImageFollowsEditsAndLevelsButNotTheHoveringPointer) {
    window->Action("Zoom1")->trigger();
    Render();
    const QImage cells = minimap->Cells();
    EXPECT_EQ(cells, Rebuilt());
    // A cell to copy the look of (walls code, no object), and one that looks otherwise.
    QPoint model(-1, -1), target(-1, -1);
    // Takes the first cell without an object and with a code below 106 as the model, then the next
    // cell without an object whose colour differs as the target. Both loops stop once a target is
    // found. The outermost rows and columns are left out.
    for (int y = 1; y < 63 && target.x() < 0; ++y)
        for (int x = 1; x < 63 && target.x() < 0; ++x) {
            if (MapEditor->GetObjectCode(x, y) != 0)
                continue;
            if (model.x() < 0 && MapEditor->GetMapCode(x, y) < 106)
                model = {x, y};
            else if (model.x() >= 0 && cells.pixel(x, y) != cells.pixel(model))
                target = {x, y};
        }
    ASSERT_GE(target.x(), 0);
    const int code = MapEditor->GetMapCode(model.x(), model.y());
    const int position = ListManager->IndexOfCode(code, 1);
    // The brush is set by list position, so the model's code must be found in the list, or the
    // click would paint something else.
    ASSERT_EQ(ListManager->CodeAt(position, 1), code);
    QTest::mouseClick(window->findChild<QToolButton*>("EditMapBtn"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QToolButton*>("PaintBtn"), Qt::LeftButton);
    G->WallLeft = position;
    const long long before = minimap->CellsWorkedOut();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(7 * target.x() + 3, 7 * target.y() + 3));
    Render();
    // Shows that the click reached the level, so a colour mismatch afterwards points at the
    // minimap.
    ASSERT_EQ(MapEditor->GetMapCode(target.x(), target.y()), code);
    EXPECT_EQ(minimap->Cells().pixel(target), minimap->Cells().pixel(model)) << "the painted cell";
    // The right colour alone would also come from redoing the whole image. The count proves that
    // just one cell was redone.
    EXPECT_EQ(minimap->CellsWorkedOut() - before, 1) << "only the painted cell is worked out again";

    const long long hovered = minimap->CellsWorkedOut();
    // Nineteen moves along row 28, each followed by a forced redraw of the map, so redrawing alone
    // must not add to the count either.
    for (int x = 5; x < 60; x += 3) {
        QMouseEvent move(QEvent::MouseMove, QPoint(7 * x + 3, 200), view->mapToGlobal(QPoint(7 * x + 3, 200)),
                         Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &move);
        Render();
    }
    EXPECT_EQ(minimap->CellsWorkedOut(), hovered) << "hovering changes nothing";
    const QImage edited = minimap->Cells();
    EXPECT_EQ(edited, Rebuilt());

    window->Action("NextLevel")->trigger();
    Render();
    // Levels count from 0, so this is the second one.
    ASSERT_EQ(Manager->Levels.CurrentLevel, 1);
    const QImage next = minimap->Cells();
    EXPECT_NE(next, edited) << "the next level";
    EXPECT_EQ(next, Rebuilt());
    window->Action("TexturedView")->trigger();
    Render();
    const QImage textured = minimap->Cells();
    EXPECT_NE(textured, edited);
    EXPECT_EQ(textured, Rebuilt()) << "the textured view's colours";
}

TEST_F(MinimapTest, TheLevelIsDrawnSquareAtTheTopScaledToTheSmallerSide) {
    // A minimap of its own, outside the dock, can be given exact sizes without a layout changing
    // them.
    TMinimap shown(nullptr, MapPage);
    struct Case {
        QSize size;
        int scale;
        QPoint origin;
    };
    // The numbers fit a margin of 2 pixels on each side: (196 - 4) / 64 = 3 and (260 - 4) / 64 =
    // 4. In the wide one the height decides, 196 / 64 rounds down to 3, and the 192 pixel level is
    // centred at (700 - 192) / 2 = 254. With the limit of 5 the level is 320 wide, so it starts at
    // (1000 - 320) / 2 = 340.
    const Case cases[] = {
        {{196, 700}, 3, {2, 2}},                                 // a tall dock: at the top, not in the middle
        {{260, 260}, 4, {2, 2}},     {{700, 200}, 3, {254, 2}},  // a wide one: centred across
        {{1000, 1200}, 5, {340, 2}},                             // no larger than five pixels a cell
        {{132, 132}, 2, {2, 2}},                                 // its smallest size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        shown.resize(c.size);
        EXPECT_EQ(shown.Scale(), c.scale);
        EXPECT_EQ(shown.Origin(), c.origin);
    }
    // What a user sees in a tall dock: the level's first row at the top, empty space below it.
    shown.resize(196, 700);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    // RGB32 makes each pixel opaque, so it can be compared directly with the palette's colour.
    const QImage seen = shown.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage cells = shown.Cells();
    // Cells well inside the frame of the part in view.
    const QRectF inView = shown.InView();
    // The samples lie up to 5 cells from the middle, and 12 cells leave 6 on each side, so none
    // falls on the frame's line.
    ASSERT_GE(inView.width(), 12.0);
    ASSERT_GE(inView.height(), 12.0);
    const QPoint middle = inView.center().toPoint();
    for (const QPoint cell : {middle, middle + QPoint(4, 4), middle - QPoint(4, 5)})
        EXPECT_EQ(seen.pixel(2 + 3 * cell.x() + 1, 2 + 3 * cell.y() + 1), cells.pixel(cell))
            << cell.x() << "," << cell.y();
    const QRgb empty = shown.palette().color(QPalette::Window).rgb();
    // The level ends at 2 + 192 = 194, so this reads 4 pixels below it and the next check reads
    // near the widget's bottom.
    EXPECT_EQ(seen.pixel(98, 2 + 3 * 64 + 4), empty);
    EXPECT_EQ(seen.pixel(98, 650), empty);
}

TEST_F(MinimapTest, TheDockIsShownAgainInTheNextRun) {
    // SetUp made sure the dock is shown, and that choice must be in the settings before the window
    // closes.
    EXPECT_TRUE(EditorSettings()->value("MapView/minimap").toBool());
    ExitByMenu();
    ASSERT_TRUE(window->ShutDown());
    window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The fixture's pointers belonged to the window just replaced, so each widget is looked up
    // again in the new one.
    EXPECT_TRUE(window->findChild<QAction*>("ShowMinimap")->isChecked());
    EXPECT_TRUE(window->findChild<QDockWidget*>("MinimapDock")->isVisible());
    window->findChild<QAction*>("ShowMinimap")->trigger();
    EXPECT_FALSE(window->findChild<QDockWidget*>("MinimapDock")->isVisible());
    // Hiding the dock is saved at once, without closing the window.
    EXPECT_FALSE(EditorSettings()->value("MapView/minimap").toBool());
}

}  // namespace

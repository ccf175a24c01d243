// SPDX-License-Identifier: GPL-3.0-or-later
// The grid and rulers of View → Grid and rulers, and the status bar's cell and selection size.
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "UiTestSupport.h"
#include "lifecycle/Globals.h"
#include "ui/MapGrid.h"
#include "ui/EditorSettings.h"
#include "ui/MapPage.h"

namespace {

class MapGridTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware data not found";
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = window->findChild<TMapView*>("DDrawPaint");
        grid = window->findChild<TMapGrid*>("MapGrid");
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    QImage Shown() {
        window->RenderMap();
        return view->grab().toImage();
    }
    TMapView* view = nullptr;
    TMapGrid* grid = nullptr;
};

TEST_F(MapGridTest, TheGridShowsAtTwoToFourTimesOnlyWhenTurnedOn) {
    QAction* toggle = window->findChild<QAction*>("ShowGrid");
    ASSERT_NE(toggle, nullptr);
    const struct {
        const char* zoom;
        bool on;
        bool shows;
    } cases[] = {
        {"Zoom1", true, false}, {"Zoom2", true, true},   {"Zoom3", true, true},
        {"Zoom4", true, true},  {"Zoom3", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zoom) + (c.on ? " on" : " off"));
        toggle->setChecked(false);
        window->Action(c.zoom)->trigger();
        G->RedrawMap = true;
        const QImage plain = Shown();
        toggle->setChecked(c.on);
        const QImage drawn = Shown();
        EXPECT_EQ(grid->isVisible(), c.shows);
        EXPECT_EQ(grid->geometry(), view->rect());
        const int side = 7 * view->Zoom();
        // A point on the grid line between cells 20 and 21 of row 30, away from the rulers.
        const QPoint onLine(21 * side, 30 * side + side / 2);
        EXPECT_EQ(drawn.pixel(onLine) != plain.pixel(onLine), c.shows);
        // The middle of a cell stays as the map draws it.
        const QPoint inside(40 * side + side / 2, 40 * side + side / 2);
        EXPECT_EQ(drawn.pixel(inside), plain.pixel(inside));
    }
}

TEST_F(MapGridTest, TheStatusBarShowsTheCellUnderThePointerAndTheSelectionSize) {
    window->Action("Zoom3")->trigger();
    window->RenderMap();
    // Cells near the top-left corner, in view at any window size.
    auto* cell = window->findChild<QLabel*>("CellLabel");
    auto* selection = window->findChild<QLabel*>("SelectionLabel");
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(selection, nullptr);
    const auto at = [](int x, int y) { return QPoint(21 * x + 10, 21 * y + 10); };
    // A move of the pointer without a button, as the window system sends it.
    QMouseEvent move(QEvent::MouseMove, at(4, 6), view->mapToGlobal(at(4, 6)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(cell->text(), QStringLiteral("X 4, Y 6"));
    EXPECT_TRUE(selection->text().isEmpty());
    QTest::mouseClick(window->findChild<QToolButton*>("SelectBtn"), Qt::LeftButton);
    QTest::mousePress(view, Qt::LeftButton, {}, at(4, 6));
    QTest::mouseMove(view, at(8, 8));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(8, 8));
    ASSERT_TRUE(G->HasSelection());
    EXPECT_EQ(selection->text(), QString::fromUtf8("Selection 5 \u00d7 3"));
    EXPECT_EQ(cell->text(), QStringLiteral("X 8, Y 8"));
    // Dragged up and to the left the size is the same.
    QTest::mousePress(view, Qt::LeftButton, {}, at(8, 8));
    QTest::mouseMove(view, at(4, 6));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(4, 6));
    EXPECT_EQ(selection->text(), QString::fromUtf8("Selection 5 \u00d7 3"));
    // A right click drops the selection.
    QTest::mouseClick(view, Qt::RightButton, {}, at(3, 3));
    EXPECT_FALSE(G->HasSelection());
    EXPECT_TRUE(selection->text().isEmpty());
}

TEST_F(MapGridTest, TheGridToggleIsRememberedForTheNextRun) {
    window->findChild<QAction*>("ShowGrid")->setChecked(true);
    window->Action("Zoom3")->trigger();
    ExitByMenu();
    ASSERT_TRUE(window->ShutDown());
    window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QAction* toggle = window->findChild<QAction*>("ShowGrid");
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(window->findChild<TMapGrid*>("MapGrid")->Showing()) << "at the 3x remembered too";
    toggle->setChecked(false);
    EXPECT_FALSE(EditorSettings()->value("MapView/grid", true).toBool());
}

}  // namespace

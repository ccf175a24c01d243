// SPDX-License-Identifier: GPL-3.0-or-later
// The grid and rulers of View → Grid and rulers, and the status bar's cell and selection size.
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "UiTestSupport.h"
#include "lifecycle/Globals.h"
#include "ui/MapGrid.h"
#include "ui/MapPage.h"

namespace {

class MapGridTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (ShareWareDir().empty())
            GTEST_SKIP() << "shareware data not found";
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = window->findChild<TMapView*>("DDrawPaint");
        grid = window->findChild<TMapGrid*>("MapGrid");
        ASSERT_NE(grid, nullptr);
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
        {"Zoom1", true, false}, {"Zoom2", true, true}, {"Zoom3", true, true},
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
    auto* cell = window->findChild<QLabel*>("CellLabel");
    auto* selection = window->findChild<QLabel*>("SelectionLabel");
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(selection, nullptr);
    const auto at = [](int x, int y) { return QPoint(21 * x + 10, 21 * y + 10); };
    QTest::mouseMove(view, at(10, 20));
    EXPECT_EQ(cell->text(), QStringLiteral("X 10, Y 20"));
    EXPECT_TRUE(selection->text().isEmpty());
    QTest::mouseClick(window->findChild<QToolButton*>("SelectBtn"), Qt::LeftButton);
    QTest::mousePress(view, Qt::LeftButton, {}, at(10, 20));
    QTest::mouseMove(view, at(14, 22));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(14, 22));
    ASSERT_TRUE(G->HasSelection());
    EXPECT_EQ(selection->text(), QString::fromUtf8("Selection 5 \u00d7 3"));
    EXPECT_EQ(cell->text(), QStringLiteral("X 14, Y 22"));
    // Dragged up and to the left the size is the same.
    QTest::mousePress(view, Qt::LeftButton, {}, at(14, 22));
    QTest::mouseMove(view, at(10, 20));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(10, 20));
    EXPECT_EQ(selection->text(), QString::fromUtf8("Selection 5 \u00d7 3"));
    // A right click drops the selection.
    QTest::mouseClick(view, Qt::RightButton, {}, at(3, 3));
    EXPECT_FALSE(G->HasSelection());
    EXPECT_TRUE(selection->text().isEmpty());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the pointer to another map cell repaints the readouts of the cell, not the page around
// them.
#include <QAction>
#include <QCheckBox>
#include <QScrollBar>
#include <QGroupBox>
#include <QTabBar>
#include <QToolButton>
#include <map>
#include <set>

#include "UiTestSupport.h"
#include "lifecycle/Globals.h"
#include "ui/MapPage.h"

namespace {

// Counts the paint events each widget gets while it is installed.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    std::map<QObject*, int> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++painted[watched];
        return false;
    }
};

class MapHoverTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        REQUIRE_SHAREWARE();
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = MapPage->DDrawPaint;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    // The pointer to the middle of cell (x, y), and the repaints that follows.
    void MoveTo(int x, int y) {
        const int side = 7 * view->Zoom();
        QTest::mouseMove(view, QPoint(side * x + side / 2, side * y + side / 2));
        QCoreApplication::processEvents();
    }
    // Runs the events until a tenth of a second passes without a repaint.
    static void Settle() {
        for (int round = 0; round < 20; ++round) {
            PaintCounter counter;
            QTest::qWait(100);
            if (counter.painted.empty())
                return;
        }
    }
    TMapView* view = nullptr;
};

TEST_F(MapHoverTest, ANewCellRepaintsItsReadoutsAndNothingAroundThem) {
    QAction* grid = window->findChild<QAction*>("ShowGrid");
    ASSERT_NE(grid, nullptr);
    const struct {
        const char* zoom;
        bool grid;
    } cases[] = {{"Zoom1", false}, {"Zoom3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zoom) + (c.grid ? " with the grid" : ""));
        window->Action(c.zoom)->trigger();
        grid->setChecked(c.grid);
        MapPage->PanelDD->horizontalScrollBar()->setValue(0);
        MapPage->PanelDD->verticalScrollBar()->setValue(0);
        G->RedrawMap = true;
        window->RenderMap();
        MoveTo(3, 4);
        Settle();
        // Cells in view at any window size; the last with two digits.
        for (const auto& [x, y] : {std::pair{5, 4}, std::pair{6, 5}, std::pair{12, 10}}) {
            PaintCounter counter;
            MoveTo(x, y);
            EXPECT_EQ(MapPage->XPos->text(), QString::number(x));
            EXPECT_GT(counter.painted[MapPage->XPos], 0) << "the readout of the cell did not repaint";
            // The map is repainted only when it is rendered anew, not for a move of the pointer.
            EXPECT_EQ(counter.painted[view], 0);
            std::set<QString> around;
            for (const auto& [widget, count] : counter.painted)
                if (qobject_cast<QGroupBox*>(widget) || qobject_cast<QCheckBox*>(widget) ||
                    qobject_cast<QTabBar*>(widget) || qobject_cast<QToolButton*>(widget))
                    around.insert(QString::fromLatin1(widget->metaObject()->className()) + "/" + widget->objectName());
            EXPECT_TRUE(around.empty()) << QStringList(around.begin(), around.end()).join(", ").toStdString();
        }
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The map page's game totals and its reachable-cells tint, on the shareware game.
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "ui/MapPage.h"
#include "ui/TForm1.h"

namespace {

class RouteTintTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware data not found";
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = window->findChild<TMapView*>("DDrawPaint");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    QImage Rendered() {
        G->RedrawMap = true;
        window->RenderMap();
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The middle of the cell's square in the view, at the zoom the view was left at.
    QPoint Pixel(int x, int y) const { return {view->Zoom() * (7 * x + 3), view->Zoom() * (7 * y + 3)}; }
    QString Total(const char* key, const char* difficulty) {
        return Child<QLabel>(QStringLiteral("Totals_%1_%2").arg(key, difficulty).toLatin1().constData())->text();
    }
    // The player start of level 0.
    std::pair<int, int> Start() {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (MapEditor->GetObjectCode(x, y) >= 19 && MapEditor->GetObjectCode(x, y) <= 22)
                    return {x, y};
        return {-1, -1};
    }
    TMapView* view = nullptr;
};

TEST_F(RouteTintTest, TheTotalsFollowTheLevelAndItsEdits) {
    EXPECT_EQ(Total("kills", "easy"), "11");
    EXPECT_EQ(Total("kills", "normal"), "20");
    EXPECT_EQ(Total("kills", "hard"), "37");
    EXPECT_EQ(Total("secrets", "hard"), "5");
    EXPECT_EQ(Total("treasure", "easy"), "23");
    EXPECT_EQ(Total("doors", "normal"), "22");
    // A level 3 guard painted next to the start counts from the normal difficulty on.
    const auto [x, y] = Start();
    QTest::mouseClick(Child<QToolButton>("EditObjectsBtn"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>("PaintBtn"), Qt::LeftButton);
    const int position = ListManager->IndexOfCode(144, 2);
    ASSERT_EQ(ListManager->CodeAt(position, 2), 144);
    G->ObjectLeft = position;
    ASSERT_EQ(MapEditor->GetObjectCode(x + 1, y), 0u);
    QTest::mouseClick(view, Qt::LeftButton, {}, Pixel(x + 1, y));
    ASSERT_EQ(MapEditor->GetObjectCode(x + 1, y), 144u);
    EXPECT_EQ(Total("kills", "easy"), "11");
    EXPECT_EQ(Total("kills", "normal"), "21");
    EXPECT_EQ(Total("actors", "hard"), "39");
    // The next level has its own.
    window->Action(QStringLiteral("NextLevel"))->trigger();
    EXPECT_EQ(Total("kills", "hard"), "82");
}

TEST_F(RouteTintTest, TheToggleTintsTheReachedCellsAndFollowsEdits) {
    const auto [x, y] = Start();
    ASSERT_GE(x, 0);
    const QImage plain = Rendered();
    auto* toggle = Child<QCheckBox>("ShowReachBox");
    toggle->setChecked(true);
    const QImage tinted = Rendered();
    const QPoint start = Pixel(x, y);
    EXPECT_NE(tinted.pixel(start), plain.pixel(start));
    EXPECT_EQ(tinted.pixel(Pixel(0, 0)), plain.pixel(Pixel(0, 0))) << "the corner wall is not reached";
    // Taking the start away leaves nothing reached at the next render.
    const QPoint beside = Pixel(x + 1, y);
    ASSERT_NE(tinted.pixel(beside), plain.pixel(beside));
    MapEditor->SetObjectCode(x, y, 0);
    const QImage edited = Rendered();
    EXPECT_EQ(edited.pixel(beside), plain.pixel(beside)) << "no tint without a start";
    toggle->setChecked(false);
    EXPECT_EQ(Rendered().pixel(start), edited.pixel(start)) << "the toggle off shows the plain map";
}

}  // namespace

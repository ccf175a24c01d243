// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D view dock as a user drives it: F3, the frame from the player start, walking, the door,
// the marker dragged on the map, and a map edit showing at once.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QtTest/QtTest>
#include <functional>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "mapeditor/MapEditor.h"
#include "render/ConnectedView.h"
#include "ui/MapPage.h"
#include "ui/View3DDock.h"

namespace {

class View3DTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        REQUIRE_SHAREWARE();
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        map = window->findChild<TMapView*>("DDrawPaint");
        dock = window->findChild<QDockWidget*>("View3DDock");
        view = window->findChild<TView3DView*>("View3D");
        ASSERT_TRUE(map && dock && view);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
        ASSERT_FALSE(dock->isVisible());
        QTest::keyClick(window.get(), Qt::Key_F3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isVisible() && !view->Frame().isNull(); }, 3000));
    }
    // The frame the renderer draws of the current level from `at` at the dock's difficulty.
    QImage Expected(render::Viewpoint at) const {
        render::RayCaster caster(304, 152);
        std::vector<std::uint8_t> pixels(304 * 152);
        caster.Draw(render::ConnectedLevel(Manager->Levels.CurrentLevel, 3), render::ConnectedPages(), at,
                    pixels.data());
        QImage image(304, 152, QImage::Format_Indexed8);
        for (int y = 0; y < 152; ++y)
            std::memcpy(image.scanLine(y), pixels.data() + 304 * y, 304);
        image.setColorTable(view->Frame().colorTable());
        return image;
    }
    void Redraw() {
        view->repaint();
        QApplication::processEvents();
    }
    // Holds `key` until `done` holds (at most three seconds); false when it never did.
    bool HoldUntil(Qt::Key key, const std::function<bool()>& done) {
        QTest::keyPress(view, key);
        const bool reached = QTest::qWaitFor(done, 3000);
        QTest::keyRelease(view, key);
        return reached;
    }

    TMapView* map = nullptr;
    QDockWidget* dock = nullptr;
    TView3DView* view = nullptr;
};

TEST_F(View3DTest, F3ShowsTheStartFrameAndAMapEditAppearsAtOnce) {
    const render::ViewLevel level = render::ConnectedLevel(0, 3);
    ASSERT_TRUE(level.hasStart);
    const render::Viewpoint at = view->At();
    EXPECT_EQ(at.x, level.startX);
    EXPECT_EQ(at.y, level.startY);
    EXPECT_EQ(at.angle, level.startAngle);
    Redraw();
    EXPECT_EQ(view->Frame(), Expected(at));
    // A wall painted in the cell ahead fills the middle of the view once the map shows it.
    const int x = (at.x >> 16) + 1, y = at.y >> 16;
    ASSERT_EQ(at.angle, 0) << "the shareware start faces east";
    const QImage before = view->Frame();
    MapEditor->SetMapCode(x, y, 1);
    G->RedrawMap = true;
    window->RenderMap();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            Redraw();
            return view->Frame() != before;
        },
        3000));
    EXPECT_EQ(view->Frame(), Expected(at));
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_FALSE(dock->isVisible());
}

TEST_F(View3DTest, PixelExactDrawsTheGamesViewAndSmoothTheDocksSize) {
    auto* mode = window->findChild<QComboBox*>("View3DMode");
    ASSERT_NE(mode, nullptr);
    mode->setCurrentIndex(0);
    Redraw();
    EXPECT_EQ(view->Frame().size(), QSize(304, 152));
    mode->setCurrentIndex(1);
    // The dock's layout may settle the view's size after the switch.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            Redraw();
            return view->Frame().size() == view->size();
        },
        3000))
        << view->Frame().width() << "x" << view->Frame().height();
    // Smooth draws the same projection at the larger size: the frame of the renderer at that size.
    render::RayCaster caster(view->width(), view->height());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(view->width() * view->height()));
    caster.Draw(render::ConnectedLevel(0, 3), render::ConnectedPages(), view->At(), pixels.data());
    for (int y = 0; y < view->height(); ++y)
        ASSERT_EQ(std::memcmp(view->Frame().constScanLine(y), pixels.data() + y * view->width(),
                              static_cast<std::size_t>(view->width())),
                  0)
            << "row " << y;
    mode->setCurrentIndex(0);
}

TEST_F(View3DTest, KeysWalkAndTurnAndSpaceOpensTheDoorAhead) {
    view->setFocus();
    const render::Viewpoint start = view->At();
    ASSERT_TRUE(HoldUntil(Qt::Key_W, [&] { return view->At().x > start.x; }));
    EXPECT_EQ(view->At().y, start.y);
    // The closed door ahead stops the walk short of its cell.
    render::ViewLevel level = render::ConnectedLevel(0, 3);
    int doorX = start.x >> 16;
    while (doorX < 63 && !level.DoorAt(doorX, start.y >> 16))
        ++doorX;
    ASSERT_LT(doorX, 63) << "a door east of the start";
    HoldUntil(Qt::Key_Up, [&] { return view->At().x >= doorX << 16; });
    EXPECT_LT(view->At().x, doorX << 16);
    EXPECT_EQ((view->At().x >> 16) + 1, doorX) << "stopped in the cell before the door";
    // Space opens it as the game does (64 tics), and the walk goes on through it.
    QTest::keyClick(view, Qt::Key_Space);
    QTest::qWait(1100);
    EXPECT_TRUE(HoldUntil(Qt::Key_Up, [&] { return view->At().x > (doorX + 1) << 16; }));
    // Q strafes to the left (north when facing east); Left turns anticlockwise.
    const render::Viewpoint before = view->At();
    EXPECT_TRUE(HoldUntil(Qt::Key_Q, [&] { return view->At().y < before.y; }));
    EXPECT_EQ(view->At().angle, 0);
    EXPECT_TRUE(HoldUntil(Qt::Key_Left, [&] { return view->At().angle > 10; }));
    EXPECT_LT(view->At().angle, 90);
}

TEST_F(View3DTest, TheMarkerIsDraggedOnTheMapWithoutEditingIt) {
    const render::Viewpoint at = view->At();
    const QPoint marker(static_cast<int>(at.x * 7.0 / 65536), static_cast<int>(at.y * 7.0 / 65536));
    const QPoint target(20 * 7 + 3, 20 * 7 + 3);
    const int codeThere = MapEditor->GetMapCode(20, 20);
    QTest::mousePress(map, Qt::LeftButton, {}, marker);
    QTest::mouseMove(map, target);
    QTest::mouseRelease(map, Qt::LeftButton, {}, target);
    EXPECT_EQ(view->At().x >> 16, 20);
    EXPECT_EQ(view->At().y >> 16, 20);
    EXPECT_EQ(MapEditor->GetMapCode(20, 20), codeThere) << "the drag painted the map";
    Redraw();
    EXPECT_EQ(view->Frame(), Expected(view->At()));
    // The tip of the cone turns the view toward the pointer: straight below is south.
    const QPoint centre(static_cast<int>(view->At().x * 7.0 / 65536), static_cast<int>(view->At().y * 7.0 / 65536));
    const QPoint tip = centre + QPoint(14, 0);  // facing east, two cells ahead
    QTest::mousePress(map, Qt::LeftButton, {}, tip);
    QTest::mouseMove(map, centre + QPoint(0, 30));
    QTest::mouseRelease(map, Qt::LeftButton, {}, centre + QPoint(0, 30));
    EXPECT_NEAR(view->At().angle, 270, 3);  // the pointer sits within a pixel of straight below
}

}  // namespace

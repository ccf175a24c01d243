// SPDX-License-Identifier: GPL-3.0-or-later
// The textured view's floors as the game draws them: plain floor colour, the floor codes only as
// a faint overlay while "Show floor" is on, and the level's ceiling colour as an option.
#include <QAction>
#include <QCheckBox>
#include <QtTest/QtTest>
#include <cstdlib>

#include "UiTestSupport.h"
#include "lifecycle/DisplayPalette.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapRenderer.h"
#include "ui/EditorSettings.h"
#include "ui/LevelTools.h"
#include "ui/MapPage.h"

namespace {

QRgb Colour(int index) { return 0xFF000000u | kDisplayColors[static_cast<std::size_t>(index)]; }

class TexturedFloorsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        REQUIRE_SHAREWARE();
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = window->findChild<TMapView*>("DDrawPaint");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        if (!window->Action("TexturedView")->isChecked())
            window->Action("TexturedView")->trigger();
        ASSERT_TRUE(DirectXManager->Zoomed().Textured());
    }
    void ShowFloor(bool on) {
        auto* box = window->findChild<QCheckBox*>("ShowFloorBox");
        box->setChecked(on);
        ASSERT_EQ(G->ShowFloor, on);
        Render();
    }
    void Render() {
        G->RedrawMap = true;
        window->RenderMap();
    }
    // The floor cells of the current level without an object, where the map shows the floor.
    static std::vector<QPoint> FloorCells() {
        std::vector<QPoint> cells;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (MapEditor->GetMapCode(x, y) >= 106 && MapEditor->GetObjectCode(x, y) == 0)
                    cells.emplace_back(x, y);
        return cells;
    }
    // The pixels of cell `cell` in the view, row by row.
    std::vector<QRgb> Pixels(QPoint cell) const {
        const int side = 7 * view->Zoom();
        std::vector<QRgb> pixels;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                pixels.push_back(view->Shown().pixel(cell.x() * side + x, cell.y() * side + y) | 0xFF000000u);
        return pixels;
    }
    // Whether every pixel of every floor cell is `colour`.
    bool FloorsAre(QRgb colour) const {
        const std::vector<QPoint> cells = FloorCells();
        EXPECT_GT(cells.size(), 100u);
        for (QPoint cell : cells)
            for (QRgb p : Pixels(cell))
                if (p != colour) {
                    ADD_FAILURE() << "cell " << cell.x() << ", " << cell.y() << ": " << std::hex << p << " not "
                                  << colour;
                    return false;
                }
        return true;
    }

    TMapView* view = nullptr;
};

TEST_F(TexturedFloorsTest, FloorsTakeTheGamesFloorColourAndTheCodesShowOnlyFaintlyWhenAskedFor) {
    const QRgb floor = Colour(0x19);
    for (const char* zoom : {"Zoom1", "Zoom3"}) {
        SCOPED_TRACE(zoom);
        window->Action(zoom)->trigger();
        ShowFloor(false);
        EXPECT_TRUE(FloorsAre(floor));

        ShowFloor(true);
        // The symbols view beside it: every overlay pixel lies nearer the floor colour than the
        // symbol's, and the codes do show.
        const QImage& symbols = DirectXManager->MapSurface();
        const int z = view->Zoom();
        int shown = 0;
        for (QPoint cell : FloorCells()) {
            const std::vector<QRgb> pixels = Pixels(cell);
            for (int i = 0; i < static_cast<int>(pixels.size()); ++i) {
                const int x = i % (7 * z), y = i / (7 * z);
                const QRgb s = symbols.pixel(7 * cell.x() + x / z, 7 * cell.y() + y / z);
                const QRgb p = pixels[static_cast<std::size_t>(i)];
                for (int shift : {16, 8, 0}) {
                    const auto channel = [shift](QRgb c) { return static_cast<int>((c >> shift) & 0xFF); };
                    const int towards = std::abs(channel(p) - channel(floor));
                    ASSERT_LE(2 * towards, std::abs(channel(s) - channel(floor)) + 1)
                        << "cell " << cell.x() << ", " << cell.y() << " pixel " << i;
                }
                shown += p != floor;
            }
        }
        EXPECT_GT(shown, 100) << "the floor codes show";
    }
}

TEST_F(TexturedFloorsTest, TheCeilingColourOptionFollowsTheLevel) {
    ShowFloor(false);
    QAction* ceiling = window->findChild<QAction*>("CeilingFloors");
    ASSERT_NE(ceiling, nullptr);
    EXPECT_TRUE(ceiling->isEnabled());
    ceiling->trigger();
    Render();
    EXPECT_TRUE(EditorSettings()->value("MapView/ceilingFloors").toBool());
    // The game's ceiling colours of its first and tenth maps.
    const struct {
        int level;
        int colour;
    } cases[] = {{0, 0x1d}, {9, 0xbf}, {3, 0x1d}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(window->findChild<TLevelTools*>("LevelTools")->JumpTo(c.level));
        Render();
        ASSERT_EQ(Manager->Levels.CurrentLevel, c.level);
        EXPECT_TRUE(FloorsAre(Colour(c.colour)));
    }
    ceiling->trigger();
    Render();
    EXPECT_TRUE(FloorsAre(Colour(0x19)));
    window->Action("TexturedView")->trigger();
    EXPECT_FALSE(ceiling->isEnabled()) << "only the textured view has game floors";
}

}  // namespace

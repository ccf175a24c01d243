// SPDX-License-Identifier: GPL-3.0-or-later
// The map page from the keyboard: the cell cursor, painting with Space or Enter, selecting with
// Shift and the arrows, the keys of the edit modes and tools, the tab order and the names.
#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <map>

#include "UiTestSupport.h"
#include "formats/MapCodec.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Undo.h"
#include "ui/MapKeyboard.h"
#include "ui/MapPage.h"
#include "ui/View3DDock.h"

namespace {

struct Planes {
    Plane walls{}, objects{};
    bool operator==(const Planes&) const = default;
};

class MapKeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        REQUIRE_SHAREWARE();
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        view = MapPage->DDrawPaint;
        keyboard = window->findChild<TMapKeyboard*>("CellCursor");
        ASSERT_NE(keyboard, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return view->hasFocus(); }, 2000));
    }
    static Planes Level() {
        Planes planes;
        Manager->Levels.Maps->Grid(Manager->Levels.CurrentLevel).GetPlanes(planes.walls, planes.objects);
        return planes;
    }
    // `count` presses of `key` on the focused widget.
    static void Press(Qt::Key key, int count, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < count; ++i)
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // From the cursor's cell to (x, y) with the arrows.
    void ArrowTo(int x, int y) {
        const QPoint from = keyboard->Cursor();
        Press(x < from.x() ? Qt::Key_Left : Qt::Key_Right, std::abs(x - from.x()));
        Press(y < from.y() ? Qt::Key_Up : Qt::Key_Down, std::abs(y - from.y()));
        ASSERT_EQ(keyboard->Cursor(), QPoint(x, y));
    }
    TMapView* view = nullptr;
    TMapKeyboard* keyboard = nullptr;
};

TEST_F(MapKeyboardTest, SpaceOrEnterPaintsTheLeftButtonCodeAtTheCursorAsOneUndoStep) {
    const struct {
        const char* mode;
        int editMode;
        Qt::Key key;
        int zoom;
        int x, y;
    } cases[] = {
        {"EditMapBtn", 1, Qt::Key_Space, 1, 20, 30},
        {"EditObjectsBtn", 2, Qt::Key_Return, 1, 7, 3},
        // Zoomed in, the view scrolls to keep the cursor in sight.
        {"EditMapBtn", 1, Qt::Key_Enter, 4, 45, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " to " + std::to_string(c.x) + ", " + std::to_string(c.y));
        window->Action(QStringLiteral("Zoom%1").arg(c.zoom))->trigger();
        view->setFocus();
        QTest::mouseClick(window->findChild<QToolButton*>(c.mode), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QToolButton*>("PaintBtn"), Qt::LeftButton);
        view->setFocus();
        ASSERT_EQ(G->EditMode, c.editMode);
        ArrowTo(c.x, c.y);
        // A left-button code other than the cell's own, so that the paint shows.
        int& left = c.editMode == 1 ? G->WallLeft : G->ObjectLeft;
        const auto codeAt = [&] {
            return c.editMode == 1 ? MapEditor->GetMapCode(c.x, c.y)
                                   : static_cast<int>(MapEditor->GetObjectCode(c.x, c.y));
        };
        if (ListManager->CodeAt(left, c.editMode) == codeAt())
            ++left;
        const int code = ListManager->CodeAt(left, c.editMode);
        UndoManager->Clear();
        Planes expected = Level();
        (c.editMode == 1 ? expected.walls : expected.objects)[static_cast<std::size_t>(c.y * 64 + c.x)] =
            static_cast<std::uint16_t>(code);
        const Planes before = Level();

        Press(c.key, 1);
        EXPECT_TRUE(Level() == expected) << "the cell at the cursor, and no other, got code " << code;
        EXPECT_EQ(UndoManager->Count(), 1);
        EXPECT_EQ(MapPage->XPos->text(), QString::number(c.x));
        const QRect inView = view->visibleRegion().boundingRect();
        EXPECT_TRUE(inView.contains(keyboard->geometry())) << "the cursor's frame is out of view";
        EXPECT_TRUE(keyboard->isVisible());
        window->Action("Undo")->trigger();
        EXPECT_TRUE(Level() == before);
    }
}

TEST_F(MapKeyboardTest, ShiftAndTheArrowsSelectAsTheMouseDrags) {
    EXPECT_EQ(keyboard->Cursor(), QPoint(0, 0));
    ArrowTo(4, 6);
    Press(Qt::Key_Right, 4, Qt::ShiftModifier);
    Press(Qt::Key_Down, 2, Qt::ShiftModifier);
    auto* size = window->findChild<QLabel*>("SelectionLabel");
    ASSERT_NE(size, nullptr);
    // The select tool takes over, as the mouse needs it for a selection.
    EXPECT_EQ(G->Tool, 4);
    EXPECT_TRUE(window->findChild<QToolButton*>("SelectBtn")->isChecked());
    EXPECT_TRUE(G->HasSelection());
    EXPECT_EQ(std::tuple(G->SelLeft, G->SelTop, G->SelRight, G->SelBottom), std::tuple(4, 6, 8, 8));
    EXPECT_EQ(size->text(), QString::fromUtf8("Selection 5 \u00d7 3"));
    EXPECT_TRUE(window->Action("Copy")->isEnabled());
    // Back past the corner it started at.
    Press(Qt::Key_Left, 6, Qt::ShiftModifier);
    EXPECT_EQ(size->text(), QString::fromUtf8("Selection 3 \u00d7 3"));
    // Without Shift the cursor moves and the selection stays; with Shift again a new one starts.
    Press(Qt::Key_Up, 3);
    EXPECT_EQ(size->text(), QString::fromUtf8("Selection 3 \u00d7 3"));
    Press(Qt::Key_Right, 1, Qt::ShiftModifier);
    EXPECT_EQ(std::tuple(G->SelLeft, G->SelTop, G->SelRight, G->SelBottom), std::tuple(2, 5, 3, 5));
    EXPECT_EQ(size->text(), QString::fromUtf8("Selection 2 \u00d7 1"));
    // At the map's edge the cursor stops.
    Press(Qt::Key_Up, 10, Qt::ShiftModifier);
    EXPECT_EQ(keyboard->Cursor(), QPoint(3, 0));
    EXPECT_EQ(size->text(), QString::fromUtf8("Selection 2 \u00d7 6"));
}

TEST_F(MapKeyboardTest, KeysSwitchTheModesAndToolsOnlyOverTheMapPage) {
    const struct {
        Qt::Key key;
        const char* button;
        int mode, tool;
    } cases[] = {
        {Qt::Key_2, "EditObjectsBtn", 2, 1}, {Qt::Key_F, "FillBtn", 2, 3},   {Qt::Key_3, "EditFloorBtn", 3, 3},
        {Qt::Key_D, "DropperBtn", 3, 2},     {Qt::Key_S, "SelectBtn", 3, 4}, {Qt::Key_1, "EditMapBtn", 1, 4},
        {Qt::Key_P, "PaintBtn", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.key, 1);
        EXPECT_TRUE(window->findChild<QToolButton*>(c.button)->isChecked());
        EXPECT_EQ(G->EditMode, c.mode);
        EXPECT_EQ(G->Tool, c.tool);
        EXPECT_EQ(window->MainPage->currentIndex(), c.mode - 1) << "the pick page of the mode";
    }
    // The menu lists them with their keys, and the buttons' tool tips name the keys.
    const QAction* fill = window->findChild<QAction*>("FillTool");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->shortcut(), QKeySequence(Qt::Key_F));
    EXPECT_TRUE(window->findChild<QToolButton*>("FillBtn")->toolTip().endsWith("(F)"));
    bool listed = false;
    for (QAction* menu : window->menuBar()->actions())
        listed = listed || (menu->menu() && menu->menu()->actions().contains(fill));
    EXPECT_TRUE(listed);

    // Elsewhere the keys belong to what has the focus: the main page, the 3D view's walking.
    window->ViewControl->setCurrentWidget(window->ViewMain);
    Press(Qt::Key_S, 1);
    EXPECT_EQ(G->Tool, 1);
    window->ViewControl->setCurrentWidget(window->ViewEdit);
    auto* dock = window->findChild<QDockWidget*>("View3DDock");
    auto* walker = window->findChild<TView3DView*>("View3D");
    ASSERT_TRUE(dock && walker);
    window->Action("View3D")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isVisible(); }, 3000));
    walker->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return walker->hasFocus(); }, 2000));
    const render::Viewpoint start = walker->At();
    QTest::keyPress(walker, Qt::Key_S);
    QTest::qWait(100);
    QTest::keyRelease(walker, Qt::Key_S);
    EXPECT_EQ(G->Tool, 1) << "S walked back in the 3D view, it chose no tool";
    EXPECT_FALSE(walker->At().x == start.x && walker->At().y == start.y);
}

TEST_F(MapKeyboardTest, TabReachesThePageInOrderAndTheControlsHaveNames) {
    // Tab goes from group to group of buttons (to the checked one), the arrows within a group.
    const std::vector<QString> order = {"EditMapBtn",     "PaintBtn",       "DDrawPaint",     "ShowStaticsBox",
                                        "ShowGuards1Box", "ShowGuards3Box", "ShowGuards4Box", "ShowFloorBox",
                                        "ShowSuperBox",   "LevelBox"};
    MapPage->ModeButtons[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([] { return MapPage->ModeButtons[0]->hasFocus(); }, 2000));
    std::vector<QString> reached;
    for (int i = 0; i < 60 && (reached.empty() || QApplication::focusWidget() != MapPage->ModeButtons[0]); ++i) {
        reached.push_back(QApplication::focusWidget()->objectName());
        Press(Qt::Key_Tab, 1);
    }
    EXPECT_EQ(QApplication::focusWidget(), MapPage->ModeButtons[0]) << "Tab comes round again";
    // The page's controls in this order, whatever else the window puts between them.
    auto next = reached.begin();
    for (const QString& name : order) {
        next = std::find(next, reached.end(), name);
        EXPECT_NE(next, reached.end()) << name.toStdString() << " not reached in order";
    }
    // Down the tool group with the arrows: the next tool is chosen.
    MapPage->ToolButtons[0]->setFocus();
    Press(Qt::Key_Down, 2);
    EXPECT_EQ(G->Tool, 3);
    EXPECT_TRUE(MapPage->ToolButtons[2]->hasFocus());
    // Shift+Tab goes back from the map to the tools.
    view->setFocus();
    Press(Qt::Key_Backtab, 1);
    EXPECT_TRUE(MapPage->ToolButtons[2]->hasFocus());

    EXPECT_EQ(view->accessibleName(), QStringLiteral("Map"));
    for (QToolButton* button : MapPage->ModeButtons)
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    for (QToolButton* button : MapPage->ToolButtons)
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    EXPECT_EQ(MapPage->ModeButtons[1]->accessibleName(), QStringLiteral("Edit objects"));
}

TEST_F(MapKeyboardTest, NoTwoKeysOfTheWindowRunDifferentThings) {
    std::map<QString, QString> owner;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcutContext() == Qt::WidgetShortcut)
            continue;  // a menu entry that shows the key of the action it runs
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString(QKeySequence::PortableText);
            const auto [at, fresh] = owner.emplace(text, action->objectName());
            EXPECT_TRUE(fresh) << text.toStdString() << ": " << at->second.toStdString() << " and "
                               << action->objectName().toStdString();
        }
    }
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (shortcut->parent() != window.get())
            continue;  // a window of its own
        const QString text = shortcut->key().toString(QKeySequence::PortableText);
        EXPECT_FALSE(owner.count(text)) << text.toStdString() << " is also " << owner[text].toStdString();
    }
    EXPECT_TRUE(owner.count("P") && owner.count("1"));
}

}  // namespace

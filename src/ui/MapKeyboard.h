// SPDX-License-Identifier: GPL-3.0-or-later
// The map page from the keyboard: a cell cursor, painting and selecting at it, shortcuts for the
// edit modes and tools, the page's tab order and accessible names.
#pragma once

#include <QPoint>
#include <QWidget>
#include <array>

class QAction;
class TForm1;
class TMapPage;

// The cell cursor's frame: a child of the map view over the cursor's cell, shown while the view
// has the keyboard focus. Arrow keys move it (the view scrolls to keep it in view), Space or
// Enter press and release the left button there as a click does, Shift and the arrows drag a
// selection with the select tool as the mouse does.
class TMapKeyboard : public QWidget {
    Q_OBJECT
public:
    TMapKeyboard(TForm1* form, TMapPage* page);

    // The cell the cursor is on.
    QPoint Cursor() const { return cursor_; }
    // Moves the cursor to cell (x, y), kept on the map; with `select`, the selection's moving
    // corner follows it (starting at the cell left when the cursor is not that corner).
    void MoveCursor(int x, int y, bool select);
    // A click of the left button on the cursor's cell: the editing tools' path and undo history.
    void ClickAtCursor();

    // "Edit map", "Edit objects", "Edit floor" (keys 1, 2, 3) and the tools Paint, Dropper, Fill,
    // Select (P, D, F, S): checkable, in the Map menu, following the page's buttons.
    std::array<QAction*, 3> ModeActions{};
    std::array<QAction*, 4> ToolActions{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateActions();
    void SetTabOrder();
    // Enabled only over a connected game's map page, outside paste mode.
    void FollowState();
    // Over the cursor's cell at the view's zoom; shown while the view has the focus.
    void Place();
    // The middle of the cursor's cell, in pixels of the 448 by 448 map.
    QPoint CursorPixel() const;

    TForm1* form_;
    TMapPage* page_;
    QPoint cursor_{0, 0};
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MapKeyboard.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "lifecycle/Globals.h"
#include "mapeditor/MapActions.h"
#include "mapeditor/MapRenderer.h"
#include "platform/Texts.h"
#include "ui/MapPage.h"
#include "ui/TForm1.h"

namespace {

struct KeyRow {
    const char* name;
    const char* key;
};

constexpr KeyRow kModeKeys[3] = {{"EditMapMode", "1"}, {"EditObjectsMode", "2"}, {"EditFloorMode", "3"}};
constexpr KeyRow kToolKeys[4] = {{"PaintTool", "P"}, {"DropperTool", "D"}, {"FillTool", "F"}, {"SelectTool", "S"}};

bool Connected() { return G && G->ConnectState == 1; }

// The menu of the main window that holds `action`, or null.
QMenu* MenuWith(TForm1* form, QAction* action) {
    for (QAction* entry : form->menuBar()->actions())
        if (entry->menu() && entry->menu()->actions().contains(action))
            return entry->menu();
    return nullptr;
}

}  // namespace

TMapKeyboard::TMapKeyboard(TForm1* form, TMapPage* page) : QWidget(page->DDrawPaint), form_(form), page_(page) {
    setObjectName(QStringLiteral("CellCursor"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    TMapView* view = page_->DDrawPaint;
    view->setFocusPolicy(Qt::StrongFocus);
    view->setAccessibleName(Quorvik::tr("Map"));
    view->setAccessibleDescription(
        Quorvik::tr("Arrow keys move the cell cursor, Space or Enter use the tool there, Shift and the arrows select"));
    page_->PanelDD->setFocusPolicy(Qt::NoFocus);  // the view itself takes the keys
    view->installEventFilter(this);
    // A click moves the cursor to its cell, so that the keys go on from there.
    connect(view, &TMapView::Pressed, this, [this](int, int px, int py) {
        if (TMapView::OnMap(px, py))
            cursor_ = {CellFromPixel(px), CellFromPixel(py)};
        Place();
    });
    // Above the grid, which raises itself after each render.
    connect(view, &TMapView::Presented, this, &TMapKeyboard::Place);
    CreateActions();
    SetTabOrder();
    connect(form_, &TForm1::ActionStatesUpdated, this, &TMapKeyboard::FollowState);
    connect(form_->ViewControl, &QTabWidget::currentChanged, this, &TMapKeyboard::FollowState);
    FollowState();
}

void TMapKeyboard::CreateActions() {
    QMenu* menu = MenuWith(form_, form_->Action(QStringLiteral("PriorLevel")));
    if (menu)
        menu->addSeparator();
    auto bind = [this, menu](QToolButton* button, const KeyRow& row, QActionGroup* group) {
        // The button's tool tip is its short description ("Edit map", "Paint"): the action's
        // caption, and the name a screen reader gives the button.
        const QString caption = button->toolTip();
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setCheckable(true);
        action->setChecked(button->isChecked());
        action->setShortcut(QKeySequence(QString::fromLatin1(row.key)));
        action->setStatusTip(button->statusTip());
        group->addAction(action);
        // Its key works wherever the window has the focus, through the menu.
        (menu ? static_cast<QWidget*>(menu) : static_cast<QWidget*>(form_))->addAction(action);
        button->setAccessibleName(caption);
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(caption, action->shortcut().toString(QKeySequence::NativeText)));
        button->setFocusPolicy(Qt::TabFocus);
        connect(action, &QAction::triggered, button, [button] {
            if (!button->isChecked())
                button->click();  // the page's own path: the pick page and the cursor follow
        });
        connect(button, &QToolButton::toggled, action, &QAction::setChecked);
        return action;
    };
    auto* modes = new QActionGroup(this);
    for (std::size_t i = 0; i < ModeActions.size(); ++i)
        ModeActions[i] = bind(page_->ModeButtons[i], kModeKeys[i], modes);
    if (menu)
        menu->addSeparator();
    auto* tools = new QActionGroup(this);
    for (std::size_t i = 0; i < ToolActions.size(); ++i)
        ToolActions[i] = bind(page_->ToolButtons[i], kToolKeys[i], tools);
}

void TMapKeyboard::SetTabOrder() {
    // The tool bar's buttons from top to bottom, the map, then the panel beside it.
    std::vector<QWidget*> chain;
    for (QToolButton* button : page_->ModeButtons)
        chain.push_back(button);
    for (QToolButton* button : page_->ToolButtons)
        chain.push_back(button);
    chain.push_back(page_->DDrawPaint);
    for (QCheckBox* box : page_->ShowBoxes)
        chain.push_back(box);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TMapKeyboard::FollowState() {
    const bool on = Connected() && !G->PasteMode() && form_->ViewControl->currentWidget() == form_->ViewEdit;
    for (QAction* action : ModeActions)
        action->setEnabled(on);
    for (QAction* action : ToolActions)
        action->setEnabled(on);
}

QPoint TMapKeyboard::CursorPixel() const {
    return {cursor_.x() * kCellPixels + kCellPixels / 2, cursor_.y() * kCellPixels + kCellPixels / 2};
}

void TMapKeyboard::Place() {
    TMapView* view = page_->DDrawPaint;
    const int side = kCellPixels * view->Zoom();
    const QRect cell(cursor_.x() * side, cursor_.y() * side, side, side);
    if (geometry() != cell)
        setGeometry(cell);
    setVisible(view->hasFocus() && Connected());
    raise();
}

void TMapKeyboard::MoveCursor(int x, int y, bool select) {
    x = std::clamp(x, 0, 63);
    y = std::clamp(y, 0, 63);
    if (select && Connected() && !G->PasteMode()) {
        if (G->Tool != 4)
            page_->ToolButtons[3]->click();
        // As a drag of the mouse: the corner it started at stays, the other follows the cursor.
        if (!G->HasSelection() || G->SelRight != cursor_.x() || G->SelBottom != cursor_.y()) {
            G->SelLeft = cursor_.x();
            G->SelTop = cursor_.y();
        }
        G->SelRight = x;
        G->SelBottom = y;
        G->SetHasSelection(true);
        G->RedrawMap = true;
    }
    cursor_ = {x, y};
    Place();
    TMapView* view = page_->DDrawPaint;
    const int side = kCellPixels * view->Zoom();
    page_->PanelDD->ensureVisible(x * side + side / 2, y * side + side / 2, side, side);
    // The cell readouts and a floating paste follow the cursor as they follow the pointer.
    const QPoint at = CursorPixel();
    emit view->Moved(at.x(), at.y());
}

void TMapKeyboard::ClickAtCursor() {
    TMapView* view = page_->DDrawPaint;
    const QPoint at = CursorPixel();
    emit view->Pressed(0, at.x(), at.y());
    emit view->Released(at.x(), at.y());
}

bool TMapKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != page_->DDrawPaint)
        return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        Place();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !Connected())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    QPoint step;
    switch (key->key()) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            ClickAtCursor();
        return true;
    default: return false;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    MoveCursor(cursor_.x() + step.x(), cursor_.y() + step.y(), modifiers == Qt::ShiftModifier);
    return true;
}

void TMapKeyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    // Dark inside light: seen on any wall or floor colour.
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(frame.adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::yellow, 1));
    p.drawRect(frame);
}

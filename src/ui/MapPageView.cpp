// SPDX-License-Identifier: GPL-3.0-or-later
// The map page's view beyond the 448 by 448 map: the zoom and the textured view with their
// actions, the cell readout's text, and the way from a finding of the level check to its cell.
#include <QAction>
#include "platform/Texts.h"
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapRenderer.h"
#include "ui/EditorSettings.h"
#include "ui/MapPage.h"
#include "ui/TForm1.h"

// Object code 0 reads "none" without a lookup, while map code 0 goes through the wall list like
// any other code. `lines` only picks the separator: line breaks, or four spaces for a single line.
QString TMapPage::CellText(int x, int y, bool lines) const {
    // A code without a list entry still shows its number, so code 12 without an entry reads "12,
    // no description".
    const auto describe = [](const EListItem* item, int code) {
        const QString name = item ? QString::fromStdString(item->description) : Quorvik::tr("no description");
        return QStringLiteral("%1, %2").arg(code).arg(name);
    };
    const int map = MapEditor->GetMapCode(x, y);
    const unsigned object = MapEditor->GetObjectCode(x, y);
    const QString parts[3] = {
        Quorvik::tr("Cell (%1, %2)").arg(x).arg(y),
        Quorvik::tr("Wall/Floor: ") + describe(ListManager->FastItem(map, 1), map),
        Quorvik::tr("Object: ") +
            (object == 0 ? QStringLiteral("none")
                         : describe(ListManager->FastItem(static_cast<int>(object), 2), static_cast<int>(object))),
    };
    return QStringList(std::begin(parts), std::end(parts)).join(lines ? QStringLiteral("\n") : QStringLiteral("    "));
}

// Zoom buttons, the textured switch, the stored settings and outside callers all end here, so
// actions, renderer, scroll position and settings change together.
void TMapPage::SetViewMode(int zoom, bool textured, std::optional<QPoint> anchor) {
    // Callers may pass a zoom out of range: the zoom steps pass one past either end, and an
    // unreadable stored value arrives as 0 and becomes 1.
    zoom = std::clamp(zoom, 1, kMaxZoom);
    const int before = DDrawPaint->Zoom();
    QWidget* port = PanelDD->viewport();
    const QPoint at = anchor.value_or(QPoint(port->width() / 2, port->height() / 2));
    // The map point under the anchor has to be taken before the zoom and the scroll bars change.
    // With zoom 1, scroll 100 and anchor 50 it is 150; at zoom 2 the bar is then set to 300 - 50 =
    // 250, which puts 150 under the anchor again.
    const double mapX = (PanelDD->horizontalScrollBar()->value() + at.x()) / double(before);
    const double mapY = (PanelDD->verticalScrollBar()->value() + at.y()) / double(before);
    if (DirectXManager) {
        DirectXManager->SetViewMode(zoom, textured);
        if (const auto* ceiling = form_->findChild<QAction*>(QStringLiteral("CeilingFloors")))
            DirectXManager->SetCeilingFloors(ceiling->isChecked());
    }
    // The view is resized before the bars are set, because a scroll bar limits a value to its
    // current range. Near the map's edges that limit can still move the anchor point.
    DDrawPaint->SetZoom(zoom);
    PanelDD->FitView();
    PanelDD->horizontalScrollBar()->setValue(static_cast<int>(mapX * zoom) - at.x());
    PanelDD->verticalScrollBar()->setValue(static_cast<int>(mapY * zoom) - at.y());
    {
        // Without the blocker, setChecked would emit toggled, whose handler calls SetViewMode
        // again.
        const QSignalBlocker quiet(form_->Action(QStringLiteral("TexturedView")));
        form_->Action(QStringLiteral("TexturedView"))->setChecked(textured);
    }
    // The zoom actions listen to triggered, which setChecked does not emit, so no blocker is
    // needed. Their group unchecks the previous zoom.
    form_->Action(QStringLiteral("Zoom%1").arg(zoom))->setChecked(true);
    form_->UpdateActionStates();
    auto settings = EditorSettings();
    const QString zoomKey = QStringLiteral("MapView/zoom"), texturedKey = QStringLiteral("MapView/textured");
    // A missing textured key would read as false and look the same as a stored false, hence the
    // contains checks.
    if (!settings->contains(zoomKey) || settings->value(zoomKey).toInt() != zoom || !settings->contains(texturedKey) ||
        settings->value(texturedKey).toBool() != textured) {  // the stored mode again writes nothing
        settings->setValue(zoomKey, zoom);
        settings->setValue(texturedKey, textured);
    }
    if (G && G->ConnectState == 1 && form_->RenderMap) {
        G->RedrawMap = true;
        form_->RenderMap();
    }
}

// Does nothing unless ConnectState is 1, paste mode is off and both coordinates are within 0 to
// 63.
void TMapPage::ShowCell(int x, int y) {
    if (!G || G->ConnectState != 1 || G->PasteMode() || x < 0 || x > 63 || y < 0 || y > 63)
        return;
    form_->ViewControl->setCurrentWidget(form_->ViewEdit);
    // setChecked emits no click, so the tool bar handler is called directly.
    ToolButtons[3]->setChecked(true);
    AnyMapTbClick();
    G->SelLeft = G->SelRight = x;
    G->SelTop = G->SelBottom = y;
    G->SetHasSelection(true);
    G->RedrawMap = true;
    // Margins of half the viewport make ensureVisible centre the cell, as far as the scroll range
    // allows. With cells of 7 pixels at zoom 2, side is 14 and the middle of column 10 is at 147.
    const int side = kCellPixels * DDrawPaint->Zoom();
    PanelDD->ensureVisible(side * x + side / 2, side * y + side / 2, PanelDD->viewport()->width() / 2,
                           PanelDD->viewport()->height() / 2);
}

// Applying the stored mode comes last, since SetViewMode uses the checkable actions, the zoom
// group and the ceiling colour action set up before it.
void TMapPage::BindViewActions() {
    QAction* textured = form_->Action(QStringLiteral("TexturedView"));
    textured->setCheckable(true);
    connect(textured, &QAction::toggled, this, [this](bool on) { SetViewMode(DDrawPaint->Zoom(), on); });
    auto* zooms = new QActionGroup(this);
    for (int zoom = 1; zoom <= kMaxZoom; ++zoom) {
        QAction* action = form_->Action(QStringLiteral("Zoom%1").arg(zoom));
        action->setCheckable(true);
        zooms->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, zoom, textured] { SetViewMode(zoom, textured->isChecked()); });
    }
    QAction* in = form_->Action(QStringLiteral("ZoomIn"));
    // setShortcuts replaces the whole list, so the existing shortcut is passed along with the new
    // one.
    in->setShortcuts({in->shortcut(), QKeySequence(QStringLiteral("Ctrl+="))});  // "+" without Shift
    connect(in, &QAction::triggered, this,
            [this, textured] { SetViewMode(DDrawPaint->Zoom() + 1, textured->isChecked()); });
    connect(form_->Action(QStringLiteral("ZoomOut")), &QAction::triggered, this,
            [this, textured] { SetViewMode(DDrawPaint->Zoom() - 1, textured->isChecked()); });
    BindFloorColourAction();
    auto settings = EditorSettings();
    SetViewMode(settings->value(QStringLiteral("MapView/zoom"), 1).toInt(),
                settings->value(QStringLiteral("MapView/textured"), false).toBool());
}

void TMapPage::BindFloorColourAction() {
    auto* ceiling = new QAction(Quorvik::tr("Floors in the ceiling colour"), form_);
    // SetViewMode finds the action by this name among the form's children.
    ceiling->setObjectName(QStringLiteral("CeilingFloors"));
    ceiling->setCheckable(true);
    ceiling->setStatusTip(
        Quorvik::tr("In the textured view, draw the floor in the level's ceiling colour instead of "
                    "the game's floor colour"));
    // Set before toggled is connected, so loading the setting neither writes it back nor renders.
    ceiling->setChecked(EditorSettings()->value(QStringLiteral("MapView/ceilingFloors"), false).toBool());
    QAction* textured = form_->Action(QStringLiteral("TexturedView"));
    for (QAction* menu : form_->menuBar()->actions())
        if (menu->menu() && menu->menu()->actions().contains(textured)) {
            const QList<QAction*> entries = menu->menu()->actions();
            const qsizetype at = entries.indexOf(textured);
            // Places the action right after the textured one; a null position appends it when that
            // one is the menu's last entry.
            menu->menu()->insertAction(at + 1 < entries.size() ? entries[at + 1] : nullptr, ceiling);
        }
    connect(ceiling, &QAction::toggled, this, [this](bool on) {
        EditorSettings()->setValue(QStringLiteral("MapView/ceilingFloors"), on);
        if (DirectXManager)
            DirectXManager->SetCeilingFloors(on);
        if (G && G->ConnectState == 1 && form_->RenderMap)
            form_->RenderMap();
    });
    // Disabling leaves the check mark alone, so the choice survives a switch to symbols and back.
    connect(form_, &TForm1::ActionStatesUpdated, ceiling,
            [ceiling, textured] { ceiling->setEnabled(G && G->ConnectState == 1 && textured->isChecked()); });
}

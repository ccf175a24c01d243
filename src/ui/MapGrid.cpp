// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MapGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "lifecycle/Globals.h"
#include "mapeditor/MapRenderer.h"
#include "platform/Texts.h"
#include "ui/EditorSettings.h"
#include "ui/MapPage.h"
#include "ui/SteadyLabel.h"
#include "ui/TForm1.h"

// Draws the cell grid and rulers over the map view and keeps the status bar's cell and selection
// labels up to date. The widget lets mouse events through, so the view below goes on handling them
// and reports back by signals. Those signals, the toggle and the form's action updates lead to
// Follow, which fits the widget to the view, shows or hides it and asks for a repaint. Painting
// tiles a small cached image that is rebuilt when the zoom changes the cell size.
TMapGrid::TMapGrid(TForm1* form, TMapView* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("MapGrid"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    Toggle = new QAction(Quorvik::tr("Grid and rulers"), this);
    Toggle->setObjectName(QStringLiteral("ShowGrid"));
    Toggle->setCheckable(true);
    Toggle->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    Toggle->setStatusTip(Quorvik::tr("Show the cell grid and coordinates along the edges at 2\u00d7 to 4\u00d7"));
    // The menu is found by the Zoom4 action it holds, so that action has to be in its menu before
    // this constructor runs.
    for (QAction* menu : form->menuBar()->actions())
        if (menu->menu() && menu->menu()->actions().contains(form->Action(QStringLiteral("Zoom4")))) {
            menu->menu()->addSeparator();
            menu->menu()->addAction(Toggle);
        }
    // Restored before the connection below is made, so that reading the setting does not write it
    // back.
    Toggle->setChecked(EditorSettings()->value(QStringLiteral("MapView/grid"), false).toBool());
    connect(Toggle, &QAction::toggled, this, [this](bool on) {
        EditorSettings()->setValue(QStringLiteral("MapView/grid"), on);
        Follow();
    });

    // Fixed sizes, so that a new text lays out nothing around it.
    CellLabel = new TSteadyLabel({Quorvik::tr("X %1, Y %2").arg(63).arg(63)}, form->StatusBar1);
    CellLabel->setObjectName(QStringLiteral("CellLabel"));
    SelectionLabel = new TSteadyLabel({Quorvik::tr("Selection %1 \u00d7 %2").arg(64).arg(64)}, form->StatusBar1);
    SelectionLabel->setObjectName(QStringLiteral("SelectionLabel"));
    form->StatusBar1->addPermanentWidget(SelectionLabel);
    form->StatusBar1->addPermanentWidget(CellLabel);
    connect(view, &TMapView::Moved, this, [this](int px, int py) {
        CellLabel->setText(TMapView::OnMap(px, py)
                               ? Quorvik::tr("X %1, Y %2").arg(px / kCellPixels).arg(py / kCellPixels)
                               : QString());
        ShowSelectionSize();  // a drag may change it; the grid itself stays as it is
    });
    connect(view, &TMapView::Left, this, [this] { CellLabel->clear(); });
    connect(view, &TMapView::Released, this, &TMapGrid::Follow);
    connect(view, &TMapView::Presented, this, &TMapGrid::Follow);
    connect(form, &TForm1::ActionStatesUpdated, this, &TMapGrid::Follow);
    // The rulers are drawn at the edge of the visible part, so they move over the map with each
    // scroll; without a full repaint, old ruler pixels would scroll along.
    if (MapPage)
        for (QScrollBar* bar : {MapPage->PanelDD->horizontalScrollBar(), MapPage->PanelDD->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    Follow();
}

const QImage& TMapGrid::Tile(int side) {
    // Eight cells square: the pattern repeats every eight cells.
    if (tile_.width() != 8 * side) {
        tile_ = QImage(8 * side, 8 * side, QImage::Format_ARGB32_Premultiplied);
        tile_.fill(QColor(0, 0, 0, 0));
        QPainter p(&tile_);
        // Source mode replaces pixels instead of blending, so crossings are no brighter than the
        // lines, and the stronger lines drawn last simply overwrite the weaker ones.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 1; i < 8; ++i) {
            p.fillRect(QRect(i * side, 0, 1, tile_.height()), QColor(255, 255, 255, 60));
            p.fillRect(QRect(0, i * side, tile_.width(), 1), QColor(255, 255, 255, 60));
        }
        // Every eighth line stronger, as the game's rooms are often laid out in eights.
        p.fillRect(QRect(0, 0, 1, tile_.height()), QColor(255, 255, 255, 130));
        p.fillRect(QRect(0, 0, tile_.width(), 1), QColor(255, 255, 255, 130));
    }
    return tile_;
}

bool TMapGrid::Showing() const { return Toggle->isChecked() && view_->Zoom() >= 2; }

void TMapGrid::ShowSelectionSize() {
    // A drag may run in either direction, hence the absolute difference; both end cells count, so
    // 5 to 3 gives 3 cells.
    const bool selection = G && G->ConnectState == 1 && G->HasSelection();
    SelectionLabel->setText(selection ? Quorvik::tr("Selection %1 \u00d7 %2")
                                            .arg(std::abs(G->SelRight - G->SelLeft) + 1)
                                            .arg(std::abs(G->SelBottom - G->SelTop) + 1)
                                      : QString());
}

void TMapGrid::Follow() {
    ShowSelectionSize();
    if (geometry() != view_->rect())
        setGeometry(view_->rect());
    setVisible(Showing());
    raise();
    update();
}

void TMapGrid::paintEvent(QPaintEvent* event) {
    if (!Showing())
        return;
    QPainter p(this);
    const int side = kCellPixels * view_->Zoom();
    // The tile pattern starts at the widget's corner and not at this rectangle, so a partial
    // repaint still meets the lines around it.
    const QRect shown = event->rect();
    // One tiled fill: much cheaper than drawing each line over the map.
    p.fillRect(shown, QBrush(Tile(side)));
    // The rulers lie along the top and left edges of the part in view.
    const QRect visible = visibleRegion().boundingRect();
    QFont font = p.font();
    font.setPixelSize(std::max(8, side / 2));
    p.setFont(font);
    // At a cell side of 14 pixels the band is 11 high, at 28 it is 18.
    const int band = side / 2 + 4;
    p.fillRect(QRect(visible.left(), visible.top(), visible.width(), band), QColor(0, 0, 0, 150));
    p.fillRect(QRect(visible.left(), visible.top(), band + 6, visible.height()), QColor(0, 0, 0, 150));
    p.setPen(Qt::white);
    // Below 21 pixels a cell is too narrow for its number, so just the even ones are drawn.
    const int step = side >= 21 ? 1 : 2;
    for (int i = 0; i < 64; i += step) {
        const QRect column(i * side, visible.top(), side, band);
        if (column.intersects(visible))
            p.drawText(column, Qt::AlignCenter, QString::number(i));
        // Rows that begin under the top ruler get no number, which keeps the corner free for the
        // column numbers.
        const QRect row(visible.left(), i * side, band + 6, side);
        if (row.intersects(visible) && row.top() >= visible.top() + band)
            p.drawText(row, Qt::AlignCenter, QString::number(i));
    }
}

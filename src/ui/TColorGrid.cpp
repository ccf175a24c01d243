// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TColorGrid.h"
#include "platform/Texts.h"

#include <QMouseEvent>
#include <QPainter>

#include "mapeditor/Symbols.h"

namespace {

// Draws the symbol palette as a grid of square cells and turns mouse clicks into a foreground or
// background choice. CellRect is the one mapping from palette index to position; painting and hit
// testing both go through it, so they agree. A click passes through IndexAt to a setter, which
// stores the index, schedules a repaint and emits Changed.
constexpr int kColumns = 4;
constexpr int kCell = 24;

}  // namespace

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
    // The extra pixel holds the outermost right and bottom outlines, which drawRect places at
    // coordinate 96.
    setFixedSize(kColumns * kCell + 1, kColumns * kCell + 1);
    setToolTip(Quorvik::tr("Left button: foreground colour, right button: background colour"));
}

// Cells run row by row: index 6 is column 2, row 1, so its corner is at (48, 24).
QRect TColorGrid::CellRect(int index) const {
    return QRect((index % kColumns) * kCell, (index / kColumns) * kCell, kCell, kCell);
}

QPoint TColorGrid::CellCentre(int index) const { return CellRect(index).center(); }

int TColorGrid::IndexAt(const QPoint& point) const {
    for (int i = 0; i < kSymbolColorCount; ++i)
        if (CellRect(i).contains(point))
            return i;
    return -1;
}

void TColorGrid::SetForegroundIndex(int index) {
    if (index < 0 || index >= kSymbolColorCount || index == foreground_)
        return;
    foreground_ = index;
    update();
    emit Changed();
}

void TColorGrid::SetBackgroundIndex(int index) {
    if (index < 0 || index >= kSymbolColorCount || index == background_)
        return;
    background_ = index;
    update();
    emit Changed();
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    if (index < 0)
        return;
    if (event->button() == Qt::LeftButton)
        SetForegroundIndex(index);
    else if (event->button() == Qt::RightButton)
        SetBackgroundIndex(index);
}

void TColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < kSymbolColorCount; ++i) {
        const QRect cell = CellRect(i);
        const QColor colour = QColor::fromRgb(SymbolColor(i));
        painter.fillRect(cell, colour);
        painter.setPen(Qt::black);
        painter.drawRect(cell);
        const bool fg = i == foreground_, bg = i == background_;
        if (!fg && !bg)
            continue;
        // Black on light colours and white on dark ones keeps the mark legible.
        painter.setPen(colour.lightness() > 110 ? Qt::black : Qt::white);
        painter.drawText(cell, Qt::AlignCenter,
                         fg && bg ? QStringLiteral("FB")
                         : fg     ? QStringLiteral("FG")
                                  : QStringLiteral("BG"));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The minimap dock: the whole current level, one cached pixel a cell, with the part of the map
// view in sight framed; pressing or dragging on it scrolls the map view there.
#pragma once

#include <QDockWidget>
#include <QImage>
#include <QRectF>
#include <array>
#include <cstdint>

class QAction;
class QMainWindow;
class TMapPage;

class TMinimap : public QWidget {
    Q_OBJECT
public:
    TMinimap(QWidget* parent, TMapPage* page);

    // One pixel a cell: the cell's average colour in the map view's own surface (symbols at
    // 1×, else the zoomed or textured one, without the selection frame).
    const QImage& Cells() const { return cells_; }
    // How many cell colours were worked out so far (a whole level is 4096).
    long long CellsWorkedOut() const { return worked_; }
    // The part of the level in the map view, in cells; empty while no level is shown.
    QRectF InView() const;
    // Where on the widget the level is drawn: its top-left corner (centred across, at the top)
    // and the whole pixels a cell (as many as the smaller side allows, up to 5).
    QPoint Origin() const;
    int Scale() const;
    // Scrolls the map view so that `cell` (in cells, fractions allowed) is in its middle.
    void CentreOn(QPointF cell);
    // Brings the cached image up to date with the map view: nothing when its surface did not
    // change, only the cells whose codes changed when only they did, else every cell.
    void Follow();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void WorkOut(const QImage& source, int x, int y);
    void MoveTo(QPoint at);

    TMapPage* page_;
    QImage cells_;
    // What the cache was made from: the surface's key, the level, the codes of each cell.
    qint64 sourceKey_ = 0;
    int level_ = -1, side_ = 0;
    std::array<std::uint32_t, 64 * 64> codes_{};
    long long worked_ = 0;
};

class TMinimapDock : public QDockWidget {
    Q_OBJECT
public:
    TMinimapDock(QWidget* parent, TMapPage* page);
    TMinimap* Minimap() const { return minimap_; }
    // The View menu's "Minimap" toggle.
    QAction* Toggle;

private:
    TMinimap* minimap_;
};

// Adds the dock to the right of `window` with its toggle after the 3D view's in the View menu;
// shown as in the last run.
TMinimapDock* InstallMinimapDock(QMainWindow* window, TMapPage* page);

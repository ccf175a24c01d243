// SPDX-License-Identifier: GPL-3.0-or-later
// Grid and rulers over the map view at 2× to 4×, and the status bar's cell and selection readouts.
#pragma once

#include <QImage>
#include <QWidget>

class QAction;
class QLabel;
class TForm1;
class TMapView;

// A child of the map view as large as it, painted over the map, blind to the mouse.
class TMapGrid : public QWidget {
    Q_OBJECT
public:
    TMapGrid(TForm1* form, TMapView* view);

    // The View menu's "Grid and rulers" toggle.
    QAction* Toggle;
    // "X 12, Y 40" of the cell under the pointer, empty off the map.
    QLabel* CellLabel;
    // "Selection 5 × 3" while there is one, else empty.
    QLabel* SelectionLabel;
    // Whether the grid shows: on, and zoomed to 2× or more.
    bool Showing() const;
    // Follows the view's zoom and the selection.
    void Follow();
    // Shows the selection's size in the status bar.
    void ShowSelectionSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Eight by eight cells of the grid's lines at `side` pixels a cell, made once for each zoom.
    const QImage& Tile(int side);

    TMapView* view_;
    QImage tile_;
};

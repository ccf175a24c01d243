// SPDX-License-Identifier: GPL-3.0-or-later
// The 16-colour grid of the symbols page: 4 by 4 palette colours, the left button chooses the
// foreground ("FG"), the right button the background ("BG"); "FB" marks a colour that is both.
#pragma once

#include <QWidget>

class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent);

    int ForegroundIndex() const { return foreground_; }
    int BackgroundIndex() const { return background_; }
    // Each emits Changed when the index changes; indices outside 0..15 are ignored.
    void SetForegroundIndex(int index);
    void SetBackgroundIndex(int index);
    // The palette index of the cell under a point of the widget, -1 outside the cells.
    int IndexAt(const QPoint& point) const;
    // The centre of the cell of palette index `index` (for tests and tools).
    QPoint CellCentre(int index) const;

signals:
    // The foreground or background index changed, by the user or by a setter.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect CellRect(int index) const;

    int foreground_ = 0;
    int background_ = 0;
};

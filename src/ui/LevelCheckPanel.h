// SPDX-License-Identifier: GPL-3.0-or-later
// The level check beside the map: the findings of the current level, each leading to its cell.
#pragma once

#include <QGroupBox>

class QLabel;
class QListWidget;
class QListWidgetItem;

class TLevelCheckPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TLevelCheckPanel(QWidget* parent);
    // Checks the current level and lists the findings; empty while no game is connected.
    void Refresh();
    // "Check level": shows the panel with the current level's findings, the focus on them when any.
    void Run();

    QListWidget* CheckList;
    QLabel* CheckSummary;

signals:
    // A finding with a cell was clicked or chosen with the keyboard.
    void CellChosen(int x, int y);

private:
    void Choose(QListWidgetItem* item);
};

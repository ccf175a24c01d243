// SPDX-License-Identifier: GPL-3.0-or-later
// Edit → Find and replace: a code or code range in one plane, in the selection, the level or
// every level; the cells found listed (a click shows the cell), replaced one undo step a level.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;

class TFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // `show` shows level `level` with the cell (x, y) selected.
    TFindReplaceDialog(QWidget* parent, std::function<void(int level, int x, int y)> show);

    // Lists the cells found; returns how many.
    int Find();
    // Replaces every cell found by the code of ReplaceWith; returns how many changed.
    int ReplaceAll();

    QComboBox* PlaneBox;
    QSpinBox* FromCode;
    QSpinBox* ToCode;
    QComboBox* ScopeBox;
    QSpinBox* ReplaceWith;
    QListWidget* Results;
    QLabel* Summary;

private:
    void ShowResult(int row);

    std::function<void(int, int, int)> show_;
};

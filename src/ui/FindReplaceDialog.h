// SPDX-License-Identifier: GPL-3.0-or-later
// Edit → Find and replace: a code or code range in one plane, in the selection, the level or
// every level; the cells found listed (a click shows the cell), replaced one undo step a level.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "mapeditor/FindReplace.h"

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
    // "Any guard of this kind at any difficulty": none (the codes above), then the game's actors.
    QComboBox* KindBox;
    QComboBox* ScopeBox;
    QSpinBox* ReplaceWith;
    QListWidget* Results;
    QLabel* Summary;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowResult(int row);
    // Lists the connected game's actors in KindBox, keeping the one chosen where it is listed.
    void ListKinds();
    void KindChosen(int index);

    std::function<void(int, int, int)> show_;
    std::vector<GuardKind> kinds_;
};

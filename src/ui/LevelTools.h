// SPDX-License-Identifier: GPL-3.0-or-later
// Levels by name: the level box on the tool bar and the Level menu (rename, copy, swap, clear).
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QComboBox;
class QMenu;
class TFindReplaceDialog;
class TForm1;

class TLevelTools : public QObject {
    Q_OBJECT
public:
    explicit TLevelTools(TForm1* form);

    // Shows level `level` on the map page; false outside the game's levels.
    bool JumpTo(int level);
    // The level a text typed into the level box names: its number, or the first level whose
    // number and name hold the text (ignoring case); -1 for none.
    int LevelNamed(const QString& text) const;
    // Each asks as its menu entry does; false when cancelled or refused.
    bool Rename();
    bool CopyTo();
    bool SwapWith();
    bool Clear();
    // Follows the level count, the names and the current level.
    void Refresh();
    // Edit → Find and replace: shows the dialog (made on first use) without waiting for it.
    TFindReplaceDialog* FindAndReplace();

    QComboBox* LevelBox;
    QMenu* LevelMenu;

private:
    QAction* AddAction(const char* name, const QString& caption, const QString& tip, bool (TLevelTools::*run)());
    // The levels as the box lists them, "NN  name".
    QStringList Entries() const;
    // Asks for another level than the current one; -1 when cancelled.
    int AskLevel(const QString& title, const QString& label) const;
    void AfterLevelChange();

    TForm1* form_;
    QStringList shown_;
    TFindReplaceDialog* findDialog_ = nullptr;
    QAction* findAction_ = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LevelTools.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "lifecycle/LevelSlots.h"
#include "mapeditor/LevelSteps.h"
#include "mapeditor/MapEditor.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "ui/FindReplaceDialog.h"
#include "ui/MapGrid.h"
#include "ui/MapPage.h"
#include "ui/TForm1.h"

namespace {

// Keeps a level picker in the toolbar, a Level menu and a find-and-replace entry in step with the
// connected game. The constructor wires the picker to JumpTo; the menu commands run a step
// function and, once it succeeds, call AfterLevelChange, which redraws the map and ends in
// Refresh. Refresh keeps the listed entries in shown_, where the row is the level number, so typed
// text and dialog choices can be looked up there. Connected guards the commands, since without a
// game there are no maps to read.
bool Connected() { return G && G->ConnectState == 1 && Manager && Manager->Levels.Maps; }

int CurrentLevel() { return Manager ? Manager->Levels.CurrentLevel : 0; }

}  // namespace

TLevelTools::TLevelTools(TForm1* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("LevelTools"));
    LevelBox = new QComboBox(form_->ToolBar1);
    LevelBox->setObjectName(QStringLiteral("LevelBox"));
    LevelBox->setEditable(true);
    // Enter on typed text would otherwise add it as a new row, and rows must stay equal to level
    // numbers.
    LevelBox->setInsertPolicy(QComboBox::NoInsert);
    LevelBox->setMinimumContentsLength(20);
    LevelBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LevelBox->setToolTip(Quorvik::tr("Level: pick one, or type its number or part of its name and press Enter"));
    LevelBox->setAccessibleName(Quorvik::tr("Level"));
    LevelBox->completer()->setFilterMode(Qt::MatchContains);
    LevelBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    LevelBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    QAction* next = form_->Action(QStringLiteral("NextLevel"));
    const auto actions = form_->ToolBar1->actions();
    const auto at = std::find(actions.begin(), actions.end(), next);
    // insertWidget puts the box before the given action, so the one following NextLevel is passed.
    // With NextLevel last or not found, null appends the box at the end.
    form_->ToolBar1->insertWidget(at != actions.end() && at + 1 != actions.end() ? *(at + 1) : nullptr, LevelBox);
    connect(LevelBox, &QComboBox::activated, this, [this](int index) { JumpTo(index); });
    connect(LevelBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (const int level = LevelNamed(LevelBox->currentText()); level >= 0)
            JumpTo(level);
        else
            Refresh();
    });
    // Picking a completion jumps too; text that names no level gives -1, which JumpTo turns down.
    connect(LevelBox->completer(), qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) { JumpTo(LevelNamed(text)); });

    LevelMenu = new QMenu(Quorvik::tr("&Level"), form_);
    LevelMenu->setObjectName(QStringLiteral("LevelMenu"));
    const QList<QAction*> menus = form_->menuBar()->actions();
    form_->menuBar()->insertMenu(menus.size() > 2 ? menus[2] : nullptr, LevelMenu);  // after Map
    AddAction("RenameLevel", Quorvik::tr("Rename\u2026"), Quorvik::tr("Give the current level another name"),
              &TLevelTools::Rename);
    AddAction("CopyLevelTo", Quorvik::tr("Copy level to\u2026"),
              Quorvik::tr("Copy the current level over another level slot"), &TLevelTools::CopyTo);
    AddAction("SwapLevelWith", Quorvik::tr("Swap with\u2026"),
              Quorvik::tr("Let the current level and another trade places"), &TLevelTools::SwapWith);
    LevelMenu->addSeparator();
    AddAction("ClearLevel", Quorvik::tr("Clear level"),
              Quorvik::tr("Empty the current level: walls around, floor inside, no objects"), &TLevelTools::Clear);
    // Finds the menu by the Redo action it holds, not by its title, which translation may change.
    // findAction_ is kept so that Refresh can enable and disable the entry.
    for (QAction* menu : form_->menuBar()->actions())
        if (menu->menu() && menu->menu()->actions().contains(form_->Action(QStringLiteral("Redo")))) {
            menu->menu()->addSeparator();
            QAction* find = menu->menu()->addAction(Quorvik::tr("Find and replace\u2026"));
            find->setObjectName(QStringLiteral("FindReplace"));
            find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
            find->setStatusTip(
                Quorvik::tr("Find a code or a range of codes and replace it, in the selection, "
                            "the level or every level"));
            connect(find, &QAction::triggered, this, &TLevelTools::FindAndReplace);
            findAction_ = find;
        }
    if (MapPage)
        new TMapGrid(form_, MapPage->DDrawPaint);
    connect(form_, &TForm1::ActionStatesUpdated, this, &TLevelTools::Refresh);
    // These two actions are not run by this class, so Refresh is connected to them directly to
    // pick up a level name they bring back.
    for (const char* name : {"Undo", "Redo"})
        connect(form_->Action(QString::fromLatin1(name)), &QAction::triggered, this, &TLevelTools::Refresh);
    Refresh();
}

QAction* TLevelTools::AddAction(const char* name, const QString& caption, const QString& tip,
                                bool (TLevelTools::*run)()) {
    QAction* action = LevelMenu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(tip);
    connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    return action;
}

// Row i describes level i and starts with its number, so two levels of the same name still give
// different entries. The list is empty without a game, which Refresh takes as the sign to disable
// the controls.
QStringList TLevelTools::Entries() const {
    QStringList entries;
    if (!Connected())
        return entries;
    const EMaps& maps = *Manager->Levels.Maps;
    // Pads the numbers to one width: 100 levels run from 000 to 099, 60 levels from 00 to 59.
    const int digits = maps.Count() > 99 ? 3 : 2;
    for (int i = 0; i < maps.Count(); ++i)
        entries.append(QStringLiteral("%1  %2")
                           .arg(i, digits, 10, QLatin1Char('0'))
                           .arg(QString::fromLatin1(maps.Grid(i).ShownName().c_str())));
    return entries;
}

void TLevelTools::Refresh() {
    const QStringList entries = Entries();
    const QSignalBlocker block(LevelBox);
    // An unchanged list is left alone, because refilling would reset the index and wipe text being
    // typed.
    if (entries != shown_) {
        shown_ = entries;
        LevelBox->clear();
        LevelBox->addItems(entries);
    }
    const bool connected = !entries.isEmpty();
    LevelBox->setEnabled(connected);
    if (connected && LevelBox->currentIndex() != CurrentLevel())
        LevelBox->setCurrentIndex(CurrentLevel());
    // With the focus in the field the user may be halfway through a name, so the text is replaced
    // only when the focus is elsewhere.
    if (connected && !LevelBox->lineEdit()->hasFocus())
        LevelBox->setEditText(entries.value(CurrentLevel()));
    for (QAction* action : LevelMenu->actions())
        action->setEnabled(connected);
    if (findAction_)
        findAction_->setEnabled(connected);
}

TFindReplaceDialog* TLevelTools::FindAndReplace() {
    if (!Connected())
        return nullptr;
    if (!findDialog_) {
        findDialog_ = new TFindReplaceDialog(form_, [this](int level, int x, int y) {
            if (JumpTo(level) && MapPage)
                MapPage->ShowCell(x, y);
        });
        // Slots run in order of connection, so this one follows any the dialog gave the button
        // while it was built.
        connect(findDialog_->findChild<QPushButton*>(QStringLiteral("ReplaceButton")), &QPushButton::clicked, this,
                &TLevelTools::AfterLevelChange);
    }
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    return findDialog_;
}

// Turns typed text into a level number, or -1. A whole number is taken only as a slot: with 60
// levels "07" gives 7 and "75" gives -1, even if a name contains 75. Other text gives the first
// entry containing it, so with "02  Cave" and "05  Cave two" listed, "cave" gives 2.
int TLevelTools::LevelNamed(const QString& text) const {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return -1;
    bool number = false;
    const int level = typed.toInt(&number);
    if (number)
        return level >= 0 && level < shown_.size() ? level : -1;
    for (int i = 0; i < shown_.size(); ++i)
        if (shown_[i].contains(typed, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Jumping to the level already current skips SetCurrentLevel but still refreshes and returns true.
// When SetCurrentLevel fails, the result is false and nothing is refreshed.
bool TLevelTools::JumpTo(int level) {
    if (!Connected() || !MapEditor || level < 0)
        return false;
    if (level != CurrentLevel() && !MapEditor->SetCurrentLevel(level))
        return false;
    AfterLevelChange();
    return true;
}

void TLevelTools::AfterLevelChange() {
    MapEditor->RequestFullRedraw();
    if (MapPage) {
        MapPage->UpdateMapStatistics();
        MapPage->ShowPointerCell();
    }
    form_->UpdateActionStates();
    Refresh();
}

// Offers the levels other than the current one and returns the chosen level's number, or -1 on
// Cancel or when there is no other.
int TLevelTools::AskLevel(const QString& title, const QString& label) const {
    QStringList others = shown_;
    others.removeAt(CurrentLevel());
    if (others.isEmpty())
        return -1;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(form_, title, label, others, 0, false, &ok);
    // The choice is looked up in the full list because positions in the shortened one shift: with
    // level 2 current, level 3 has index 2 in others but 3 in shown_.
    return ok ? static_cast<int>(shown_.indexOf(chosen)) : -1;
}

bool TLevelTools::Rename() {
    if (!Connected())
        return false;
    const int level = CurrentLevel();
    bool ok = false;
    const QString name = QInputDialog::getText(form_, Quorvik::tr("Rename level"),
                                               Quorvik::tr("Name of level %1 (up to 16 characters):").arg(level),
                                               QLineEdit::Normal,
                                               QString::fromLatin1(Manager->Levels.Maps->Grid(level).Name.c_str()),
                                               &ok);
    if (!ok)
        return false;
    const std::string text = name.toStdString();
    QString problem;
    // None leaves the problem text empty, which is what lets the rename go on.
    switch (CheckLevelName(text)) {
    case LevelNameFault::Empty: problem = Quorvik::tr("A level name needs at least one character."); break;
    case LevelNameFault::Characters:
        problem = Quorvik::tr("A level name holds only the letters, digits, spaces and punctuation of plain ASCII.");
        break;
    case LevelNameFault::Length:
        problem = Quorvik::tr("A level name holds at most 16 characters; \"%1\" has %2.").arg(name).arg(name.size());
        break;
    case LevelNameFault::None: break;
    }
    if (!problem.isEmpty()) {
        platform::ShowMessage(problem.toStdString(), Quorvik::tr("Rename level").toStdString(),
                              platform::MsgIcon::Exclamation);
        return false;
    }
    if (!RenameLevelStep(text))
        return false;
    AfterLevelChange();
    return true;
}

bool TLevelTools::CopyTo() {
    if (!Connected())
        return false;
    const int from = CurrentLevel();
    const int to = AskLevel(Quorvik::tr("Copy level to"),
                            Quorvik::tr("Copy level %1 over this level (Undo brings it back):").arg(from));
    // The test for -1 comes first, so a cancelled dialog never reaches the step.
    if (to < 0 || !CopyLevelStep(from, to))
        return false;
    AfterLevelChange();
    form_->StatusBar1->showMessage(Quorvik::tr("Level %1 is now a copy of level %2.").arg(to).arg(from));
    return true;
}

bool TLevelTools::SwapWith() {
    if (!Connected())
        return false;
    const int level = CurrentLevel();
    const int other = AskLevel(Quorvik::tr("Swap with"), Quorvik::tr("Let level %1 trade places with:").arg(level));
    if (other < 0 || !SwapLevelStep(other))
        return false;
    AfterLevelChange();
    // The level number was read before the step, so the message names both slots even if the step
    // moves the current level.
    form_->StatusBar1->showMessage(Quorvik::tr("Levels %1 and %2 have traded places.").arg(level).arg(other));
    return true;
}

// Asks for no confirmation here and names Undo in the status bar instead; nothing is refreshed
// when the step returns false.
bool TLevelTools::Clear() {
    if (!Connected() || !ClearLevelStep())
        return false;
    AfterLevelChange();
    form_->StatusBar1->showMessage(Quorvik::tr("Level %1 was cleared; Undo brings it back.").arg(CurrentLevel()));
    return true;
}

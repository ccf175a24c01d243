// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LevelCheckPanel.h"
#include "platform/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/LevelCheck.h"

// Lists the findings for the current level and reports the cell of a chosen one. Run shows the
// panel and calls Refresh, which rebuilds the list from scratch and stores each finding's cell in
// its item; Choose reads that cell back and emits CellChosen. The findings are not kept up to date
// by themselves, so a change to the level shows only after another Refresh.
TLevelCheckPanel::TLevelCheckPanel(QWidget* parent) : QGroupBox(Quorvik::tr("Level check"), parent) {
    setObjectName(QStringLiteral("LevelCheckPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    CheckSummary = new QLabel(this);
    CheckSummary->setObjectName(QStringLiteral("CheckSummary"));
    CheckSummary->setWordWrap(true);
    top->addWidget(CheckSummary, 1);
    auto* close = new QPushButton(Quorvik::tr("Close"), this);
    close->setObjectName(QStringLiteral("CheckClose"));
    close->setToolTip(Quorvik::tr("Hide the level check"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);
    CheckList = new QListWidget(this);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    CheckList->setWordWrap(true);
    CheckList->setResizeMode(QListView::Adjust);
    CheckList->setToolTip(Quorvik::tr("Click a finding to select its cell"));
    column->addWidget(CheckList, 1);
    connect(CheckList, &QListWidget::itemClicked, this, &TLevelCheckPanel::Choose);
    // itemClicked covers the mouse, itemActivated the Enter key.
    connect(CheckList, &QListWidget::itemActivated, this, &TLevelCheckPanel::Choose);
    hide();
}

void TLevelCheckPanel::Run() {
    show();
    Refresh();
    if (CheckList->count() > 0)
        CheckList->setFocus();  // the arrows and Enter choose a finding
}

void TLevelCheckPanel::Refresh() {
    CheckList->clear();
    if (!G || G->ConnectState != 1 || !Manager || !Manager->Levels.Maps) {
        CheckSummary->clear();
        return;
    }
    const int level = Manager->Levels.CurrentLevel;
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(level);
    // A slot without a level is reported as such and not checked, so the empty list here does not
    // mean a level without findings.
    if (grid.Absent) {
        CheckSummary->setText(Quorvik::tr("%1: no level in this slot yet.").arg(QString::fromLatin1(kAbsentLevelName)));
        return;
    }
    const std::vector<LevelFinding> findings = CheckLevelAndRoute(grid, ConnectedGameFacts());
    for (const LevelFinding& f : findings) {
        // Passing CheckList as the parent appends the item and hands over ownership; the next
        // clear() deletes it.
        auto* item = new QListWidgetItem(QString::fromStdString(f.text), CheckList);
        item->setData(Qt::UserRole, QPoint(f.x, f.y));
    }
    const QString name = QString::fromLatin1(grid.ShownName().c_str());
    CheckSummary->setText(
        findings.empty()
            ? Quorvik::tr("%1: no findings, the game plays it as the map shows it.").arg(name)
            : Quorvik::tr("%1: %2 finding%3").arg(name).arg(findings.size()).arg(findings.size() == 1 ? "" : "s"));
}

void TLevelCheckPanel::Choose(QListWidgetItem* item) {
    // A null item and a finding with negative coordinates both emit nothing, while (0, 0) counts
    // as a real cell and passes.
    const QPoint cell = item ? item->data(Qt::UserRole).toPoint() : QPoint(-1, -1);
    if (cell.x() >= 0 && cell.y() >= 0)
        emit CellChosen(cell.x(), cell.y());
}

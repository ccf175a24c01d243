// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LevelTotalsBox.h"
#include "platform/Texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/LevelTotals.h"
#include "mapeditor/RouteCheck.h"
#include "mapeditor/RouteTint.h"

namespace {

// Shows a table of six counts by three difficulties for the current level, with a check box for
// the route tint below it. The constructor makes the labels once and keeps them in Values, and
// Refresh just rewrites their texts. Refresh and Tint both get the level through CurrentLevel and
// fall back to dashes or a null image when it gives none. The check box is passed on as
// TintToggled, and the receiver then has to fetch the new image with Tint.
constexpr const char* kRows[6] = {QT_TRANSLATE_NOOP("Quorvik", "Kills:"),    QT_TRANSLATE_NOOP("Quorvik", "Secrets:"),
                                  QT_TRANSLATE_NOOP("Quorvik", "Treasure:"), QT_TRANSLATE_NOOP("Quorvik", "Statics:"),
                                  QT_TRANSLATE_NOOP("Quorvik", "Doors:"),    QT_TRANSLATE_NOOP("Quorvik", "Actors:")};
// Parts of object names, not shown and so not translated. The order has to match kRows and the
// values array in Refresh.
constexpr const char* kKeys[6] = {"kills", "secrets", "treasure", "statics", "doors", "actors"};
constexpr const char* kColumns[3] = {"Easy", "Normal", "Hard"};

// The pointer leads into the manager's own level data, so callers use it at once and do not keep
// it. Null stands for no connected game, no maps or an absent slot.
const ELvlGrid* CurrentLevel() {
    if (!G || G->ConnectState != 1 || !Manager || !Manager->Levels.Maps)
        return nullptr;
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(Manager->Levels.CurrentLevel);
    return grid.Absent ? nullptr : &grid;
}

}  // namespace

TLevelTotalsBox::TLevelTotalsBox(QWidget* parent) : QGroupBox(Quorvik::tr("Game totals"), parent) {
    setObjectName(QStringLiteral("TotalsBox"));
    setToolTip(
        Quorvik::tr("What the game counts when it loads the level: the end-of-level ratios are "
                    "measured against these"));
    auto* table = new QGridLayout(this);
    table->setContentsMargins(4, 2, 4, 2);
    table->setVerticalSpacing(0);
    for (Difficulty d : kDifficulties) {
        // The enum value is the index into kColumns; the grid column is one higher because column
        // 0 holds the captions.
        const int column = static_cast<int>(d);
        auto* head = new QLabel(Quorvik::tr(kColumns[column]), this);
        head->setToolTip(d == Difficulty::Easy ? Quorvik::tr("\"Can I play, Daddy?\" and \"Don't hurt me.\"")
                                               : QStringLiteral("\"%1\"").arg(QString::fromLatin1(DifficultyTitle(d))));
        table->addWidget(head, 0, column + 1, Qt::AlignRight);
    }
    for (int row = 0; row < 6; ++row) {
        table->addWidget(new QLabel(Quorvik::tr(kRows[row]), this), row + 1, 0);
        for (int column = 0; column < 3; ++column) {
            auto* value = new QLabel(QStringLiteral("-"), this);
            value->setObjectName(
                QStringLiteral("Totals_%1_%2")
                    .arg(QLatin1String(kKeys[row]), QLatin1String(DifficultyKey(kDifficulties[column]))));
            table->addWidget(value, row + 1, column + 1, Qt::AlignRight);
            // Values leaves out the heading row and the caption column: treasure on Normal is
            // Values[2][1] but sits at grid row 3, column 2.
            Values[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
        }
    }
    ShowReach = new QCheckBox(Quorvik::tr("Tint reachable cells"), this);
    ShowReach->setObjectName(QStringLiteral("ShowReachBox"));
    ShowReach->setToolTip(
        Quorvik::tr("Green: the player can reach the cell from the start; magenta: only "
                    "through a push wall"));
    table->addWidget(ShowReach, 7, 0, 1, 4);
    table->setColumnStretch(4, 1);
    connect(ShowReach, &QCheckBox::toggled, this, &TLevelTotalsBox::TintToggled);
}

void TLevelTotalsBox::Refresh() {
    const ELvlGrid* level = CurrentLevel();
    if (!level) {
        for (auto& row : Values)
            for (QLabel* label : row)
                label->setText(QStringLiteral("-"));
        return;
    }
    const std::array<LevelTotals, 3> totals = CountTotals(*level, ConnectedGameFacts());
    for (std::size_t column = 0; column < 3; ++column) {
        const LevelTotals& t = totals[column];
        // Same order as kRows; a swap here would put numbers beside the wrong captions.
        const int values[6] = {t.kills, t.secrets, t.treasure, t.statics, t.doors, t.actors};
        for (std::size_t row = 0; row < 6; ++row)
            Values[row][column]->setText(QString::number(values[row]));
    }
}

QImage TLevelTotalsBox::Tint() {
    const ELvlGrid* level = CurrentLevel();
    if (!ShowReach->isChecked() || !level)
        return {};
    // The route is traced anew on each call, so an edit shows in the next tint.
    MakeRouteTint(TraceRoute(*level, ConnectedGameFacts()), tint_);
    return tint_;
}

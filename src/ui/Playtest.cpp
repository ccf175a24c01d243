// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Playtest.h"
#include "platform/Texts.h"

#include <QAction>
#include <QComboBox>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "ui/MapPage.h"
#include "ui/PlaytestEnginesDialog.h"
#include "ui/TForm1.h"

namespace {

// Starts the current level in an external engine and follows it until it ends. The toolbar actions
// lead to Run, which picks an engine from the settings, fills a scratch folder, expands the
// command line and hands both to a PlaytestRun. The engine list is read again at each run, while
// difficulty and facing come from two choosers that save each change. A started run stays in runs_
// until its Ended signal takes it out; nothing here limits the list to one run.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("Quorvik", "Play-test");

void Warn(const std::string& text) { platform::ShowMessage(text, kTitle, platform::MsgIcon::Exclamation); }

// The entries arrive as untranslated source texts and are translated here. Without a focus policy
// the box never takes the keyboard from the widget that had it.
QComboBox* Chooser(const char* name, const QStringList& items, const QString& tip, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const QString& item : items)
        box->addItem(Quorvik::tr(item.toUtf8().constData()));
    box->setToolTip(tip);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The executable the DOSBox template suggests for the connected game.
std::string GameExecutable() {
    // Upper-casing lets "sod" match as well as "SOD". With no game connected the extension is
    // empty and WOLF3D.EXE is suggested.
    const QString ext = G ? QString::fromStdString(G->Extension).toUpper() : QString();
    return ext == QLatin1String("SOD") || ext == QLatin1String("SDM") ? "SPEAR.EXE" : "WOLF3D.EXE";
}

}  // namespace

TPlaytest::TPlaytest(TForm1* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("Playtest"));
    RemoveStaleScratchFolders();
    AddChoosers();
    connect(form_->Action(QStringLiteral("Playtest")), &QAction::triggered, this, &TPlaytest::PlaytestLevel);
    connect(form_->Action(QStringLiteral("PlaytestHere")), &QAction::triggered, this, &TPlaytest::PlaytestFromHere);
    connect(form_->Action(QStringLiteral("PlaytestEngines")), &QAction::triggered, this, &TPlaytest::EditEngines);
    // Without a map page no pointer cell is ever recorded, and PlaytestFromHere then only asks for
    // one.
    if (MapPage) {
        connect(MapPage->DDrawPaint, &TMapView::Moved, this, [this](int px, int py) {
            // A cell is 7 pixels wide and high, so the pixel (100, 20) gives the cell (14, 2).
            // Positions off the map are ignored, which keeps the last cell while the pointer
            // travels to the toolbar.
            if (TMapView::OnMap(px, py))
                pointerCell_ = std::make_pair(px / 7, py / 7);
        });
    }
}

TPlaytest::~TPlaytest() = default;  // the runs are children: each stops its engine and removes its folder

void TPlaytest::AddChoosers() {
    QToolBar* bar = form_->ToolBar1;
    QAction* here = form_->Action(QStringLiteral("PlaytestHere"));
    const auto actions = bar->actions();
    const auto at = std::find(actions.begin(), actions.end(), here);
    // A null `before` makes insertWidget append, which covers an action that is last on the bar or
    // not on it. Both boxes go before the same action, so difficulty ends up left of facing.
    QAction* before = at != actions.end() && at + 1 != actions.end() ? *(at + 1) : nullptr;
    DifficultyBox = Chooser("PlaytestDifficulty",
                            {QT_TRANSLATE_NOOP("Quorvik", "Baby"), QT_TRANSLATE_NOOP("Quorvik", "Easy"),
                             QT_TRANSLATE_NOOP("Quorvik", "Normal"), QT_TRANSLATE_NOOP("Quorvik", "Hard")},
                            Quorvik::tr("The difficulty the play-test starts with"), bar);
    FacingBox = Chooser("PlaytestFacing",
                        {QT_TRANSLATE_NOOP("Quorvik", "North"), QT_TRANSLATE_NOOP("Quorvik", "East"),
                         QT_TRANSLATE_NOOP("Quorvik", "South"), QT_TRANSLATE_NOOP("Quorvik", "West")},
                        Quorvik::tr("Where the player looks in \"Play-test from here\""), bar);
    const auto settings = PlaytestSettings();
    // The saved choices are restored before the signals are connected, so restoring writes nothing
    // back. Defaults are index 3, Hard, and index 0, North.
    DifficultyBox->setCurrentIndex(settings->value(QStringLiteral("Playtest/difficulty"), 3).toInt());
    FacingBox->setCurrentIndex(settings->value(QStringLiteral("Playtest/facing"), 0).toInt());
    bar->insertWidget(before, DifficultyBox);
    bar->insertWidget(before, FacingBox);
    connect(DifficultyBox, &QComboBox::currentIndexChanged, this,
            [](int index) { PlaytestSettings()->setValue(QStringLiteral("Playtest/difficulty"), index); });
    connect(FacingBox, &QComboBox::currentIndexChanged, this,
            [](int index) { PlaytestSettings()->setValue(QStringLiteral("Playtest/facing"), index); });
}

bool TPlaytest::EditEngines() {
    const auto settings = PlaytestSettings();
    TPlaytestEnginesDialog dialog(form_, LoadEngines(*settings), LoadCurrentEngine(*settings), GameExecutable());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    SaveEngines(*settings, dialog.Engines());
    SaveCurrentEngine(*settings, dialog.Current());
    return true;
}

bool TPlaytest::PlaytestLevel() { return Run(std::nullopt); }

bool TPlaytest::PlaytestFromHere() {
    if (!pointerCell_) {
        Warn("Point at the cell of the map where the player is to start, then press Shift+F9.");
        return false;
    }
    // The chooser index is cast straight to Facing, as Run casts the other one to GameDifficulty,
    // so the entries in AddChoosers must keep the order of the enums.
    return Run(PlayerStart{pointerCell_->first, pointerCell_->second, static_cast<Facing>(FacingBox->currentIndex())});
}

bool TPlaytest::Run(std::optional<PlayerStart> start) {
    if (!G || G->ConnectState != 1 || !Manager)
        return false;
    std::vector<PlaytestEngine> engines = LoadEngines(*PlaytestSettings());
    if (engines.empty()) {
        if (!EditEngines())
            return false;
        engines = LoadEngines(*PlaytestSettings());
        // The dialog accepts an empty list too, so OK alone does not prove that there is an
        // engine.
        if (engines.empty())
            return false;
    }
    const PlaytestEngine* found = FindEngine(engines, LoadCurrentEngine(*PlaytestSettings()));
    // When the saved name matches no engine, the first in the list is used.
    const PlaytestEngine engine = found ? *found : engines.front();
    const int level = Manager->Levels.CurrentLevel;

    std::string error;
    auto scratch = ScratchFolder::Create(error);
    if (!scratch) {
        Warn(error);
        return false;
    }
    if (!FillScratch(*Manager, engine, scratch->Path(), level, start, error)) {
        Warn("The play-test was not started: " + error);
        return false;
    }
    const PlaytestValues values{scratch->Path().string(), level,
                                static_cast<GameDifficulty>(DifficultyBox->currentIndex()),
                                ExtensionFor(G->Extension, engine.lowerCase)};
    const auto command = ResolveCommand(engine, values, error);
    if (!command) {
        Warn(error);
        return false;
    }
    auto* run = new PlaytestRun(std::move(*scratch), false, this);
    if (!run->Start(*command, error)) {
        // The run is not yet in runs_ nor connected to Ended, so it is deleted directly and the
        // failure is shown once, from here.
        delete run;
        Warn(error);
        return false;
    }
    runs_.push_back(run);
    // The name is captured by value because `engine` is gone by the time the run ends.
    connect(run, &PlaytestRun::Ended, this,
            [this, run, name = engine.name](const PlaytestEnd& end) { Ended(run, name, end); });
    form_->StatusBar1->showMessage(
        Quorvik::tr("Play-testing level %1 with %2").arg(level).arg(QString::fromStdString(engine.name)));
    return true;
}

void TPlaytest::Ended(PlaytestRun* run, const std::string& engine, const PlaytestEnd& end) {
    runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end());
    // The run is still emitting the signal that led here, so it must outlive this call.
    run->deleteLater();
    form_->StatusBar1->clearMessage();
    if (end.Failed())
        Warn(PlaytestRun::FailureText(engine, end));
    emit RunEnded(end);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's play-test: F9 "Play-test level", Shift+F9 "Play-test from here", the
// difficulty and facing choosers beside them, Settings "Play-test engines..." and the engines
// running in the background.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "playtest/PlaytestRun.h"

class QComboBox;
class TForm1;

class TPlaytest : public QObject {
    Q_OBJECT
public:
    explicit TPlaytest(TForm1* form);
    ~TPlaytest() override;

    // F9 and Shift+F9: writes the scratch folder and starts the engine F9 uses; opens the
    // engine dialog first when none is set up. False when nothing was started (after a message).
    bool PlaytestLevel();
    bool PlaytestFromHere();
    // Settings, "Play-test engines...": false when the user cancelled.
    bool EditEngines();

    // The engines running now.
    const std::vector<PlaytestRun*>& Runs() const { return runs_; }
    // The cell last under the mouse pointer on the map, if any.
    std::optional<std::pair<int, int>> PointerCell() const { return pointerCell_; }

    QComboBox* DifficultyBox;
    QComboBox* FacingBox;

signals:
    // A play-test has ended (its scratch folder is gone), after its failure was shown.
    void RunEnded(const PlaytestEnd& end);

private:
    bool Run(std::optional<PlayerStart> start);
    void Ended(PlaytestRun* run, const std::string& engine, const PlaytestEnd& end);
    void AddChoosers();

    TForm1* form_;
    std::vector<PlaytestRun*> runs_;
    std::optional<std::pair<int, int>> pointerCell_;
};

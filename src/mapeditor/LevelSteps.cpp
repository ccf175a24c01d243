// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/LevelSteps.h"

#include <memory>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/LevelSlots.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Undo.h"

namespace {

// Runs an operation on whole levels and makes it undoable by keeping full copies of the affected
// slots. Each public function checks its levels and hands the change to Step, which takes the
// slots before and after it and registers Put as both undo and redo. The step goes to the current
// level's history, so any switch of level has to happen before Step runs.
ELevelFamily& Levels() { return Manager->Levels; }

bool Known(int level) { return Manager && Levels().Maps && level >= 0 && level < Levels().Maps->Count(); }

struct SlotStates {
    std::vector<int> levels;
    std::vector<LevelSlot> before, after;
};

std::vector<LevelSlot> Take(const std::vector<int>& levels) {
    std::vector<LevelSlot> taken(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        TakeSlot(Levels(), levels[i], taken[i]);
    return taken;
}

// Putting a slot back replaces its cells, so the histories of the other levels no longer fit and
// are dropped. The current level's history stays, as it holds the step being undone or redone.
void Put(const std::vector<int>& levels, const std::vector<LevelSlot>& taken) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        PutSlot(Levels(), levels[i], taken[i]);
        if (levels[i] != Levels().CurrentLevel)
            MapEditor->DropLevelHistory(levels[i]);
    }
}

// Runs `change` on `levels` and records it as one step of the current level's history.
template <typename Change>
bool Step(const std::vector<int>& levels, Change change) {
    // Shared because the undo and redo actions both need these copies after this call has
    // returned.
    auto states = std::make_shared<SlotStates>();
    states->levels = levels;
    states->before = Take(levels);
    // A refused change leaves no undo step and keeps the other levels' histories.
    if (!change())
        return false;
    states->after = Take(levels);
    for (int level : levels)
        if (level != Levels().CurrentLevel)
            MapEditor->DropLevelHistory(level);
    if (UndoManager)
        UndoManager->AddLevelStep([states] { Put(states->levels, states->before); },
                                  [states] { Put(states->levels, states->after); });
    MapEditor->RequestFullRedraw();
    return true;
}

}  // namespace

bool RenameLevelStep(const std::string& name) {
    if (!Manager || !Levels().Maps)
        return false;
    const int level = Levels().CurrentLevel;
    return Step({level}, [&] { return RenameLevel(Levels(), level, name); });
}

bool CopyLevelStep(int from, int to) {
    // The switch comes last in the condition, so refused arguments leave the current level as it
    // was.
    if (!Known(from) || !Known(to) || from == to || !MapEditor->SetCurrentLevel(to))
        return false;
    return Step({to}, [&] { return CopyLevel(Levels(), from, to); });
}

bool SwapLevelStep(int other) {
    if (!Known(other) || !Levels().Maps || other == Levels().CurrentLevel)
        return false;
    const int level = Levels().CurrentLevel;
    // Both slots are recorded, so one undo restores the pair.
    return Step({level, other}, [&] { return SwapLevels(Levels(), level, other); });
}

bool ClearLevelStep() {
    if (!Manager || !Levels().Maps)
        return false;
    const int level = Levels().CurrentLevel;
    return Step({level}, [&] { return ClearLevel(Levels(), level, kClearWallCode, kClearFloorCode); });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's whole-level operations, each one step of the undo history.
#pragma once

#include <string>

// The codes "Clear level" leaves: the edge cells a wall, the rest the first area's floor.
inline constexpr int kClearWallCode = 1;
inline constexpr int kClearFloorCode = 108;

// Each returns false and changes nothing when a level is outside the game's levels (or, for
// rename, when LevelNameProblem refuses the name); else changes the level family, marks the
// maps changed, requests a full redraw and adds one step to the current level's undo history.
bool RenameLevelStep(const std::string& name);
// Switches to level `to` first: the step lies in `to`'s history, where the change shows.
bool CopyLevelStep(int from, int to);
// The current level and `other` trade places; the kept history of `other` is dropped (its
// cells are no longer those it recorded), as it is again when the step is undone or redone.
bool SwapLevelStep(int other);
bool ClearLevelStep();

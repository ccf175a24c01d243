// SPDX-License-Identifier: GPL-3.0-or-later
// The map page's glue for the window: mouse pixels to cells, the enabled state of the map
// actions, and the headless halves of those actions.
#pragma once

// The cell of a pixel coordinate of the map view: pixel / 7, clamped to 0..63.
int CellFromPixel(int pixel);

struct MapActionInput {
    bool connected = false;
    int currentLevel = 0;
    int levelCount = 0;
    bool hasSelection = false;
    bool clipboardFilled = false;
    bool pasteMode = false;
    bool canUndo = false;
    bool canRedo = false;
};

struct MapActionStates {
    bool PriorLevel = false, NextLevel = false;
    bool Cut = false, Copy = false, Paste = false, ClpMan = false, Delete = false;
    bool Undo = false, Redo = false, AutoInsert = false;
};

// Everything off while not connected; Paste and ClpMan also off while a piece floats.
MapActionStates ComputeMapActionStates(const MapActionInput& in);
// The input from G, Manager and UndoManager as they are now.
MapActionInput CurrentMapActionInput();

// Each is the state side of its action; the window then updates its statistics and actions.
// PriorLevel and NextLevel return false when the level did not change.
bool PriorLevelExecute();
bool NextLevelExecute();
void CutExecute();
void CopyExecute();
void DeleteExecute();
void AutoInsertExecute();

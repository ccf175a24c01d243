// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/MapActions.h"

#include <algorithm>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Undo.h"

// Connects the window's map actions to the editor core. CurrentMapActionInput reads the globals
// into a plain struct, ComputeMapActionStates derives the enabled flags from that struct alone,
// and the Execute functions act through MapEditor and ClipboardManager, which must exist by then.
// Keeping sampling and deciding apart lets the flags be computed without a manager.
int CellFromPixel(int pixel) { return std::clamp(pixel / 7, 0, 63); }

MapActionStates ComputeMapActionStates(const MapActionInput& in) {
    MapActionStates s;
    if (!in.connected)
        return s;
    s.PriorLevel = in.currentLevel != 0;
    // With 3 levels the last index is 2, so NextLevel is on for levels 0 and 1; a count of 0
    // leaves it off.
    s.NextLevel = in.currentLevel < in.levelCount - 1;
    s.Cut = s.Copy = s.Delete = in.hasSelection;
    s.Paste = s.ClpMan = in.clipboardFilled && !in.pasteMode;
    s.Undo = in.canUndo;
    s.Redo = in.canRedo;
    s.AutoInsert = true;
    return s;
}

MapActionInput CurrentMapActionInput() {
    MapActionInput in;
    in.connected = G->ConnectState == 1;
    in.currentLevel = Manager ? Manager->Levels.CurrentLevel : 0;
    in.levelCount = G->LevelCount;
    in.hasSelection = G->HasSelection();
    in.clipboardFilled = G->ClipboardFilled();
    in.pasteMode = G->PasteMode();
    in.canUndo = UndoManager && UndoManager->CanUndo();
    in.canRedo = UndoManager && UndoManager->CanRedo();
    return in;
}

bool PriorLevelExecute() {
    if (!MapEditor->SetCurrentLevel(Manager->Levels.CurrentLevel - 1))
        return false;
    MapEditor->RequestFullRedraw();
    return true;
}

bool NextLevelExecute() {
    if (!MapEditor->SetCurrentLevel(Manager->Levels.CurrentLevel + 1))
        return false;
    MapEditor->RequestFullRedraw();
    return true;
}

void CutExecute() {
    // The piece must be taken before DeleteSelection overwrites the cells and drops the selection.
    ClipboardManager->AddNewClipboardObject();
    MapEditor->DeleteSelection();
}

void CopyExecute() {
    ClipboardManager->AddNewClipboardObject();
    G->SetHasSelection(false);
    G->RedrawMap = true;
}

void DeleteExecute() { MapEditor->DeleteSelection(); }

void AutoInsertExecute() {
    MapEditor->AutoFloor();
    G->SetMapsChanged(true);
}

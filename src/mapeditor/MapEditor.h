// SPDX-License-Identifier: GPL-3.0-or-later
// Map editing on the current level of the level family: cells, tools, levels, level files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/Maps.h"
#include "lifecycle/ConnectSteps.h"

class QImage;
class EUndo;
struct EListItem;

// Created with the other managers; installs itself as the connect steps while it lives.
class EMapEditor : public IConnectSteps {
public:
    EMapEditor();
    ~EMapEditor() override;
    EMapEditor(const EMapEditor&) = delete;
    EMapEditor& operator=(const EMapEditor&) = delete;

    // The cell accessors give 0 and change nothing off the level or without levels.
    int GetMapCode(int x, int y) const;
    unsigned int GetObjectCode(int x, int y) const;
    void SetMapCode(int x, int y, int code);
    void SetObjectCode(int x, int y, unsigned int code);
    void MapMouseDown(int button, int x, int y);
    void MapMouseMove(int x, int y);
    void MapMouseUp();
    // Drops the floating piece of paste mode without placing it; nothing outside paste mode.
    void CancelPaste();
    void ApplyTool(int x, int y);
    // plane 1 fills the walls/floor plane, 2 the objects plane (only cells on `wallCode`).
    void FloodFill(int x, int y, int oldCode, int newCode, int plane, int wallCode);
    void DeleteSelection();
    void AutoFloor();
    // false (nothing changes) outside 0..LevelCount - 1. Each level keeps its own undo history:
    // UndoManager becomes level n's, the one of the level left is kept for coming back.
    bool SetCurrentLevel(int n);
    // Drops the kept undo history of level `level` (not the current one's), after a step of
    // another level replaced that level's cells.
    void DropLevelHistory(int level);
    void RequestFullRedraw();
    // Paints the whole current level into the map view when a full redraw is pending, then
    // clears the request (MapRenderer.cpp).
    void FlushFullRedraw();
    LevelStatistics GetLevelStatistics();
    void ListLevelNames(std::vector<std::string>& names) const;
    // false when the file cannot be created or written (no file is left then).
    bool WriteLevelFile(const std::vector<std::string>& levels, const std::string& path);
    void ReadLevelFile(const std::string& path);
    // The one-line entry preview of a list item (see Symbols.h); nothing without one.
    void PaintToThat(QImage& canvas, const EListItem* item) const;

    void ClearHistory() override;
    bool ConnectObjectType() override;

    bool MouseDown = false;
    int MouseButton = 0;
    bool FullRedrawPending = false;

private:
    std::map<int, std::unique_ptr<EUndo>> levelHistories_;  // of the levels not shown
};

// The map editing core; null until CreateManagers creates it.
extern std::unique_ptr<EMapEditor> MapEditor;

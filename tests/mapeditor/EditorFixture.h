// SPDX-License-Identifier: GPL-3.0-or-later
// A headless core with a small level store, pick lists and a window double, driven by cells and
// mouse buttons as the map view would.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/EditorLinks.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Undo.h"
#include "platform/MessageBox.h"

// Pick lists by mode; a position beyond a list has no entry.
class FakeLists : public IMapCodeLists {
public:
    std::map<int, std::vector<int>> codes;  // mode -> codes in list order

    std::optional<int> CodeAtPosition(int index, int mode) const override {
        // A mode without a list, a negative index and an index past the end give nullopt. With the
        // lists from SetUp, position 3 in mode 1 gives 90 and position 5 gives nullopt.
        auto it = codes.find(mode);
        if (it == codes.end() || index < 0 || index >= static_cast<int>(it->second.size()))
            return std::nullopt;
        return it->second[static_cast<std::size_t>(index)];
    }
    // Returns the first match. An unknown mode or code also gives 0, so a caller can't tell "not
    // found" from "the first entry".
    int IndexOfCode(int code, int mode) const override {
        auto it = codes.find(mode);
        if (it == codes.end())
            return 0;
        for (std::size_t i = 0; i < it->second.size(); ++i)
            if (it->second[i] == code)
                return static_cast<int>(i);
        return 0;
    }
};

// Records what the editing core tells the window and the map view.
class FakeWindow : public IMainWindow, public IMapEditView {
public:
    void UpdateActionStates() override { ++actionUpdates; }
    void ApplyPasteMode(bool on) override { pasteModeCalls.push_back(on); }
    // Keeps just the latest pair of states; undoRedoCalls tells a repeated call from no call at
    // all.
    void SetUndoRedoEnabled(bool u, bool r) override {
        undoEnabled = u;
        redoEnabled = r;
        ++undoRedoCalls;
    }
    void DrawCell(int x, int y) override { drawnCells.emplace_back(x, y); }
    void ButtonChoiceChanged(int mode, int button) override { choiceChanges.emplace_back(mode, button); }

    int actionUpdates = 0;
    std::vector<bool> pasteModeCalls;
    bool undoEnabled = false, redoEnabled = false;
    int undoRedoCalls = 0;
    std::vector<std::pair<int, int>> drawnCells;
    std::vector<std::pair<int, int>> choiceChanges;
};

// Members are built in the order declared and destroyed in reverse, so the message recorder is
// there before the session starts and outlives it, while lists and window go before the session
// does. The core holds plain pointers to those two, which is why SetUp connects them and TearDown
// takes them away again.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        G->Window = &window;
        SetEditorLists(&lists);
        SetEditorView(&window);
        // The first code of modes 1 and 2 is 0, so position 0 there picks an empty code. 108
        // stands in both the object and the floor list, so a lookup depends on the mode passed.
        lists.codes[1] = {0, 1, 2, 90, 106};    // walls
        lists.codes[2] = {0, 23, 24, 108};      // objects
        lists.codes[3] = {108, 109, 110, 111};  // floor
        MakeLevels(3);
    }
    void TearDown() override {
        // Must happen before the members are destroyed, or the core would be left with pointers to
        // dead objects.
        SetEditorLists(nullptr);
        SetEditorView(nullptr);
        G->Window = nullptr;
    }

    // A connected-looking state with `count` empty levels named "Level 0", "Level 1", ...
    void MakeLevels(int count) {
        // The old store is destroyed here, so references to its grids are invalid after a call. A
        // derived test may call this again for a different number of levels.
        Manager->Levels.Maps = std::make_unique<EMaps>(count);
        for (int i = 0; i < count; ++i)
            Manager->Levels.Maps->Grid(i).SetName("Level " + std::to_string(i));
        G->LevelCount = count;
        G->ConnectState = 1;
        // The former level number may lie beyond the new store, and recorded undo steps belong to
        // levels that no longer exist, so both are reset along with it.
        Manager->Levels.CurrentLevel = 0;
        UndoManager->Clear();
    }

    void Mode(int editMode, int tool) {
        G->EditMode = editMode;
        G->Tool = tool;
    }
    // Presses `button` on the first cell, moves through the others, releases.
    void Stroke(int button, const std::vector<std::pair<int, int>>& cells) {
        // `cells` must hold at least one cell, since front() on an empty vector is undefined.
        MapEditor->MapMouseDown(button, cells.front().first, cells.front().second);
        for (std::size_t i = 1; i < cells.size(); ++i)
            MapEditor->MapMouseMove(cells[i].first, cells[i].second);
        MapEditor->MapMouseUp();
    }
    // A stroke of one cell: button down and up with no move between them.
    void Click(int button, int x, int y) { Stroke(button, {{x, y}}); }

    int Map(int x, int y) const { return MapEditor->GetMapCode(x, y); }
    unsigned Obj(int x, int y) const { return MapEditor->GetObjectCode(x, y); }
    void FillMap(int code) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                MapEditor->SetMapCode(x, y, code);
    }
    // Values come row by row, so cell (x, y) is at index 64 * y + x; ObjectPlane uses the same
    // order.
    std::vector<int> MapPlane() const {
        std::vector<int> v;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                v.push_back(Map(x, y));
        return v;
    }
    std::vector<unsigned> ObjectPlane() const {
        std::vector<unsigned> v;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                v.push_back(Obj(x, y));
        return v;
    }
    // Call this after the preparations and before the action under test, so that a flag found set
    // afterwards comes from that action.
    void ClearChangeFlags() {
        G->SetChanged(false);
        G->RedrawMap = false;
        MapEditor->FullRedrawPending = false;
    }

    platform::ScopedMessageRecorder messages;
    HeadlessSession session;
    FakeLists lists;
    FakeWindow window;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// What the editing operations need from the map lists and the map view, installed by them.
#pragma once

#include <optional>

// The pick lists by mode: 1 walls, 2 objects, 3 floor.
class IMapCodeLists {
public:
    virtual ~IMapCodeLists() = default;
    // The code at a list position; nullopt when the mode's list has no entry there.
    virtual std::optional<int> CodeAtPosition(int index, int mode) const = 0;
    // The position of the first entry with the code in the mode's list; 0 when there is none.
    virtual int IndexOfCode(int code, int mode) const = 0;
};

// The map view's side of single-cell edits and of the dropper.
class IMapEditView {
public:
    virtual ~IMapEditView() = default;
    // Repaints one cell of the current level into the map surface.
    virtual void DrawCell(int x, int y) = 0;
    // The dropper stored a new choice for `button` (0 left, 1 right) of `mode`.
    virtual void ButtonChoiceChanged(int mode, int button) = 0;
};

// The installed lists (null: every list is empty, so paint, fill and delete change nothing).
const IMapCodeLists* EditorLists();
void SetEditorLists(const IMapCodeLists* lists);

// The installed view (null: nothing is repainted).
IMapEditView* EditorView();
void SetEditorView(IMapEditView* view);

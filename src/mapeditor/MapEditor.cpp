// SPDX-License-Identifier: GPL-3.0-or-later
// The map editing core: cell accessors, the tools, selection, paste, delete,
// AutoFloor and level switching, all on the current level.
#include <algorithm>
#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/EditorLinks.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/TypesManager.h"
#include "mapeditor/Undo.h"

namespace {

// Turns mouse events and edit commands into cell writes. A press or drag ends in ApplyTool, which
// asks gLists for the code behind the pressed button, writes it between a Recorded and a
// RecordedAfter call and has gView repaint that cell; larger edits raise a full redraw request
// instead. gLists and gView are borrowed pointers that may be null, as may UndoManager, so they
// are tested before use.
const IMapCodeLists* gLists = nullptr;
IMapEditView* gView = nullptr;

// Both ends are inclusive, which gives AutoFloor 143 - 108 + 1 = 36 codes to hand out before one
// repeats.
constexpr int kFirstAutoFloor = 108;
constexpr int kLastAutoFloor = 143;

ELevelFamily& Levels() { return Manager->Levels; }

bool OnLevel(int x, int y) { return x >= 0 && x < 64 && y >= 0 && y < 64; }

int Clamp63(int v) { return std::clamp(v, 0, 63); }

// The list position on `button` (0 left, 1 right) in `mode`; -1 for any other button.
int ChoiceOf(int mode, int button) {
    if (button != 0 && button != 1)
        return -1;
    switch (mode) {
    case 1: return button == 0 ? G->WallLeft : G->WallRight;
    case 2: return button == 0 ? G->ObjectLeft : G->ObjectRight;
    case 3: return button == 0 ? G->FloorLeft : G->FloorRight;
    default: return -1;
    }
}

void StoreChoice(int mode, int button, int position) {
    // Rows are mode - 1 and columns the button, so mode 2 with button 1 reaches ObjectRight; the
    // test below keeps both indexes inside the table.
    int* choices[3][2] = {{&G->WallLeft, &G->WallRight},
                          {&G->ObjectLeft, &G->ObjectRight},
                          {&G->FloorLeft, &G->FloorRight}};
    if (mode >= 1 && mode <= 3 && (button == 0 || button == 1))
        *choices[mode - 1][button] = position;
}

// Empty for an unknown mode or button, without lists, or when the position holds no item. Callers
// then leave the cells alone, which a plain 0 could not tell them, since 0 is itself a code that
// can be placed.
std::optional<int> CodeOn(int mode, int button) {
    const int position = ChoiceOf(mode, button);
    if (position < 0 || !gLists)
        return std::nullopt;
    return gLists->CodeAtPosition(position, mode);
}

// Goes ahead of the write, while the cell still holds the code about to be replaced.
void Recorded(int x, int y) {
    if (UndoManager)
        UndoManager->Record(x, y);
}

void RecordedAfter(int x, int y) {
    if (UndoManager)
        UndoManager->RecordAfter(x, y);
}

void StartRectangle(const UndoRect& rect) {
    if (UndoManager)
        UndoManager->StartCopyRectangle(rect);
}

void EndRectangle() {
    if (UndoManager)
        UndoManager->EndCopyRectangle();
}

}  // namespace

std::unique_ptr<EMapEditor> MapEditor;

const IMapCodeLists* EditorLists() { return gLists; }
void SetEditorLists(const IMapCodeLists* lists) { gLists = lists; }
IMapEditView* EditorView() { return gView; }
void SetEditorView(IMapEditView* view) { gView = view; }

EMapEditor::EMapEditor() { ConnectSteps = this; }

EMapEditor::~EMapEditor() {
    // Unhooks only itself, so an editor installed later stays in place when this one is destroyed.
    if (ConnectSteps == this)
        ConnectSteps = nullptr;
}

void EMapEditor::ClearHistory() {
    // The kept histories go together with the current one; otherwise SetCurrentLevel would bring
    // an old one back on the next switch.
    levelHistories_.clear();
    if (UndoManager)
        UndoManager->Clear();
}

void EMapEditor::DropLevelHistory(int level) { levelHistories_.erase(level); }

// The leading :: selects the free function; without it the method would call itself without end.
bool EMapEditor::ConnectObjectType() { return ::ConnectObjectType(); }

int EMapEditor::GetMapCode(int x, int y) const {
    if (!Levels().Maps || !OnLevel(x, y))
        return 0;
    return Levels().Maps->GetMapCode(x, y, Levels().CurrentLevel);
}

unsigned int EMapEditor::GetObjectCode(int x, int y) const {
    if (!Levels().Maps || !OnLevel(x, y))
        return 0;
    return Levels().Maps->GetObjectCode(x, y, Levels().CurrentLevel);
}

void EMapEditor::SetMapCode(int x, int y, int code) {
    if (Levels().Maps && OnLevel(x, y))
        Levels().Maps->SetMapCode(x, y, code, Levels().CurrentLevel);
}

void EMapEditor::SetObjectCode(int x, int y, unsigned int code) {
    if (Levels().Maps && OnLevel(x, y))
        Levels().Maps->SetObjectCode(x, y, code, Levels().CurrentLevel);
}

void EMapEditor::RequestFullRedraw() {
    // FullRedrawPending asks for the cells to be painted again, RedrawMap for the view to be
    // rendered. Both are needed, because RenderMap returns before it flushes anything when
    // RedrawMap is off.
    FullRedrawPending = true;
    G->RedrawMap = true;
}

LevelStatistics EMapEditor::GetLevelStatistics() {
    if (!Levels().Maps || Levels().CurrentLevel < 0 || Levels().CurrentLevel >= Levels().Maps->Count())
        return {};
    return Levels().Maps->Statistics(Levels().CurrentLevel);
}

bool EMapEditor::SetCurrentLevel(int n) {
    // The level must lie within both counts, the one in G and that of the loaded levels, as the
    // accessors index the latter.
    if (!Levels().Maps || n < 0 || n >= G->LevelCount || n >= Levels().Maps->Count())
        return false;
    const int left = Levels().CurrentLevel;
    Levels().CurrentLevel = n;
    G->EndSelection();
    // A button still held must not go on painting or selecting on the new level.
    MouseDown = false;
    if (UndoManager && n != left) {
        // Histories are moved, not copied. Going from level 0 to level 2 stores the current one
        // under 0 and takes out the one under 2, whose emptied entry is then erased; a level
        // without a stored history starts with a new one.
        levelHistories_[left] = std::move(UndoManager);
        const auto kept = levelHistories_.find(n);
        if (kept != levelHistories_.end()) {
            UndoManager = std::move(kept->second);
            levelHistories_.erase(kept);
        } else {
            UndoManager = std::make_unique<EUndo>();
        }
        UndoManager->UpdateActions();
    }
    if (G->Window)
        G->Window->UpdateActionStates();
    return true;
}

void EMapEditor::MapMouseDown(int button, int x, int y) {
    x = Clamp63(x);
    y = Clamp63(y);
    // The piece lands on the rectangle last set by MapMouseMove, not on the cell of this click.
    // Any button but the left one, or a missing piece, drops it. MouseDown stays as it was, so the
    // click that places a piece does not begin a stroke.
    if (G->PasteMode()) {
        EClipboardObject* piece = G->PasteObject;
        if (button == 0 && piece && Levels().Maps) {
            StartRectangle({G->SelLeft, G->SelTop, G->SelRight, G->SelBottom});
            for (int i = 0; i < piece->Height(); ++i)
                for (int j = 0; j < piece->Width(); ++j) {
                    SetMapCode(G->SelLeft + j, G->SelTop + i, piece->Cell(j, i).MapCode);
                    SetObjectCode(G->SelLeft + j, G->SelTop + i, piece->Cell(j, i).ObjectCode);
                }
            EndRectangle();
            RequestFullRedraw();
            G->SetMapsChanged(true);
            G->SetPasteMode(false);
        } else {
            CancelPaste();
        }
        return;
    }
    // A second button pressed during a stroke is ignored, so MouseButton keeps the one that began
    // it.
    if (MouseDown)
        return;
    MouseDown = true;
    MouseButton = button;
    if (G->Tool == 4) {
        if (button == 0) {
            // This corner stays fixed while MapMouseMove drags SelRight and SelBottom.
            G->SelLeft = G->SelRight = x;
            G->SelTop = G->SelBottom = y;
            G->SetHasSelection(true);
        } else {
            G->SetHasSelection(false);
        }
    } else {
        // Tool 2 only reads a cell and needs no recording. The others start one per press, and the
        // cells of the following drag are recorded without a new start. Walls and floor share
        // plane 1.
        if (G->Tool != 2 && UndoManager)
            UndoManager->StartRecording(G->EditMode == 2 ? 2 : 1);
        ApplyTool(x, y);
    }
    G->RedrawMap = true;
}

void EMapEditor::CancelPaste() {
    if (!G->PasteMode())
        return;
    G->RedrawMap = true;
    G->SetPasteMode(false);
}

void EMapEditor::MapMouseMove(int x, int y) {
    x = Clamp63(x);
    y = Clamp63(y);
    if (G->PasteMode()) {
        const int width = G->PasteObject ? G->PasteObject->Width() : 1;
        const int height = G->PasteObject ? G->PasteObject->Height() : 1;
        G->SelLeft = x;
        G->SelTop = y;
        G->SelRight = x + width - 1;
        G->SelBottom = y + height - 1;
        // The piece slides back inside with its size kept: 5 wide at x 61 it would reach column
        // 65, so SelRight becomes 63 and SelLeft 64 - 5 = 59.
        if (G->SelRight > 63) {
            G->SelRight = 63;
            G->SelLeft = 64 - width;
        }
        if (G->SelBottom > 63) {
            G->SelBottom = 63;
            G->SelTop = 64 - height;
        }
        G->RedrawMap = true;
        return;
    }
    if (!MouseDown)
        return;
    if (G->Tool != 4) {
        ApplyTool(x, y);
    } else if (MouseButton == 0) {
        // Dragging left or up leaves SelRight below SelLeft or SelBottom below SelTop; the users
        // of the rectangle sort the corners themselves.
        G->SelRight = x;
        G->SelBottom = y;
    }
    G->RedrawMap = true;
}

void EMapEditor::MapMouseUp() { MouseDown = false; }

void EMapEditor::ApplyTool(int x, int y) {
    if (!Levels().Maps || !OnLevel(x, y))
        return;
    const int mode = G->EditMode;
    switch (G->Tool) {
    case 1: {
        const std::optional<int> code = CodeOn(mode, MouseButton);
        if (!code)
            return;
        // The order is fixed: record the old code, write, then record the new one.
        Recorded(x, y);
        if (mode == 2)
            SetObjectCode(x, y, static_cast<unsigned int>(*code));
        else
            SetMapCode(x, y, *code);
        RecordedAfter(x, y);
        if (gView)
            gView->DrawCell(x, y);
        G->SetMapsChanged(true);
        break;
    }
    case 2: {
        if (MouseButton != 0 && MouseButton != 1)
            return;
        const int code = mode == 2 ? static_cast<int>(GetObjectCode(x, y)) : GetMapCode(x, y);
        // A code that is not in the list selects position 0, as does a missing list.
        StoreChoice(mode, MouseButton, gLists ? gLists->IndexOfCode(code, mode) : 0);
        if (gView)
            gView->ButtonChoiceChanged(mode, MouseButton);
        break;
    }
    case 3: {
        const std::optional<int> code = CodeOn(mode, MouseButton);
        if (!code)
            return;
        // An objects fill also stops where the walls/floor code differs from that of the start
        // cell, so it stays within one floor area.
        if (mode == 2)
            FloodFill(x, y, static_cast<int>(GetObjectCode(x, y)), *code, 2, GetMapCode(x, y));
        else
            FloodFill(x, y, GetMapCode(x, y), *code, 1, 0);
        RequestFullRedraw();
        G->SetMapsChanged(true);
        break;
    }
    default: break;
    }
}

void EMapEditor::FloodFill(int x, int y, int oldCode, int newCode, int plane, int wallCode) {
    // With equal codes a filled cell would still qualify, and the loop below would push the same
    // cells again without end.
    if (oldCode == newCode || !Levels().Maps || !OnLevel(x, y))
        return;
    auto fill = [&](int cx, int cy) {
        Recorded(cx, cy);
        if (plane == 2)
            SetObjectCode(cx, cy, static_cast<unsigned int>(newCode));
        else
            SetMapCode(cx, cy, newCode);
        RecordedAfter(cx, cy);
    };
    auto qualifies = [&](int cx, int cy) {
        if (!OnLevel(cx, cy))
            return false;
        if (plane == 2)
            return static_cast<int>(GetObjectCode(cx, cy)) == oldCode && GetMapCode(cx, cy) == wallCode;
        return GetMapCode(cx, cy) == oldCode;
    };
    // Depth first as a recursion would go: each frame tries its neighbours west, east, south,
    // north in turn, and a neighbour is tested only when its turn comes.
    struct Frame {
        int x, y, next;
    };
    static constexpr int kDx[4] = {-1, 1, 0, 0};
    static constexpr int kDy[4] = {0, 0, 1, -1};
    std::vector<Frame> stack;
    // Filling a cell ends its match with oldCode, so no cell is pushed twice and 64 * 64 frames
    // are enough.
    stack.reserve(64 * 64);
    fill(x, y);
    stack.push_back({x, y, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        const int nx = top.x + kDx[top.next];
        const int ny = top.y + kDy[top.next];
        // Advanced before the push, so the frame resumes at its next neighbour once the frames
        // above it are done; top must not be used after push_back.
        ++top.next;
        if (qualifies(nx, ny)) {
            fill(nx, ny);
            stack.push_back({nx, ny, 0});
        }
    }
}

void EMapEditor::DeleteSelection() {
    if (!Levels().Maps)
        return;
    // Deleted cells take the wall choice of the left button, whatever the edit mode. Without such
    // a code nothing changes and the selection stays.
    const std::optional<int> code = CodeOn(1, 0);
    if (!code)
        return;
    // A selection dragged from column 10 back to 4 has SelLeft 10 and SelRight 4; sorted, it runs
    // from 4 to 10.
    const UndoRect rect{std::min(G->SelLeft, G->SelRight), std::min(G->SelTop, G->SelBottom),
                        std::max(G->SelLeft, G->SelRight), std::max(G->SelTop, G->SelBottom)};
    StartRectangle(rect);
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) {
            SetMapCode(x, y, *code);
            SetObjectCode(x, y, 0);
        }
    EndRectangle();
    RequestFullRedraw();
    G->SetMapsChanged(true);
    G->SetPasteMode(false);
    G->SetHasSelection(false);
}

void EMapEditor::AutoFloor() {
    if (!Levels().Maps)
        return;
    if (UndoManager)
        UndoManager->StartRecording(1);
    // Only the before-codes here: the fill below records what AutoFloor finally leaves.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int code = GetMapCode(x, y);
            // Clearing the old floor codes first lets areas that carried different codes but touch
            // each other be filled as one.
            if (code >= kFirstAutoFloor && code <= kLastAutoFloor) {
                Recorded(x, y);
                SetMapCode(x, y, 0);
            }
        }
    int next = kFirstAutoFloor;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // One fill covers the whole connected area, so its other cells are no longer 0 when
            // the scan reaches them. Cells that were 0 from the start are numbered too.
            if (GetMapCode(x, y) != 0)
                continue;
            FloodFill(x, y, 0, next, 1, 0);
            // After 143 the codes start over, so a 37th area gets 108 again, like the first.
            next = next == kLastAutoFloor ? kFirstAutoFloor : next + 1;
        }
    RequestFullRedraw();
}

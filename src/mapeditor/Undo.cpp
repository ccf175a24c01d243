/*
 * Keeps the undo history of the current level as a vector of steps plus position_, the index of
 * the last step in effect. An edit opens a step through Add, which also makes it the target of
 * Record and RecordAfter; Undo and Redo move position_ and let the step write its old or new
 * codes, or call its own functions. Before-codes must be taken ahead of the edit and after-codes
 * once it is done, since both are read live from MapEditor.
 */
#include "mapeditor/Undo.h"

#include <algorithm>
#include <new>
#include <utility>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "mapeditor/MapEditor.h"

std::unique_ptr<EUndo> UndoManager;

namespace {

std::uint16_t Word(long long code) { return static_cast<std::uint16_t>(code & 0xFFFF); }

// Accepts corners in any order and clips them to the 64 x 64 level. A rectangle wholly outside
// comes out inverted: x from 70 to 80 gives left 70 and right 63, so the constructor's loops
// record nothing.
UndoRect Normalised(const UndoRect& r) {
    UndoRect n;
    n.left = std::min(r.left, r.right);
    n.right = std::max(r.left, r.right);
    n.top = std::min(r.top, r.bottom);
    n.bottom = std::max(r.top, r.bottom);
    n.left = std::max(n.left, 0);
    n.top = std::max(n.top, 0);
    n.right = std::min(n.right, 63);
    n.bottom = std::min(n.bottom, 63);
    return n;
}

}  // namespace

EUndoObject::EUndoObject(int planes) : recordKind_(2), planes_(planes) {}

EUndoObject::EUndoObject(const UndoRect& rect) : recordKind_(1), rect_(Normalised(rect)), planes_(3) {
    try {
        // An inverted rectangle can make this negative (width -6 times height 4 is -24), hence the
        // clamp to 0 before the conversion to size_t.
        const int cells = (rect_.right - rect_.left + 1) * (rect_.bottom - rect_.top + 1);
        records_.reserve(static_cast<std::size_t>(cells > 0 ? cells : 0));
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EUndoObject::EUndoObject(const TRect& ur) - new t_undorecord");
    }
    for (int y = rect_.top; y <= rect_.bottom; ++y)
        for (int x = rect_.left; x <= rect_.right; ++x) {
            t_undorecord r;
            r.x = static_cast<std::int16_t>(x);
            r.y = static_cast<std::int16_t>(y);
            r.oldMapCode = Word(MapEditor->GetMapCode(x, y));
            r.oldObjectCode = Word(MapEditor->GetObjectCode(x, y));
            recorded_[Index(x, y)] = kRecordedBefore;
            recordOf_[Index(x, y)] = static_cast<std::int32_t>(records_.size());
            records_.push_back(r);
        }
}

void EUndoObject::Record(int x, int y) {
    // The first call for a cell wins. When a stroke crosses a cell twice, the second visit would
    // otherwise store the already edited code as the old one.
    if (!OnLevel(x, y) || (recorded_[Index(x, y)] & kRecordedBefore))
        return;
    t_undorecord r;
    r.x = static_cast<std::int16_t>(x);
    r.y = static_cast<std::int16_t>(y);
    if (planes_ & 1)
        r.oldMapCode = Word(MapEditor->GetMapCode(x, y));
    if (planes_ & 2)
        r.oldObjectCode = Word(MapEditor->GetObjectCode(x, y));
    try {
        records_.push_back(r);
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EUndoObject::Record()");
    }
    recorded_[Index(x, y)] |= kRecordedBefore;
    recordOf_[Index(x, y)] = static_cast<std::int32_t>(records_.size() - 1);
}

void EUndoObject::RecordAfter(int x, int y) {
    if (!OnLevel(x, y))
        return;
    std::uint16_t& flags = recorded_[Index(x, y)];
    // The first call wins here too, so make it only when the cell has its final code.
    if ((flags & kRecordedAfter) || !(flags & kRecordedBefore))
        return;
    flags |= kRecordedAfter;
    t_undorecord& r = records_[static_cast<std::size_t>(recordOf_[Index(x, y)])];
    if (planes_ & 1)
        r.newMapCode = Word(MapEditor->GetMapCode(x, y));
    if (planes_ & 2)
        r.newObjectCode = Word(MapEditor->GetObjectCode(x, y));
}

void EUndoObject::CaptureAfter() {
    for (t_undorecord& r : records_) {
        r.newMapCode = Word(MapEditor->GetMapCode(r.x, r.y));
        r.newObjectCode = Word(MapEditor->GetObjectCode(r.x, r.y));
        recorded_[Index(r.x, r.y)] |= kRecordedAfter;
    }
}

// A cell has at most one record, so the order of writing doesn't matter. New codes start as 0, so
// after-codes must be captured before a redo.
void EUndoObject::Write(bool after) const {
    for (const t_undorecord& r : records_) {
        if (planes_ & 1)
            MapEditor->SetMapCode(r.x, r.y, after ? r.newMapCode : r.oldMapCode);
        if (planes_ & 2)
            MapEditor->SetObjectCode(r.x, r.y, after ? r.newObjectCode : r.oldObjectCode);
    }
}

EUndoObject::EUndoObject(std::function<void()> undo, std::function<void()> redo)
    : recordKind_(3), undo_(std::move(undo)), redo_(std::move(redo)) {}

void EUndoObject::ApplyUndo() const {
    if (recordKind_ == 3)
        undo_();
    else
        Write(false);
}

void EUndoObject::ApplyRedo() const {
    if (recordKind_ == 3)
        redo_();
    else
        Write(true);
}

EUndo::EUndo() = default;

void EUndo::Add(std::unique_ptr<EUndoObject> object) {
    // Take the raw pointer before the move empties `object`. It stays valid when the vector grows,
    // because only the owning pointers move.
    current_ = object.get();
    // With 5 steps and position_ 2 the new step lands at index 3, and the former steps 3 and 4
    // become 4 and 5.
    history_.insert(history_.begin() + (position_ + 1), std::move(object));
    ++position_;
    UpdateActions();
}

void EUndo::StartRecording(int planes) {
    try {
        Add(std::make_unique<EUndoObject>(planes));
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EUndo::StartRecording()");
    }
}

void EUndo::StartCopyRectangle(const UndoRect& rect) {
    try {
        Add(std::make_unique<EUndoObject>(rect));
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EUndo::StartCopyRectangle()");
    }
}

void EUndo::AddLevelStep(std::function<void()> undo, std::function<void()> redo) {
    try {
        Add(std::make_unique<EUndoObject>(std::move(undo), std::move(redo)));
        // Add has just made this step current, but it keeps no cells; clearing the pointer turns
        // later Record calls into no-ops.
        current_ = nullptr;
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EUndo::AddLevelStep()");
    }
}

void EUndo::Record(int x, int y) {
    if (current_)
        current_->Record(x, y);
}

void EUndo::RecordAfter(int x, int y) {
    if (current_)
        current_->RecordAfter(x, y);
}

void EUndo::EndCopyRectangle() {
    if (current_)
        current_->CaptureAfter();
}

void EUndo::Applied() {
    MapEditor->RequestFullRedraw();
    G->SetMapsChanged(true);
    UpdateActions();
}

void EUndo::Undo() {
    if (!CanUndo())
        return;
    const EUndoObject& object = *history_[static_cast<std::size_t>(position_)];
    --position_;
    object.ApplyUndo();
    Applied();
}

void EUndo::Redo() {
    if (!CanRedo())
        return;
    // Undo applies the step at position_ and then stands one lower, so redo advances first and
    // applies the step it arrives at.
    ++position_;
    history_[static_cast<std::size_t>(position_)]->ApplyRedo();
    Applied();
}

void EUndo::Clear() {
    position_ = -1;
    // current_ points into an object owned by history_ and must not outlive it.
    current_ = nullptr;
    history_.clear();
    UpdateActions();
}

void EUndo::UpdateActions() const {
    if (G && G->Window)
        G->Window->SetUndoRedoEnabled(CanUndo(), CanRedo());
}

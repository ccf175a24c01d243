// Undo and redo of map edits on the current level: one undo object per user operation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One touched cell with its codes before and after the operation.
struct t_undorecord {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t oldMapCode = 0;
    std::uint16_t oldObjectCode = 0;
    std::uint16_t newMapCode = 0;
    std::uint16_t newObjectCode = 0;
};

// A rectangle of cells; the constructor of a rectangle undo object normalises it.
struct UndoRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr std::uint16_t kRecordedBefore = 1;
inline constexpr std::uint16_t kRecordedAfter = 2;

// One operation. Codes are read and written through Manager's accessors of the current level.
class EUndoObject {
public:
    // Cell by cell (kind 2) for plane 1 (walls/floor) or 2 (objects).
    explicit EUndoObject(int planes);
    // A whole rectangle (kind 1, both planes): captures the before-codes of all its cells now.
    explicit EUndoObject(const UndoRect& rect);
    // A whole-level step (kind 3: rename, copy, swap, clear) that undoes and redoes itself.
    EUndoObject(std::function<void()> undo, std::function<void()> redo);

    // Before-codes of a cell, once per cell; later calls for the cell do nothing.
    void Record(int x, int y);
    // After-codes of a recorded cell, once per cell; nothing for a cell that was not recorded.
    void RecordAfter(int x, int y);
    // After-codes of every cell of the rectangle (kind 1).
    void CaptureAfter();
    void ApplyUndo() const;
    void ApplyRedo() const;

    int RecordKind() const { return recordKind_; }
    int Planes() const { return planes_; }
    const UndoRect& Rect() const { return rect_; }
    const std::vector<t_undorecord>& Records() const { return records_; }
    std::uint16_t Recorded(int x, int y) const { return recorded_[Index(x, y)]; }

private:
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(x * 64 + y); }
    static bool OnLevel(int x, int y) { return x >= 0 && x < 64 && y >= 0 && y < 64; }
    void Write(bool after) const;

    std::vector<t_undorecord> records_;
    std::array<std::uint16_t, 64 * 64> recorded_{};
    // The record of each recorded cell, so that its after-codes land in its own record.
    std::array<std::int32_t, 64 * 64> recordOf_{};
    int recordKind_ = 2;
    std::function<void()> undo_, redo_;
    UndoRect rect_;
    int planes_ = 1;
};

class EUndo {
public:
    EUndo();
    EUndo(const EUndo&) = delete;
    EUndo& operator=(const EUndo&) = delete;

    // Each inserts a new undo object directly after `position` (undone steps stay redoable
    // behind it) and makes it the one recorded into.
    void StartRecording(int planes);
    void StartCopyRectangle(const UndoRect& rect);
    // Into the current undo object; nothing when there is none.
    void Record(int x, int y);
    void RecordAfter(int x, int y);
    void EndCopyRectangle();
    // A whole-level step, already done: inserted like the others, nothing records into it.
    void AddLevelStep(std::function<void()> undo, std::function<void()> redo);

    // Each does nothing when there is nothing to undo / redo; else writes the codes back,
    // requests a full redraw and marks the maps changed.
    void Undo();
    void Redo();
    void Clear();

    bool CanUndo() const { return position_ >= 0; }
    bool CanRedo() const { return position_ < Count() - 1; }
    int Position() const { return position_; }
    int Count() const { return static_cast<int>(history_.size()); }
    const EUndoObject& At(int index) const { return *history_[static_cast<std::size_t>(index)]; }
    // Shows CanUndo and CanRedo in the window's actions.
    void UpdateActions() const;

private:
    void Add(std::unique_ptr<EUndoObject> object);
    void Applied();

    std::vector<std::unique_ptr<EUndoObject>> history_;
    EUndoObject* current_ = nullptr;
    int position_ = -1;
};

extern std::unique_ptr<EUndo> UndoManager;

// SPDX-License-Identifier: GPL-3.0-or-later
// Direct edits of the object table's rows (professional mode): read, write, add and delete the
// current row of TypesManager->Table1.
#pragma once

#include <string>
#include <QtGlobal>

inline constexpr int kMaxSymbolId = 499;
inline constexpr const char* kIdOutOfRangeText = QT_TRANSLATE_NOOP("Quorvik",
                                                                   "IDs > 499 are not supported by Quorvik!");
inline constexpr const char* kIdOutOfRangeTitle = QT_TRANSLATE_NOOP("Quorvik", "Out of range error");

struct SymbolRecord {
    int id = 0;
    std::string description;
    int position = 0;
    bool isAMap = true;
};

// The current row of the object table's view; false when the view is empty.
bool CurrentSymbolRecord(SymbolRecord& record);
// Writes `record` into the current row, or with `append` adds it as a new row of G->GameType
// with symbol 0, 0, 0 and object state 0 (it becomes current when the view shows it); then
// marks the map lists out of date. False, with the table as before and the reason in `error`,
// when there is no current row to edit or the database refuses the record.
bool PostSymbolRecord(const SymbolRecord& record, bool append, std::string& error);
// Deletes the current row and marks the map lists out of date; false when there is none.
bool DeleteSymbolRecord();

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/SymbolRecords.h"

#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/TypesManager.h"

namespace {

// The tests run from left to right, so Table1 is touched only once the manager exists and its
// tables are open.
bool HasCurrentRow() { return TypesManager && TypesManager->TablesReady() && TypesManager->Table1.RecordCount() > 0; }

void InvalidateLists() {
    if (ListManager)
        ListManager->Invalidate();
}

}  // namespace

// With no current row `record` keeps the values the caller put in it.
bool CurrentSymbolRecord(SymbolRecord& record) {
    if (!HasCurrentRow())
        return false;
    const platform::Table& t = TypesManager->Table1;
    record.id = static_cast<int>(t.AsInteger("ID"));
    record.description = t.AsString("Description");
    record.position = static_cast<int>(t.AsInteger("Position"));
    record.isAMap = t.AsBoolean("IsAMap");
    return true;
}

bool PostSymbolRecord(const SymbolRecord& record, bool append, std::string& error) {
    if (!TypesManager || !TypesManager->TablesReady()) {
        error = "the object type tables cannot be used";
        return false;
    }
    if (!append && !HasCurrentRow()) {
        error = "there is no record to edit";
        return false;
    }
    platform::Table& t = TypesManager->Table1;
    // From here `ok` chains the steps: the first refusal skips the remaining fields and the Post.
    bool ok = append ? t.Append() : t.Edit();
    ok = ok && t.SetInteger("ID", record.id) && t.SetString("Description", record.description) &&
         t.SetInteger("Position", record.position) && t.SetBoolean("IsAMap", record.isAMap);
    // Only a new row gets these defaults and the game type; an edited row keeps its symbol, state
    // and type.
    if (ok && append) {
        for (const char* field : {"Sym_VG", "Sym_HG", "Sym_GT", "Objectstate"})
            ok = ok && t.SetInteger(field, 0);
        ok = ok && t.SetInteger("GameType", G->GameType);
    }
    ok = ok && t.Post();
    if (!ok) {
        // The reason is copied before Cancel, so that it is the refused step's own message, and
        // Cancel then drops the half-filled row.
        error = t.LastError();
        t.Cancel();
        return false;
    }
    InvalidateLists();
    return true;
}

bool DeleteSymbolRecord() {
    if (!HasCurrentRow() || !TypesManager->Table1.Delete())
        return false;
    InvalidateLists();
    return true;
}

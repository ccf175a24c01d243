// SPDX-License-Identifier: GPL-3.0-or-later
// The object type database: the four tables, finding, selecting and registering object types.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Table.h"

class ETypesManager {
public:
    // Opens Types, Table1, FloorTable in `folder` (ordered by "Z", "Position", "Key") and
    // remembers the folder for the templates. False when any file cannot be used; the
    // message naming it is in TableError() and map editing stays unavailable.
    bool OpenTables(const std::string& folder);
    void CloseTables();
    // All three tables are open.
    bool TablesReady() const { return ready_; }
    const std::string& TableError() const { return tableError_; }
    const std::string& Folder() const { return folder_; }

    // Makes the first type (in "Z" order) whose BaseType is G->LevelCount current; false
    // when there is none.
    bool FindTypeForGame();
    // Creates a Types record named G->NewTypeName for the connected game and makes it current;
    // false when the name is taken by any type, or when the record cannot be written.
    bool RegisterType();
    // The largest TypeID plus 1 (1 for an empty table).
    int NextTypeId();
    // Filters Types to the connected game and puts its cursor on the record of G->GameType
    // (at the end when there is none), without reporting the walk to TypesSource.
    void SelectCurrentType();
    // The filtering steps of the main page change: Types to the current type, Table1 to its
    // rows; `plane` 1 adds " and IsAMap = 'True'", 2 " and IsAMap = 'False'", 0 nothing.
    void FilterSymbolTable(int plane);

    // Opens the template of the base game with the level count (lifecycle/GameValues.h); the
    // `choice`-th base game's (0 WL1, 1 WL6, 2 SOD) serves the other counts. False with
    // TableError() set when it cannot.
    bool OpenTemplate(int levelCount, int choice);
    // Copies every template record, in Position order, into Table1 for NewTypeId; false when
    // a record cannot be written (the copied rows are removed again).
    bool CopyTemplateRows();

    // The data-change handlers of the two pages, without their widgets.
    // Types cursor moved: with DataMoveEnabled, makes its record the current type and marks the
    // lists out of date.
    void ObjectTypeChanged();
    // Table1 cursor moved: unless DataMoveEnabled is clear or G->ProfModeOpen is set, copies
    // the row's symbol into G->SymbolFgColor, SymbolBgColor, SymbolGraphicType and returns true
    // (the page then shows the row's graphic type and `objectState`).
    bool DatabaseMove(int& objectState);
    // Write one edit of the current Table1 row at once and mark the lists out of date; false
    // without a current row, while G->ColorGridLock is set (colours only), and, with the failure
    // shown, when the row cannot be written.
    bool Color_change(int foreground, int background);
    bool GrafikTyp_Change(int graphicType);
    bool State_change(int objectState);

    // Deletes the Types record of a type (after a failed copy of its rows).
    void RemoveType(int typeId);

    int NewTypeId = 0;
    platform::Table Types, Table1, Default, FloorTable;
    platform::DataSource TypesSource;   // the types grid's data source (ObjectTypeChanged)
    platform::DataSource SymbolSource;  // the symbol grid's data source (DatabaseMove)
    // Cleared while the filters are rebuilt so that the data-change handlers ignore the moves.
    bool DataMoveEnabled = true;

private:
    bool WriteCurrentRow(const std::vector<std::pair<const char*, int>>& fields);

    std::string folder_;
    std::string tableError_;
    bool ready_ = false;
};

extern std::unique_ptr<ETypesManager> TypesManager;

// The file name of the template of the base game with `levelCount` levels, else of the
// `choice`-th base game (0 WL1, 1 WL6, 2 SOD), else of the first.
std::string TemplateFile(int levelCount, int choice);

// The folder to open the tables from: `programDir` when they are to be written in place, else
// `userDir`, into which the missing table files are copied first (copies already there are kept).
std::string TableFolder(const std::string& programDir, const std::string& userDir, bool inPlace);

// Opens the tables from G->ProgramDir when it is a build folder that can be written, else (an
// installed data folder, even a writable one, or a write-protected folder) from the user's copy
// of them; shows a message naming the file when one cannot be used.
void OpenObjectTypeTables();

// Steps 12 and 13 of connecting: finds or registers the game's object type, asking
// "Unknown user-defined type". With unusable tables the game connects without a type.
// False when the user declines or the registration fails.
bool ConnectObjectType();

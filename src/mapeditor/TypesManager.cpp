// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/TypesManager.h"

#include <QStandardPaths>
#include <filesystem>
#include <unistd.h>

#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/TableSchema.h"
#include "mapeditor/TypeRegistration.h"
#include "platform/DataFolder.h"
#include "platform/MessageBox.h"

std::unique_ptr<ETypesManager> TypesManager;

namespace {

// Keeps a data source quiet for the lifetime of the object.
class QuietSource {
public:
    // The earlier state is remembered rather than assumed on, so a guard inside another one leaves
    // the source quiet until the outer one ends.
    explicit QuietSource(platform::DataSource& source) : source_(source), was_(source.Enabled()) {
        source_.SetEnabled(false);
    }
    ~QuietSource() { source_.SetEnabled(was_); }

private:
    platform::DataSource& source_;
    bool was_;
};

// Asks the system about the process's real user, without opening or changing the file.
bool Writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// The object types' base type of the connected game (a known game may use another's types).
int GameBaseType() { return ObjectTypeLevelCount(G->Extension, G->LevelCount); }

// These lists are what OpenChecked demands of a file; a field that the code reads or writes by
// name belongs in them.
const std::vector<std::string> kTypeFields = {"TypeID", "BaseType", "TypeDescription", "Z"};
// Used for both Table.db and the templates, since rows are copied from one to the other by field
// name.
const std::vector<std::string> kSymbolFields = {"Key",      "ID",          "Sym_VG", "Sym_HG",   "Sym_GT",
                                                "GameType", "Description", "IsAMap", "Position", "Objectstate"};
const std::vector<std::string> kFloorFields = {"Key", "ID", "Sym_VG", "Sym_HG", "Sym_GT", "Description"};

// Opens a table and checks that it has the fields the program uses; false with `error` set.
bool OpenChecked(platform::Table& table, const std::string& folder, const std::string& file,
                 const std::vector<std::string>& fields, std::string& error) {
    // On failure the table is not left open by the field check: a missing field closes it again,
    // and `error` names the file and the field.
    if (!table.Open(folder, file)) {
        error = table.LastError();
        return false;
    }
    for (const std::string& field : fields) {
        if (!table.HasField(field)) {
            error = "\"" + file + "\": the table has no field \"" + field + "\"";
            table.Close();
            return false;
        }
    }
    return true;
}

}  // namespace

// `choice` counts only when the level count matches no base game. A choice outside the list falls
// back to entry 0, so BaseGames must not be empty.
std::string TemplateFile(int levelCount, int choice) {
    if (const KnownGame* game = BaseGameOfLevels(levelCount))
        return game->templateFile;
    const std::vector<const KnownGame*> games = BaseGames();
    return games[choice >= 0 && static_cast<std::size_t>(choice) < games.size() ? static_cast<std::size_t>(choice) : 0]
        ->templateFile;
}

// Opens all three tables or none. ready_ turns true only at the end, and the other methods test it
// before they touch a table.
bool ETypesManager::OpenTables(const std::string& folder) {
    CloseTables();
    folder_ = folder;
    Types.SetDataSource(&TypesSource);
    Table1.SetDataSource(&SymbolSource);
    struct Item {
        platform::Table& table;
        const char* file;
        const char* index;
        const std::vector<std::string>& fields;
    };
    for (const Item& item : {Item{Types, tables::kTypesFile, "Z", kTypeFields},
                             Item{Table1, tables::kSymbolsFile, "Position", kSymbolFields},
                             Item{FloorTable, tables::kFloorFile, "Key", kFloorFields}}) {
        // The index sets the order in which First and Next walk the rows: types by "Z", symbols by
        // "Position".
        item.table.SetIndexFieldNames(item.index);
        if (!OpenChecked(item.table, folder, item.file, item.fields, tableError_)) {
            // CloseTables leaves tableError_ alone, so the caller can still read the reason.
            CloseTables();
            return false;
        }
    }
    ready_ = true;
    return true;
}

void ETypesManager::CloseTables() {
    ready_ = false;
    Types.Close();
    Table1.Close();
    Default.Close();
    FloorTable.Close();
}

// Makes the first type with the connected game's base type, in "Z" order, the current one in G;
// without a match G keeps its values.
bool ETypesManager::FindTypeForGame() {
    if (!ready_)
        return false;
    // SelectCurrentType leaves a filter for one base type switched on, which could hide the rows
    // searched for here.
    Types.SetFiltered(false);
    for (Types.First(); !Types.Eof(); Types.Next()) {
        if (Types.AsInteger("BaseType") == GameBaseType()) {
            G->TypeDescription = Types.AsString("TypeDescription");
            G->GameType = static_cast<int>(Types.AsInteger("TypeID"));
            return true;
        }
    }
    return false;
}

// Returns one more than the largest id in use, so gaps are not filled: ids 1, 2 and 5 give 6, and
// an empty table gives 1. The walk moves the current row.
int ETypesManager::NextTypeId() {
    long long largest = 0;
    Types.SetFiltered(false);
    for (Types.First(); !Types.Eof(); Types.Next())
        largest = std::max(largest, Types.AsInteger("TypeID"));
    return static_cast<int>(largest + 1);
}

// A false result has two meanings: with an empty tableError_ the name is already taken, otherwise
// the text holds the failure. That is why the text is cleared first.
bool ETypesManager::RegisterType() {
    tableError_.clear();
    if (!ready_) {
        tableError_ = "the object type tables are not open";
        return false;
    }
    Types.SetFiltered(false);
    // The comparison covers the types of every base game and is exact, so names that differ only
    // in case count as different.
    for (Types.First(); !Types.Eof(); Types.Next())
        if (Types.AsString("TypeDescription") == G->NewTypeName)
            return false;
    NewTypeId = NextTypeId();
    {
        // The guard covers just the insert; SelectCurrentType below sets its own. "Z" is left
        // unset, so the table's trigger puts the new type last.
        QuietSource quiet(TypesSource);
        Types.Append();
        Types.SetInteger("TypeID", NewTypeId);
        Types.SetInteger("BaseType", GameBaseType());
        Types.SetString("TypeDescription", G->NewTypeName);
        if (!Types.Post()) {
            tableError_ = Types.LastError();
            Types.Cancel();
            return false;
        }
    }
    // G changes only once the row is stored, and before SelectCurrentType, which looks for
    // G->GameType.
    G->GameType = NewTypeId;
    G->TypeDescription = G->NewTypeName;
    SelectCurrentType();
    if (ListManager)
        ListManager->Invalidate();
    return true;
}

// Narrows Types to the connected game's base type and stops the walk on the current type, which
// leaves that row current.
void ETypesManager::SelectCurrentType() {
    if (!ready_)
        return;
    QuietSource quiet(TypesSource);
    Types.SetFilter("BaseType = " + std::to_string(GameBaseType()));
    Types.SetFiltered(true);
    for (Types.First(); !Types.Eof(); Types.Next()) {
        if (Types.AsInteger("TypeID") == G->GameType)
            return;
    }
}

void ETypesManager::FilterSymbolTable(int plane) {
    if (!ready_)
        return;
    // While this is false ObjectTypeChanged and DatabaseMove return at once, so the row changes
    // caused by filtering cannot overwrite G. The old value is restored, since a caller may have
    // switched it off already.
    const bool was = DataMoveEnabled;
    DataMoveEnabled = false;
    SelectCurrentType();
    std::string filter = "GameType = " + std::to_string(G->GameType);
    // Plane 1 shows the rows with IsAMap set, plane 2 those without, and another value such as 0
    // shows both. Type 3 on plane 1 gives "GameType = 3 and IsAMap = 'True'".
    if (plane == 1)
        filter += " and IsAMap = 'True'";
    else if (plane == 2)
        filter += " and IsAMap = 'False'";
    Table1.SetFilter(filter);
    Table1.SetFiltered(true);
    DataMoveEnabled = was;
}

// Needs the folder that OpenTables stored. On success the template stays open for
// CopyTemplateRows, which closes it.
bool ETypesManager::OpenTemplate(int levelCount, int choice) {
    Default.Close();
    Default.SetIndexFieldNames("Position");
    return OpenChecked(Default, folder_, TemplateFile(levelCount, choice), kSymbolFields, tableError_);
}

// Expects an open template and the NewTypeId set by RegisterType. Either every template row is
// copied, or the copied ones are deleted again and tableError_ holds the reason.
bool ETypesManager::CopyTemplateRows() {
    // "Key" is missing because the database numbers the new rows itself, and "GameType" because it
    // gets the new type's id instead of the template's.
    static const char* const kFields[] = {"ID",          "Sym_VG", "Sym_HG",   "Sym_GT",
                                          "Description", "IsAMap", "Position", "Objectstate"};
    QuietSource quiet(SymbolSource);
    Table1.SetFiltered(false);
    bool ok = true;
    // The loop stops at the first row the database refuses.
    for (Default.First(); ok && !Default.Eof(); Default.Next()) {
        Table1.Append();
        for (const char* field : kFields) {
            if (std::string(field) == "Description")
                Table1.SetString(field, Default.AsString(field));
            else
                Table1.SetInteger(field, Default.AsInteger(field));
        }
        Table1.SetInteger("GameType", NewTypeId);
        if (!Table1.Post()) {
            tableError_ = Table1.LastError();
            Table1.Cancel();
            ok = false;
        }
    }
    Default.Close();
    if (!ok) {
        // Undoes a partial copy by deleting through a view of the new type's rows.
        Table1.SetFilter("GameType = " + std::to_string(NewTypeId));
        Table1.SetFiltered(true);
        // Each Delete shrinks the view until it is empty; a refused Delete also ends the loop,
        // which would otherwise never finish.
        while (Table1.RecordCount() > 0 && Table1.Delete()) {
        }
        Table1.SetFiltered(false);
    }
    return ok;
}

// Takes the current row of Types over into G, unless the program itself is moving rows or the view
// is empty.
void ETypesManager::ObjectTypeChanged() {
    if (!DataMoveEnabled || !ready_ || Types.RecordCount() == 0)
        return;
    G->GameType = static_cast<int>(Types.AsInteger("TypeID"));
    G->TypeDescription = Types.AsString("TypeDescription");
    if (ListManager)
        ListManager->Invalidate();
}

// Loads the current row's symbol into G. On false neither G nor `objectState` is changed, which is
// also the case while professional mode is open.
bool ETypesManager::DatabaseMove(int& objectState) {
    if (!DataMoveEnabled || G->ProfModeOpen || !ready_ || Table1.RecordCount() == 0)
        return false;
    G->SymbolFgColor = static_cast<int>(Table1.AsInteger("Sym_VG"));
    G->SymbolBgColor = static_cast<int>(Table1.AsInteger("Sym_HG"));
    G->SymbolGraphicType = static_cast<int>(Table1.AsInteger("Sym_GT"));
    objectState = static_cast<int>(Table1.AsInteger("Objectstate"));
    return true;
}

// The common write path of the three change methods. Without a current row it returns false
// silently; only a refused write shows a message.
bool ETypesManager::WriteCurrentRow(const std::vector<std::pair<const char*, int>>& fields) {
    if (!ready_ || Table1.RecordCount() == 0)
        return false;
    bool ok;
    {
        // The guard ends with this block, so the source is back in its former state before the
        // lists are marked and a message can appear.
        QuietSource quiet(SymbolSource);
        ok = Table1.Edit();
        for (const auto& [field, value] : fields)
            ok = ok && Table1.SetInteger(field, value);
        ok = ok && Table1.Post();
        if (!ok)
            Table1.Cancel();
    }
    if (ListManager)
        ListManager->Invalidate();
    if (!ok)
        platform::ShowMessage("The symbol could not be saved: " + Table1.LastError(), "Object type tables",
                              platform::MsgIcon::Exclamation);
    return ok;
}

// While the colour grid is locked neither G nor the table changes. Otherwise G takes the colours
// first and keeps them even when there is no row to write to.
bool ETypesManager::Color_change(int foreground, int background) {
    if (G->ColorGridLock)
        return false;
    G->SymbolFgColor = foreground;
    G->SymbolBgColor = background;
    return WriteCurrentRow({{"Sym_VG", foreground}, {"Sym_HG", background}});
}

bool ETypesManager::GrafikTyp_Change(int graphicType) {
    G->SymbolGraphicType = graphicType;
    return WriteCurrentRow({{"Sym_GT", graphicType}});
}

bool ETypesManager::State_change(int objectState) { return WriteCurrentRow({{"Objectstate", objectState}}); }

// Deletes only the row in Types, not the symbols stored under the id. The loop ends when no row is
// left or a Delete is refused.
void ETypesManager::RemoveType(int typeId) {
    QuietSource quiet(TypesSource);
    Types.SetFilter("TypeID = " + std::to_string(typeId));
    Types.SetFiltered(true);
    while (Types.RecordCount() > 0 && Types.Delete()) {
    }
    Types.SetFiltered(false);
}

// Chooses between the program's folder and the user's own, filling the latter with the tables it
// lacks.
std::string TableFolder(const std::string& programDir, const std::string& userDir, bool inPlace) {
    namespace fs = std::filesystem;
    if (inPlace || userDir.empty())
        return programDir;
    // With an error code the file calls report failure instead of throwing; the check at the end
    // decides whether the folder can be used.
    std::error_code ec;
    fs::create_directories(userDir, ec);
    const char* files[] = {tables::kTypesFile,        tables::kSymbolsFile,      tables::kFloorFile,
                           tables::kTemplateFiles[0], tables::kTemplateFiles[1], tables::kTemplateFiles[2]};
    // Only missing files are copied, so tables the user has already changed are kept.
    for (const char* file : files)
        if (!fs::exists(fs::path(userDir) / file, ec))
            fs::copy_file(fs::path(programDir) / file, fs::path(userDir) / file, ec);
    // If Types.db did not arrive in the user's folder, the program's folder serves after all.
    return fs::exists(fs::path(userDir) / tables::kTypesFile, ec) ? userDir : programDir;
}

void OpenObjectTypeTables() {
    namespace fs = std::filesystem;
    const fs::path program = G->ProgramDir;
    // The folder must be writable as well as the files, because SQLite creates its journal beside
    // the database. A file that does not exist does not count against it.
    bool writable = Writable(program);
    for (const char* file : {tables::kTypesFile, tables::kSymbolsFile})
        writable = writable && (!fs::exists(program / file) || Writable(program / file));
    const std::string user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    // An installed program never writes its prefix: every user, root too, starts from the shipped
    // tables and keeps changes in a copy of their own.
    const std::string folder = TableFolder(program.string(), user,
                                           writable && !platform::IsInstalledDataFolder(program));
    // A failure here is not fatal: the manager stays but is not ready, and ConnectObjectType then
    // goes on without object types.
    if (!TypesManager->OpenTables(folder))
        platform::ShowMessage("Cannot use the object type table " + TypesManager->TableError() +
                                  ".\n\nMap editing is unavailable until the table files in \"" + folder +
                                  "\" are repaired.",
                              "Object type tables", platform::MsgIcon::Exclamation);
}

bool ConnectObjectType() {
    if (!TypesManager || !TypesManager->TablesReady()) {
        // Without tables the game still connects, with type 0 and no description; hence true.
        G->GameType = 0;
        G->TypeDescription.clear();
        if (ListManager)
            ListManager->Invalidate();
        return true;
    }
    // After a registration the search runs again. The new row carries the game's base type, so the
    // next pass finds it and sets G from it. Answering no, or a failed registration, ends with
    // false.
    while (!TypesManager->FindTypeForGame()) {
        if (platform::ShowMessage(kNoObjectTypeText, kNoObjectTypeTitle, platform::MsgIcon::Question,
                                  platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
            return false;
        if (!RegisterNewType())
            return false;
    }
    if (ListManager)
        ListManager->Invalidate();
    // Plane 0 adds no IsAMap condition, so all symbols of the type are in view at first.
    TypesManager->FilterSymbolTable(0);
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-mktables DATADIR OUTDIR: builds the shipped table files from their text sources.
// Sources: Types.csv, Floor.csv and default_*.csv; '#' starts a comment line, the last
// column (Description) takes the rest of the line.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "mapeditor/CsvRecords.h"
#include "mapeditor/TableSchema.h"
#include "platform/Table.h"

namespace {

using Record = CsvRecord;

// Ends the run with status 1 after printing the message; ReadCsv, Number, Db and main report
// through it and so need no error returns. std::exit does not run the destructors of local
// objects, so a Db that is open at that moment never reaches its COMMIT.
[[noreturn]] void Die(const std::string& message) {
    std::cerr << "quorvik-mktables: " << message << "\n";
    std::exit(1);
}

// Loads the whole file into one string because ParseCsvRecords takes text, not a stream. A file
// that cannot be opened or parsed ends the run, so callers need no check of their own.
std::vector<Record> ReadCsv(const std::filesystem::path& file, std::size_t columns) {
    std::ifstream in(file);
    if (!in)
        Die("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Record> records;
    std::string error;
    if (!ParseCsvRecords(text.str(), columns, records, error))
        Die(file.string() + ": " + error);
    return records;
}

// Converts one field for an integer column: the exact words True and False become 1 and 0,
// anything else must be a decimal number. The where text is used for the error message alone.
long long Number(const std::string& text, const std::string& where) {
    if (text == "True")
        return 1;
    if (text == "False")
        return 0;
    std::size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(text, &used);
    } catch (...) {
        used = 0;
    }
    // stoll stops at the first character it cannot use, so "12x" leaves used at 2 against a size
    // of 3 and is refused. An overflow or a word throws and leaves used at 0. Empty text needs its
    // own test, since there used and size are both 0.
    if (used != text.size() || text.empty())
        Die(where + ": not a number: '" + text + "'");
    return v;
}

// One output file, held in a single transaction for the lifetime of the object: the constructor
// creates the file and begins, the destructor commits and closes. The scope of a Db variable
// therefore decides when its rows are written.
class Db {
public:
    Db(const std::filesystem::path& path, const std::string& schema) : path_(path.string()) {
        std::string error;
        if (!platform::Table::CreateFile(path_, schema, error))
            Die(path_ + ": " + error);
        if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK)
            Die(path_ + ": cannot open");
        Exec("BEGIN");
    }
    ~Db() {
        Exec("COMMIT");
        sqlite3_close(db_);
    }
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Die(path_ + ": " + sqlite3_errmsg(db_));
    }
    // Inserts one row; integers for every column but the text columns named in `texts`.
    void Insert(const std::string& table, const std::vector<std::string>& names, const Record& values,
                const std::vector<bool>& isText) {
        // Names "ID" and "Sym_VG" give ("ID", "Sym_VG") VALUES (?, ?). The quotes are required
        // because one table is called Table, which is an SQL keyword.
        std::string sql = "INSERT INTO \"" + table + "\" (", marks;
        for (std::size_t i = 0; i < names.size(); ++i) {
            sql += (i ? ", \"" : "\"") + names[i] + "\"";
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            Die(path_ + ": " + sqlite3_errmsg(db_));
        // names, values and isText run in parallel and must have equal length. SQLite numbers its
        // parameters from 1, hence i + 1.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int n = static_cast<int>(i + 1);
            if (isText[i])
                sqlite3_bind_text(stmt, n, values[i].c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(stmt, n, Number(values[i], path_ + " " + names[i]));
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            Die(path_ + ": " + sqlite3_errmsg(db_) + " (" + values.back() + ")");
    }

private:
    std::string path_;
    sqlite3* db_ = nullptr;
};

const std::vector<std::string> kSymbolColumns = {"Position", "ID",     "IsAMap", "Objectstate",
                                                 "Sym_VG",   "Sym_HG", "Sym_GT", "Description"};
const std::vector<bool> kSymbolText = {false, false, false, false, false, false, false, true};

}  // namespace

// Writes one file per template, then the floor file, then the types and symbols files. The
// templates must come first because their records stay in memory and are expanded for each type at
// the end.
int main(int argc, char** argv) {
    if (argc != 3)
        Die("usage: quorvik-mktables DATADIR OUTDIR");
    const std::filesystem::path data = argv[1], out = argv[2];
    std::filesystem::create_directories(out);

    std::map<std::string, std::vector<Record>> templates;
    for (const char* file : tables::kTemplateFiles) {
        // The stem serves as CSV name, table name and map key, so the third column of Types.csv
        // has to match it exactly.
        const std::string stem = std::filesystem::path(file).stem().string();
        templates[stem] = ReadCsv(data / (stem + ".csv"), kSymbolColumns.size());
        Db db(out / file, tables::SymbolsSchema(stem, "DefaultIndex1"));
        for (const Record& r : templates[stem])
            db.Insert(stem, kSymbolColumns, r, kSymbolText);
    }
    {
        Db db(out / tables::kFloorFile, tables::FloorSchema());
        for (const Record& r : ReadCsv(data / "Floor.csv", 5))
            db.Insert("Floor", {"ID", "Sym_VG", "Sym_HG", "Sym_GT", "Description"}, r,
                      {false, false, false, false, true});
    }
    const std::vector<Record> types = ReadCsv(data / "Types.csv", 4);
    Db typesDb(out / tables::kTypesFile, tables::TypesSchema());
    Db symbols(out / tables::kSymbolsFile, tables::SymbolsSchema("Table", "Table1Index1"));
    std::vector<std::string> columns = kSymbolColumns;
    columns.emplace_back("GameType");
    std::vector<bool> isText = kSymbolText;
    isText.push_back(false);
    for (const Record& t : types) {
        typesDb.Insert("Types", {"TypeID", "BaseType", "TypeDescription"}, {t[0], t[1], t[3]}, {false, false, true});
        // Checked before the lookup below, since operator[] on the map would quietly add an empty
        // template for an unknown name.
        if (!templates.count(t[2]))
            Die("Types.csv: unknown template " + t[2]);
        // The record is copied on purpose: the type number is appended to it, and several types
        // may share one template. Two types naming a template of 100 rows yield 200 symbol rows.
        for (Record r : templates[t[2]]) {
            r.push_back(t[0]);
            symbols.Insert("Table", columns, r, isText);
        }
    }
    return 0;
}

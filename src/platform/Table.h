// SPDX-License-Identifier: GPL-3.0-or-later
// Database tables over SQLite: open by folder and file, a cursor over a filtered and ordered
// view, an edit buffer posted with bound parameters, and a suppressible change notification.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Receives the table's change notifications while it is enabled (a grid's data source).
class DataSource {
public:
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    std::function<void()> OnDataChange;

private:
    bool enabled_ = true;
};

// One table file: a SQLite database holding one table named after the file (without ".db").
// Boolean fields are stored as 0 and 1; the INTEGER PRIMARY KEY field is read-only.
class Table {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Opens folder/fileName read-write; false, with LastError() naming the file, when it is
    // missing, unreadable, not a SQLite database or lacks its table. The cursor is on the first
    // record of the current filter and order.
    bool Open(const std::string& folder, const std::string& fileName);
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    State GetState() const { return state_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& LastError() const { return error_; }

    void First();
    void Next();   // at the last record: stays and sets Eof
    void Prior();  // at the first record: stays and sets Bof
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Records in the current view (filter applied).
    int RecordCount() const { return static_cast<int>(rows_.size()); }

    // Edit state on the current record; false when there is none or the table is closed.
    bool Edit();
    // A new empty record in insert state; it becomes current when posted.
    bool Append();
    // Writes the edit buffer; false (state kept, LastError set) when the database refuses it.
    bool Post();
    void Cancel();
    // Deletes the current record; the cursor moves to the record that followed it.
    bool Delete();

    bool HasField(const std::string& field) const;
    // Field values of the current record (the edit buffer while editing); 0, "" or false
    // for an unknown field, a NULL value or no current record.
    long long AsInteger(const std::string& field) const;
    std::string AsString(const std::string& field) const;
    bool AsBoolean(const std::string& field) const { return AsInteger(field) != 0; }
    // Set a field of the edit buffer; false outside edit and insert state, for an unknown
    // field or for the read-only key.
    bool SetInteger(const std::string& field, long long value);
    bool SetString(const std::string& field, const std::string& value);
    bool SetBoolean(const std::string& field, bool value) { return SetInteger(field, value ? 1 : 0); }

    // Filter text of the form  Field = 12  or  Field = 'True' / 'False', terms joined by "and".
    // False, with the filter unchanged, for any other text or an unknown field. Values are
    // bound as parameters. Kept across Close and Open (dropped when the new file lacks a field).
    bool SetFilter(const std::string& text);
    const std::string& Filter() const { return filterText_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }
    // Orders the view by one field (then by record key); "" orders by key. False for an
    // unknown field of an open table; kept across Close and Open.
    bool SetIndexFieldNames(const std::string& field);

    // The data source told about every change of the current record (null for none).
    void SetDataSource(DataSource* source) { dataSource_ = source; }

    // Creates a new table file from SQL text (any existing file is replaced); false with
    // `error` set on failure. For building the shipped tables and for tests.
    static bool CreateFile(const std::string& path, const std::string& schemaSql, std::string& error);

private:
    struct Column {
        std::string name;
        std::string type;
        bool key = false;
    };
    struct Value {
        bool null = true;
        bool isText = false;
        long long number = 0;
        std::string text;
    };
    struct Row {
        long long rowid = 0;
        std::vector<Value> values;
    };
    struct Term {
        int column;
        long long value;
    };

    int ColumnIndex(const std::string& field) const;
    const Value* CurrentValue(const std::string& field) const;
    bool SetValue(const std::string& field, Value value);
    bool LoadColumns();
    std::string SelectSql(bool oneRow) const;
    // Binds the filter values from parameter 1; returns the next parameter number.
    int BindTerms(sqlite3_stmt* stmt) const;
    Row ReadRow(sqlite3_stmt* stmt) const;
    // Re-reads the view; keeps the cursor on `rowid` when it is still there, else at `index`.
    bool Refresh(long long rowid, int index);
    bool Before(const Row& a, const Row& b) const;
    void Replace(long long rowid);
    bool ParseFilter(const std::string& text, std::vector<Term>& terms) const;
    void Notify();
    bool Fail(const std::string& what);

    sqlite3* db_ = nullptr;
    std::string fileName_;
    std::string tableName_;
    std::string error_;
    State state_ = State::Inactive;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int cursor_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    Row buffer_;
    std::vector<bool> touched_;
    std::string filterText_;
    std::vector<Term> terms_;
    bool filtered_ = false;
    int indexColumn_ = -1;
    std::string indexName_;
    DataSource* dataSource_ = nullptr;
};

}  // namespace platform

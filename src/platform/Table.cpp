// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Table.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// Keeps a whole filtered and ordered view of one SQLite table in memory and moves a cursor over
// it. Open reads the schema and then the view; every other operation needs that state. Edits go to
// a separate row buffer with a flag per changed column, and Post writes just those columns,
// re-reads the record and puts it at its sorted place. Changes to the filter or index discard a
// pending edit and read the view again. SQL text is built from quoted schema names, while values
// travel as bound parameters, so building and binding must keep the same order.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Identifiers come from the table's own schema; quoting keeps any of them a single name.
std::string Quote(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        q += c;
        // A quote inside the name is doubled, as SQL requires: a"b becomes "a""b".
        if (c == '"')
            q += '"';
    }
    return q + "\"";
}

// Owns one prepared statement and finalizes it at the end of its scope. It must not outlive the
// connection, since sqlite3_close refuses to close while statements are still open. Test it before
// use: a failed prepare leaves it null, which sqlite3_finalize accepts.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits a filter text into words, "=" and quoted literals (kept with their quotes);
// false on anything else.
bool Tokenize(const std::string& text, std::vector<std::string>& tokens) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '=') {
            tokens.emplace_back("=");
            ++i;
        } else if (c == '\'') {
            // The literal ends at the very next quote; there is no escape for a quote inside it.
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string::npos)
                return false;
            tokens.push_back(text.substr(i, end - i + 1));
            i = end + 1;
        } else if (IsIdentifierChar(c) || c == '-' || c == '+') {
            // A sign is accepted only as the first character of a word, so "-5" is one token while
            // "a-5" gives "a" and "-5". A word may start with a digit here; ParseFilter and
            // ParseNumber decide later whether it serves as a name or a number.
            std::size_t j = i + 1;
            while (j < text.size() && IsIdentifierChar(text[j]))
                ++j;
            tokens.push_back(text.substr(i, j - i));
            i = j;
        } else {
            return false;
        }
    }
    return true;
}

// Accepts an optional sign followed by digits alone. The token must not be empty, which holds for
// everything Tokenize produces.
bool ParseNumber(const std::string& token, long long& value) {
    std::size_t start = (token[0] == '-' || token[0] == '+') ? 1 : 0;
    // A lone sign is refused. Eighteen digits always fit in a long long, whose limit has nineteen,
    // so strtoll cannot overflow below.
    if (start >= token.size() || token.size() - start > 18)
        return false;
    for (std::size_t i = start; i < token.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(token[i])))
            return false;
    value = std::strtoll(token.c_str(), nullptr, 10);
    return true;
}

}  // namespace

Table::Table() = default;

Table::~Table() { Close(); }

// Records the error under the current file name and returns false, so callers can report and leave
// in one statement.
bool Table::Fail(const std::string& what) {
    error_ = "\"" + fileName_ + "\": " + what;
    return false;
}

// Closes the previous table first, so a failed open leaves this one inactive instead of showing
// old rows. SQLite may accept a file that is no database here and report it only at the first
// statement, which is why LoadColumns also acts as the check of the content.
bool Table::Open(const std::string& folder, const std::string& fileName) {
    Close();
    fileName_ = fileName;
    const std::filesystem::path path = std::filesystem::path(folder) / fileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Fail("the file is missing");
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; its message has to be copied
        // before the handle is closed.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "cannot be opened";
        sqlite3_close(db_);
        db_ = nullptr;
        return Fail(why);
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // The table is named after the file without its extension: "items.db" must hold a table
    // "items".
    tableName_ = std::filesystem::path(fileName).stem().string();
    if (!LoadColumns()) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    state_ = State::Browse;
    if (!Refresh(0, 0)) {
        Close();
        return false;
    }
    Notify();
    return true;
}

// Can be called at any time, also when nothing is open. The filter text, the filtered flag and the
// index name are left alone so that the next Open can apply them; the data source is not notified.
void Table::Close() {
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
    state_ = State::Inactive;
    columns_.clear();
    rows_.clear();
    cursor_ = 0;
    eof_ = bof_ = true;
}

bool Table::LoadColumns() {
    columns_.clear();
    Statement info(db_, "PRAGMA table_info(" + Quote(tableName_) + ")");
    if (!info)
        return Fail(sqlite3_errmsg(db_));
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        // In table_info rows, column 1 is the name, 2 the declared type and 5 the position in the
        // primary key, counted from 1, with 0 for other columns. A sole INTEGER primary key is
        // SQLite's rowid under another name.
        Column c;
        c.name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const unsigned char* type = sqlite3_column_text(info.get(), 2);
        c.type = type ? Lower(reinterpret_cast<const char*>(type)) : "";
        c.key = sqlite3_column_int(info.get(), 5) == 1 && c.type == "integer";
        columns_.push_back(c);
    }
    if (rc != SQLITE_DONE)
        return Fail(sqlite3_errmsg(db_));
    if (columns_.empty())
        return Fail("the file holds no table \"" + tableName_ + "\"");
    // Filters and index names refer to the loaded columns, which may differ from the last file.
    std::vector<Term> terms;
    if (!ParseFilter(filterText_, terms)) {
        // The text is dropped along with the terms, so opening a later file that does have the
        // field does not bring the filter back.
        filterText_.clear();
        terms.clear();
    }
    terms_ = terms;
    // An index name this table lacks gives -1, which means order by key alone.
    indexColumn_ = ColumnIndex(indexName_);
    return true;
}

// Builds the query for the whole view or, with `oneRow`, for one record under the same filter. The
// rowid comes first, followed by the columns in schema order, as ReadRow expects. "WHERE 1" lets
// each term be added as " AND ...". With a term on column a and `oneRow`, the end reads WHERE 1
// AND "a" = ? AND rowid = ?, so the term is parameter 1 and the rowid parameter 2.
std::string Table::SelectSql(bool oneRow) const {
    std::string sql = "SELECT rowid";
    for (const Column& c : columns_)
        sql += ", " + Quote(c.name);
    sql += " FROM " + Quote(tableName_) + " WHERE 1";
    if (filtered_)
        for (const Term& term : terms_)
            sql += " AND " + Quote(columns_[static_cast<std::size_t>(term.column)].name) + " = ?";
    if (oneRow)
        return sql + " AND rowid = ?";
    sql += " ORDER BY ";
    if (indexColumn_ >= 0) {
        const Column& c = columns_[static_cast<std::size_t>(indexColumn_)];
        sql += Quote(c.name) + (c.type == "text" ? " COLLATE NOCASE, " : ", ");
    }
    // Ending with the rowid gives records with equal index values a fixed order, the same
    // tie-break Before uses.
    return sql + "rowid";
}

// Must test `filtered_` and walk `terms_` just as SelectSql does, or the values would land on the
// wrong parameters.
int Table::BindTerms(sqlite3_stmt* stmt) const {
    int n = 1;
    if (filtered_)
        for (const Term& term : terms_)
            sqlite3_bind_int64(stmt, n++, term.value);
    return n;
}

Table::Row Table::ReadRow(sqlite3_stmt* stmt) const {
    Row row;
    row.rowid = sqlite3_column_int64(stmt, 0);
    row.values.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Value& v = row.values[i];
        // Result column 0 holds the rowid, so table column i is at i + 1.
        const int col = static_cast<int>(i + 1);
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            v.null = false;
            // A floating-point value loses its fraction here: 2.75 is read as 2.
            v.number = sqlite3_column_int64(stmt, col);
            break;
        default: {
            v.null = false;
            v.isText = true;
            const unsigned char* t = sqlite3_column_text(stmt, col);
            v.text = t ? reinterpret_cast<const char*>(t) : "";
            // Text also carries its leading number, so AsInteger gives 12 for "12 pcs" and 0 for
            // "pcs".
            v.number = std::strtoll(v.text.c_str(), nullptr, 10);
        }
        }
    }
    return row;
}

// Collects the rows in a local list first, so a query that fails halfway leaves the previous view
// and cursor untouched.
bool Table::Refresh(long long rowid, int index) {
    Statement select(db_, SelectSql(false));
    if (!select)
        return Fail(sqlite3_errmsg(db_));
    BindTerms(select.get());
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW)
        rows.push_back(ReadRow(select.get()));
    if (rc != SQLITE_DONE)
        return Fail(sqlite3_errmsg(db_));
    rows_ = std::move(rows);
    // Keeps the index inside the new view. After the last of five records is deleted, index 4
    // becomes 3; an empty view gives 0. A row with the wanted rowid then overrides this position.
    cursor_ = std::clamp(index, 0, std::max(0, RecordCount() - 1));
    for (int i = 0; i < RecordCount(); ++i)
        if (rows_[static_cast<std::size_t>(i)].rowid == rowid)
            cursor_ = i;
    // On a view with records both flags are cleared; on an empty one both are set.
    eof_ = bof_ = rows_.empty();
    return true;
}

// The view order: the index field (NULL, then numbers, then text without case), then the key.
bool Table::Before(const Row& a, const Row& b) const {
    if (indexColumn_ >= 0) {
        const Value& x = a.values[static_cast<std::size_t>(indexColumn_)];
        const Value& y = b.values[static_cast<std::size_t>(indexColumn_)];
        auto rank = [](const Value& v) { return v.null ? 0 : v.isText ? 2 : 1; };
        if (rank(x) != rank(y))
            return rank(x) < rank(y);
        // Values of equal rank that also compare equal fall through to the rowid, so "Box" and
        // "box" are ordered by key.
        if (rank(x) == 1 && x.number != y.number)
            return x.number < y.number;
        if (rank(x) == 2) {
            const std::string lx = Lower(x.text), ly = Lower(y.text);
            if (lx != ly)
                return lx < ly;
        }
    }
    return a.rowid < b.rowid;
}

// Re-reads one record after it was written and puts it at its place in the view (or drops
// it when the filter no longer holds it); falls back to reading the whole view.
void Table::Replace(long long rowid) {
    // The old copy goes first: its outdated index value could break the sorted order that the
    // binary search below relies on, and the record would appear twice.
    std::erase_if(rows_, [rowid](const Row& r) { return r.rowid == rowid; });
    Statement select(db_, SelectSql(true));
    bool found = false;
    if (select) {
        const int n = BindTerms(select.get());
        sqlite3_bind_int64(select.get(), n, rowid);
        const int rc = sqlite3_step(select.get());
        if (rc == SQLITE_ROW) {
            Row row = ReadRow(select.get());
            // The first row that sorts after the new one marks its place. The cursor takes that
            // index before the insert, so it ends up on the written record.
            const auto at = std::upper_bound(rows_.begin(), rows_.end(), row,
                                             [this](const Row& a, const Row& b) { return Before(a, b); });
            cursor_ = static_cast<int>(at - rows_.begin());
            rows_.insert(at, std::move(row));
            found = true;
        } else if (rc != SQLITE_DONE) {
            // The read failed, so the state of this record is unknown and the whole view is read
            // again, with the cursor kept on the record if it is found.
            Refresh(rowid, cursor_);
            return;
        }
    }
    if (!found)
        cursor_ = std::clamp(cursor_, 0, std::max(0, RecordCount() - 1));
    eof_ = bof_ = rows_.empty();
}

// Runs the callback synchronously, so callers do it last, when cursor and state are already
// consistent.
void Table::Notify() {
    if (dataSource_ && dataSource_->Enabled() && dataSource_->OnDataChange)
        dataSource_->OnDataChange();
}

// Notifies only when the cursor really moved, although a pending edit is discarded in either case.
void Table::First() {
    if (!Active())
        return;
    Cancel();
    const int old = cursor_;
    cursor_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    if (old != cursor_)
        Notify();
}

// Eof turns true only on a call made at the last record, so a loop of First, then Next until Eof,
// handles the last record as well. That final call moves nothing and sends no notification.
void Table::Next() {
    if (!Active())
        return;
    Cancel();
    bof_ = false;
    if (cursor_ + 1 < RecordCount()) {
        ++cursor_;
        eof_ = false;
        Notify();
    } else {
        eof_ = true;
    }
}

void Table::Prior() {
    if (!Active())
        return;
    Cancel();
    eof_ = false;
    if (cursor_ > 0) {
        --cursor_;
        bof_ = false;
        Notify();
    } else {
        bof_ = true;
    }
}

// Copies the current row into the buffer; the view keeps the old values until Post. A second call
// during an edit keeps the changes made so far, while a pending insert makes it fail.
bool Table::Edit() {
    if (state_ == State::Edit)
        return true;
    if (state_ != State::Browse || rows_.empty())
        return false;
    buffer_ = rows_[static_cast<std::size_t>(cursor_)];
    touched_.assign(columns_.size(), false);
    state_ = State::Edit;
    return true;
}

bool Table::Append() {
    if (!Active())
        return false;
    Cancel();
    // The buffer starts with every field NULL and untouched. The cursor stays where it was, so
    // Cancel returns to the record shown before.
    buffer_ = Row{};
    buffer_.values.resize(columns_.size());
    touched_.assign(columns_.size(), false);
    state_ = State::Insert;
    Notify();
    return true;
}

// Writes only touched columns, so an insert leaves the others to the schema's defaults and an
// update leaves them as stored. With nothing pending it succeeds on an open table and fails on a
// closed one. When the database refuses the write, state and buffer survive, so the caller can
// correct a field and post again.
bool Table::Post() {
    if (state_ != State::Edit && state_ != State::Insert)
        return state_ == State::Browse;
    std::vector<std::size_t> fields;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (touched_[i])
            fields.push_back(i);
    std::string sql;
    if (state_ == State::Insert) {
        sql = "INSERT INTO " + Quote(tableName_);
        if (fields.empty()) {
            // SQLite has no form with empty column and value lists, so a record without any set
            // field needs this one.
            sql += " DEFAULT VALUES";
        } else {
            std::string names, marks;
            for (std::size_t k = 0; k < fields.size(); ++k) {
                names += (k ? ", " : "") + Quote(columns_[fields[k]].name);
                marks += k ? ", ?" : "?";
            }
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
    } else {
        if (fields.empty()) {
            state_ = State::Browse;
            return true;
        }
        sql = "UPDATE " + Quote(tableName_) + " SET ";
        for (std::size_t k = 0; k < fields.size(); ++k)
            sql += (k ? ", " : "") + Quote(columns_[fields[k]].name) + " = ?";
        sql += " WHERE rowid = ?";
    }
    Statement write(db_, sql);
    if (!write)
        return Fail(sqlite3_errmsg(db_));
    // Parameters are numbered from 1 in the order of `fields`, the order in which the SQL named
    // them. For an update of two columns they take 1 and 2, and the rowid takes 3.
    int n = 1;
    for (std::size_t i : fields) {
        const Value& v = buffer_.values[i];
        if (v.null)
            sqlite3_bind_null(write.get(), n++);
        else if (v.isText)
            sqlite3_bind_text(write.get(), n++, v.text.c_str(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(write.get(), n++, v.number);
    }
    if (state_ == State::Edit)
        sqlite3_bind_int64(write.get(), n, buffer_.rowid);
    if (sqlite3_step(write.get()) != SQLITE_DONE)
        return Fail(sqlite3_errmsg(db_));
    // The state still tells insert from update here, so the rowid must be fetched before it is
    // reset.
    const long long rowid = state_ == State::Insert ? sqlite3_last_insert_rowid(db_) : buffer_.rowid;
    state_ = State::Browse;
    Replace(rowid);
    Notify();
    return true;
}

// Leaves the buffer's contents in place; they are ignored outside edit and insert state. Sends no
// notification.
void Table::Cancel() {
    if (state_ == State::Edit || state_ == State::Insert)
        state_ = State::Browse;
}

bool Table::Delete() {
    if (!Active())
        return false;
    Cancel();
    if (rows_.empty())
        return false;
    Statement del(db_, "DELETE FROM " + Quote(tableName_) + " WHERE rowid = ?");
    if (!del)
        return Fail(sqlite3_errmsg(db_));
    sqlite3_bind_int64(del.get(), 1, rows_[static_cast<std::size_t>(cursor_)].rowid);
    if (sqlite3_step(del.get()) != SQLITE_DONE)
        return Fail(sqlite3_errmsg(db_));
    // The record after the deleted one moves up into the same index, so keeping the index selects
    // it.
    Refresh(0, cursor_);
    Notify();
    return true;
}

// Field names match without regard to ASCII case; -1 means unknown.
int Table::ColumnIndex(const std::string& field) const {
    const std::string key = Lower(field);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (Lower(columns_[i].name) == key)
            return static_cast<int>(i);
    return -1;
}

bool Table::HasField(const std::string& field) const { return ColumnIndex(field) >= 0; }

// Points into the edit buffer while editing or inserting and into the view otherwise. The pointer
// holds only until the buffer or the rows change, so the callers use it at once.
const Table::Value* Table::CurrentValue(const std::string& field) const {
    const int c = ColumnIndex(field);
    if (c < 0)
        return nullptr;
    if (state_ == State::Edit || state_ == State::Insert)
        return &buffer_.values[static_cast<std::size_t>(c)];
    if (state_ != State::Browse || rows_.empty())
        return nullptr;
    return &rows_[static_cast<std::size_t>(cursor_)].values[static_cast<std::size_t>(c)];
}

long long Table::AsInteger(const std::string& field) const {
    const Value* v = CurrentValue(field);
    return v && !v->null ? v->number : 0;
}

std::string Table::AsString(const std::string& field) const {
    const Value* v = CurrentValue(field);
    if (!v || v->null)
        return {};
    return v->isText ? v->text : std::to_string(v->number);
}

// Marking the column as touched is what makes Post write it, even when the new value equals the
// old one.
bool Table::SetValue(const std::string& field, Value value) {
    const int c = ColumnIndex(field);
    if (c < 0 || (state_ != State::Edit && state_ != State::Insert) || columns_[static_cast<std::size_t>(c)].key)
        return false;
    buffer_.values[static_cast<std::size_t>(c)] = std::move(value);
    touched_[static_cast<std::size_t>(c)] = true;
    return true;
}

bool Table::SetInteger(const std::string& field, long long value) {
    Value v;
    v.null = false;
    v.number = value;
    return SetValue(field, v);
}

bool Table::SetString(const std::string& field, const std::string& value) {
    Value v;
    v.null = false;
    v.isText = true;
    v.text = value;
    // Filled the way ReadRow does it, so AsInteger gives the same result before and after posting.
    v.number = std::strtoll(value.c_str(), nullptr, 10);
    return SetValue(field, v);
}

// Each term takes three tokens and each "and" one more, so valid counts are 3, 7, 11 and so on: "A
// = 1 and B = 'True'" has 7, and 7 % 4 is 3. Blank text is valid and yields no terms. On failure
// `terms` may already hold the earlier terms, so callers pass a scratch list.
bool Table::ParseFilter(const std::string& text, std::vector<Term>& terms) const {
    std::vector<std::string> tokens;
    if (!Tokenize(text, tokens))
        return false;
    if (tokens.empty())
        return true;
    // term ( "and" term )*, term = Field "=" (number | 'True' | 'False')
    if (tokens.size() % 4 != 3)
        return false;
    for (std::size_t i = 0; i < tokens.size(); i += 4) {
        if (i > 0 && Lower(tokens[i - 1]) != "and")
            return false;
        const std::string& name = tokens[i];
        if (!IsIdentifierStart(name[0]) || tokens[i + 1] != "=")
            return false;
        const int column = ColumnIndex(name);
        if (column < 0)
            return false;
        const std::string& literal = tokens[i + 2];
        long long value = 0;
        const std::string lower = Lower(literal);
        if (lower == "'true'")
            value = 1;
        else if (lower == "'false'")
            value = 0;
        else if (!ParseNumber(literal, value))
            return false;
        terms.push_back({column, value});
    }
    return true;
}

// On a closed table the text is stored unchecked and parsed by the next Open. With filtering off,
// the terms are stored but the view, the cursor and a pending edit stay as they are until
// SetFiltered turns them on.
bool Table::SetFilter(const std::string& text) {
    std::vector<Term> terms;
    if (Active() && !ParseFilter(text, terms))
        return false;
    filterText_ = text;
    terms_ = terms;
    if (Active() && filtered_) {
        Cancel();
        Refresh(0, 0);
        Notify();
    }
    return true;
}

// Setting the same value again does nothing, so a pending edit survives; a real change discards it
// and returns to the first record.
void Table::SetFiltered(bool on) {
    if (filtered_ == on)
        return;
    filtered_ = on;
    if (Active()) {
        Cancel();
        Refresh(0, 0);
        Notify();
    }
}

bool Table::SetIndexFieldNames(const std::string& field) {
    int column = -1;
    if (!field.empty() && Active()) {
        column = ColumnIndex(field);
        if (column < 0)
            return false;
    }
    // On a closed table only the name counts; the column stays -1 until LoadColumns looks it up.
    indexName_ = field;
    indexColumn_ = column;
    if (Active()) {
        Cancel();
        Refresh(0, 0);
        Notify();
    }
    return true;
}

bool Table::CreateFile(const std::string& path, const std::string& schemaSql, std::string& error) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot create " + path;
        sqlite3_close(db);
        return false;
    }
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, schemaSql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        error = message ? message : "schema failed";
    // The message was allocated by SQLite and must go back through its own free function; null is
    // accepted.
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "mapeditor/TableSchema.h"
#include "platform/Table.h"
#include "support/TestData.h"

namespace {

using platform::Table;

// A symbols table "Rows.db" with a few rows: (ID, GameType, IsAMap, Position, Description).
class TableTest : public ::testing::Test {
protected:
    // Each test gets a new file with the same four rows. Their positions 30, 10, 20 and 5 differ
    // from the order of insertion, so a test can tell index order from the default one. The cursor
    // is left on the last posted row, ID 40.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            Table::CreateFile((dir.path() / "Rows.db").string(), tables::SymbolsSchema("Rows", "RowsIndex1"), error))
            << error;
        ASSERT_TRUE(table.Open(dir.path().string(), "Rows.db")) << table.LastError();
        AddRow(10, 1, true, 30, "wall ten");
        AddRow(20, 1, false, 10, "object twenty");
        AddRow(30, 2, true, 20, "other type");
        AddRow(40, 1, true, 5, "wall forty");
    }
    // Append opens a new record, the setters fill it and Post writes it. A failed ASSERT returns
    // from this helper only, so the calling test carries on.
    void AddRow(int id, int type, bool map, int position, const std::string& text) {
        ASSERT_TRUE(table.Append());
        table.SetInteger("ID", id);
        table.SetInteger("GameType", type);
        table.SetBoolean("IsAMap", map);
        table.SetInteger("Position", position);
        table.SetString("Description", text);
        ASSERT_TRUE(table.Post()) << table.LastError();
    }
    // Reads the current view, with its filter and order, from first to last. It moves the cursor:
    // afterwards Eof is true and the table stands on the last record of the view.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (table.First(); !table.Eof(); table.Next())
            ids.push_back(static_cast<int>(table.AsInteger("ID")));
        return ids;
    }

    // Declared before table, so the table is destroyed first and the folder is removed after it.
    TempDir dir;
    Table table;
};

TEST_F(TableTest, CursorWalksTheViewAndStopsAtBothEnds) {
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(Ids(), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.AsInteger("ID"), 40);  // Next at the end stays on the last record
    // One step back from ID 40 gives 30, so reaching Eof did not put the cursor on an extra place
    // behind the last record.
    table.Prior();
    EXPECT_EQ(table.AsInteger("ID"), 30);
    table.First();
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.AsInteger("ID"), 10);
}

TEST_F(TableTest, IndexOrderAndFiltersOfBothForms) {
    // Positions 5, 10, 20, 30 belong to IDs 40, 20, 30, 10.
    ASSERT_TRUE(table.SetIndexFieldNames("Position"));
    EXPECT_EQ(Ids(), (std::vector<int>{40, 20, 30, 10}));

    // Rows 10, 20 and 40 have type 1, and 20 is no map, which leaves 40 and 10 in Position order.
    ASSERT_TRUE(table.SetFilter("GameType = 1 and IsAMap = 'True'"));
    table.SetFiltered(true);
    EXPECT_EQ(Ids(), (std::vector<int>{40, 10}));
    // Field names, the joining word and the boolean text all ignore case. Filtering is already on,
    // so the new filter applies at once.
    ASSERT_TRUE(table.SetFilter("gametype = 1 AND isamap = 'false'"));
    EXPECT_EQ(Ids(), (std::vector<int>{20}));
    ASSERT_TRUE(table.SetFilter("GameType=2"));
    EXPECT_EQ(table.RecordCount(), 1);
    // A negative number is a valid value that matches no row; the empty view then reports Eof
    // without any move.
    ASSERT_TRUE(table.SetFilter("GameType = -7"));
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_TRUE(table.Eof());
    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 4);
}

TEST_F(TableTest, HostileFiltersAreRefusedAndChangeNothing) {
    // This filter shows one row, ID 30. If a refused text took effect or cleared it, the count or
    // the filter text checked below would change.
    ASSERT_TRUE(table.SetFilter("GameType = 2"));
    table.SetFiltered(true);
    // Accepted filters have the form field = value, joined by "and". These break it in syntax,
    // operator, kind of value or field. Description is a real field and is refused all the same,
    // and the 20-digit number does not fit in 64 bits.
    const char* hostile[] = {
        "GameType = 1 or 1 = 1",
        "GameType = 1; DROP TABLE Rows",
        "GameType = 1 -- comment",
        "GameType = '1' ) OR ( 'a' = 'a'",
        "Description = 'wall ten'",
        "\"GameType\" = 1",
        "GameType = 1 and",
        "GameType == 1",
        "GameType <> 1",
        "GameType = 1.5",
        "GameType = 0x10",
        "GameType = 99999999999999999999",
        "NoSuchField = 1",
        "rowid = 1",
        "GameType = 1 and IsAMap = 'True' and",
        "GameType = 'True' extra",
        "IsAMap = 'True",
        "GameType = (SELECT 1)",
    };
    for (const char* text : hostile) {
        EXPECT_FALSE(table.SetFilter(text)) << text;
        EXPECT_EQ(table.Filter(), "GameType = 2") << text;
        EXPECT_EQ(table.RecordCount(), 1) << text;
    }
    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 4);  // nothing was dropped or deleted
}

TEST_F(TableTest, TextValuesAreStoredAsTheyAre) {
    // Pasted into a statement, the quote and bracket would end the value early; the text must come
    // back unchanged.
    const std::string nasty = "x'); DROP TABLE \"Rows\"; --";
    ASSERT_TRUE(table.Append());
    table.SetInteger("ID", 50);
    table.SetString("Description", nasty);
    ASSERT_TRUE(table.Post()) << table.LastError();
    // After Post the cursor stands on the new record, so its fields can be read directly.
    EXPECT_EQ(table.AsString("Description"), nasty);
    EXPECT_EQ(table.RecordCount(), 5);

    // A second Table on the same file sees five rows, so the Post reached the file and not just
    // this object.
    Table again;
    ASSERT_TRUE(again.Open(dir.path().string(), "Rows.db"));
    EXPECT_EQ(again.RecordCount(), 5);
}

TEST_F(TableTest, EditPostDeleteAndTheReadOnlyKey) {
    // SetUp leaves the cursor on the last row, so it goes back to the start first; Next then lands
    // on ID 20.
    table.First();
    table.Next();
    const long long key = table.AsInteger("Key");
    EXPECT_FALSE(table.SetInteger("ID", 1));  // not in edit state
    ASSERT_TRUE(table.Edit());
    // Neither refusal, for the key or for an unknown field, ends the edit: Sym_GT can still be set
    // and posted.
    EXPECT_FALSE(table.SetInteger("Key", 999));
    EXPECT_FALSE(table.SetInteger("Nope", 1));
    EXPECT_TRUE(table.SetInteger("Sym_GT", 17));
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(table.AsInteger("Key"), key);
    EXPECT_EQ(table.AsInteger("Sym_GT"), 17);
    EXPECT_EQ(table.AsInteger("ID"), 20);

    ASSERT_TRUE(table.Delete());
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.AsInteger("ID"), 30);  // the record that followed
    EXPECT_EQ(Ids(), (std::vector<int>{10, 30, 40}));
}

TEST_F(TableTest, PostRefusedByTheDatabaseKeepsTheRecordUnwritten) {
    ASSERT_TRUE(table.Append());
    // The setter's result is not checked, since the refusal is expected at Post.
    table.SetInteger("ID", 70000);  // outside 16 bits
    EXPECT_FALSE(table.Post());
    EXPECT_NE(table.LastError().find("Rows.db"), std::string::npos);
    // The failed Post leaves the new record pending; Cancel drops it, and the count is back to the
    // four original rows.
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 4);
}

TEST_F(TableTest, NotificationsFollowTheCursorUnlessTheSourceIsDisabled) {
    platform::DataSource source;
    int calls = 0;
    source.OnDataChange = [&] { ++calls; };
    // Attached after SetUp has added its rows, so the count starts with the moves below.
    table.SetDataSource(&source);
    table.First();  // from the last posted record
    table.Next();
    table.Next();
    EXPECT_EQ(calls, 3);
    table.First();
    table.Prior();  // no move, no report
    EXPECT_EQ(calls, 4);
    // Moves made while disabled are dropped, not saved up: enabling adds no call. AddRow leaves
    // the cursor on the new last row, so the Prior below is a real move and makes the fifth call.
    source.SetEnabled(false);
    table.Next();
    table.First();
    AddRow(60, 3, false, 1, "quiet");
    EXPECT_EQ(calls, 4);
    source.SetEnabled(true);
    table.Prior();
    EXPECT_EQ(calls, 5);
}

// A table file that is missing, empty, garbage, truncated, a directory or without its table fails to open with a
// message naming the file.
TEST(TableFiles, BrokenFilesAreRefusedWithTheirName) {
    TempDir dir;
    const fs::path& folder = dir.path();
    {
        std::ofstream(folder / "Garbage.db") << "this is not a database at all, not even close....................";
        std::ofstream(folder / "Empty.db").close();
        fs::create_directory(folder / "Folder.db");
        std::string error;
        // The same schema opens fine as Floor.db further down, so only the file name makes this
        // one fail.
        ASSERT_TRUE(Table::CreateFile((folder / "WrongTable.db").string(), tables::FloorSchema(), error)) << error;
        ASSERT_TRUE(Table::CreateFile((folder / "Floor.db").string(), tables::FloorSchema(), error)) << error;
        Table floor;
        ASSERT_TRUE(floor.Open(folder.string(), "Floor.db"));
        // 300 texts of 30 characters come to 9000 bytes, so cutting the file to 3000 is sure to
        // lose data.
        for (int i = 0; i < 300; ++i) {
            floor.Append();
            floor.SetString("Description", std::string(30, 'a' + i % 26));
            floor.Post();
        }
    }
    // The block above has ended, so floor is destroyed before its file is cut.
    fs::resize_file(folder / "Floor.db", 3000);
    for (const char* name : {"Missing.db", "Garbage.db", "Empty.db", "Folder.db", "WrongTable.db", "Floor.db"}) {
        Table table;
        EXPECT_FALSE(table.Open(folder.string(), name)) << name;
        EXPECT_NE(table.LastError().find(name), std::string::npos) << table.LastError();
        EXPECT_FALSE(table.Active());
        // On a table that did not open, moves do nothing, reads give 0 and Append is refused.
        table.First();
        table.Next();
        EXPECT_EQ(table.AsInteger("ID"), 0);
        EXPECT_FALSE(table.Append());
    }
}

}  // namespace

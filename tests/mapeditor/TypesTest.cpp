// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <tuple>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/TableSchema.h"
#include "mapeditor/TypeRegistration.h"
#include "mapeditor/TypesManager.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

namespace {

using platform::MsgResult;

// Answers the two dialogs from preset fields and counts the calls, so a test can also show that a
// dialog was not opened.
struct FakeDialogs : ITypeDialogs {
    bool ShowNewObjectType() override {
        ++nameShown;
        // The name goes into G and not through a parameter, and it is stored even when the dialog
        // is then reported as cancelled.
        G->NewTypeName = name;
        return nameOk;
    }
    bool ShowObjBaseSelect(int& item) override {
        ++baseShown;
        // The chosen entry is handed back through the reference; like the name, it is set on a
        // cancel too.
        item = baseItem;
        return baseOk;
    }
    std::string name = "My type";
    bool nameOk = true;
    int baseItem = 0;
    bool baseOk = true;
    int nameShown = 0;
    int baseShown = 0;
};

// The fields in which a copied row must equal its template row. Key and GameType are left out,
// because a copy gets its own.
struct Row {
    long long id, fg, bg, gt, map, position, state;
    std::string description;
    bool operator==(const Row&) const = default;
};

// The rows of a table file in Position order, optionally of one GameType.
std::vector<Row> ReadRows(const fs::path& folder, const std::string& file, int gameType = -1) {
    // Position order gives template and copy the same sequence, so the vectors can be compared as
    // a whole. The default game type of -1 sets no filter, as is wanted for the template files.
    platform::Table t;
    t.SetIndexFieldNames("Position");
    EXPECT_TRUE(t.Open(folder.string(), file)) << t.LastError();
    if (gameType >= 0) {
        t.SetFilter("GameType = " + std::to_string(gameType));
        t.SetFiltered(true);
    }
    std::vector<Row> rows;
    for (t.First(); !t.Eof(); t.Next())
        rows.push_back({t.AsInteger("ID"), t.AsInteger("Sym_VG"), t.AsInteger("Sym_HG"), t.AsInteger("Sym_GT"),
                        t.AsInteger("IsAMap"), t.AsInteger("Position"), t.AsInteger("Objectstate"),
                        t.AsString("Description")});
    return rows;
}

// Opens the file through a table of its own, so the count does not depend on the filter or
// position of the tables in TypesManager.
int CountRecords(const fs::path& folder, const std::string& file) {
    platform::Table t;
    EXPECT_TRUE(t.Open(folder.string(), file));
    return t.RecordCount();
}

// The headless core with the shipped tables copied into a scratch folder.
class TypesTest : public ::testing::Test {
protected:
    // Works on copies, so registering types, deleting templates or emptying tables leaves the
    // shipped files as they are.
    void SetUp() override {
        for (const char* file :
             {"Types.db", "Table.db", "Floor.db", "default_wl1.db", "default_wl6.db", "default_sod.db"})
            fs::copy_file(fs::path(G->ProgramDir) / file, tables.path() / file);
        ASSERT_TRUE(TypesManager->OpenTables(tables.path().string())) << TypesManager->TableError();
        // The default game for the tests: 60 levels match the shipped WL6 type and its template,
        // so no template question comes up unless a test changes this.
        G->LevelCount = 60;
    }
    // Joins text and title as "text | title", so a single comparison checks both as well as the
    // number and order of the messages.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : recorder.sink.shown)
            texts.push_back(m.text + " | " + m.title);
        return texts;
    }

    // The members are constructed before SetUp runs, and SetUp already uses G and TypesManager.
    HeadlessSession session;
    platform::ScopedMessageRecorder recorder;
    TempDir tables;
    FakeDialogs dialogs;
};

// The level count alone decides which shipped type is found, and the lookup sets GameType and
// TypeDescription. A count of 30 fits none of them.
TEST_F(TypesTest, ShippedTypesServeTheThreeGames) {
    for (auto [count, id, name] :
         {std::tuple{10, 1, "Wolfenstein 3D shareware (WL1)"}, std::tuple{60, 2, "Wolfenstein 3D (WL6)"},
          std::tuple{21, 3, "Spear Of Destiny (SOD)"}}) {
        G->LevelCount = count;
        ASSERT_TRUE(TypesManager->FindTypeForGame()) << count;
        EXPECT_EQ(G->GameType, id);
        EXPECT_EQ(G->TypeDescription, name);
    }
    G->LevelCount = 30;
    EXPECT_FALSE(TypesManager->FindTypeForGame());
}

TEST_F(TypesTest, NameLengthsAndEmptyNames) {
    struct Case {
        std::string name;
        std::string message;  // empty: accepted
    };
    // The limits on both sides: 0 and 31 characters are refused, 30 are accepted. The last name
    // has 30 characters of two UTF-8 bytes each, 60 bytes in all, and shows that characters are
    // counted and not bytes.
    const Case cases[] = {
        {"", "Name must be 1 character or more! | Error"},
        {std::string(30, 'a'), ""},
        {std::string(31, 'b'), "Names longer than 30 characters are not supported! | Error"},
        {[] {
             std::string s;
             for (int i = 0; i < 30; ++i)
                 s += "\xC3\xA9";
             return s;
         }(),
         ""},
    };
    for (const Case& c : cases) {
        // The recorder collects messages across cases, so it must be emptied for the exact
        // comparison below.
        recorder.sink.shown.clear();
        // Taken anew for each case, because every accepted name adds a record.
        const int before = CountRecords(tables.path(), "Types.db");
        dialogs.name = c.name;
        const bool ok = RegisterNewType(dialogs);
        EXPECT_EQ(ok, c.message.empty()) << c.name;
        if (c.message.empty()) {
            EXPECT_EQ(Texts(), std::vector<std::string>{"New type registered successfully! | Information"});
            EXPECT_EQ(CountRecords(tables.path(), "Types.db"), before + 1);
        } else {
            EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(CountRecords(tables.path(), "Types.db"), before);
        }
    }
}

TEST_F(TypesTest, AnExistingNameIsRefusedAcrossAllGames) {
    // Both tables are counted, since registering a type writes its record to one and its symbol
    // rows to the other.
    const int types = CountRecords(tables.path(), "Types.db");
    const int rows = CountRecords(tables.path(), "Table.db");
    dialogs.name = "Spear Of Destiny (SOD)";  // a type of another game
    EXPECT_FALSE(RegisterNewType(dialogs));
    EXPECT_EQ(Texts(), std::vector<std::string>{"This name already exists! | Typeregistration error"});
    EXPECT_EQ(CountRecords(tables.path(), "Types.db"), types);
    EXPECT_EQ(CountRecords(tables.path(), "Table.db"), rows);
    // Differs from the shipped name only in case and is therefore a new name.
    dialogs.name = "spear of destiny (sod)";  // the comparison is exact
    EXPECT_TRUE(RegisterNewType(dialogs));
}

TEST_F(TypesTest, CancelledNameDialogWritesNothing) {
    dialogs.nameOk = false;
    EXPECT_FALSE(RegisterNewType(dialogs));
    EXPECT_TRUE(recorder.sink.shown.empty());
    // Three is the number of shipped types.
    EXPECT_EQ(CountRecords(tables.path(), "Types.db"), 3);
}

TEST_F(TypesTest, TheFirstTypeOfAnEmptyTableGetsIdOne) {
    std::string error;
    // Closed first, because the file is replaced underneath; OpenTables then picks up the empty
    // one.
    TypesManager->CloseTables();
    ASSERT_TRUE(platform::Table::CreateFile((tables.path() / "Types.db").string(), tables::TypesSchema(), error));
    ASSERT_TRUE(TypesManager->OpenTables(tables.path().string()));
    // Asking for the next id does not use it up: the registration below still gets 1.
    EXPECT_EQ(TypesManager->NextTypeId(), 1);
    EXPECT_FALSE(TypesManager->FindTypeForGame());
    // Sets the name directly, as the dialog would, because RegisterType is called here without the
    // checks of RegisterNewType.
    G->NewTypeName = "First";
    ASSERT_TRUE(TypesManager->RegisterType());
    EXPECT_EQ(TypesManager->NewTypeId, 1);
    EXPECT_EQ(G->GameType, 1);
    EXPECT_EQ(TypesManager->NextTypeId(), 2);
}

TEST_F(TypesTest, KnownLevelCountsTakeTheirTemplateWithoutAsking) {
    for (auto [count, file] : {std::pair{60, "default_wl6.db"}, {10, "default_wl1.db"}, {21, "default_sod.db"}}) {
        // The level count picks the template. The base dialog must stay closed, which the
        // baseShown counter proves.
        G->LevelCount = count;  // also a user-defined game of that many levels
        dialogs.name = "User type " + std::to_string(count);
        ASSERT_TRUE(RegisterNewType(dialogs)) << count;
        EXPECT_EQ(dialogs.baseShown, 0);
        const int id = TypesManager->NewTypeId;
        EXPECT_EQ(G->GameType, id);  // current although the game already had a type
        EXPECT_EQ(G->TypeDescription, dialogs.name);
        const std::vector<Row> copied = ReadRows(tables.path(), "Table.db", id);
        EXPECT_FALSE(copied.empty());
        // Row leaves out Key and GameType, so this says that the symbols, positions, states and
        // descriptions are the template's, in the same order.
        EXPECT_EQ(copied, ReadRows(tables.path(), file)) << file;
        // Registering made the new type current, but a lookup by level count finds the shipped one
        // again.
        ASSERT_TRUE(TypesManager->FindTypeForGame());
        EXPECT_NE(G->GameType, id) << "the shipped type stays first in Z order";
    }
}

TEST_F(TypesTest, NewRowsGetFreshKeysAndTheNewGameType) {
    ASSERT_TRUE(RegisterNewType(dialogs));
    platform::Table t;
    ASSERT_TRUE(t.Open(tables.path().string(), "Table.db"));
    std::set<long long> keys;
    int newRows = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // The keys must be unique over the whole table and not just among the new rows, so no
        // filter is set.
        EXPECT_TRUE(keys.insert(t.AsInteger("Key")).second);
        // The comparison adds 1 for each row of the new type.
        newRows += t.AsInteger("GameType") == TypesManager->NewTypeId;
    }
    EXPECT_EQ(newRows, static_cast<int>(ReadRows(tables.path(), "default_wl6.db").size()));
}

TEST_F(TypesTest, OtherLevelCountsAskForTheTemplate) {
    // No template belongs to 30 levels, so the base dialog has to be asked; entry 2 stands for the
    // SOD template.
    G->LevelCount = 30;
    dialogs.baseItem = 2;
    ASSERT_TRUE(RegisterNewType(dialogs));
    EXPECT_EQ(dialogs.baseShown, 1);
    EXPECT_EQ(ReadRows(tables.path(), "Table.db", TypesManager->NewTypeId), ReadRows(tables.path(), "default_sod.db"));
    // No shipped type has 30 levels, so this time the lookup does find the new one.
    ASSERT_TRUE(TypesManager->FindTypeForGame());
    EXPECT_EQ(G->GameType, TypesManager->NewTypeId);

    // Clears the success message of the first registration. In this second part the name is
    // accepted and only the template choice is cancelled.
    recorder.sink.shown.clear();
    dialogs.name = "Another";
    dialogs.baseOk = false;
    const int types = CountRecords(tables.path(), "Types.db");
    EXPECT_FALSE(RegisterNewType(dialogs));
    EXPECT_EQ(Texts(), std::vector<std::string>{"You must NOT cancel this dialog box! | Type registration error"});
    // The name had already been entered, yet no type record may remain without its symbol rows.
    EXPECT_EQ(CountRecords(tables.path(), "Types.db"), types);
}

TEST_F(TypesTest, MissingTemplateWritesNothing) {
    // With the 60 levels from SetUp this is the template the registration needs.
    fs::remove(tables.path() / "default_wl6.db");
    const int rows = CountRecords(tables.path(), "Table.db");
    EXPECT_FALSE(RegisterNewType(dialogs));
    ASSERT_EQ(recorder.sink.shown.size(), 1u);
    EXPECT_NE(recorder.sink.shown[0].text.find("default_wl6.db"), std::string::npos);
    // Both counts must be unchanged: a type record written before the template was found missing
    // would show up here.
    EXPECT_EQ(CountRecords(tables.path(), "Types.db"), 3);
    EXPECT_EQ(CountRecords(tables.path(), "Table.db"), rows);
}

TEST_F(TypesTest, SelectingTheCurrentTypeIsNotReported) {
    dialogs.name = "Second WL6";
    ASSERT_TRUE(RegisterNewType(dialogs));
    dialogs.name = "Third WL6";
    ASSERT_TRUE(RegisterNewType(dialogs));
    // Ids are given out in sequence, so the type registered before the last one has the id one
    // lower.
    const int second = TypesManager->NewTypeId - 1;
    int reports = 0;
    // Takes the place of the page. If SelectCurrentType reported its own cursor moves, this
    // handler would overwrite GameType with whichever row it passed.
    TypesManager->TypesSource.OnDataChange = [&] {
        ++reports;
        G->GameType = static_cast<int>(TypesManager->Types.AsInteger("TypeID"));  // as ObjectTypeChanged does
    };
    // The last registration left the third type current, so the selection really has to move to
    // another row.
    G->GameType = second;
    TypesManager->SelectCurrentType();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(G->GameType, second);
    EXPECT_EQ(TypesManager->Types.AsInteger("TypeID"), second);
    // The selection also limits the list to types with the current level count: the shipped WL6
    // type and the two new ones.
    EXPECT_EQ(TypesManager->Types.RecordCount(), 3);  // the three WL6 types
    TypesManager->Types.Next();
    EXPECT_EQ(reports, 1);  // user moves are reported
    // The handler refers to the local counter, so it must be gone before the test returns.
    TypesManager->TypesSource.OnDataChange = nullptr;
}

TEST_F(TypesTest, SymbolTableFilterFollowsTheTypeAndPlane) {
    G->LevelCount = 10;
    ASSERT_TRUE(TypesManager->FindTypeForGame());
    // The expected number comes from the template file and not from the filtered table itself.
    const int all = static_cast<int>(ReadRows(tables.path(), "default_wl1.db").size());
    TypesManager->FilterSymbolTable(0);
    EXPECT_EQ(TypesManager->Table1.RecordCount(), all);
    TypesManager->FilterSymbolTable(1);
    const int walls = TypesManager->Table1.RecordCount();
    TypesManager->FilterSymbolTable(2);
    // Planes 1 and 2 must split the rows with none lost and none counted twice; plane 0 shows them
    // all.
    EXPECT_EQ(walls + TypesManager->Table1.RecordCount(), all);
    EXPECT_GT(walls, 0);
    // The flag must be on again after filtering, because DatabaseMove refuses to work while it is
    // off.
    EXPECT_TRUE(TypesManager->DataMoveEnabled);
}

TEST_F(TypesTest, BrokenTableFilesAreNamedAndTheProgramRunsOn) {
    // Three ways to fail: content that is no table, no file at all, and a readable table that has
    // just an ID column.
    enum Damage { Garbage, Missing, WrongTable };
    for (Damage damage : {Garbage, Missing, WrongTable}) {
        for (const char* file : {"Types.db", "Table.db", "Floor.db"}) {
            TempDir broken;
            // Starts from a good set each time, so just one file is broken and the single message
            // must name that one.
            broken.CopyFrom(tables.path());
            const fs::path path = broken.path() / file;
            if (damage == Garbage) {
                // The temporary stream is closed at the end of the statement, so the text is in
                // the file before the tables are opened.
                std::ofstream(path, std::ios::trunc) << "garbage, not a table file";
            } else if (damage == Missing) {
                fs::remove(path);
            } else {
                std::string error;
                const std::string stem = fs::path(file).stem().string();
                ASSERT_TRUE(platform::Table::CreateFile(path.string(),
                                                        "CREATE TABLE \"" + stem + "\" (\"ID\" INTEGER);", error));
            }
            recorder.sink.shown.clear();
            // OpenObjectTypeTables takes no folder, so the broken set is put in place through G.
            G->ProgramDir = broken.path().string() + "/";
            OpenObjectTypeTables();
            ASSERT_EQ(recorder.sink.shown.size(), 1u) << file;
            EXPECT_NE(recorder.sink.shown[0].text.find(file), std::string::npos) << recorder.sink.shown[0].text;
            EXPECT_FALSE(TypesManager->TablesReady());
            // Connecting goes on without a type; the lists stay unavailable.
            G->LevelCount = 10;
            // Connecting succeeds although 10 levels would normally find a type; GameType 0 stands
            // for having none.
            EXPECT_TRUE(ConnectObjectType());
            EXPECT_EQ(G->GameType, 0);
            ListManager->UpdateLists();
            EXPECT_FALSE(G->ListsReady);
            EXPECT_EQ(ListManager->ItemAt(0, 1), nullptr);
            EXPECT_FALSE(RegisterNewType(dialogs));
        }
    }
}

// A user-defined copy of the shareware game with 30 levels (the first ten of WL1, then empty).
class UserDefinedConnect : public TypesTest {
protected:
    void SetUp() override {
        TypesTest::SetUp();
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does.
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found";
        for (const auto& entry : fs::directory_iterator(SharewareDir())) {
            const std::string stem = entry.path().stem().string();
            // Keeps the name and replaces the extension, so the files match the extension set in G
            // below.
            fs::copy_file(entry.path(), game.path() / (stem + ".USR"));
        }
        // Four bytes for each of 30 levels and two more, 122 bytes in all.
        fs::resize_file(game.path() / "MAPHEAD.USR", 4 * 30 + 2);
        // Without detection the level count and extension set here are used for the connection.
        G->AutoDetectGame = false;
        G->LevelCount = 30;
        G->Extension = "USR";
        TypeDialogs = &dialogs;
    }
    // The global pointer refers to a member of this fixture and would dangle once the fixture is
    // destroyed.
    void TearDown() override { TypeDialogs = nullptr; }
    TempDir game;
};

TEST_F(UserDefinedConnect, DecliningTheNewTypeAbandonsTheConnection) {
    // The scripted answer goes to the question whether to register a type for the unknown game.
    recorder.sink.Script({MsgResult::No});
    EXPECT_FALSE(Manager->Connect(game.path().string()));
    ASSERT_EQ(recorder.sink.shown.size(), 1u);
    EXPECT_EQ(recorder.sink.shown[0].title, "Unknown user-defined type");
    EXPECT_EQ(recorder.sink.shown[0].text, kNoObjectTypeText);
    EXPECT_EQ(recorder.sink.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(G->ConnectErrorShown);
    EXPECT_EQ(G->ConnectState, 0);
    // Nothing may be left half connected: neither the flag nor the map data.
    EXPECT_FALSE(Manager->Connected);
    EXPECT_EQ(Manager->Levels.Maps, nullptr);
}

TEST_F(UserDefinedConnect, RegisteringTheNewTypeCompletesTheConnection) {
    recorder.sink.Script({MsgResult::Yes});
    // 30 levels have no template of their own, so the base dialog is asked and needs an answer.
    dialogs.baseItem = 1;
    ASSERT_TRUE(Manager->Connect(game.path().string()));
    EXPECT_EQ(dialogs.baseShown, 1);
    // The three shipped types hold ids 1 to 3, so the first new one gets 4.
    EXPECT_EQ(G->GameType, 4);
    EXPECT_EQ(G->TypeDescription, "My type");
    EXPECT_EQ(G->ConnectState, 1);
    ListManager->UpdateLists();
    EXPECT_TRUE(G->ListsReady);
    // Comes from the template rows copied during the registration, so the lists can be used right
    // away.
    EXPECT_EQ(ListManager->FastItem(108, 2)->objectState, 1);
    Manager->Disconnect();
    // The next connect finds the type without asking.
    recorder.sink.shown.clear();
    ASSERT_TRUE(Manager->Connect(game.path().string()));
    EXPECT_TRUE(recorder.sink.shown.empty());
    EXPECT_EQ(G->GameType, 4);
}

TEST_F(UserDefinedConnect, RefusedRegistrationAbandonsTheConnection) {
    recorder.sink.Script({MsgResult::Yes});
    // The name of a shipped type, so the registration itself fails after the user has agreed to
    // it.
    dialogs.name = "Wolfenstein 3D (WL6)";
    EXPECT_FALSE(Manager->Connect(game.path().string()));
    EXPECT_EQ(G->ConnectState, 0);
    EXPECT_TRUE(G->ConnectErrorShown);
    // The last message is the refusal; the question about the unknown type came before it.
    EXPECT_EQ(recorder.sink.shown.back().text, "This name already exists!");
}

}  // namespace

namespace {

TEST_F(TypesTest, SymbolPageHandlersWriteTheCurrentRowAtOnce) {
    G->LevelCount = 10;
    ASSERT_TRUE(TypesManager->FindTypeForGame());
    TypesManager->FilterSymbolTable(0);
    ListManager->UpdateLists();
    // The lists have to be current first, otherwise the check after the colour change would prove
    // nothing.
    ASSERT_FALSE(ListManager->OutOfDate());
    TypesManager->FilterSymbolTable(2);
    platform::Table& rows = TypesManager->Table1;
    rows.First();
    // Moves off the first row, so that writing to the wrong row would not go unnoticed.
    rows.Next();
    // Remembered to find the same row again later through a separate table.
    const long long key = rows.AsInteger("Key");
    // Starts at a value of its own, so the comparison below shows that DatabaseMove has filled it
    // in.
    int state = -1;
    ASSERT_TRUE(TypesManager->DatabaseMove(state));
    EXPECT_EQ(G->SymbolGraphicType, rows.AsInteger("Sym_GT"));
    EXPECT_EQ(state, rows.AsInteger("Objectstate"));

    int reports = 0;
    TypesManager->SymbolSource.OnDataChange = [&] { ++reports; };
    EXPECT_TRUE(TypesManager->Color_change(9, 3));
    EXPECT_TRUE(ListManager->OutOfDate());
    EXPECT_TRUE(TypesManager->GrafikTyp_Change(16));
    EXPECT_TRUE(TypesManager->State_change(4));
    EXPECT_EQ(reports, 0);  // the writes are not reported back to the page
    // While the lock is set a colour change is refused; the values 9 and 3 found in the file below
    // confirm that nothing was written.
    G->ColorGridLock = true;
    EXPECT_FALSE(TypesManager->Color_change(1, 1));
    G->ColorGridLock = false;
    TypesManager->SymbolSource.OnDataChange = nullptr;

    // A second table on the same file, opened while TypesManager still has it open: the changes
    // must be there without closing or leaving the row.
    platform::Table check;
    ASSERT_TRUE(check.Open(tables.path().string(), "Table.db"));
    ASSERT_TRUE(check.SetFilter("Key = " + std::to_string(key)));
    check.SetFiltered(true);
    ASSERT_EQ(check.RecordCount(), 1);
    EXPECT_EQ(check.AsInteger("Sym_VG"), 9);
    EXPECT_EQ(check.AsInteger("Sym_HG"), 3);
    EXPECT_EQ(check.AsInteger("Sym_GT"), 16);
    EXPECT_EQ(check.AsInteger("Objectstate"), 4);

    // Either condition alone, the open professional mode or the cleared flag, makes DatabaseMove
    // refuse.
    G->ProfModeOpen = true;
    EXPECT_FALSE(TypesManager->DatabaseMove(state));
    G->ProfModeOpen = false;
    TypesManager->DataMoveEnabled = false;
    EXPECT_FALSE(TypesManager->DatabaseMove(state));
    TypesManager->DataMoveEnabled = true;
}

TEST_F(TypesTest, ChoosingAnotherTypeMakesItCurrent) {
    dialogs.name = "Second WL6";
    ASSERT_TRUE(RegisterNewType(dialogs));
    // Goes back to the shipped type, which the registration had replaced as the current one, so
    // that choosing the new type is a real change.
    ASSERT_TRUE(TypesManager->FindTypeForGame());
    TypesManager->SelectCurrentType();
    ListManager->UpdateLists();
    TypesManager->Types.Next();
    TypesManager->ObjectTypeChanged();
    EXPECT_EQ(G->GameType, TypesManager->NewTypeId);
    EXPECT_EQ(G->TypeDescription, "Second WL6");
    EXPECT_TRUE(ListManager->OutOfDate());
    // With the flag off, moving to the shipped row and reporting it must leave the current type
    // alone.
    TypesManager->DataMoveEnabled = false;
    TypesManager->Types.First();
    TypesManager->ObjectTypeChanged();
    EXPECT_EQ(G->GameType, TypesManager->NewTypeId);
    TypesManager->DataMoveEnabled = true;
}

TEST_F(TypesTest, AnUnwritableProgramFolderUsesTheUsersCopy) {
    TempDir user;
    // A folder that does not exist yet, so TableFolder has to create it when it copies the tables.
    const std::string userDir = (user.path() / "Quorvik").string();
    // The last argument tells whether the program folder can be written. If so it is used
    // directly, otherwise the user's folder is filled and returned.
    EXPECT_EQ(TableFolder(tables.path().string(), userDir, true), tables.path().string());
    EXPECT_EQ(TableFolder(tables.path().string(), userDir, false), userDir);
    for (const char* file : {"Types.db", "Table.db", "Floor.db", "default_wl1.db", "default_wl6.db", "default_sod.db"})
        EXPECT_TRUE(fs::exists(fs::path(userDir) / file)) << file;
    // The user's copy is kept from then on, with its changes.
    ASSERT_TRUE(TypesManager->OpenTables(userDir));
    dialogs.name = "Users own";
    ASSERT_TRUE(RegisterNewType(dialogs));
    // Closed before the folder is asked for again and the files are counted.
    TypesManager->CloseTables();
    EXPECT_EQ(TableFolder(tables.path().string(), userDir, false), userDir);
    // The three shipped types and the new one: a second call that copied the files again would
    // bring this back to 3.
    EXPECT_EQ(CountRecords(userDir, "Types.db"), 4);
    EXPECT_EQ(CountRecords(tables.path(), "Types.db"), 3);
}

}  // namespace

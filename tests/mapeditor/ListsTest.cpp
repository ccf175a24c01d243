// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/Symbols.h"
#include "mapeditor/TypesManager.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

namespace {

// Exercises the building of the map editor's pick lists and of its look-ups by code, on copies of
// the program's symbol tables. The fixture copies the tables into a temporary folder, opens them
// there and hooks a recording progress display and recording views to the global ListManager.
// Build() then selects the rows, drops the old lists and makes new ones, and the tests compare the
// manager's answers with what the recorders saw. G, TypesManager and ListManager are shared state,
// so a test must change rows or the game type before it calls Build().
struct FakeProgress : IListProgress {
    void Show(const std::string& text, int maximum) override { shown.emplace_back(text, maximum); }
    void Advance() override { ++advances; }
    std::vector<std::pair<std::string, int>> shown;
    int advances = 0;
};

struct FakeViews : IPickListViews {
    // Replaces the captions of the given mode, so a second build does not add to the first. The
    // callback runs once per item, and these calls count towards the total number of advances the
    // first test expects.
    void Fill(int mode, const std::vector<QImage>& images, const std::vector<EListItem>& items,
              const std::function<void()>& advance) override {
        EXPECT_EQ(images.size(), items.size());
        captions[mode].clear();
        for (const EListItem& item : items) {
            captions[mode].push_back(item.description);
            advance();
        }
    }
    std::map<int, std::vector<std::string>> captions;
};

// Adds a row of type 1 to the scratch Table.db.
void AddRow(const fs::path& folder, int id, bool map, int position, int state, int gt, const std::string& text) {
    // Opens a second table object on the file that TypesManager already has open. A failed ASSERT
    // leaves only this helper, so the calling test still runs on, though it is marked as failed.
    platform::Table t;
    ASSERT_TRUE(t.Open(folder.string(), "Table.db"));
    t.Append();
    t.SetInteger("ID", id);
    t.SetBoolean("IsAMap", map);
    t.SetInteger("Position", position);
    t.SetInteger("Objectstate", state);
    t.SetInteger("Sym_GT", gt);
    t.SetInteger("Sym_VG", 9);
    // Ties the row to game type 1; a build for a type that has no rows, such as 77 below, leaves
    // the wall and object lists empty.
    t.SetInteger("GameType", 1);
    t.SetString("Description", text);
    ASSERT_TRUE(t.Post()) << t.LastError();
}

class ListsTest : public ::testing::Test {
protected:
    // The copies must exist before OpenTables looks in the folder, and they keep the rows added or
    // edited by tests out of the program's own tables.
    void SetUp() override {
        for (const char* file :
             {"Types.db", "Table.db", "Floor.db", "default_wl1.db", "default_wl6.db", "default_sod.db"})
            fs::copy_file(fs::path(G->ProgramDir) / file, tables.path() / file);
        ASSERT_TRUE(TypesManager->OpenTables(tables.path().string()));
        G->LevelCount = 10;
        ASSERT_TRUE(TypesManager->FindTypeForGame());
        ListManager->Progress = &progress;
        ListManager->Views = &views;
    }
    // Filter 0 undoes a narrower filter left by a test, and Invalidate is needed because
    // UpdateLists does nothing while the lists are valid.
    void Build() {
        TypesManager->FilterSymbolTable(0);
        ListManager->Invalidate();
        ListManager->UpdateLists();
    }

    // Declared first, so it is constructed before and destroyed after the tables folder and the
    // two recorders.
    HeadlessSession session;
    platform::ScopedMessageRecorder recorder;
    TempDir tables;
    FakeProgress progress;
    FakeViews views;
};

TEST_F(ListsTest, BuildingShowsTheWaitTextsAndFillsEveryList) {
    TypesManager->FilterSymbolTable(0);
    // Counted under filter 0, the same selection the build uses, so it can be compared with walls
    // plus objects below.
    const int rows = TypesManager->Table1.RecordCount();
    EXPECT_FALSE(G->ListsReady);
    ListManager->UpdateLists();
    EXPECT_TRUE(G->ListsReady);
    EXPECT_TRUE(G->RedrawMap);
    const auto& m = *ListManager;
    const int items = static_cast<int>(m.FloorList().size() + m.WallList().size() + m.ObjectList().size());
    EXPECT_EQ(static_cast<int>(m.WallList().size() + m.ObjectList().size()), rows);
    EXPECT_EQ(m.FloorList().size(), 38u);  // 106..143
    ASSERT_EQ(progress.shown.size(), 2u);
    EXPECT_EQ(progress.shown[0], (std::pair<std::string, int>{"Creating object lists...", rows}));
    // The second phase is sized at two steps per item; the view's Fill supplies steps of its own,
    // one for each item it receives.
    EXPECT_EQ(progress.shown[1], (std::pair<std::string, int>{"Creating final image lists...", 2 * items}));
    // The steps taken equal the two announced maximums added together, so neither phase stops
    // short or overruns.
    EXPECT_EQ(progress.advances, rows + 2 * items);
    EXPECT_EQ(views.captions[1].size(), m.WallList().size());
    EXPECT_EQ(views.captions[2].front(), m.ObjectList().front().description);
    ASSERT_EQ(m.ObjectImages.size(), m.ObjectList().size());
    // Each image is the item's symbol at 14 by 14.
    for (std::size_t i = 0; i < m.ObjectList().size(); ++i) {
        const EListItem& item = m.ObjectList()[i];
        QImage want(14, 14, QImage::Format_RGB32);
        EStretchPixel(14).Draw(want, item.foreground, item.background, item.graphicType);
        EXPECT_EQ(m.ObjectImages[i], want) << item.description;
    }
    // Nothing happens while the lists are valid.
    ListManager->UpdateLists();
    EXPECT_EQ(progress.shown.size(), 2u);
    ListManager->Invalidate();
    EXPECT_FALSE(G->ListsReady);
}

// ItemAt and CodeAt take a position and a mode: 1 walls, 2 objects, 3 floors. Floor positions
// start at code 106, so 37 gives 143 and 38 is already past the end.
TEST_F(ListsTest, LookupsByPositionAndCode) {
    Build();
    const EListManager& m = *ListManager;
    EXPECT_EQ(m.ItemAt(0, 3)->code, 106);
    EXPECT_EQ(m.CodeAt(37, 3), 143);
    EXPECT_EQ(m.ItemAt(38, 3), nullptr);
    EXPECT_EQ(m.ItemAt(-1, 1), nullptr);
    EXPECT_EQ(m.ItemAt(0, 0), nullptr);
    EXPECT_EQ(m.ItemAt(0, 4), nullptr);
    EXPECT_EQ(m.CodeAt(100000, 2), 0);
    // An unlisted code gives index 0, which is also the index of the first entry; a caller cannot
    // tell the two apart by the result alone.
    EXPECT_EQ(m.IndexOfCode(9999, 1), 0);
    const int door = m.IndexOfCode(91, 1);
    EXPECT_EQ(m.CodeAt(door, 1), 91);
    EXPECT_EQ(m.ItemAt(door, 1)->description, "Door, horizontal");
    EXPECT_EQ(m.ObjectCategory(108), 1);
    EXPECT_EQ(m.ObjectCategory(146), 2);
    EXPECT_EQ(m.ObjectCategory(183), 3);
    EXPECT_EQ(m.ObjectCategory(214), 4);
    EXPECT_EQ(m.ObjectCategory(52), 0);
    EXPECT_EQ(m.FastItem(108, 3)->description, "Floor area 108");
    // Equal pointers, not just equal texts: without a wall row for 108, modes 1 and 3 reach the
    // same entry.
    EXPECT_EQ(m.FastItem(108, 1), m.FastItem(108, 3));
    EXPECT_EQ(m.FastItem(500, 1), nullptr);
    EXPECT_EQ(m.FastItem(-1, 2), nullptr);
    EXPECT_EQ(m.FastItem(5, 4), nullptr);
    EXPECT_EQ(m.ObjectCategory(60000), 0);
    EXPECT_EQ(m.MapSymbol(60000).graphicType, kSymbolTypeCount);  // the black square
}

TEST_F(ListsTest, UndescribedCodesAreWhiteUnknownStatics) {
    Build();
    for (int mode : {1, 2}) {
        // Code 300 has no row but lies within the fast list, so it gets a placeholder; 500 in the
        // test above lies outside and gives a null pointer.
        const EListItem* item = ListManager->FastItem(300, mode);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->description, "Unknown 300");
        EXPECT_EQ(item->foreground, 15);
        EXPECT_EQ(item->background, 0);
        EXPECT_EQ(item->graphicType, 0);
        EXPECT_EQ(item->objectState, 0);
    }
    EXPECT_EQ(ListManager->ObjectCategory(300), 0);
}

TEST_F(ListsTest, WallRowsOverrideFloorAndLaterRowsWinInTheFastList) {
    AddRow(tables.path(), 108, true, 100000 / 10, 0, 11, "Wall over floor");
    AddRow(tables.path(), 23, false, 30000, 3, 12, "Second puddle");
    Build();
    EXPECT_EQ(ListManager->FastItem(108, 1)->description, "Wall over floor");
    EXPECT_EQ(ListManager->FastItem(23, 2)->description, "Second puddle");
    EXPECT_EQ(ListManager->ObjectCategory(23), 3);
    // The fast list holds one entry per code, while the pick list holds one per row: the row
    // already there plus the added one make 2.
    int puddles = 0;
    for (const EListItem& item : ListManager->ObjectList())
        puddles += item.code == 23;
    EXPECT_EQ(puddles, 2);  // both rows stay in the pick list
}

TEST_F(ListsTest, ATypeWithoutRowsGivesEmptyPickLists) {
    // Set after the fixture has chosen a type and before the build. The 38 floor entries remain,
    // so they do not depend on rows of the type.
    G->GameType = 77;
    Build();
    EXPECT_TRUE(ListManager->WallList().empty());
    EXPECT_EQ(ListManager->ItemAt(0, 1), nullptr);
    EXPECT_EQ(ListManager->FloorList().size(), 38u);
    EXPECT_EQ(ListManager->ObjectCategory(108), 0);
}

TEST_F(ListsTest, SymbolEditsReachTheListsOnlyAfterTheNextBuild) {
    Build();
    TypesManager->FilterSymbolTable(2);
    platform::Table& rows = TypesManager->Table1;
    // Stops at row 52 or at the end of the table; the ASSERT after the loop tells the two apart
    // before anything is edited.
    for (rows.First(); !rows.Eof() && rows.AsInteger("ID") != 52; rows.Next()) {
    }
    ASSERT_EQ(rows.AsInteger("ID"), 52);
    ASSERT_TRUE(rows.Edit());
    rows.SetInteger("Sym_GT", 11);
    ASSERT_TRUE(rows.Post());
    // The row is already posted, yet the look-up still answers from the lists of the last build.
    EXPECT_NE(ListManager->ObjectSymbol(52).graphicType, 11);
    Build();
    EXPECT_EQ(ListManager->ObjectSymbol(52).graphicType, 11);
}

}  // namespace

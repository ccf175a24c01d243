// SPDX-License-Identifier: GPL-3.0-or-later
// Professional mode as a user meets it: the dialog filled from the connected game, its fields,
// and editing, adding and deleting rows of the object table through the record dialog.
#include <QAction>
#include <QListWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <set>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "platform/GameFile.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/TypesManager.h"
#include "ui/DataControls.h"
#include "ui/PickPages.h"
#include "ui/SymbolPages.h"
#include "ui/TOpenFileForm.h"
#include "ui/TProfModeDlg.h"

namespace {

// Column order is that of the titles: 0 ID, 1 Description, 2 IsAMap, 3 Position. The tests index
// rows by these numbers.
QStringList GridRow(const TDBGrid* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        texts << grid->item(row, c)->text();
    return texts;
}

QStringList GridTitles(const TDBGrid* grid) {
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << grid->horizontalHeaderItem(c)->text();
    return titles;
}

std::vector<QStringList> GridRows(const TDBGrid* grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.push_back(GridRow(grid, r));
    return rows;
}

// Returns the first row whose description matches exactly, or -1. Tests find rows this way because
// an edit or insert may place a record anywhere in the grid.
int FindRow(const TDBGrid* grid, const QString& description) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->text() == description)
            return r;
    return -1;
}

// Scrolls first, since a click on a row outside the visible part would miss it. The rectangle is
// in viewport coordinates, which is why the viewport gets the click and not the grid.
void ClickRow(TDBGrid* grid, int row) {
    grid->scrollToItem(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
}

// Sends real key presses, so that the field's own limits and case conversion apply, which setText
// could bypass. Deleting first also makes an empty `text` work: the field is simply left blank.
void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// What the record dialog showed when it opened.
struct Shown {
    // Copied before the test types anything. `map` and `object` are the states of the first and
    // second radio button.
    QString id, description, position;
    bool map = false, object = false;
};

// Rows of the object table with `id` (all object types), read on a connection of their own.
std::vector<std::map<std::string, long long>> RowsWithId(const fs::path& folder, int id) {
    // A separate table object has neither the filter nor the cursor of the one behind the dialog,
    // so it also finds records the grid is hiding.
    platform::Table t;
    EXPECT_TRUE(t.Open(folder.string(), "Table.db"));
    // The filter text has no effect until SetFiltered turns it on.
    EXPECT_TRUE(t.SetFilter("ID = " + std::to_string(id)));
    t.SetFiltered(true);
    std::vector<std::map<std::string, long long>> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        std::map<std::string, long long> row;
        for (const char* f : {"Sym_VG", "Sym_HG", "Sym_GT", "Objectstate", "GameType", "Position", "IsAMap"})
            row[f] = t.AsInteger(f);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

class ProfModeTest : public WindowTest {
protected:
    // An ASSERT that fails in the base SetUp returns from that function only, hence the explicit
    // check. The scratch tables are put in place before connecting, because these tests add,
    // change and delete records and must not touch the real object table.
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        UseScratchTables(tables.path());
        REQUIRE_SHAREWARE();
        ConnectShareware();
    }

    // Opens professional mode through its action, runs `act` on it and closes it with "&Close".
    void InProfMode(const std::function<void(TProfModeDlg*)>& act) {
        // The action blocks until the dialog closes, so the handler is registered first. `ran`
        // catches a dialog that never opened, in which case none of the checks in `act` would have
        // been made.
        bool ran = false;
        WhenModal<TProfModeDlg>([&](TProfModeDlg* d) {
            act(d);
            ran = true;
            // `act` may have closed the dialog itself; clicking Close is then left out.
            if (d->isVisible())
                QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        window->Action("ProfMode")->trigger();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(ProfModeDlg->isVisible());
    }

    // Presses `button`; the record dialog opens, `fill` types into it and `ok` picks OK or Cancel.
    Shown Record(QPushButton* button, const std::function<void(TProfModeEdit*)>& fill, bool ok = true) {
        Shown shown;
        bool opened = false;
        // Works inside InProfMode as well: the handler waits for the record dialog, which opens on
        // top of the professional mode dialog when the button is clicked.
        WhenModal<TProfModeEdit>([&](TProfModeEdit* e) {
            opened = true;
            // Has to come before `fill`, or it would record the typed text instead of what the
            // dialog opened with.
            shown = {e->Edit1->text(), e->Edit2->text(), e->Edit3->text(), e->RadioButton1->isChecked(),
                     e->RadioButton2->isChecked()};
            fill(e);
            QTest::mouseClick(ok ? e->BitBtn1 : e->BitBtn2, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(opened);
        return shown;
    }

    // Switches to the symbols page and picks its first edit mode, after which the shared object
    // table is filtered down to the walls.
    void ShowWallsSymbols() {
        window->MainPage->setCurrentWidget(window->SymbolPages->Advanced);
        ClickRadio(window->SymbolPages->Editmode->Button(0));
    }
    static void ClickRadio(QAbstractButton* button) {
        // A radio button reacts only on its indicator and label, and the widget can be wider than
        // both. A point 8 pixels from the left edge falls on the indicator, where the centre might
        // hit nothing.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    TempDir tables;
};

TEST_F(ProfModeTest, TheDialogShowsTheConnectedGameAndTheTableAsFiltered) {
    // Counted before the dialog opens, to be compared with the number of grid rows: opening it
    // must neither widen nor narrow the filter.
    const int rows = TypesManager->Table1.RecordCount();
    ASSERT_GT(rows, 100) << "on the map page every row of the type";
    InProfMode([&](TProfModeDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Professional mode");
        EXPECT_TRUE(G->ProfModeOpen);
        EXPECT_EQ(d->Edit1->text(), "10");
        EXPECT_EQ(d->Edit2->text(), "WL1");
        std::set<QString> labels;
        // The texts are collected in a set, so the check depends neither on the order of the
        // labels nor on their object names.
        for (const QLabel* label : d->findChildren<QLabel*>())
            labels.insert(label->text());
        for (const char* text :
             {"Number of levels:", "New extension:",
              "NOTE: If you change the number of levels, you MUST rename your files!",
              "So change extension and select \"User-defined\" when you connect to this directroy in future!",
              "This is because Quorvik assumes WL1 to have 10, WL6 to have 60 and SOD to have 21 levels!",
              "Full database access: If you add some new walls/sprites, you can add their symbols here (see help !!!)"})
            EXPECT_TRUE(labels.count(QString::fromLatin1(text))) << text;
        EXPECT_EQ(d->Button1->text(), "Apply &now!");
        EXPECT_EQ(d->BitBtn3->text(), "&Delete record");
        EXPECT_EQ(d->BitBtn4->text(), "&Edit record");
        EXPECT_EQ(d->BitBtn5->text(), "&Add new record");
        EXPECT_EQ(d->BitBtn1->text(), "&Close");
        EXPECT_EQ(d->BitBtn2->text(), "&Help");

        EXPECT_EQ(GridTitles(d->DBGrid1), (QStringList{"ID", "Description", "IsAMap", "Position"}));
        ASSERT_EQ(d->DBGrid1->rowCount(), rows);
        EXPECT_EQ(d->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(d->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
        // A door is a map entry and the chandelier below is an object, so the two cover both
        // values of IsAMap.
        const int door = FindRow(d->DBGrid1, "Door, horizontal");
        ASSERT_GE(door, 0);
        EXPECT_EQ(GridRow(d->DBGrid1, door)[2], "True");
        const int chandelier = FindRow(d->DBGrid1, "Chandelier");
        ASSERT_GE(chandelier, 0);
        EXPECT_EQ(GridRow(d->DBGrid1, chandelier)[2], "False");
        // Picking a row moves the table's cursor there, and the symbols page stays as it was.
        const int fg = G->SymbolFgColor, gt = G->SymbolGraphicType;
        ClickRow(d->DBGrid1, chandelier);
        EXPECT_EQ(TypesManager->Table1.AsString("Description"), "Chandelier");
        EXPECT_EQ(G->SymbolFgColor, fg);
        EXPECT_EQ(G->SymbolGraphicType, gt);

        // The count takes at most three digits, the extension turns to upper case.
        Type(d->Edit1, "1x2345");
        EXPECT_EQ(d->Edit1->text(), "123");
        Type(d->Edit2, "usr");
        EXPECT_EQ(d->Edit2->text(), "USR");
    });
    EXPECT_FALSE(G->ProfModeOpen);
    EXPECT_TRUE(messages.sink.shown.empty());

    // The symbols page filters the walls; the dialog shows just those.
    ShowWallsSymbols();
    const int walls = TypesManager->Table1.RecordCount();
    // Together the two checks show that the filter is in force and has left some rows. With no
    // rows the loop below would pass without checking anything.
    ASSERT_GT(walls, 0);
    ASSERT_LT(walls, rows);
    InProfMode([&](TProfModeDlg* d) {
        ASSERT_EQ(d->DBGrid1->rowCount(), walls);
        for (const QStringList& row : GridRows(d->DBGrid1))
            EXPECT_EQ(row[2], "True") << row.join(' ').toStdString();
        // The "123" typed during the first show was never applied and must not come back.
        EXPECT_EQ(d->Edit1->text(), "10") << "filled again on every show";
    });
}

TEST_F(ProfModeTest, AddedRecordsGetTheCurrentTypeAndAnEmptySymbol) {
    ShowWallsSymbols();
    // The wall count before anything is added; later counts are measured against it.
    const std::size_t before = TypesManager->Table1.RecordCount();
    InProfMode([&](TProfModeDlg* d) {
        const Shown shown = Record(d->BitBtn5, [](TProfModeEdit* e) {
            QTest::keyClicks(e->Edit1, "499");
            QTest::keyClicks(e->Edit2, "Marble, new wall");
            QTest::keyClicks(e->Edit3, "7");
        });
        // A new record starts with empty fields and the map entry already chosen, so the first
        // record below is a wall without any click on a radio button.
        EXPECT_TRUE(shown.id.isEmpty() && shown.description.isEmpty() && shown.position.isEmpty());
        EXPECT_TRUE(shown.map);
        EXPECT_FALSE(shown.object);
        // Searched for by description, since the place the table gives a new record is not
        // assumed.
        const int row = FindRow(d->DBGrid1, "Marble, new wall");
        ASSERT_GE(row, 0) << "a map entry is shown while the walls are filtered";
        EXPECT_EQ(GridRow(d->DBGrid1, row), (QStringList{"499", "Marble, new wall", "True", "7"}));
        EXPECT_EQ(d->DBGrid1->currentRow(), row);

        // An object is written but not shown while the walls are filtered.
        Record(d->BitBtn5, [](TProfModeEdit* e) {
            QTest::keyClicks(e->Edit1, "498");
            QTest::keyClicks(e->Edit2, "Crate, new");
            QTest::keyClicks(e->Edit3, "3");
            // The two radio buttons exclude each other, so choosing object must clear map.
            ClickRadio(e->RadioButton2);
            EXPECT_FALSE(e->RadioButton1->isChecked());
        });
        EXPECT_EQ(FindRow(d->DBGrid1, "Crate, new"), -1);
        // Only the wall adds a row. Whether the crate was written cannot be seen in the grid, so
        // it is read from the table after the dialog has closed.
        EXPECT_EQ(d->DBGrid1->rowCount(), static_cast<int>(before) + 1);

        // Cancel adds nothing.
        Record(
            d->BitBtn5, [](TProfModeEdit* e) { QTest::keyClicks(e->Edit1, "497"); }, false);
        EXPECT_EQ(d->DBGrid1->rowCount(), static_cast<int>(before) + 1);
    });
    EXPECT_TRUE(messages.sink.shown.empty());
    // The symbols page is current, so the lists are only marked as outdated here. In the delete
    // test, which stays on the map page, they are already built again when the dialog has closed.
    EXPECT_FALSE(G->ListsReady) << "the lists are out of date";

    using Row = std::map<std::string, long long>;
    // The symbol fields are zero because no symbol has been chosen yet. The game type is not asked
    // for in the dialog; it comes from the connected game.
    const Row wall{{"Sym_VG", 0},   {"Sym_HG", 0}, {"Sym_GT", 0}, {"Objectstate", 0}, {"GameType", G->GameType},
                   {"Position", 7}, {"IsAMap", 1}};
    // Comparing with a list of one also shows that the record was not written twice.
    EXPECT_EQ(RowsWithId(tables.path(), 499), std::vector<Row>{wall});
    // Differs from the wall only in the two fields entered differently, position and kind.
    Row crate = wall;
    crate["Position"] = 3;
    crate["IsAMap"] = 0;
    EXPECT_EQ(RowsWithId(tables.path(), 498), std::vector<Row>{crate});
    EXPECT_TRUE(RowsWithId(tables.path(), 497).empty());
}

TEST_F(ProfModeTest, EditingChangesTheChosenRecordOnlyWhenEveryFieldIsValid) {
    InProfMode([&](TProfModeDlg* d) {
        const int row = FindRow(d->DBGrid1, "Chandelier");
        ASSERT_GE(row, 0);
        // The row as text before any change; every refused or cancelled edit has to leave exactly
        // this.
        const QStringList original = GridRow(d->DBGrid1, row);
        ClickRow(d->DBGrid1, row);

        // One invalid field per row, each with its exact message. ID 500 is one above the highest
        // allowed, "12a" and the blank are not numbers, and 70000 is a number but exceeds the
        // 16-bit Position field.
        struct Case {
            const char* id;
            const char* position;
            const char* text;  // the message, none when accepted
            const char* title;
        };
        const Case refused[] = {
            {"500", "1", "IDs > 499 are not supported by Quorvik!", "Out of range error"},
            {"12a", "1", "'12a' is not a valid integer value", "Error"},
            {"", "1", "'' is not a valid integer value", "Error"},
            {"20", "x", "'x' is not a valid integer value", "Error"},
            {"20", "70000", "'70000' is not a valid value for field 'Position'. The allowed range is -32768 to 32767",
             "Error"},
        };
        for (const Case& c : refused) {
            messages.sink.shown.clear();
            Record(d->BitBtn4, [&](TProfModeEdit* e) {
                Type(e->Edit1, c.id);
                Type(e->Edit2, "Renamed");
                Type(e->Edit3, c.position);
            });
            // Exactly one message is expected: the first problem stops the edit. The list is
            // cleared at the start of each case, so an earlier message cannot satisfy this.
            ASSERT_EQ(messages.sink.shown.size(), 1u) << c.id << " " << c.position;
            EXPECT_EQ(messages.sink.shown[0].text, c.text);
            EXPECT_EQ(messages.sink.shown[0].title, c.title);
            EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
            EXPECT_EQ(GridRow(d->DBGrid1, FindRow(d->DBGrid1, "Chandelier")), original) << c.id;
            // The new description was valid in every case, so finding it would mean the record had
            // been written in part.
            EXPECT_EQ(FindRow(d->DBGrid1, "Renamed"), -1);
        }
        messages.sink.shown.clear();

        // Cancel keeps the record; the dialog opens filled from it.
        const Shown shown = Record(
            d->BitBtn4, [](TProfModeEdit* e) { Type(e->Edit2, "Renamed"); }, false);
        // Entries 0 and 3 of the row are the ID and the position, the texts the dialog should have
        // opened with.
        EXPECT_EQ(shown.id, original[0]);
        EXPECT_EQ(shown.description, "Chandelier");
        EXPECT_EQ(shown.position, original[3]);
        EXPECT_TRUE(shown.object);
        EXPECT_FALSE(shown.map);
        EXPECT_EQ(GridRow(d->DBGrid1, row), original);

        // Uses 499, the highest ID accepted, and a negative position, which the 16-bit field
        // allows. The kind changes from object to map entry as well.
        Record(d->BitBtn4, [](TProfModeEdit* e) {
            Type(e->Edit1, "499");
            Type(e->Edit2, "Chandelier, lit");
            Type(e->Edit3, "-2");
            ClickRadio(e->RadioButton1);
            EXPECT_FALSE(e->RadioButton2->isChecked());
        });
        // The changed ID or position may move the record to another row, so it is searched for
        // again and the old row number is not reused.
        const int edited = FindRow(d->DBGrid1, "Chandelier, lit");
        ASSERT_GE(edited, 0);
        EXPECT_EQ(GridRow(d->DBGrid1, edited), (QStringList{"499", "Chandelier, lit", "True", "-2"}));
        EXPECT_EQ(d->DBGrid1->currentRow(), edited);
        // The edited record is now a map entry but stays in the grid, since on the map page the
        // table is not limited to one kind.
        EXPECT_EQ(d->DBGrid1->rowCount(), TypesManager->Table1.RecordCount());
    });
    EXPECT_TRUE(messages.sink.shown.empty());
    const auto rows = RowsWithId(tables.path(), 499);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("GameType"), G->GameType);
    // Sym_GT has no column in the grid, so it is read from the table. Editing leaves it alone,
    // whereas a newly added record has 0 there.
    EXPECT_NE(rows[0].at("Sym_GT"), 0) << "the symbol is kept";
}

TEST_F(ProfModeTest, DeleteRemovesTheChosenRecordWithoutAsking) {
    InProfMode([&](TProfModeDlg* d) {
        const int rows = d->DBGrid1->rowCount();
        const int row = FindRow(d->DBGrid1, "Chandelier");
        ASSERT_GE(row, 1);
        // Read before the delete, so that the row the cursor lands on can be recognised by its
        // content instead of its number.
        const QStringList next = GridRow(d->DBGrid1, row + 1);
        ClickRow(d->DBGrid1, row);
        QTest::mouseClick(d->BitBtn3, Qt::LeftButton);
        EXPECT_EQ(d->DBGrid1->rowCount(), rows - 1);
        EXPECT_EQ(FindRow(d->DBGrid1, "Chandelier"), -1);
        EXPECT_EQ(GridRow(d->DBGrid1, d->DBGrid1->currentRow()), next) << "the record that followed is current";
    });
    // Deleting asks no question, so no message of any sort may have been recorded.
    EXPECT_TRUE(messages.sink.shown.empty());
    // Back on the map page the lists are built again without the deleted entry.
    EXPECT_TRUE(G->ListsReady);
    // Checks the list itself, and the line after the loop checks the widget that shows it; either
    // could still hold the deleted entry without the other.
    for (const EListItem& item : ListManager->ObjectList())
        EXPECT_NE(item.description, "Chandelier");
    EXPECT_TRUE(window->PickPages->ObjectView->findItems("Chandelier", Qt::MatchExactly).isEmpty());
}

TEST_F(ProfModeTest, ApplyRefusesReservedExtensionsWithTheDialogOpenAndCloseChangesNothing) {
    // Compares names only, which is enough to notice a renamed file or a new backup.
    const auto files = [this] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(game.path()))
            names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> before = files();
    InProfMode([&](TProfModeDlg* d) {
        // "bak" comes last because the message checked after the loop is the one left by the final
        // pass. It is typed in lower case, but the field turns it into the BAK that the message
        // quotes.
        for (const char* extension : {"QVK", "WL1", "bak"}) {  // WL1 is the 10-level game
            messages.sink.shown.clear();
            Type(d->Edit1, "12");
            Type(d->Edit2, extension);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            ASSERT_EQ(messages.sink.shown.size(), 1u) << extension;
            EXPECT_EQ(messages.sink.shown[0].title, "Sorry");
            EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
            EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
        }
        // The last refusal is compared word for word; for the other two the title and icon are
        // enough.
        EXPECT_EQ(messages.sink.shown[0].text,
                  "The extension 'BAK' is not allowed, since Quorvik uses this extension for backup files!");
        // Valid values are left in the fields, and InProfMode then presses Close. This shows that
        // typing alone has no effect and only Apply does.
        Type(d->Edit2, "USR");  // then closed without applying
    });
    EXPECT_EQ(files(), before);
    // The game is still connected, and its page is still the one in front.
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Active);
}

TEST_F(ProfModeTest, ApplySavesRenamesRewritesAndDisconnects) {
    // An unsaved edit gives Apply something to save, and lets the backup be told apart from the
    // original file further down.
    Manager->Levels.Maps->SetMapCode(3, 4, 21, 0);
    G->SetMapsChanged(true);
    std::vector<std::uint8_t> original;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", original));

    // A save that fails stops everything and opens the dialog again with what was typed.
    platform::InjectFileFault(platform::FileOp::Create, 1);
    int shows = 0;
    // Handles both shows of the dialog. On the first it types the values, registers itself for the
    // second and presses Apply, which fails. On the second it checks that the values were kept,
    // lifts the fault and presses Apply again, which succeeds. It is a named std::function so that
    // it can refer to itself.
    std::function<void(TProfModeDlg*)> apply = [&](TProfModeDlg* d) {
        ++shows;
        if (shows == 2) {
            EXPECT_EQ(d->Edit1->text(), "12");
            EXPECT_EQ(d->Edit2->text(), "USR");
            EXPECT_TRUE(fs::exists(game.path() / "MAPHEAD.WL1")) << "nothing renamed";
            EXPECT_TRUE(G->MapsChanged());
            platform::ClearFileFaults();
        } else {
            Type(d->Edit1, "12");
            Type(d->Edit2, "usr");
        }
        // Must come before the click, because the failed save can open the dialog again before
        // control returns here.
        if (shows == 1)
            WhenModal<TProfModeDlg>(apply);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    };
    WhenModal<TProfModeDlg>(apply);
    window->Action("ProfMode")->trigger();
    // One show would mean the dialog did not return after the failure.
    EXPECT_EQ(shows, 2);

    std::vector<std::string> titles;
    for (const platform::MessageRecord& m : messages.sink.shown)
        titles.push_back(m.title);
    // The order matters: first the failed save, then the notice that follows the successful
    // renaming.
    EXPECT_EQ(titles, (std::vector<std::string>{kWriteFailureTitle, "Important information"}));
    // Applying ends the connection, because the files the editor had open now have other names.
    EXPECT_EQ(G->ConnectState, 0);
    EXPECT_FALSE(G->Changed());
    EXPECT_EQ(window->MainNotebook->currentWidget(), window->Inactive);
    EXPECT_FALSE(window->Action("ProfMode")->isEnabled());
    std::vector<std::uint8_t> backup, maphead;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.BAK", backup));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.USR", maphead));
    // The backup is the MAPHEAD that was saved just before the rewrite. It therefore has the
    // original's size but other bytes, since the edit is in it.
    EXPECT_EQ(backup.size(), original.size()) << "the saved 10-level file";
    EXPECT_NE(backup, original) << "it holds the edit";
    // A 2-byte tag and 100 offsets of 4 bytes each: 2 + 100 * 4 = 402.
    EXPECT_EQ(maphead.size(), 402u) << "the hundred slots the games read";
    // A file left under the old extension would mean the game had been copied and not renamed.
    EXPECT_FALSE(fs::exists(game.path() / "VSWAP.WL1"));

    // The next connect proposes the renamed game, which then connects as it is.
    bool proposed = false;
    // The dialog must open already filled with the new extension and level count, so accepting it
    // unchanged is enough to connect.
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        proposed = true;
        EXPECT_TRUE(d->UserDefined->isChecked());
        EXPECT_TRUE(d->Edit1->isEnabled());
        EXPECT_EQ(d->Edit1->text(), "12");
        EXPECT_EQ(d->Edit2->text(), "USR");
        EXPECT_EQ(fs::path(d->Folder().toStdString()), game.path());
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    messages.sink.shown.clear();
    // Queues the answer before the question comes up, so that the connect can run through without
    // a user.
    messages.sink.Script({platform::MsgResult::No});  // no object type for 12 levels yet
    window->Action("Connect")->trigger();
    EXPECT_TRUE(proposed);
    // This question is the only message, so none of the renamed files was complained about.
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].title, "Unknown user-defined type") << "the files passed every check";
    // Proposed once: the dialog after that starts with the automatic recognition again.
    WhenModal<TOpenFileForm>([](TOpenFileForm* d) {
        EXPECT_TRUE(d->AutoDetect->isChecked());
        d->reject();
    });
    window->Action("Connect")->trigger();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The object type pages as a user meets them: the pick pages, the symbols page, the types page,
// the page change's filters and the registration dialogs.
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <tuple>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/Symbols.h"
#include "mapeditor/TypeRegistration.h"
#include "mapeditor/TypesManager.h"
#include "ui/DataControls.h"
#include "ui/PickPages.h"
#include "ui/SymbolPages.h"
#include "ui/TColorGrid.h"
#include "ui/TGetPsyched.h"
#include "ui/TypeDialogs.h"

namespace {

// Drives the object type pages with mouse and key events and checks three things against each
// other: the pictures on screen, the shared state in G and the managers, and the records in the
// table files. The helpers draw the expected pictures afresh, and ReadRecord reads a row apart
// from the page's own table. The fixture gives each test scratch tables, which must be in place
// before the test connects the game. After that, ShowTab changes the page, which sets the table
// filters and brings stale lists up to date on the map pages. The last test needs no window and
// reads the shipped tables directly.
QImage Symbol(int size, int fg, int bg, int gt) {
    QImage image(size, size, QImage::Format_RGB32);
    EStretchPixel(size).Draw(image, fg, bg, gt);
    return image;
}

// QImage's comparison is false for different formats, so both sides of a check are brought to
// RGB32.
QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage IconImage(const QListWidgetItem* item) {
    // Asks for 14 pixels, the size at which the tests draw the expected symbol with Symbol(14,
    // ...).
    return item->icon().pixmap(14, 14).toImage().convertToFormat(QImage::Format_RGB32);
}

// The preview of a list item as its box must show it.
QImage Preview(QWidget* box, const EListItem* item) {
    QImage want(box->size(), QImage::Format_RGB32);
    // The box's window colour goes down first, as the ground on which the item is painted.
    want.fill(box->palette().color(QPalette::Window));
    PaintToThat(want, item);
    return want;
}

// An assertion in here ends only this helper, and the calling test runs on.
void ClickItem(QListWidget* view, int row, Qt::MouseButton button) {
    QListWidgetItem* item = view->item(row);
    ASSERT_NE(item, nullptr) << row;
    // visualItemRect() gives viewport coordinates, so an entry scrolled out of sight would be
    // clicked outside the viewport.
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), button, {}, view->visualItemRect(item).center());
}

// The row must exist and have an item in column 0. Scrolling comes first for the same reason as in
// ClickItem.
void ClickRow(TDBGrid* grid, int row) {
    grid->scrollToItem(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

// Clicks a radio button on its indicator, as a user does (the button may be wider than its text).
void ClickRadio(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Gives the first row whose text matches exactly, or -1 when there is none.
int RowOf(TDBGrid* grid, const QString& text) {
    const auto found = grid->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.front()->row();
}

// One record of a table file, read on its own connection.
struct Record {
    // The order must match the braces in ReadRecord's return, which fill the fields by position:
    // Sym_VG, Sym_HG, Sym_GT, Objectstate.
    long long fg, bg, gt, state;
};
Record ReadRecord(const fs::path& folder, long long key) {
    platform::Table t;
    EXPECT_TRUE(t.Open(folder.string(), "Table.db"));
    // The key must name exactly one record. The expectation below reports anything else but does
    // not stop the read.
    EXPECT_TRUE(t.SetFilter("Key = " + std::to_string(key)));
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 1);
    return {t.AsInteger("Sym_VG"), t.AsInteger("Sym_HG"), t.AsInteger("Sym_GT"), t.AsInteger("Objectstate")};
}

// Records what the wait window shows when the list manager starts a phase.
struct WaitSpy : IListProgress {
    void Show(const std::string& text, int maximum) override {
        // Forwarded first, so that the label read next already carries the text of the new phase.
        inner->Show(text, maximum);
        shown.push_back(GetPsyched->StaticText1->text().toStdString());
        // Once the window was hidden at the start of a phase this stays false, whatever the later
        // phases show.
        visible = visible && GetPsyched->isVisible();
    }
    void Advance() override {
        inner->Advance();
        ++steps;
    }
    IListProgress* inner = nullptr;
    std::vector<std::string> shown;
    bool visible = true;
    int steps = 0;
};

}  // namespace

// The window with the object type tables of a scratch folder (edits never reach the build's).
class TypePagesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure in the base's SetUp returns only from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        UseScratchTables(tables.path());
    }
    void ShowTab(const char* name) {
        window->MainPage->setCurrentWidget(window->MainPage->findChild<QWidget*>(QString::fromLatin1(name)));
    }
    TPickPages& pick() { return *window->PickPages; }
    TSymbolPages& symbols() { return *window->SymbolPages; }

    // GoogleTest builds a new fixture for each test, so edits made in one test do not reach the
    // next.
    TempDir tables;
};

TEST_F(TypePagesTest, PickPagesShowOneItemPerEntryWithItsSymbol) {
    REQUIRE_SHAREWARE();
    WaitSpy spy;
    spy.inner = ListManager->Progress;
    ListManager->Progress = &spy;
    ConnectShareware();
    // Put back at once, because the spy is a local of this test and the list manager must not keep
    // a pointer to it.
    ListManager->Progress = spy.inner;

    // Connecting shows "Walls" and builds the lists behind the wait window, which is gone after.
    EXPECT_EQ(spy.shown, (std::vector<std::string>{"Creating object lists...", "Creating final image lists..."}));
    EXPECT_TRUE(spy.visible);
    EXPECT_FALSE(GetPsyched->isVisible());
    EXPECT_TRUE(G->ListsReady);
    EXPECT_EQ(G->EditMode, 1);

    struct Case {
        int mode;
        QListWidget* view;
        const std::vector<EListItem>& items;
        const std::vector<QImage>& images;
    };
    const Case cases[] = {
        {1, pick().WallView, ListManager->WallList(), ListManager->WallImages},
        {2, pick().ObjectView, ListManager->ObjectList(), ListManager->ObjectImages},
        {3, pick().FloorView, ListManager->FloorList(), ListManager->FloorImages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_FALSE(c.items.empty());
        // The loop uses one index for both the view and the list, so their lengths have to agree
        // first.
        ASSERT_EQ(c.view->count(), static_cast<int>(c.items.size()));
        for (int i = 0; i < c.view->count(); ++i) {
            const EListItem& item = c.items[static_cast<std::size_t>(i)];
            EXPECT_EQ(c.view->item(i)->text().toStdString(), item.description);
            // The expected picture is drawn from the entry's own colours and graphic type, which
            // ties the icon to the row beside it.
            EXPECT_EQ(IconImage(c.view->item(i)), Symbol(14, item.foreground, item.background, item.graphicType))
                << item.description;
        }
    }
    // Rows of the shipped WL1 type and of Floor.db, by their published symbols.
    struct Known {
        QListWidget* view;
        const char* text;
        int fg, bg, gt;
    };
    // Fixed numbers, independent of the loaded lists: the loop above would also pass if list and
    // icon were wrong in the same way. "Door, horizontal", for example, must be drawn with
    // foreground 14, background 0 and graphic type 5.
    const Known known[] = {
        {pick().WallView, "Door, horizontal", 14, 0, 5},
        {pick().WallView, "Grey stone, banner", 7, 9, 2},
        {pick().ObjectView, "Player start, south", 14, 1, 17},
        {pick().ObjectView, "Chandelier", 11, 0, 8},
    };
    for (const Known& k : known) {
        const auto found = k.view->findItems(QString::fromLatin1(k.text), Qt::MatchExactly);
        // The description must be unique, or front() could pick the wrong entry.
        ASSERT_EQ(found.size(), 1) << k.text;
        EXPECT_EQ(IconImage(found.front()), Symbol(14, k.fg, k.bg, k.gt)) << k.text;
    }
    // Selected entries keep their symbol.
    ClickItem(pick().WallView, 3, Qt::LeftButton);
    EXPECT_TRUE(pick().WallView->item(3)->isSelected());
    // By default Qt tints an icon's pixmap in selected mode, so this equality holds only if the
    // entry brings its own picture for that mode.
    EXPECT_EQ(pick()
                  .WallView->item(3)
                  ->icon()
                  .pixmap(14, 14, QIcon::Selected)
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32),
              IconImage(pick().WallView->item(3)));
}

TEST_F(TypePagesTest, ClicksSetEachModesButtonChoicesAndPreviews) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    // left and right point at the fields in G, so each check after a click reads the value of that
    // moment.
    struct Case {
        const char* tab;
        int mode;
        QListWidget* view;
        int* left;
        int* right;
        TPaintBox* leftBox;
        TPaintBox* rightBox;
    };
    const Case cases[] = {
        {"Map", 1, pick().WallView, &G->WallLeft, &G->WallRight, pick().WallLeftPaint, pick().WallRightPaint},
        {"Object", 2, pick().ObjectView, &G->ObjectLeft, &G->ObjectRight, pick().ObjLeftPaint, pick().ObjRightPaint},
        {"Floor", 3, pick().FloorView, &G->FloorLeft, &G->FloorRight, pick().FloorLeftPaint, pick().FloorRightPaint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ShowTab(c.tab);
        EXPECT_EQ(G->EditMode, c.mode);
        // Before any click both buttons carry the first entry.
        EXPECT_EQ(Grab(c.leftBox), Preview(c.leftBox, ListManager->ItemAt(0, c.mode)));
        EXPECT_EQ(Grab(c.rightBox), Preview(c.rightBox, ListManager->ItemAt(0, c.mode)));

        const int last = c.view->count() - 1;
        ClickItem(c.view, last, Qt::LeftButton);
        EXPECT_EQ(*c.left, last);
        // The left click must leave the right button's choice at 0; the right click below must
        // likewise leave the left one at last.
        EXPECT_EQ(*c.right, 0);
        ClickItem(c.view, 5, Qt::RightButton);
        EXPECT_EQ(*c.left, last);
        EXPECT_EQ(*c.right, 5);
        EXPECT_EQ(Grab(c.leftBox), Preview(c.leftBox, ListManager->ItemAt(last, c.mode)));
        EXPECT_EQ(Grab(c.rightBox), Preview(c.rightBox, ListManager->ItemAt(5, c.mode)));
        // Shows that the two boxes really differ, which two empty or equally painted boxes would
        // not.
        EXPECT_NE(Grab(c.leftBox), Grab(c.rightBox));

        // A press beside the entries picks nothing.
        QTest::mouseClick(c.view->viewport(), Qt::LeftButton, {},
                          QPoint(c.view->viewport()->width() - 3, c.view->viewport()->height() - 3));
        EXPECT_EQ(*c.left, last);
        EXPECT_TRUE(c.view->selectedItems().isEmpty());
    }
    // Disconnected, the previews show nothing.
    Manager->Disconnect();
    ASSERT_EQ(G->ConnectState, 0);
    // The same ground that Preview starts from, with no item painted on it.
    QImage blank(pick().WallLeftPaint->size(), QImage::Format_RGB32);
    blank.fill(pick().WallLeftPaint->palette().color(QPalette::Window));
    EXPECT_EQ(Grab(pick().WallLeftPaint), blank);
}

TEST_F(TypePagesTest, TheSymbolsPageWritesTheRowAndTheListsFollowOnTheNextMapPage) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    ShowTab("Advanced");
    // Button 1 selects the object plane, the rows with IsAMap = 'False'. Only there is the object
    // state enabled.
    ClickRadio(symbols().Editmode->Button(1));
    ASSERT_EQ(symbols().Editmode->ItemIndex(), 1);
    EXPECT_TRUE(symbols().ObjectState->isEnabled());

    const int row = RowOf(symbols().SymbolGrid, QStringLiteral("Guard, east, level 1"));
    ASSERT_GE(row, 0);
    ClickRow(symbols().SymbolGrid, row);
    // A reference to the page's own table, whose current record follows the clicked row. The
    // assertion below makes sure of that before the key is taken from it.
    platform::Table& t = TypesManager->Table1;
    ASSERT_EQ(t.AsString("Description"), "Guard, east, level 1");
    // Key finds the record in the file again, while ID is the code by which the list manager knows
    // the entry.
    const long long key = t.AsInteger("Key");
    const int code = static_cast<int>(t.AsInteger("ID"));
    const Record before = ReadRecord(tables.path(), key);
    // The page shows the row.
    EXPECT_EQ(symbols().ColorGrid1->ForegroundIndex(), before.fg);
    EXPECT_EQ(symbols().ColorGrid1->BackgroundIndex(), before.bg);
    EXPECT_EQ(symbols().Symbolgraphictype->ItemIndex(), before.gt);
    EXPECT_EQ(symbols().ObjectState->ItemIndex(), before.state);
    EXPECT_EQ(Grab(symbols().BigSymbol),
              Symbol(98, static_cast<int>(before.fg), static_cast<int>(before.bg), static_cast<int>(before.gt)));
    // The new values must differ from the old ones, or the checks after the clicks would pass
    // without anything being written.
    ASSERT_NE(before.fg, 9);
    ASSERT_NE(before.gt, 10);
    ASSERT_NE(before.state, 2);

    const int listPos = ListManager->IndexOfCode(code, 2);
    // Kept from before the edit, to show later that the pick list has not moved yet.
    const QImage oldImage = IconImage(pick().ObjectView->item(listPos));

    // The left button sets the foreground and the right one the background, here 9 and 2.
    QTest::mouseClick(symbols().ColorGrid1, Qt::LeftButton, {}, symbols().ColorGrid1->CellCentre(9));
    QTest::mouseClick(symbols().ColorGrid1, Qt::RightButton, {}, symbols().ColorGrid1->CellCentre(2));
    ClickRadio(symbols().Symbolgraphictype->Button(10));
    ClickRadio(symbols().ObjectState->Button(2));

    // No save step comes between the clicks and this read, so each click must have reached the
    // table file by itself.
    const Record after = ReadRecord(tables.path(), key);
    EXPECT_EQ(after.fg, 9);
    EXPECT_EQ(after.bg, 2);
    EXPECT_EQ(after.gt, 10);
    EXPECT_EQ(after.state, 2);
    EXPECT_EQ(Grab(symbols().BigSymbol), Symbol(98, 9, 2, 10));
    // The edit only marks the lists as out of date. They are brought up to date when ShowTab below
    // opens a map page.
    EXPECT_FALSE(G->ListsReady);
    // The pick list changes only on the next visit to a map page.
    EXPECT_EQ(IconImage(pick().ObjectView->item(listPos)), oldImage);
    ShowTab("Object");
    EXPECT_TRUE(G->ListsReady);
    EXPECT_EQ(IconImage(pick().ObjectView->item(listPos)), Symbol(14, 9, 2, 10));
    // The category is the Objectstate written above, so the new lists carry the edit as well as
    // the new picture.
    EXPECT_EQ(ListManager->ObjectCategory(code), 2);
    EXPECT_EQ(ListManager->ObjectSymbol(code).foreground, 9);
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(TypePagesTest, BrowsingRowsMovesTheControlsAndWritesNothing) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    ShowTab("Advanced");
    ClickRadio(symbols().Editmode->Button(1));
    platform::Table& t = TypesManager->Table1;
    // Row 60 is the highest one clicked and counts from 0, so at least 61 rows are needed.
    ASSERT_GT(t.RecordCount(), 60);
    // Rows with other colours than their neighbours: player starts, statics, turning points, guards.
    for (int row : {0, 10, 40, 55, 60}) {
        SCOPED_TRACE(row);
        ClickRow(symbols().SymbolGrid, row);
        // The row is read from the file after the click, so the controls are compared with what is
        // stored and not with the page's own copy.
        const Record shown = ReadRecord(tables.path(), t.AsInteger("Key"));
        EXPECT_EQ(symbols().ColorGrid1->ForegroundIndex(), shown.fg);
        EXPECT_EQ(symbols().ColorGrid1->BackgroundIndex(), shown.bg);
        EXPECT_EQ(symbols().Symbolgraphictype->ItemIndex(), shown.gt);
        EXPECT_EQ(G->SymbolFgColor, shown.fg);
        // The lock must be off again once the row is shown.
        EXPECT_FALSE(G->ColorGridLock);
    }
    // Markers (drawn, never counted) show as the sixth object state.
    ClickRow(symbols().SymbolGrid, RowOf(symbols().SymbolGrid, QStringLiteral("Turning point, east")));
    // Indexes start at 0, so the sixth state is 5.
    EXPECT_EQ(symbols().ObjectState->ItemIndex(), 5);
    EXPECT_EQ(symbols().ObjectState->Button(5)->text(), "Marker");
    // "Next" and "Prior" move the row and the grid's selection with it.
    ClickRow(symbols().SymbolGrid, 3);
    // From row 3, one step forward gives 4; the two steps back below pass 3 and end at 2. After
    // each move the table's record is compared with the grid's row, since both must move together.
    QTest::mouseClick(symbols().BitBtn3, Qt::LeftButton);
    EXPECT_EQ(symbols().SymbolGrid->currentRow(), 4);
    EXPECT_EQ(t.AsString("Description"), symbols().SymbolGrid->item(4, 0)->text().toStdString());
    QTest::mouseClick(symbols().BitBtn2, Qt::LeftButton);
    QTest::mouseClick(symbols().BitBtn2, Qt::LeftButton);
    EXPECT_EQ(symbols().SymbolGrid->currentRow(), 2);
    EXPECT_EQ(t.AsString("Description"), symbols().SymbolGrid->item(2, 0)->text().toStdString());
    // Browsing wrote nothing: the lists are still valid and the table equals the shipped one.
    EXPECT_TRUE(G->ListsReady);
    platform::Table shipped, copy;
    ASSERT_TRUE(shipped.Open(G->ProgramDir, "Table.db"));
    ASSERT_TRUE(copy.Open(tables.path().string(), "Table.db"));
    // The loop below ends with the shipped table alone, so a difference in length has to be ruled
    // out first.
    ASSERT_EQ(shipped.RecordCount(), copy.RecordCount());
    // Both tables are walked in step, record by record, and compared in the four fields that the
    // page can edit.
    for (shipped.First(), copy.First(); !shipped.Eof(); shipped.Next(), copy.Next())
        for (const char* f : {"Sym_VG", "Sym_HG", "Sym_GT", "Objectstate"})
            ASSERT_EQ(shipped.AsInteger(f), copy.AsInteger(f)) << f << " of " << shipped.AsString("Description");
}

TEST_F(TypePagesTest, ThePageChangeFiltersTheTablesForEachPage) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    const std::string type = "GameType = " + std::to_string(G->GameType);
    // The expected row counts come from the lists built on connecting, so no table size is written
    // into the test.
    const int walls = static_cast<int>(ListManager->WallList().size());
    const int objects = static_cast<int>(ListManager->ObjectList().size());
    struct Case {
        const char* tab;
        int editMode;  // -1: the group is left alone
        std::string filter;
        int rows;
        bool stateEnabled;
    };
    // The order matters: "Floor" follows the object plane of "Advanced", so its case shows that
    // leaving the page drops the IsAMap part and brings back walls + objects rows.
    const Case cases[] = {
        {"Map", -1, type, walls + objects, false},
        {"Advanced", 0, type + " and IsAMap = 'True'", walls, false},
        {"Advanced", 1, type + " and IsAMap = 'False'", objects, true},
        {"Floor", -1, type, walls + objects, true},
        {"Objecttypes", -1, type, walls + objects, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.editMode));
        ShowTab(c.tab);
        if (c.editMode >= 0)
            ClickRadio(symbols().Editmode->Button(c.editMode));
        EXPECT_EQ(TypesManager->Table1.Filter(), c.filter);
        EXPECT_TRUE(TypesManager->Table1.Filtered());
        EXPECT_EQ(TypesManager->Table1.RecordCount(), c.rows);
        EXPECT_EQ(TypesManager->Types.Filter(), "BaseType = 10");
        // Moving through the data must be enabled again after each page change.
        EXPECT_TRUE(TypesManager->DataMoveEnabled);
        if (c.editMode >= 0) {
            EXPECT_EQ(symbols().SymbolGrid->rowCount(), c.rows);
            // The state column is compared only for the cases that click the group; in the others
            // it has no effect.
            EXPECT_EQ(symbols().ObjectState->isEnabled(), c.stateEnabled);
            // The page shows the first row of the plane.
            EXPECT_EQ(symbols().SymbolGrid->currentRow(), 0);
            EXPECT_EQ(G->SymbolGraphicType, TypesManager->Table1.AsInteger("Sym_GT"));
        }
    }
    // The loop ended on "Objecttypes", so the types grid is the one now in view.
    EXPECT_EQ(symbols().TypesGrid->rowCount(), 1);
    EXPECT_EQ(symbols().TypesGrid->item(0, 0)->text(), "Wolfenstein 3D shareware (WL1)");
}

TEST_F(TypePagesTest, ANewTypeFromTheObjecttypesPageBecomesCurrentAndThePageSwitchesBack) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    const int shipped = G->GameType;
    ShowTab("Objecttypes");
    // Has to be armed before the click below, which opens the dialog and returns only after it has
    // closed.
    WhenModal<TNewObjectType>([](TNewObjectType* d) {
        EXPECT_EQ(d->StaticText1->text(), "Wolfenstein 10 levels (WL1)");
        // With the old text selected, the typed name replaces it instead of being added to it.
        d->Edit1->selectAll();
        QTest::keyClicks(d->Edit1, QStringLiteral("My castle"));
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(symbols().BitBtn1, Qt::LeftButton);
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "New type registered successfully!");
    EXPECT_NE(G->GameType, shipped);
    EXPECT_EQ(G->TypeDescription, "My castle");
    // The grid lists both WL1 types with the new one chosen; the table shows its rows.
    ASSERT_EQ(symbols().TypesGrid->rowCount(), 2);
    EXPECT_EQ(symbols().TypesGrid->item(symbols().TypesGrid->currentRow(), 0)->text(), "My castle");
    EXPECT_EQ(TypesManager->Table1.Filter(), "GameType = " + std::to_string(G->GameType));
    // The new type must have a row for each wall and object entry, the same number as the lists
    // hold.
    EXPECT_EQ(TypesManager->Table1.RecordCount(),
              static_cast<int>(ListManager->WallList().size() + ListManager->ObjectList().size()));

    // Picking the shipped type again ("Prior") makes it current and the lists out of date.
    ShowTab("Map");
    // Opening the map page brings the lists up to date for the new type. Without this, the false
    // expected further down would prove nothing.
    ASSERT_TRUE(G->ListsReady);
    ShowTab("Objecttypes");
    QTest::mouseClick(symbols().BitBtn7, Qt::LeftButton);
    EXPECT_EQ(G->GameType, shipped);
    EXPECT_EQ(G->TypeDescription, "Wolfenstein 3D shareware (WL1)");
    EXPECT_FALSE(G->ListsReady);
    EXPECT_EQ(symbols().TypesGrid->currentRow(), 0);
    // One step forward from row 0 leads to the new type again. The click on row 0 then shows that
    // choosing in the grid works like the buttons.
    QTest::mouseClick(symbols().BitBtn8, Qt::LeftButton);
    EXPECT_EQ(G->TypeDescription, "My castle");
    ClickRow(symbols().TypesGrid, 0);
    EXPECT_EQ(G->GameType, shipped);
    ShowTab("Object");
    // The map page brings the lists up to date once more, now for the shipped type.
    EXPECT_TRUE(G->ListsReady);
    EXPECT_EQ(TypesManager->Table1.Filter(), "GameType = " + std::to_string(shipped));
}

// With unusable tables the game connects, every page opens empty and nothing crashes.
TEST_F(TypePagesTest, WithoutUsableTablesThePagesStayEmpty) {
    REQUIRE_SHAREWARE();
    // Closed after the fixture has set them up and before connecting, so the connection already
    // finds no usable tables.
    TypesManager->CloseTables();
    ConnectShareware();
    // "Map" stands at both ends, so the first page is also entered again after the others. On none
    // of them may the lists become ready or the wait window stay open.
    for (const char* tab : {"Map", "Object", "Floor", "Advanced", "Objecttypes", "Map"}) {
        SCOPED_TRACE(tab);
        ShowTab(tab);
        EXPECT_FALSE(G->ListsReady);
        EXPECT_FALSE(GetPsyched->isVisible());
    }
    EXPECT_EQ(pick().WallView->count(), 0);
    EXPECT_EQ(pick().ObjectView->count(), 0);
    QTest::mouseClick(pick().WallView->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // A click in an empty list has no entry to pick, so the choice keeps its start value.
    EXPECT_EQ(G->WallLeft, 0);
    ShowTab("Advanced");
    EXPECT_EQ(symbols().SymbolGrid->rowCount(), 0);
    ClickRadio(symbols().Editmode->Button(1));
    // These clicks have no expectation of their own: with no row to move to or edit, they must
    // simply come back.
    QTest::mouseClick(symbols().BitBtn3, Qt::LeftButton);
    QTest::mouseClick(symbols().ColorGrid1, Qt::LeftButton, {}, symbols().ColorGrid1->CellCentre(4));
    ClickRadio(symbols().Symbolgraphictype->Button(3));
    ShowTab("Objecttypes");
    EXPECT_EQ(symbols().TypesGrid->rowCount(), 0);
    QTest::mouseClick(symbols().BitBtn8, Qt::LeftButton);
    QTest::mouseClick(symbols().BitBtn1, Qt::LeftButton);
    // The count covers the whole test, so the earlier clicks must have stayed silent and only the
    // attempt to register a type may report.
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "The object type tables are not available.");
    EXPECT_EQ(G->ConnectState, 1);
}

// The dialogs pass what the user entered and chose; the flow's checks are the headless code's.
TEST_F(TypePagesTest, TheRegistrationDialogsPassTheInputAndCancelStopsTheFlow) {
    struct BaseText {
        int levels;
        const char* text;
    };
    for (const BaseText& b :
         {BaseText{10, "Wolfenstein 10 levels (WL1)"}, BaseText{21, "Spear Of Destiny 20 levels (SOD)"},
          BaseText{60, "Wolfenstein 60 levels (WL6)"}, BaseText{7, "This is a user-defined type"}}) {
        // No game is connected here. The level count alone decides the dialog's text: 10, 21 and
        // 60 have their own, and 7 falls to the user-defined one.
        G->LevelCount = b.levels;
        QString shown;
        WhenModal<TNewObjectType>([&shown](TNewObjectType* d) {
            shown = d->StaticText1->text();
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        });
        // Cancelling in the callback is what makes this false. The text is captured by reference
        // and compared after the dialog has closed.
        EXPECT_FALSE(TypeDialogs->ShowNewObjectType());
        EXPECT_EQ(shown, b.text);
    }

    // A user-defined game of 7 levels: name, then the template SOD.
    G->LevelCount = 7;
    int offered = -1;
    WhenModal<TNewObjectType>([&offered](TNewObjectType* d) {
        d->Edit1->clear();
        QTest::keyClicks(d->Edit1, QStringLiteral("Seven levels"));
        // Armed inside the first callback, because the template dialog appears only after the name
        // is accepted, and before the Return key below sets that off.
        WhenModal<TObjBaseSelect>([&offered](TObjBaseSelect* s) {
            offered = s->RadioGroup1->ItemIndex();
            // Button 2 stands for the SOD template; the row count of default_sod.db is compared
            // with the result below.
            ClickRadio(s->RadioGroup1->Button(2));
            QTest::mouseClick(s->BitBtn1, Qt::LeftButton);
        });
        QTest::keyClick(d->Edit1, Qt::Key_Return);  // OK is the default button
    });
    ASSERT_TRUE(RegisterNewType());
    // The template choice starts at the first button even though the callback then picks another.
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(G->TypeDescription, "Seven levels");
    platform::Table sod, made;
    ASSERT_TRUE(sod.Open(tables.path().string(), "default_sod.db"));
    ASSERT_TRUE(made.Open(tables.path().string(), "Table.db"));
    ASSERT_TRUE(made.SetFilter("GameType = " + std::to_string(G->GameType)));
    // Leaves only the new type's rows in the count, which must equal the whole template.
    made.SetFiltered(true);
    EXPECT_EQ(made.RecordCount(), sod.RecordCount());

    // The edit keeps its text; the template choice starts at "WL1" again; cancelling it is refused.
    messages.sink.shown.clear();
    // Counts with the filter off, so that types of any base are included. The later counts switch
    // it off again to compare the same set.
    const int typesBefore = [] {
        TypesManager->Types.SetFiltered(false);
        return TypesManager->Types.RecordCount();
    }();
    QString kept;
    // Set back to -1, or the 0 from the first run could pass for an answer of the second dialog.
    offered = -1;
    WhenModal<TNewObjectType>([&](TNewObjectType* d) {
        kept = d->Edit1->text();
        d->Edit1->setText(QStringLiteral("Another"));
        WhenModal<TObjBaseSelect>([&offered](TObjBaseSelect* s) {
            offered = s->RadioGroup1->ItemIndex();
            // The name was accepted but the template is refused, so the flow must stop with a
            // message and leave the number of types as it was.
            QTest::mouseClick(s->BitBtn2, Qt::LeftButton);
        });
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    EXPECT_FALSE(RegisterNewType());
    EXPECT_EQ(kept, "Seven levels");
    EXPECT_EQ(offered, 0);
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "You must NOT cancel this dialog box!");
    TypesManager->Types.SetFiltered(false);
    EXPECT_EQ(TypesManager->Types.RecordCount(), typesBefore);

    // Cancel in the name dialog ends the flow without a message.
    messages.sink.shown.clear();
    // No second callback is armed, since a cancelled name must not lead on to the template dialog.
    WhenModal<TNewObjectType>([](TNewObjectType* d) { QTest::mouseClick(d->BitBtn2, Qt::LeftButton); });
    EXPECT_FALSE(RegisterNewType());
    EXPECT_TRUE(messages.sink.shown.empty());
    TypesManager->Types.SetFiltered(false);
    EXPECT_EQ(TypesManager->Types.RecordCount(), typesBefore);
}

// In the pick lists two entries look alike only when they are one kind at other difficulties.
TEST(ShippedSymbols, EntriesOfDifferentKindsLookDifferent) {
    const std::string folder = ProgramFolder();
    for (const char* file : {"default_wl1.db", "default_wl6.db", "default_sod.db", "Floor.db"}) {
        SCOPED_TRACE(file);
        platform::Table t;
        ASSERT_TRUE(t.Open(folder, file)) << t.LastError();
        // Maps what decides a symbol's look to the first kind that uses it. It is made anew for
        // each file, so entries are compared only within one table.
        std::map<std::tuple<bool, long long, long long, long long>, std::string> kinds;
        int rows = 0;
        for (t.First(); !t.Eof(); t.Next(), ++rows) {
            // The field is asked for first, so a table without IsAMap can be read too; its rows
            // then count as not being map entries.
            const bool map = t.HasField("IsAMap") && t.AsBoolean("IsAMap");
            // Arrows and triangles take the direction modulo 8 or 4.
            const long long gt = t.AsInteger("Sym_GT");
            // For graphic type 16 a value of 9 becomes 1 and looks like 1; for type 17 a value of
            // 6 becomes 2. Other types keep the value as it is.
            const long long bg = gt == 16   ? t.AsInteger("Sym_HG") % 8
                                 : gt == 17 ? t.AsInteger("Sym_HG") % 4
                                            : t.AsInteger("Sym_HG");
            std::string kind = t.AsString("Description");
            // "Guard, east, level 1" becomes "Guard, east", so the difficulties of one kind may
            // share a symbol. The last match is cut, and a description without one stays whole.
            if (const auto at = kind.rfind(", level "); at != std::string::npos)
                kind.erase(at);
            // emplace() keeps an entry that is already there, so it->second is the first kind with
            // this look and fresh tells whether that is the current row.
            const auto [it, fresh] = kinds.emplace(std::tuple{map, t.AsInteger("Sym_VG"), bg, gt}, kind);
            EXPECT_TRUE(fresh || it->second == kind) << '"' << kind << "\" looks like \"" << it->second << '"';
        }
        // A table with hardly any rows would pass the loop without having compared much.
        EXPECT_GT(rows, 30);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The pick lists with the game's images and the filter box, driven as a user drives them.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <set>

#include "UiTestSupport.h"
#include "lifecycle/DisplayPalette.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/Symbols.h"
#include "mapeditor/ZoomedMap.h"
#include "resources/EChunk.h"
#include "ui/DataControls.h"
#include "ui/EditorSettings.h"
#include "ui/MapPage.h"
#include "ui/PickPages.h"
#include "ui/PickPictures.h"
#include "ui/TForm1.h"

namespace {

// This has to be the key under which the program stores the toggle. SetUp and TearDown remove it,
// and a different key here would let one test's choice leak into the next.
const QString kSettingKey = QStringLiteral("PickLists/pictures");

// Two QImages are equal only if their formats match too, so both sides of a comparison go through
// the same conversion. Argb keeps transparency for checking icons, while Rgb is for what is drawn
// opaque.
QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }
QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
QImage Grab(QWidget* w) { return Rgb(w->grab().toImage()); }

// QIcon may return a smaller pixmap than requested but doesn't enlarge one, so a test that cuts
// pieces out of the icon checks its size first.
QImage IconOf(const QListWidgetItem* item, QSize size) { return Argb(item->icon().pixmap(size).toImage()); }

// The entry's code is compared with the one asked for, so an index that belongs to another entry
// gives null instead of a wrong row. The index also serves as the row, which relies on the view
// keeping the order of ListManager's list, hidden rows included.
QListWidgetItem* ItemOfCode(QListWidget* view, int code, int mode) {
    const EListItem* item = ListManager->ItemAt(ListManager->IndexOfCode(code, mode), mode);
    if (!item || item->code != code)
        return nullptr;
    return view->item(ListManager->IndexOfCode(code, mode));
}

void ClickItem(QListWidget* view, QListWidgetItem* item, Qt::MouseButton button) {
    ASSERT_NE(item, nullptr);
    // An item outside the visible part has no place that could be clicked, so it is scrolled into
    // view first. Its rectangle is in viewport coordinates, which is why the click goes to the
    // viewport and not to the list.
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), button, {}, view->visualItemRect(item).center());
}

// Entries that share a text count once in the set, so comparing its size with the number of
// entries works only while the texts differ.
std::set<std::string> Shown(const QListWidget* view) {
    std::set<std::string> shown;
    for (int i = 0; i < view->count(); ++i)
        if (!view->item(i)->isHidden())
            shown.insert(view->item(i)->text().toStdString());
    return shown;
}

// The preview of a list item as its box shows it without pictures.
QImage Preview(QWidget* box, const EListItem* item) {
    // The image has the size, background and format of a grabbed box, because a difference in just
    // one of them would make the comparison fail.
    QImage want(box->size(), QImage::Format_RGB32);
    want.fill(box->palette().color(QPalette::Window));
    PaintToThat(want, item);
    return want;
}

}  // namespace

// Each test starts with pictures off and leaves the setting as it found it.
class PickPicturesTest : public WindowTest {
protected:
    void SetUp() override {
        // The setting is removed before the window is set up, so that the window finds no stored
        // choice and starts with pictures off.
        EditorSettings()->remove(kSettingKey);
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        // Removal comes last, so that nothing stored while the window is being torn down stays
        // behind.
        EditorSettings()->remove(kSettingKey);
    }
    // The pages are looked up through window on each call, because the test of the remembered
    // toggle replaces the window and a stored reference would then dangle.
    TPickPages& pick() { return *window->PickPages; }
    void ShowTab(const char* name) {
        window->MainPage->setCurrentWidget(window->MainPage->findChild<QWidget*>(QString::fromLatin1(name)));
    }
    void Type(QLineEdit* box, const QString& text) {
        // The old text is deleted by key and the new one typed, so the box emits the signals of
        // real editing. An empty text just clears the filter.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

TEST_F(PickPicturesTest, PicturesShowEachCodesWallPageOrSpriteBesideItsSymbol) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    ASSERT_FALSE(pick().WallBar->Pictures->isChecked());
    // The click lands near the left edge, on the check mark. A checkbox can be wider than its mark
    // and label, and a click in the middle might then miss both.
    QTest::mouseClick(pick().WallBar->Pictures, Qt::LeftButton, {}, QPoint(8, pick().WallBar->Pictures->height() / 2));
    ASSERT_TRUE(pick().PicturesShown());
    EXPECT_TRUE(pick().ObjectBar->Pictures->isChecked()) << "one toggle for all three lists";
    EXPECT_TRUE(pick().FloorBar->Pictures->isChecked());
    EXPECT_TRUE(EditorSettings()->value(kSettingKey).toBool());

    // The door pages are the last kDoorPages wall pages, so their numbers are counted from the end
    // and follow the number of pages in the connected game.
    const int doorPages = Manager->Vswap.WallCount - kDoorPages;
    struct Case {
        QListWidget* view;
        int mode, code;
        const ChunkList& pages;
        int page;  // -1: no picture
    };
    // Each plain wall has two pages, and the first is shown: code 1 gives (1 - 1) * 2 = 0 and code
    // 2 gives 2. The sprites here are the code minus 21, so 23 gives 2 and 27 gives 6. Doors are
    // given relative to the first door page.
    const Case cases[] = {
        {pick().WallView, 1, 1, Manager->Vswap.WallList, 0},
        {pick().WallView, 1, 2, Manager->Vswap.WallList, 2},
        {pick().WallView, 1, 90, Manager->Vswap.WallList, doorPages + 1},   // a vertical door
        {pick().WallView, 1, 101, Manager->Vswap.WallList, doorPages + 4},  // the elevator door
        {pick().ObjectView, 2, 23, Manager->Vswap.SpriteList, 2},           // the puddle
        {pick().ObjectView, 2, 27, Manager->Vswap.SpriteList, 6},           // the chandelier
        {pick().ObjectView, 2, 19, Manager->Vswap.SpriteList, -1},          // a player start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QListWidgetItem* item = ItemOfCode(c.view, c.code, c.mode);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(c.view->iconSize(), kPickIconSize);
        const QImage icon = IconOf(item, kPickIconSize);
        ASSERT_EQ(icon.size(), kPickIconSize);
        const QImage picture = icon.copy(0, 0, kPickPictureSide, kPickPictureSide);
        const std::vector<QImage>& symbols = c.mode == 1 ? ListManager->WallImages : ListManager->ObjectImages;
        // The symbol is 14 pixels square and centred on the height of the picture: with a side of
        // 32 it would start at (32 - 14) / 2 = 9. The symbol images are in the order of the rows,
        // so the item's row picks the right one.
        EXPECT_EQ(Rgb(icon.copy(kPickSymbolLeft, (kPickPictureSide - 14) / 2, 14, 14)),
                  Rgb(symbols[static_cast<std::size_t>(c.view->row(item))]))
            << "the symbol stays beside the picture";
        if (c.page < 0) {
            // A pixel of 0 in ARGB32 is fully transparent, so the place of the picture was left
            // empty rather than painted black.
            EXPECT_EQ(picture.pixel(kPickPictureSide / 2, kPickPictureSide / 2), 0u) << "nothing to show";
            continue;
        }
        const EChunk* page = VswapPage(c.pages, c.page);
        ASSERT_NE(page, nullptr);
        const QImage want = c.mode == 1 ? ShrunkWall(*page, kPickPictureSide) : ShrunkSprite(*page, kPickPictureSide);
        EXPECT_EQ(picture, Argb(want));
        // The neighbouring page must look different. Otherwise a picture taken from one page too
        // far would pass the check above.
        const EChunk* other = VswapPage(c.pages, c.page + 1);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(picture,
                  Argb(c.mode == 1 ? ShrunkWall(*other, kPickPictureSide) : ShrunkSprite(*other, kPickPictureSide)));
        if (c.mode == 2) {
            EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "around the sprite the list shows through";
        }
    }
    // Floor codes show the game's floor colour.
    const QImage floor =
        IconOf(ItemOfCode(pick().FloorView, 108, 3), kPickIconSize).copy(0, 0, kPickPictureSide, kPickPictureSide);
    // The palette entry holds only the colour, so full opacity is added for the comparison. Two
    // opposite corners stand for the whole square.
    EXPECT_EQ(floor.pixel(0, 0), 0xFF000000 | kDisplayColors[0x19]);
    EXPECT_EQ(floor.pixel(kPickPictureSide - 1, kPickPictureSide - 1), floor.pixel(0, 0));

    // The buttons' previews show the chosen code's picture before its symbol and description.
    ClickItem(pick().WallView, ItemOfCode(pick().WallView, 2, 1), Qt::LeftButton);
    // The left button sets the left choice and the right button the right one, so the two previews
    // get different pictures, a plain wall and a door.
    ClickItem(pick().WallView, ItemOfCode(pick().WallView, 90, 1), Qt::RightButton);
    struct PreviewCase {
        TPaintBox* box;
        int page;
    };
    for (const PreviewCase& p :
         {PreviewCase{pick().WallLeftPaint, 2}, PreviewCase{pick().WallRightPaint, doorPages + 1}}) {
        SCOPED_TRACE(p.page);
        const QImage shown = Grab(p.box);
        // A box lower than the picture would make top negative, and the copy below would reach
        // outside the image.
        ASSERT_GE(shown.height(), kPickPictureSide);
        const int top = (shown.height() - kPickPictureSide) / 2;
        EXPECT_EQ(shown.copy(0, top, kPickPictureSide, kPickPictureSide),
                  Rgb(ShrunkWall(*VswapPage(Manager->Vswap.WallList, p.page), kPickPictureSide)));
    }

    // Off again, the lists show their symbols alone and the previews as before.
    QTest::mouseClick(pick().ObjectBar->Pictures, Qt::LeftButton, {},
                      QPoint(8, pick().ObjectBar->Pictures->height() / 2));
    // The toggle is switched off at another list's bar than the one that switched it on, which
    // shows that the bars share one state in both directions.
    EXPECT_FALSE(pick().PicturesShown());
    EXPECT_FALSE(pick().WallBar->Pictures->isChecked());
    EXPECT_EQ(pick().WallView->iconSize(), QSize(14, 14));
    const int row = ListManager->IndexOfCode(1, 1);
    EXPECT_EQ(Rgb(IconOf(pick().WallView->item(row), QSize(14, 14))),
              Rgb(ListManager->WallImages[static_cast<std::size_t>(row)]));
    EXPECT_EQ(Grab(pick().WallLeftPaint), Preview(pick().WallLeftPaint, ListManager->ItemAt(G->WallLeft, 1)));
}

TEST_F(PickPicturesTest, TheToggleIsRememberedBetweenRuns) {
    pick().WallBar->Pictures->click();
    ASSERT_TRUE(pick().PicturesShown());
    ExitByMenu();
    ASSERT_TRUE(window->ShutDown());
    // The new window is complete before the assignment destroys the old one. It can only know the
    // choice from the stored setting, as nothing else is handed over to it.
    window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(pick().PicturesShown());
    EXPECT_TRUE(pick().FloorBar->Pictures->isChecked());
    EXPECT_EQ(pick().ObjectView->iconSize(), kPickIconSize);
}

TEST_F(PickPicturesTest, TheFilterKeepsEntriesByTextOrByCode) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    using Names = std::set<std::string>;
    struct Case {
        const char* tab;
        QListWidget* view;
        QLineEdit* filter;
        const char* text;
        Names shown;
    };
    // A filter that is a number, with spaces around it ignored, matches the code exactly: 3 finds
    // only code 3, and 999 finds nothing. Other text matches part of the description regardless of
    // case. The same 27 finds a wall in one list and an object in another, since codes are looked
    // up per list.
    const Case cases[] = {
        {"Map", pick().WallView, pick().WallBar->Filter, "27", {"Grey stone 3"}},
        {"Map", pick().WallView, pick().WallBar->Filter, "3", {"Grey stone, banner"}},  // code 3, not "Grey stone 3"
        {"Object", pick().ObjectView, pick().ObjectBar->Filter, "27", {"Chandelier"}},
        {"Map",
         pick().WallView,
         pick().WallBar->Filter,
         "silver KEY",
         {"Silver key door, vertical", "Silver key door, horizontal"}},
        {"Map", pick().WallView, pick().WallBar->Filter, " 101 ", {"Elevator door, horizontal"}},
        {"Floor", pick().FloorView, pick().FloorBar->Filter, "108", {"Floor area 108"}},
        {"Floor", pick().FloorView, pick().FloorBar->Filter, "ambush", {"Ambush marker (deaf guards)"}},
        {"Map", pick().WallView, pick().WallBar->Filter, "999", {}},
        {"Map", pick().WallView, pick().WallBar->Filter, "no such wall", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The tab is brought to the front first, so that the keys go to a filter box that is
        // visible, as they would for a user.
        ShowTab(c.tab);
        Type(c.filter, QString::fromLatin1(c.text));
        EXPECT_EQ(Shown(c.view), c.shown);
    }
    // Each list keeps its own filter; emptying it shows every entry again.
    EXPECT_EQ(Shown(pick().ObjectView), Names{"Chandelier"});
    // The last wall filter matched nothing, so this also shows that a list emptied by its filter
    // comes back completely.
    Type(pick().WallBar->Filter, QString());
    EXPECT_EQ(static_cast<std::size_t>(Shown(pick().WallView).size()), ListManager->WallList().size());
}

TEST_F(PickPicturesTest, PickingFromAFilteredListChoosesTheEntryShown) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    ShowTab("Map");
    pick().WallBar->Pictures->click();  // the choice works the same with pictures
    Type(pick().WallBar->Filter, QStringLiteral("door, vertical"));
    // The items are kept as pointers because their place among the visible entries differs from
    // their row, and because they are needed again after the filter is emptied.
    std::vector<QListWidgetItem*> shown;
    for (int i = 0; i < pick().WallView->count(); ++i)
        if (!pick().WallView->item(i)->isHidden())
            shown.push_back(pick().WallView->item(i));
    ASSERT_GE(shown.size(), 3u);
    // The second visible entry goes to the left button and the first to the right. If hidden rows
    // were not counted properly, the codes below would belong to entries at the top of the full
    // list.
    ClickItem(pick().WallView, shown[1], Qt::LeftButton);
    ClickItem(pick().WallView, shown[0], Qt::RightButton);
    // WallLeft and WallRight hold places in the list, not codes, so CodeAt translates them before
    // the comparison.
    EXPECT_EQ(ListManager->CodeAt(G->WallLeft, 1), 92) << "Gold key door, vertical";
    EXPECT_EQ(ListManager->CodeAt(G->WallRight, 1), 90) << "Door, vertical";

    // With the filter emptied every entry shows again and the last pick stays selected.
    Type(pick().WallBar->Filter, QString());
    EXPECT_TRUE(shown[0]->isSelected());
    // The first wall doesn't match the door filter and was hidden until now.
    EXPECT_FALSE(pick().WallView->item(0)->isHidden());
    // Pictures go off again, because Preview draws an entry only in the form without a picture.
    pick().WallBar->Pictures->click();
    EXPECT_EQ(Grab(pick().WallLeftPaint), Preview(pick().WallLeftPaint, ListManager->ItemAt(G->WallLeft, 1)));
    EXPECT_EQ(Grab(pick().WallRightPaint), Preview(pick().WallRightPaint, ListManager->ItemAt(G->WallRight, 1)));
}

TEST_F(PickPicturesTest, TheMapPagesButtonReadoutsShowThePickedCodesPicture) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    ShowTab("Map");
    window->ViewControl->setCurrentWidget(window->ViewEdit);
    // One turn of the event loop lets the layout settle before the plain size is measured, as
    // every later size is compared with it.
    QTest::qWait(0);
    const auto pictureOf = [](const QImage& shown) {
        const int top = (shown.height() - kPickPictureSide) / 2;
        return shown.copy(0, top, kPickPictureSide, kPickPictureSide);
    };
    const QSize plain = MapPage->LeftPrev->size();
    struct Case {
        int left, right;  // wall codes picked with each button
        int leftPage;     // the wall page of the left one
    };
    // Code 17 gives page (17 - 1) * 2 = 32. Each round begins and ends with pictures off, so the
    // second one also shows that the readouts don't keep growing when the toggle is used again.
    for (const Case c : {Case{2, 90, 2}, Case{17, 1, 32}}) {
        SCOPED_TRACE(c.left);
        pick().WallBar->Pictures->click();
        ASSERT_TRUE(pick().PicturesShown());
        ShowTab("Map");
        ClickItem(pick().WallView, ItemOfCode(pick().WallView, c.left, 1), Qt::LeftButton);
        ClickItem(pick().WallView, ItemOfCode(pick().WallView, c.right, 1), Qt::RightButton);
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        // Mode 1 stands for walls, as in the calls to ListManager. In another mode the readouts
        // wouldn't belong to the wall codes just picked.
        ASSERT_EQ(G->EditMode, 1);
        const QImage left = Grab(MapPage->LeftPrev), right = Grab(MapPage->RightPrev);
        ASSERT_GE(left.height(), kPickPictureSide);
        // The readout grows by exactly the distance that the symbol moves to the right, so the
        // description keeps the width it had.
        EXPECT_EQ(MapPage->LeftPrev->width(), plain.width() + kPickSymbolLeft) << "room for the picture, fixed";
        EXPECT_EQ(pictureOf(left), pictureOf(Grab(pick().WallLeftPaint))) << "as the pick page shows it";
        EXPECT_EQ(pictureOf(right), pictureOf(Grab(pick().WallRightPaint)));
        EXPECT_NE(pictureOf(left), pictureOf(right));
        EXPECT_EQ(pictureOf(left), Rgb(ShrunkWall(*VswapPage(Manager->Vswap.WallList, c.leftPage), kPickPictureSide)));

        // Off: the readouts show the symbol and description alone, at their former size.
        pick().WallBar->Pictures->click();
        ASSERT_FALSE(pick().PicturesShown());
        EXPECT_EQ(MapPage->LeftPrev->size(), plain);
        QImage want(plain, QImage::Format_RGB32);
        // The readouts have the button colour behind them, not the window colour that Preview
        // fills in, so the expected image is built here.
        want.fill(MapPage->LeftPrev->palette().color(QPalette::Button));
        PaintToThat(want, ListManager->ItemAt(G->WallLeft, 1));
        EXPECT_EQ(Grab(MapPage->LeftPrev), want);
    }
}

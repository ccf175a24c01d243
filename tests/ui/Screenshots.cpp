// SPDX-License-Identifier: GPL-3.0-or-later
// Captures the editor's windows to PNG files: quorvik_screenshots GAMEDIR OUTDIR.
// GAMEDIR should be a scratch copy (nothing is saved, but the files are opened for writing).
#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QListWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "lifecycle/EManager.h"
#include "platform/MessageBox.h"
#include "lifecycle/Globals.h"
#include "ui/LevelExporter.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "ui/DataControls.h"
#include "ui/PickPages.h"
#include "ui/QuorvikApplication.h"
#include "ui/SymbolPages.h"
#include "ui/TForm1.h"
#include "ui/THelpViewer.h"
#include "ui/TInfodlg.h"
#include "ui/TMegaWarning.h"
#include "ui/TMultiProgress.h"
#include "ui/TOpenFileForm.h"

namespace {

// The output folder, set once by main before the first capture. The capture functions put their
// file names behind it.
QString g_out;
// Positions in the controls, not codes of the game: the wall, sprite, picture and sound go to
// scroll bars, the song and chunk are list rows, and the screen is a combo box index.
constexpr int kWallShown = 2;
constexpr int kSpriteShown = 50;
constexpr int kSoundShown = 3;
constexpr int kSongShown = 261;    // "CORNER", the first shareware song
constexpr int kPictureShown = 96;  // the title screen, chunk 99
constexpr int kScreenShown = 0;
constexpr int kChunkShown = 147;  // the 8x8 tiles, kept as stored

// Grabs the widget as it looks at this moment, so callers wait for repaints first. Failure is
// returned and printed but doesn't stop the run.
bool Save(QWidget* w, const char* name) {
    const QString path = g_out + "/" + name;
    const bool ok = w->grab().save(path);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", qPrintable(path), w->width(), w->height());
    return ok;
}

// Grabs the next modal dialog once it has settled (after `prepare`), then closes it with `close`.
void CaptureModal(const char* name, const std::function<void(QWidget*)>& close,
                  const std::function<void(QWidget*)>& prepare = {}) {
    // Only arms a timer and returns, so it has to be called before the action that opens the
    // dialog: that action blocks, and the timer then fires inside the dialog's own event loop. The
    // name and both functions are captured by copy, as the arguments are gone by then.
    QTimer::singleShot(50, [name, close, prepare] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The dialog isn't up yet, so look again in another 50 ms.
        if (!dialog) {
            CaptureModal(name, close, prepare);
            return;
        }
        // Runs before the settling wait, so that its clicks and resizing are part of the picture.
        if (prepare)
            prepare(dialog);
        QTest::qWait(600);  // folder tree and layout settle
        Save(dialog, name);
        // Has to end the dialog's event loop, or the call that opened the dialog never returns.
        close(dialog);
    });
}

// Waits for the map window thread's next refresh of the map view.
void Refreshed() {
    // The flag works as a handshake: it is set here and cleared by the refresh. If it is still set
    // after 2 seconds, the capture goes on with a warning and may show the older map.
    G->RedrawMap = true;
    if (!QTest::qWaitFor([] { return !G->RedrawMap; }, 2000))
        qWarning("the map view was not refreshed in time");
    // A cleared flag doesn't yet mean that the widget is repainted, so the events get a little
    // more time.
    QTest::qWait(150);
}

// The map editing page with a level, a selection and a floating piece, and the map dialogs.
bool MapScreenshots(TForm1& window) {
    // Results are joined with `&=`, which doesn't short-circuit, so a failed save doesn't skip the
    // later pictures.
    bool ok = true;
    window.ViewControl->setCurrentWidget(window.ViewEdit);
    Refreshed();
    ok &= Save(&window, "map-page.png");

    // The drag is made in cell coordinates through MapEditor, from (27, 28) to (39, 36), so it
    // doesn't depend on zoom or scroll position. The select tool has to be active first.
    window.findChild<QToolButton*>("SelectBtn")->click();
    MapEditor->MapMouseDown(0, 27, 28);
    MapEditor->MapMouseMove(39, 36);
    MapEditor->MapMouseUp();
    Refreshed();
    ok &= Save(&window, "map-selection.png");

    // Copied before the level changes, so the piece comes from the level with the selection and
    // floats over the next one.
    window.Action("Copy")->trigger();
    window.Action("NextLevel")->trigger();
    window.Action("Paste")->trigger();
    QTest::qWait(300);  // the pointer placed on the map has arrived
    // Puts the piece at a fixed cell, so that the picture doesn't depend on where the pointer
    // happened to be.
    MapEditor->MapMouseMove(36, 12);
    Refreshed();
    ok &= Save(&window, "map-paste.png");
    MapEditor->MapMouseDown(1, 36, 12);  // dropped, nothing changes

    CaptureModal("clipboard-manager.png", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    window.Action("ClpMan")->trigger();

    CaptureModal(
        "level-exporter.png", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); },
        [](QWidget* d) {
            auto* wizard = static_cast<TLevelExporter*>(d);
            wizard->Button2->click();
            // Three separate rows show a selection with gaps. Row 8 needs a list of at least nine
            // levels.
            for (int row : {0, 3, 8})
                wizard->SrcList->item(row)->setSelected(true);
            wizard->IncludeBtn->click();
        });
    window.Action("Level_export")->trigger();

    CaptureModal(
        "print-preview.png", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); },
        [](QWidget* d) { d->resize(900, 1000); });
    window.Action("PrintMap")->trigger();
    return ok;
}

// Clicks the first entry of a pick list whose description contains `text`, with `button`.
void ClickEntry(QListWidget* view, const char* text, Qt::MouseButton button) {
    // Matches any part of the description and takes the first hit, so the text should be specific
    // enough. Without a hit nothing is clicked and the earlier choice stays.
    const auto found = view->findItems(QString::fromLatin1(text), Qt::MatchContains);
    if (found.isEmpty())
        return;
    // Scrolled into view first, because the rectangle below is in viewport coordinates and a click
    // outside the visible part would miss.
    view->scrollToItem(found.front());
    // Sent to the viewport, which is the child widget that takes an item view's mouse events.
    QTest::mouseClick(view->viewport(), button, {}, view->visualItemRect(found.front()).center());
}

void ShowTab(TForm1& window, const char* name) {
    // Pages are found by object name, not by index, so reordering the tabs doesn't matter.
    window.MainPage->setCurrentWidget(window.MainPage->findChild<QWidget*>(QString::fromLatin1(name)));
    QTest::qWait(300);
}

// The pick pages with both buttons' choices, the symbols page on a guard, the types page.
int CaptureTypePages(TForm1& window) {
    // Counts failed saves: `!Save(...)` adds 1 for each, and main adds the sum to its own count.
    int failures = 0;
    TPickPages& pick = *window.PickPages;
    ShowTab(window, "Map");
    ClickEntry(pick.WallView, "Door, horizontal", Qt::RightButton);
    ClickEntry(pick.WallView, "Grey stone", Qt::LeftButton);
    QTest::qWait(200);
    failures += !Save(&window, "walls-page.png");
    ShowTab(window, "Object");
    ClickEntry(pick.ObjectView, "Guard, east, level 1", Qt::LeftButton);
    ClickEntry(pick.ObjectView, "Table", Qt::RightButton);
    QTest::qWait(200);
    failures += !Save(&window, "objects-page.png");
    ShowTab(window, "Floor");
    ClickEntry(pick.FloorView, "108", Qt::LeftButton);
    ClickEntry(pick.FloorView, "106", Qt::RightButton);
    QTest::qWait(200);
    failures += !Save(&window, "floor-page.png");

    TSymbolPages& symbols = *window.SymbolPages;
    ShowTab(window, "Advanced");
    // Switched before the search, so that the grid is in the right mode when the guard's
    // description is looked up.
    symbols.Editmode->Button(1)->click();
    // An exact match, unlike the pick lists. If it isn't found, the page is captured with whatever
    // item is current.
    const auto guards = symbols.SymbolGrid->findItems(QStringLiteral("Guard, south, level 1"), Qt::MatchExactly);
    if (!guards.isEmpty())
        symbols.SymbolGrid->setCurrentItem(guards.front());
    QTest::qWait(300);
    failures += !Save(&window, "descriptions-page.png");
    ShowTab(window, "Objecttypes");
    failures += !Save(&window, "objecttypes-page.png");
    // Leaves the pages on "Map" again, where this function began its captures.
    ShowTab(window, "Map");
    return failures;
}

// The tool bar and the command panel with every action enabled, so that each icon shows in colour:
// the tool bar at its size and twice that, the panel beside.
bool IconScreenshots(TForm1& window) {
    // Remembers just the actions that were off, so that the restore below doesn't disable those
    // that were already on.
    QList<QAction*> disabled;
    // Save_all is added by hand for the command panel. Were it on the tool bar too, the second
    // visit would find it enabled and not record it twice.
    for (QAction* action : window.ToolBar1->actions() + QList<QAction*>{window.Action("Save_all")})
        if (!action->isEnabled()) {
            disabled.append(action);
            action->setEnabled(true);
        }
    window.ActionList1Update();
    QTest::qWait(100);
    // The right edge of the last button plus a 4 pixel margin, which cuts off the empty rest of
    // the tool bar.
    const int used = window.ToolBar1->widgetForAction(window.ToolBar1->actions().last())->geometry().right() + 4;
    const QPixmap bar = window.ToolBar1->grab(QRect(0, 0, used, window.ToolBar1->height()));
    QWidget* panel = window.findChild<QWidget*>("PanelCommands");
    const QPixmap buttons = panel->grab(
        QRect(0, 0, panel->width(), window.SpeedButton_HelpTopics->geometry().bottom() + 6));
    // Safe to restore the actions now, as both grabs are finished pixmaps that no longer follow
    // the widgets.
    for (QAction* action : disabled)
        action->setEnabled(false);
    window.ActionList1Update();
    // Room for the panel, and beside it the bar at normal size above the bar at double size, hence
    // three bar heights. With a panel of 120x200 and a bar of 400x30 the sheet is 920x200, and the
    // large bar covers y from 30 to 90.
    QPixmap sheet(buttons.width() + 2 * bar.width(), std::max(buttons.height(), 3 * bar.height()));
    sheet.fill(window.palette().window().color());
    QPainter p(&sheet);
    p.drawPixmap(0, 0, buttons);
    p.drawPixmap(buttons.width(), 0, bar);
    p.drawPixmap(QRect(buttons.width(), bar.height(), 2 * bar.width(), 2 * bar.height()), bar);
    // Painting has to be finished before the pixmap is saved.
    p.end();
    const QString path = g_out + "/icons.png";
    const bool ok = sheet.save(path);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", qPrintable(path), sheet.width(), sheet.height());
    return ok;
}

// The VGA pages: a picture, the fonts, an end screen, end-art with the layout editor, the demos
// and the chunk lister.
int VgaPageScreenshots(TForm1& window) {
    int failures = 0;
    ShowTab(window, "Graphics");
    // ScrollBar1 serves the walls, sprites and images tabs alike, so the tab is chosen first and
    // the position set after it.
    window.findChild<QTabWidget*>("GraphicsPageControl")->setCurrentWidget(window.findChild<QWidget*>("Tab_VGAGraph"));
    window.findChild<QScrollBar*>("ScrollBar1")->setValue(kPictureShown);
    QTest::qWait(200);
    failures += !Save(&window, "graphics-images.png");
    ShowTab(window, "Fonts");
    failures += !Save(&window, "fonts-page.png");
    ShowTab(window, "Endscreens");
    window.findChild<QComboBox*>("ComboBox_Screens")->setCurrentIndex(kScreenShown);
    QTest::qWait(200);
    failures += !Save(&window, "endscreens-page.png");
    ShowTab(window, "Endart");
    failures += !Save(&window, "endart-page.png");
    // Armed before the click, which opens the layout editor and returns when the capture has
    // closed it.
    CaptureModal("layout-editor.png", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    window.findChild<QPushButton*>("BitBtn21")->click();
    ShowTab(window, "Demos");
    failures += !Save(&window, "demos-page.png");
    CaptureModal(
        "chunks-lister.png", [](QWidget* d) { static_cast<QDialog*>(d)->accept(); },
        [](QWidget* d) {
            auto* list = d->findChild<QTableWidget*>("LV");
            // Done in the prepare step, so the row is selected and centred before the grab.
            list->selectRow(kChunkShown);
            list->scrollToItem(list->item(kChunkShown, 0), QAbstractItemView::PositionAtCenter);
        });
    window.Action("ChunksListerAction")->trigger();
    // Back to the first page, as the captures after this one start from there.
    window.MainPage->setCurrentIndex(0);
    return failures;
}

// The File menu beside its "Recent folders" submenu.
bool RecentFoldersScreenshot(TForm1& window) {
    // Takes the first entry of the menu bar to be the File menu.
    QMenu* file = window.menuBar()->actions().first()->menu();
    // `popup` returns at once, where `exec` would block, so both menus can be open together while
    // they are grabbed.
    file->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
    // Highlights the entry, as if the submenu had been opened from it.
    file->setActiveAction(window.RecentFoldersMenu->menuAction());
    window.RecentFoldersMenu->popup(file->geometry().topRight());
    QTest::qWait(300);
    // Each menu is a window of its own, so they are grabbed separately and put together below.
    const QPixmap left = file->grab(), right = window.RecentFoldersMenu->grab();
    window.RecentFoldersMenu->hide();
    file->hide();
    QPixmap sheet(left.width() + right.width(), std::max(left.height(), right.height()));
    sheet.fill(window.palette().window().color());
    QPainter p(&sheet);
    p.drawPixmap(0, 0, left);
    // Drawn at the height of its entry in the File menu, although on screen it was opened at the
    // menu's top right corner.
    p.drawPixmap(left.width(), file->actionGeometry(window.RecentFoldersMenu->menuAction()).top(), right);
    p.end();
    const QString path = g_out + "/recent-folders.png";
    const bool ok = sheet.save(path);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", qPrintable(path), sheet.width(), sheet.height());
    return ok;
}

}  // namespace

// Exit code 2 means wrong arguments, 1 a failed step or any message shown, 0 a complete run
// without messages. A failed step is counted and the run goes on, so one run yields as many
// pictures as it can.
int main(int argc, char** argv) {
    QuorvikApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvik_screenshots GAMEDIR OUTDIR\n");
        return 2;
    }
    const std::string game = argv[1];
    g_out = QString::fromLocal8Bit(argv[2]);
    // Creates missing parent folders too, and an existing folder is fine.
    QDir().mkpath(g_out);
    QTemporaryDir settings;  // no recent folders or window geometry of the user's
    // Set before the window is built, since the path has no effect on QSettings objects that
    // already exist. The temporary folder is declared outside the window's block and so outlives
    // it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // Collects the messages shown during the run. They are printed at the end and turn the exit
    // code to 1.
    platform::ScopedMessageRecorder messages;
    int failures = 0;
    {
        // The window lives in its own block, so it is destroyed before the messages are read and
        // those from closing it count as well.
        TForm1 window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            ++failures;

        // The progress window as the connect shows it: grabbed on every turn of the wait loop,
        // the last grab before it is hidden is kept.
        QPixmap progress;
        QTimer during;
        // An interval of 0 fires on each turn of the event loop, so even a short connect is likely
        // to be caught.
        during.setInterval(0);
        QObject::connect(&during, &QTimer::timeout, [&] {
            // Without this test a later turn would replace the picture with a grab of the hidden
            // window.
            if (MultiProgress->isVisible())
                progress = MultiProgress->grab();
        });
        during.start();
        if (!window.ConnectAtStart(game, false, 0, ""))
            ++failures;
        during.stop();
        // A null pixmap means the progress window was never seen during the connect, which counts
        // as a failure just like a failed save.
        if (progress.isNull() || !progress.save(g_out + "/progress.png"))
            ++failures;
        else
            std::printf("wrote %s/progress.png\n", qPrintable(g_out));

        QTest::qWait(300);
        failures += !Save(&window, "main-window.png");
        // IconScreenshots puts the actions back to their earlier state, so the captures that
        // follow show the real one.
        failures += !IconScreenshots(window);
        failures += !RecentFoldersScreenshot(window);
        failures += CaptureTypePages(window);

        // The resource pages: a wall, a sprite with transparent pixels, the sound page.
        window.MainPage->setCurrentWidget(window.MainPage->findChild<QWidget*>("Graphics"));
        // Looked up once and used for both the walls and the sprites. The scroll bar is set after
        // each change of tab.
        auto* graphicsTabs = window.findChild<QTabWidget*>("GraphicsPageControl");
        auto* graphicsScroll = window.findChild<QScrollBar*>("ScrollBar1");
        graphicsTabs->setCurrentWidget(window.findChild<QWidget*>("Tab_Walls"));
        graphicsScroll->setValue(kWallShown);
        QTest::qWait(200);
        failures += !Save(&window, "graphics-walls.png");
        graphicsTabs->setCurrentWidget(window.findChild<QWidget*>("Tab_Sprites"));
        graphicsScroll->setValue(kSpriteShown);
        QTest::qWait(200);
        failures += !Save(&window, "graphics-sprites.png");
        window.MainPage->setCurrentWidget(window.MainPage->findChild<QWidget*>("Sounds"));
        window.findChild<QScrollBar*>("ScrollBar2")->setValue(kSoundShown);
        QTest::qWait(200);
        failures += !Save(&window, "digitized-sound.png");
        window.MainPage->setCurrentWidget(window.MainPage->findChild<QWidget*>("Music"));
        auto* songs = window.findChild<QListWidget*>("ListBox_IMF");
        songs->setCurrentRow(kSongShown);
        songs->scrollToItem(songs->currentItem(), QAbstractItemView::PositionAtCenter);
        QTest::qWait(200);
        failures += !Save(&window, "music-page.png");
        window.MainPage->setCurrentIndex(0);
        failures += VgaPageScreenshots(window);

        // The folder is filled in before the dialog opens, so the picture shows the game's folder
        // and not an empty choice.
        OpenFileForm->SetFolder(QString::fromStdString(game));
        CaptureModal("connect-dialog.png", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        // Blocks until the handler armed above has taken the picture and rejected the dialog.
        OpenFileForm->exec();

        // Button2 answers No, so the capture leaves the confirmation for VGAGRAPH additions unset.
        CaptureModal("expert-warning.png", [](QWidget* d) { static_cast<TMegaWarning*>(d)->Button2->click(); });
        AskExpertWarning();

        CaptureModal("about-box.png", [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
        window.Action("Infobox")->trigger();

        // Needs no CaptureModal: opened from the main window, the help window doesn't block, so it
        // can be grabbed right after a short wait.
        window.Action("HelpTopics")->trigger();
        QTest::qWait(300);
        failures += !Save(HelpViewer, "help-window.png");
        HelpViewer->close();

        // Comes last, as it leaves the window on another level. Several failed saves in it count
        // as one.
        failures += !MapScreenshots(window);
    }
    for (const auto& m : messages.sink.shown)
        std::fprintf(stderr, "message shown: %s: %s\n", m.title.c_str(), m.text.c_str());
    return failures == 0 && messages.sink.shown.empty() ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every page shows whole at the font size and scale factor of the run
// (QUORVIK_TEST_FONT_POINTS, QT_SCALE_FACTOR), so that layouts follow the user's font.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "UiTestSupport.h"
#include "lifecycle/Globals.h"
#include "mapeditor/ListManager.h"
#include "ui/ClipboardDialog.h"
#include "ui/LevelExporter.h"
#include "ui/TChunksLister.h"
#include "ui/TGetPsyched.h"
#include "ui/TInfodlg.h"
#include "ui/TLayoutEditor.h"
#include "ui/TMegaWarning.h"
#include "ui/TMultiProgress.h"
#include "ui/TOpenFileForm.h"
#include "ui/TProfModeDlg.h"
#include "ui/TypeDialogs.h"

namespace {

// Lets every pending layout request and resize run, so that geometry is final.
void Settle() {
    // One layout pass can resize widgets that then post requests of their own, so a single round
    // may leave nested layouts unfinished.
    for (int i = 0; i < 5; ++i) {
        // The null receiver delivers the waiting layout requests of all objects before the other
        // events are handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QTest::qWait(20);
}

// A widget on a hidden tab is not visible by this test, so each page is measured only while it is
// the current one.
bool Shown(const QWidget* w) { return w->isVisible() && w->width() > 0 && w->height() > 0; }

// What a widget's text needs beyond the room it has, or empty when it fits.
QString CutOff(const QWidget* w) {
    // Builds the line for the report. A widget without an object name goes by its class, and its
    // text is cut to 40 characters.
    const auto say = [w](QSize need) {
        return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
            .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
            .arg(w->property("text").toString().left(40))
            .arg(need.width())
            .arg(need.height())
            .arg(w->width())
            .arg(w->height());
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // A label that shows a picture has no text to cut off.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        // A wrapping label takes its width as given and can lack only height: at 200 wide and 30
        // high with text that needs 45, it reports "needs 200x45, has 200x30".
        if (label->wordWrap()) {
            const int need = label->heightForWidth(label->width());
            return need > label->height() ? say({label->width(), need}) : QString();
        }
        const QSize need = label->minimumSizeHint();
        return need.width() > label->width() || need.height() > label->height() ? say(need) : QString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        // Check boxes and radio buttons are also held to their full size hint. For other buttons
        // the empty QSize() is -1 by -1, so expandedTo leaves the minimum as it is.
        const QSize need = button->minimumSizeHint().expandedTo(
            qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ? button->sizeHint() : QSize());
        return need.width() > button->width() || need.height() > button->height() ? say(need) : QString();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        // Only the width can cut a title off here, with 8 pixels added to the text. The group's
        // own height is passed on so that the report shows no lack there.
        const int need = group->fontMetrics().horizontalAdvance(group->title()) + 8;
        return need > group->width() ? say({need, group->height()}) : QString();
    }
    // Widgets of other kinds are not measured and count as fitting.
    return {};
}

// The boxes that paint an entry's symbol and description themselves, with the edit mode whose
// entries they show (0: any).
const std::pair<const char*, int> kEntryPreviews[] = {{"WallPrev", 0},       {"ObjectPrev", 0},
                                                      {"LeftPrev", 0},       {"RightPrev", 0},
                                                      {"WallLeftPaint", 1},  {"WallRightPaint", 1},
                                                      {"ObjLeftPaint", 2},   {"ObjRightPaint", 2},
                                                      {"FloorLeftPaint", 3}, {"FloorRightPaint", 3}};

// The room a description of `mode` (0: any) needs beside the 14-pixel symbol: its widest one.
QSize DescriptionNeeds(int mode) {
    // These boxes draw their text themselves and offer no size hint to ask, so the need is worked
    // out from the application font.
    const QFontMetrics metrics(QApplication::font());
    int widest = 0;
    // The mode is tested in the inner condition, so a mode that was not asked for ends at once;
    // otherwise the loop runs until ItemAt gives null. Mode 0 takes in the entries of all three
    // modes.
    for (int m = 1; m <= 3; ++m)
        for (int index = 0; (mode == 0 || mode == m) && ListManager->ItemAt(index, m); ++index)
            widest = std::max(widest, metrics.horizontalAdvance(
                                          QString::fromStdString(ListManager->ItemAt(index, m)->description)));
    // With a widest description of 150 pixels and a line height of 16 the box needs 164 by 16.
    return {14 + widest, metrics.height()};
}

// The cut-off texts of the shown widgets below `root`.
QStringList CutOffTexts(const QWidget* root) {
    QStringList found;
    // Searches all depths below `root` but does not measure `root` itself.
    for (const QWidget* w : root->findChildren<QWidget*>())
        if (Shown(w))
            if (const QString cut = CutOff(w); !cut.isEmpty())
                found << cut;
    // The table names boxes of several windows, so one that is not below `root` is passed over and
    // is no failure.
    for (const auto& [name, mode] : kEntryPreviews)
        if (const auto* box = root->findChild<QWidget*>(QString::fromLatin1(name)); box && Shown(box))
            if (const QSize needs = DescriptionNeeds(mode);
                box->width() < needs.width() || box->height() < needs.height())
                found << QStringLiteral("%1: a description needs %2x%3, has %4x%5")
                             .arg(QString::fromLatin1(name))
                             .arg(needs.width())
                             .arg(needs.height())
                             .arg(box->width())
                             .arg(box->height());
    return found;
}

class LayoutFontTest : public WindowTest {
protected:
    void SetUp() override {
        // An unset variable or one that is not a number gives 0, which keeps the default font.
        const int points = qEnvironmentVariableIntValue("QUORVIK_TEST_FONT_POINTS");
        if (points > 0) {
            QFont font = QApplication::font();
            font.setPointSize(points);
            QApplication::setFont(font);
        }
        // The font has to be in place before the base class makes the window, so that the layouts
        // are built with it from the start.
        WindowTest::SetUp();
    }
};

}  // namespace

TEST_F(LayoutFontTest, EveryPageShowsEveryTextWhole) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    QStringList cut;
    for (int page = 0; page < window->MainPage->count(); ++page) {
        window->MainPage->setCurrentIndex(page);
        QWidget* shown = window->MainPage->currentWidget();
        const QList<QTabWidget*> inner = shown->findChildren<QTabWidget*>();
        // A page without inner tabs gets a list holding one null pointer, so the body below still
        // runs once for the page itself.
        for (QTabWidget* tabs : inner.isEmpty() ? QList<QTabWidget*>{nullptr} : inner) {
            for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
                if (tabs)
                    tabs->setCurrentIndex(tab);
                // The newly shown tab gets its final geometry only now; measured earlier it could
                // still have its old size.
                Settle();
                const QString where = window->MainPage->tabText(page) + (tabs ? " / " + tabs->tabText(tab) : QString());
                // The whole window is searched and not just the page, so a change of page that
                // squeezes the parts around it is noticed too.
                for (const QString& text : CutOffTexts(window.get()))
                    cut << where + ": " + text;
            }
        }
    }
    window->ViewControl->setCurrentWidget(window->ViewEdit);  // the map editing page
    Settle();
    for (const QString& text : CutOffTexts(window.get()))
        cut << "Map editing page: " + text;
    // Widgets with the same name, text and sizes on one page give equal lines, which are reported
    // once.
    cut.removeDuplicates();
    // All findings are gathered first, so one run lists every cut-off text and not just the first.
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

TEST_F(LayoutFontTest, EveryDialogShowsEveryTextWhole) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    // The dialogs are global pointers set when the window is made, so the table is filled here,
    // after SetUp has run.
    const std::pair<const char*, QWidget*> dialogs[] = {
        {"connect", OpenFileForm},          {"professional mode", ProfModeDlg},
        {"expert warning", MegaWarning},    {"info", Infodlg},
        {"progress", MultiProgress},        {"get psyched", GetPsyched},
        {"layout editor", LayoutEditor},    {"clipboard", ClipboardF},
        {"chunks", ChunksLister},           {"level exporter", LevelExporter},
        {"new object type", NewObjectType}, {"base type", ObjBaseSelect}};
    QStringList cut;
    for (const auto& [name, dialog] : dialogs) {
        // A missing dialog is a failure of its own, but the remaining ones are still checked.
        if (!dialog) {
            ADD_FAILURE() << name << " was not made with the window";
            continue;
        }
        // show() returns at once, whereas exec() would wait for somebody to close the dialog.
        dialog->show();
        Settle();
        for (const QString& text : CutOffTexts(dialog))
            cut << QString::fromLatin1(name) + ": " + text;
        dialog->hide();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The progress, wait, farewell, about and warning windows.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>

#include "UiTestSupport.h"
#include "lifecycle/Gauges.h"
#include "ui/TForm3.h"
#include "ui/TGauge.h"
#include "ui/TGetPsyched.h"
#include "ui/THelpViewer.h"
#include "ui/TInfodlg.h"
#include "ui/TMegaWarning.h"
#include "ui/TMultiProgress.h"

namespace {

// Uses limits instead of an exact colour: (255, 0, 0) passes, while white fails on its green and
// blue.
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 40 && qBlue(c) < 40; }

// The fraction of the gauge's top row that is painted red.
double RedShare(TGauge* gauge) {
    // `grab` paints the gauge at the time of the call, so this reads its present state even if no
    // paint event has been handled.
    const QImage image = gauge->grab().toImage();
    const int y = 1;  // inside the frame, above the percentage text
    int red = 0;
    // Leaves out the first and last column, which belong to the frame, and so divides by the width
    // less 2. In a gauge 102 pixels wide, 50 red pixels give 50 / 100 = 0.5.
    for (int x = 1; x < image.width() - 1; ++x)
        red += IsRed(image.pixel(x, y));
    return double(red) / (image.width() - 2);
}

}  // namespace

TEST_F(WindowTest, ProgressWindowLabelsItsGaugesAndPaintsWorkerPositionsByItself) {
    const char* labels[] = {"GAMEMAPS:", "VGAGRAPH:", "VSWAP:", "AUDIOT:"};
    for (const char* label : labels) {
        bool found = false;
        for (const QLabel* l : MultiProgress->findChildren<QLabel*>())
            found |= l->text() == label;
        EXPECT_TRUE(found) << label;
    }
    // The gauge positions are shared by the whole program, so they are reset to keep earlier
    // values out of the shares measured here.
    Gauges.ResetAll();
    Gauges.Vswap.SetRange(10, 0);
    window->ShowProgress();
    EXPECT_TRUE(MultiProgress->isVisible());
    EXPECT_LT(RedShare(MultiProgress->CGauge3), 0.02);
    Gauges.Vswap.Position = 5;  // as a worker thread does, without touching the window
    // Nothing tells the window about the new position. The wait gives it time to notice by itself,
    // and 5 of 10 should then paint half the row.
    QTest::qWait(120);
    EXPECT_NEAR(RedShare(MultiProgress->CGauge3), 0.5, 0.05);
    // Another file's gauge must not move along with VSWAP.
    EXPECT_LT(RedShare(MultiProgress->CGauge1), 0.02);
    Gauges.Vswap.Position = 10;
    QTest::qWait(120);
    EXPECT_GT(RedShare(MultiProgress->CGauge3), 0.98);
    window->HideProgress();
    EXPECT_FALSE(MultiProgress->isVisible());
}

TEST_F(WindowTest, WaitWindowShowsItsTextAndAdvancesWithoutTheEventLoop) {
    // Four steps in all, so the two below should fill 2 / 4 = 0.5 of the gauge. No wait is put
    // between them, because the window has to advance while its caller keeps the event loop busy.
    GetPsyched->Start(QStringLiteral("Creating object lists..."), 4);
    EXPECT_TRUE(GetPsyched->isVisible());
    EXPECT_EQ(GetPsyched->StaticText1->text(), "Creating object lists...");
    EXPECT_LT(RedShare(GetPsyched->CGauge1), 0.02);
    GetPsyched->Step();
    GetPsyched->Step();
    EXPECT_NEAR(RedShare(GetPsyched->CGauge1), 0.5, 0.05);
    GetPsyched->Finish();
    EXPECT_FALSE(GetPsyched->isVisible());
}

TEST_F(WindowTest, FarewellWindowSaysThanks) {
    // The window is only inspected, never shown, so its texts have to be in place from its
    // construction.
    EXPECT_EQ(Form3->windowTitle(), "Ciao");
    const auto* text = Form3->findChild<QLabel*>("Label1");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().startsWith("Thank you, id software!"));
    EXPECT_EQ(Form3->findChild<QPushButton*>("Button1")->text(), "&Cool!");
}

TEST_F(WindowTest, InfoShowsTheAboutBoxWithTheVersion) {
    QString version, title;
    // Capturing by reference works because `trigger` below doesn't return before the dialog is
    // closed, so the locals are still alive when the handler runs.
    WhenModal<TInfodlg>([&](TInfodlg* d) {
        title = d->windowTitle();
        version = d->Version->text();
        // Closes the dialog; without it `trigger` would not return.
        QTest::mouseClick(d->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    });
    window->Action("Infobox")->trigger();
    EXPECT_EQ(title, "Info dialog box");
    EXPECT_EQ(version, QStringLiteral("Version: ") + QStringLiteral(QUORVIK_VERSION));
    EXPECT_FALSE(Infodlg->isVisible());
    // Only the caption is checked. A click is left out, as the button leads out of the program.
    EXPECT_EQ(Infodlg->findChild<QPushButton*>("BitBtn2")->text(), "Go to Quorvik's Homepage!");
}

TEST_F(WindowTest, ExpertWarningIsAskedUntilConfirmedOnce) {
    EXPECT_EQ(MegaWarning->size(), QSize(513, 545));
    EXPECT_TRUE(MegaWarning->Memo1->toPlainText().startsWith("You want to add a new item to the VGAGRAPH file."));
    EXPECT_TRUE(MegaWarning->Memo1->toPlainText().contains("Adding things to VGAGRAPH is a feature for EXPERTS only."));
    // The Return case below relies on this default.
    EXPECT_TRUE(MegaWarning->Button2->isDefault());

    struct Case {
        const char* how;
        std::function<void(TMegaWarning*)> answer;
        bool result;
    };
    // The order matters: the thin button comes last because it sets the confirmation, after which
    // the dialog no longer appears and a further case would fail on `shown`.
    const Case cases[] = {
        {"large button", [](TMegaWarning* w) { QTest::mouseClick(w->Button2, Qt::LeftButton); }, false},
        {"Escape", [](TMegaWarning* w) { QTest::keyClick(w, Qt::Key_Escape); }, false},
        {"Return (the default is No)", [](TMegaWarning* w) { QTest::keyClick(w, Qt::Key_Return); }, false},
        {"thin button", [](TMegaWarning* w) { QTest::mouseClick(w->Button1, Qt::LeftButton); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        bool shown = false;
        // Armed before AskExpertWarning, which blocks until the answer closes the dialog.
        WhenModal<TMegaWarning>([&](TMegaWarning* w) {
            shown = true;
            c.answer(w);
        });
        EXPECT_EQ(AskExpertWarning(), c.result);
        EXPECT_TRUE(shown);
        EXPECT_EQ(G->VgaRebuildConfirmed, c.result);
    }
    // Confirmed: the next addition goes on without the dialog.
    bool shownAgain = false;
    // Stays armed through the next call, which should open no dialog, and then answers the last
    // call of this test. That is why `shownAgain` is first expected false and later true.
    WhenModal<TMegaWarning>([&](TMegaWarning* w) {
        shownAgain = true;
        w->reject();
    });
    EXPECT_TRUE(AskExpertWarning());
    // Gives the armed handler a chance to run, so that a dialog opened late would be noticed.
    QTest::qWait(50);
    EXPECT_FALSE(shownAgain);
    G->VgaRebuildConfirmed = false;  // as a new read of the VGA files does
    EXPECT_FALSE(AskExpertWarning());
    EXPECT_TRUE(shownAgain);
}

TEST_F(WindowTest, ExpertWarningHelpOpensTheGraphicsHeaderPage) {
    QUrl source;
    WhenModal<TMegaWarning>([&](TMegaWarning* w) {
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        // Read inside the handler, while the help window still shows the page it was opened with.
        source = HelpViewer->Browser()->source();
        EXPECT_TRUE(HelpViewer->isVisible());
        EXPECT_TRUE(HelpViewer->isModal());  // usable above the warning
        // Closed before the warning is rejected, since the help window is modal and lies above it.
        HelpViewer->close();
        w->reject();
    });
    // Reading the help is no answer: the warning stayed open behind it and the rejection counts as
    // No.
    EXPECT_FALSE(AskExpertWarning());
    EXPECT_EQ(source.fileName(), "vgagraph-header.html");
}

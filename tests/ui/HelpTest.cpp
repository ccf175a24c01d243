// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages: every context and link reaches a page, and the help commands open them.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>

#include "UiTestSupport.h"
#include "ui/THelpViewer.h"
#include "ui/TOpenFileForm.h"

namespace {

// The name is appended to HelpFolder() with no separator, so that string has to end with one. A
// page that cannot be opened gives an empty string, which callers take as a missing page.
QString ReadPage(const QString& file) {
    QFile f(HelpFolder() + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Looks for the attribute as plain text with double quotes, since a page can set a link target
// through either id or name.
bool HasAnchor(const QString& html, const QString& anchor) {
    return html.contains(QStringLiteral("id=\"%1\"").arg(anchor)) ||
           html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

// "page.html#anchor" exists, and so does its anchor.
void ExpectPage(const QString& page) {
    // Splits at the first '#': "page.html#anchor" gives "page.html" and "anchor". Without a '#'
    // the second part is empty and just the file is checked.
    const QString file = page.section('#', 0, 0);
    const QString anchor = page.section('#', 1);
    const QString html = ReadPage(file);
    // This does not stop the function, so a missing page that was asked for with an anchor reports
    // two failures.
    EXPECT_FALSE(html.isEmpty()) << page.toStdString();
    if (!anchor.isEmpty()) {
        EXPECT_TRUE(HasAnchor(html, anchor)) << page.toStdString();
    }
}

}  // namespace

TEST(HelpPages, EveryContextNumberHasItsPage) {
    const QList<int> contexts = KnownHelpContexts();
    for (int context : {0, 1, 17, 18, 19, 39, 71}) {
        EXPECT_TRUE(contexts.contains(context)) << context;
        ExpectPage(HelpPageForContext(context));
    }
    // Neighbouring numbers must not collapse onto one page or anchor.
    EXPECT_NE(HelpPageForContext(17), HelpPageForContext(18));
    // A number with no entry of its own falls back to the contents page.
    EXPECT_EQ(HelpPageForContext(12345), "index.html");
}

TEST(HelpPages, EveryLinkBetweenPagesLeadsToAPage) {
    const QStringList pages = QDir(HelpFolder()).entryList({"*.html"}, QDir::Files);
    // An empty or nearly empty listing would let the loops below pass with little checked, so the
    // test stops here.
    ASSERT_GE(pages.size(), 20);
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    int links = 0;
    for (const QString& page : pages) {
        const QString html = ReadPage(page);
        EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Web addresses are left alone; the other targets are looked up in the help folder.
            if (target.startsWith("http"))
                continue;
            SCOPED_TRACE(page.toStdString() + " -> " + target.toStdString());
            // A bare fragment belongs to the page it stands in: "#anchor" found in index.html is
            // checked as "index.html#anchor".
            ExpectPage(target.startsWith('#') ? page + target : target);
            ++links;
        }
    }
    // Guards the pattern itself: if it matched nothing, no link would be checked and the loop
    // would still pass.
    EXPECT_GT(links, 30);
    // The contents page reaches every other page.
    const QString index = ReadPage("index.html");
    for (const QString& page : pages) {
        if (page != "index.html") {
            // The closing quote is left out of the search text, so a link to an anchor inside the
            // page counts too.
            EXPECT_TRUE(index.contains("href=\"" + page)) << page.toStdString();
        }
    }
}

TEST_F(WindowTest, HelpCommandsOpenTheContentsAndTheHelpOnHelp) {
    struct Case {
        std::function<void()> open;
        const char* page;
    };
    const Case cases[] = {
        {[this] { window->Action("HelpTopics")->trigger(); }, "index.html"},
        {[this] { window->Action("helponhelp")->trigger(); }, "helponhelp.html"},
        {[this] { QTest::mouseClick(window->SpeedButton_HelpTopics, Qt::LeftButton); }, "index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Closing first makes the visibility check speak for this command and not for the one
        // before it.
        HelpViewer->close();
        c.open();
        EXPECT_TRUE(HelpViewer->isVisible());
        EXPECT_FALSE(HelpViewer->isModal());
        EXPECT_EQ(HelpViewer->Browser()->source().fileName(), c.page);
        // The source address alone does not prove that the page's text was loaded, so the text is
        // checked as well.
        EXPECT_FALSE(HelpViewer->Browser()->document()->toPlainText().contains("Help not found"));
    }
}

// Escape closes the help window wherever the focus is in it, and leaves the main window open.
TEST_F(WindowTest, EscapeClosesTheHelpWindow) {
    // The targets are functions so that each widget is looked up when it is used. The last case
    // takes the last push button in findChildren order, so a button added to the window can change
    // which one is tested.
    const std::pair<const char*, std::function<QWidget*()>> cases[] = {
        {"window", [] { return static_cast<QWidget*>(HelpViewer); }},
        {"page", [] { return static_cast<QWidget*>(HelpViewer->Browser()); }},
        {"Close button", [] { return static_cast<QWidget*>(HelpViewer->findChildren<QPushButton*>().back()); }},
    };
    for (const auto& [where, target] : cases) {
        SCOPED_TRACE(where);
        window->Action("HelpTopics")->trigger();
        // Focus and key events need the window on screen, and showing it can take a few turns of
        // the event loop.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpViewer));
        target()->setFocus();
        QTest::keyClick(target(), Qt::Key_Escape);
        EXPECT_FALSE(HelpViewer->isVisible());
        // The key must not travel on from the help window to its opener.
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(WindowTest, ConnectDialogHelpButtonOpensTheConnectPage) {
    QString page;
    // The handler is set up before exec(), which blocks until the dialog closes. It has to end
    // with reject(), or exec() would not return.
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        QTest::mouseClick(d->BitBtn3, Qt::LeftButton);
        page = HelpViewer->Browser()->source().fileName();
        HelpViewer->close();
        d->reject();
    });
    OpenFileForm->exec();
    EXPECT_EQ(page, "connect.html");
}

TEST_F(WindowTest, F1OpensTheHelpOfThePageShownAndOfTheDialog) {
    // Returns the address the key opened, or an empty one when no help window appeared, so that a
    // dead key fails the comparison of names. The viewer is left open for the caller.
    auto pressF1 = [this] {
        HelpViewer->close();
        // A modal dialog takes the key before the main window does, and within either one the
        // focused widget gets it first, as with a real key press. This lets one lambda serve both
        // situations.
        QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window.get();
        QTest::keyClick(top->focusWidget() ? top->focusWidget() : top, Qt::Key_F1);
        return HelpViewer->isVisible() ? HelpViewer->Browser()->source() : QUrl();
    };
    EXPECT_EQ(pressF1().fileName(), "mainwindow.html") << "not connected";

    QUrl inDialog;
    WhenModal<TOpenFileForm>([&](TOpenFileForm* d) {
        inDialog = pressF1();
        HelpViewer->close();
        d->reject();
    });
    OpenFileForm->exec();
    EXPECT_EQ(inDialog.fileName(), "connect.html");

    // From here on a connected game is needed; the checks above do without one.
    REQUIRE_SHAREWARE();
    ConnectShareware();
    struct Case {
        const char* tab;         // the main page's tab, or null for the map editing page
        const char* helpButton;  // the page's Help button, if it has one
        const char* page;
    };
    const Case cases[] = {
        {"Map", nullptr, "walls.html"},         {"Graphics", "BtHelpBMP", "graphics.html"},
        {"Sounds", "BtHelpWAV", "sounds.html"}, {"Objecttypes", nullptr, "objecttypes.html"},
        {nullptr, nullptr, "mapediting.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Two levels of pages are involved: ViewControl switches between the main and the map
        // editing view, and MainPage holds the tabs of the main view.
        if (c.tab) {
            window->ViewControl->setCurrentWidget(window->ViewMain);
            window->MainPage->setCurrentWidget(window->MainPage->findChild<QWidget*>(c.tab));
        } else {
            window->ViewControl->setCurrentWidget(window->ViewEdit);
        }
        const QUrl shown = pressF1();
        EXPECT_EQ(shown.fileName(), c.page);
        if (c.helpButton) {
            HelpViewer->close();
            QTest::mouseClick(window->findChild<QPushButton*>(c.helpButton), Qt::LeftButton);
            // The whole address is compared, so the button and F1 have to agree on the anchor as
            // well as on the page.
            EXPECT_EQ(HelpViewer->Browser()->source(), shown) << "the Help button's topic";
        }
    }
    // The graphics page's inner tab chooses its topic.
    window->ViewControl->setCurrentWidget(window->ViewMain);
    window->MainPage->setCurrentWidget(window->MainPage->findChild<QWidget*>("Graphics"));
    auto* inner = window->findChild<QTabWidget*>("GraphicsPageControl");
    ASSERT_NE(inner, nullptr);
    // The index is set explicitly, so the result does not depend on which inner tab was open
    // before.
    inner->setCurrentIndex(0);
    const QString images = pressF1().fragment();
    inner->setCurrentIndex(1);
    // Both topics may lie on one page, so it is the anchor that has to differ.
    EXPECT_NE(pressF1().fragment(), images);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: our HTML help pages in a browser, opened at a page or a help context number.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QTextBrowser;

// Help context numbers of the windows and pages; 0 is the table of contents.
namespace HelpContext {
constexpr int Contents = 0;
constexpr int ChunksList = 1;
constexpr int Images = 17;
constexpr int WallsAndSprites = 18;
constexpr int DigitizedSound = 19;
constexpr int Music = 39;
constexpr int ExpertWarning = 71;
}  // namespace HelpContext

// The page (file name, optionally with "#anchor") of a help context; index.html when unknown.
QString HelpPageForContext(int context);
// Every context number that has its own page.
QList<int> KnownHelpContexts();
// The folder of the help pages: the program's data folder + "help/".
QString HelpFolder();

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent);
    // Shows the window at `page` ("connect.html", "graphics.html#walls").
    void ShowPage(const QString& page);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    bool placed_ = false;
};

extern THelpViewer* HelpViewer;

void ShowHelpContext(int context);
void ShowHelpPage(const QString& page);
// "Help topics": the table of contents. "Help on help": how to use the help window.
void ShowHelpTopics();
void ShowHelpOnHelp();

// F1: in a dialog with a "Help" button, that button; in `mainWindow`, the page `pageHelp` names.
void InstallHelpKey(QWidget* mainWindow, std::function<QString()> pageHelp);

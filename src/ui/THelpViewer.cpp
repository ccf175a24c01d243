/*
 * Shows local HTML help pages in a window of its own and routes requests for help to it. A request
 * arrives as a context number, a page name or the F1 key; numbers are turned into page names
 * through one table, and the free functions pass the name to ShowPage() of the global HelpViewer.
 * While that pointer is null, those requests do nothing. F1 is caught by an event filter on the
 * whole application, which either asks the main window's callback for a page or presses the Help
 * button of the window in use.
 */
#include "ui/THelpViewer.h"
#include "platform/Texts.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMap>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "lifecycle/Globals.h"

THelpViewer* HelpViewer = nullptr;

namespace {

const QMap<int, QString>& ContextPages() {
    // Built on the first call and then shared. QMap keeps its keys sorted, so KnownHelpContexts()
    // lists the numbers in ascending order.
    static const QMap<int, QString> pages = {
        {HelpContext::Contents, "index.html"},
        {HelpContext::ChunksList, "chunks.html"},
        {HelpContext::Images, "graphics.html#images"},
        {HelpContext::WallsAndSprites, "graphics.html#walls"},
        {HelpContext::DigitizedSound, "sounds.html"},
        {HelpContext::Music, "music.html"},
        {HelpContext::ExpertWarning, "vgagraph-header.html"},
    };
    return pages;
}

// Finds the button by its translated-free caption: "&Help" matches once the mnemonic mark is
// removed from the copy that text() returns. Hidden and disabled buttons are passed over, and null
// means that the window offers no help.
QPushButton* HelpButtonOf(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisibleTo(window) && button->isEnabled() &&
            button->text().remove(QLatin1Char('&')) == QLatin1String("Help"))
            return button;
    return nullptr;
}

class HelpKey : public QObject {
public:
    HelpKey(QWidget* mainWindow, std::function<QString()> pageHelp)
        : QObject(mainWindow), mainWindow_(mainWindow), pageHelp_(std::move(pageHelp)) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(receiver);
        // Key events also pass through objects that are not widgets, such as the native window;
        // the null check leaves those alone. F1 with Shift, Ctrl or another modifier keeps its
        // ordinary meaning.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget)
            return false;
        QWidget* window = widget->window();
        if (window == mainWindow_) {
            ShowHelpPage(pageHelp_());
            return true;
        }
        // A click runs the button's own handler, so F1 and the mouse open the same topic. Without
        // such a button the key travels on to the receiver.
        if (QPushButton* help = HelpButtonOf(window)) {
            help->click();
            return true;
        }
        return false;
    }

private:
    QWidget* mainWindow_;
    std::function<QString()> pageHelp_;
};

}  // namespace

// The application object must exist by now. The main window owns the filter, so the filter goes
// when the window does; `pageHelp` is called at each F1 press and must stay callable until then.
void InstallHelpKey(QWidget* mainWindow, std::function<QString()> pageHelp) {
    qApp->installEventFilter(new HelpKey(mainWindow, std::move(pageHelp)));
}

// For example, 18 gives "graphics.html#walls", while 5 is not in the table and gives "index.html".
QString HelpPageForContext(int context) { return ContextPages().value(context, QStringLiteral("index.html")); }

QList<int> KnownHelpContexts() { return ContextPages().keys(); }

// No separator is inserted, so this relies on ProgramFolder() ending with one.
QString HelpFolder() { return QString::fromStdString(ProgramFolder()) + QStringLiteral("help/"); }

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(Quorvik::tr("Quorvik Help"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({HelpFolder()});

    auto* contents = new QPushButton(Quorvik::tr("&Contents"), this);
    contents->setObjectName(QStringLiteral("ContentsButton"));
    auto* back = new QPushButton(Quorvik::tr("&Back"), this);
    back->setObjectName(QStringLiteral("BackButton"));
    auto* forward = new QPushButton(Quorvik::tr("&Forward"), this);
    forward->setObjectName(QStringLiteral("ForwardButton"));
    auto* close = new QPushButton(Quorvik::tr("C&lose"), this);
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(QStringLiteral("index.html")); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike QDialog, does not close on Escape by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The history is empty at first, and the browser's signals above report only later changes.
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 520);
}

void THelpViewer::ShowPage(const QString& page) {
    // "graphics.html#walls" splits into the file "graphics.html" and the anchor "walls". The
    // existence check below needs the bare file name, as the anchor is no part of it.
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    QUrl url = QUrl::fromLocalFile(HelpFolder() + file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    if (!QFileInfo::exists(HelpFolder() + file))
        browser_->setHtml(Quorvik::tr("<h1>Help not found</h1><p>The help page %1 is missing from %2.</p>")
                              .arg(file.toHtmlEscaped(), HelpFolder().toHtmlEscaped()));
    else
        browser_->setSource(url);
    // Over a modal dialog the help window must be modal itself, or it could not be used.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // Qt applies a changed modality only when a window is shown again, so it is hidden first and
    // show() below brings it back.
    if (windowModality() != wanted) {
        hide();
        setWindowModality(wanted);
    }
    if (!placed_ && parentWidget()) {  // the first showing opens over the main window
        placed_ = true;
        const QRect over = parentWidget()->window()->frameGeometry();
        // Half the window's own size is taken from the main window's centre: a centre at 800,450
        // and a size of 640 by 520 put the corner at 480,190. Later showings keep the place the
        // user chose.
        move(over.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void ShowHelpPage(const QString& page) {
    if (HelpViewer)
        HelpViewer->ShowPage(page);
}

void ShowHelpContext(int context) { ShowHelpPage(HelpPageForContext(context)); }

void ShowHelpTopics() { ShowHelpContext(HelpContext::Contents); }

void ShowHelpOnHelp() { ShowHelpPage(QStringLiteral("helponhelp.html")); }

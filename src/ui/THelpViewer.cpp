#include "ui/THelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMap>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "lifecycle/Globals.h"

THelpViewer* HelpViewer = nullptr;

namespace {

const QMap<int, QString>& ContextPages() {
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

}  // namespace

QString HelpPageForContext(int context) { return ContextPages().value(context, QStringLiteral("index.html")); }

QList<int> KnownHelpContexts() { return ContextPages().keys(); }

QString HelpFolder() { return QString::fromStdString(ProgramFolder()) + QStringLiteral("help/"); }

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Quorvik Help"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({HelpFolder()});

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("ContentsButton"));
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    back->setObjectName(QStringLiteral("BackButton"));
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    forward->setObjectName(QStringLiteral("ForwardButton"));
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(QStringLiteral("index.html")); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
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
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    QUrl url = QUrl::fromLocalFile(HelpFolder() + file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    if (!QFileInfo::exists(HelpFolder() + file))
        browser_->setHtml(QStringLiteral("<h1>Help not found</h1><p>The help page %1 is missing from %2.</p>")
                              .arg(file.toHtmlEscaped(), HelpFolder().toHtmlEscaped()));
    else
        browser_->setSource(url);
    // Over a modal dialog the help window must be modal itself, or it could not be used.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != wanted) {
        hide();
        setWindowModality(wanted);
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

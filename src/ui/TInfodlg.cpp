// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TInfodlg.h"
#include "platform/Texts.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/Pictures.h"

TInfodlg* Infodlg = nullptr;

// Only the label is translated. QUORVIK_VERSION must expand to a string literal, because
// QStringLiteral works at compile time.
QString TInfodlg::VersionLine() { return Quorvik::tr("Version: ") + QStringLiteral(QUORVIK_VERSION); }

TInfodlg::TInfodlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Infodlg"));
    setWindowTitle(Quorvik::tr("Info dialog box"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(QuorvikPicture(160, 110));
    auto* title = new QLabel(QStringLiteral("Quorvik"), this);
    title->setObjectName(QStringLiteral("ProductName"));
    // The title's font is derived from the label's own, so it follows the application's font: 9
    // points become 18.
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    Version = new QLabel(VersionLine(), this);
    Version->setObjectName(QStringLiteral("Version"));
    auto* credits = new QLabel(Quorvik::tr("An editor for the data files of Wolfenstein 3D\n"
                                           "and Spear Of Destiny.\n\n"
                                           "Written by the Quorvik developers."),
                               this);
    credits->setObjectName(QStringLiteral("Comments"));

    auto* close = new QPushButton(Quorvik::tr("&Close"), this);
    close->setObjectName(QStringLiteral("BitBtn1"));
    // Enter presses Close, not the homepage button.
    close->setDefault(true);
    auto* homepage = new QPushButton(Quorvik::tr("Go to Quorvik's Homepage!"), this);
    homepage->setObjectName(QStringLiteral("BitBtn2"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Unlike Close, this button does not end the dialog; the box stays open behind the browser.
    connect(homepage, &QPushButton::clicked, this, &TInfodlg::BitBtn2Click);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(Version);
    text->addSpacing(8);
    text->addWidget(credits);
    // The stretch takes the spare height when the picture is taller than the text, which keeps the
    // lines together at the top.
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(homepage);
    buttons->addStretch();
    buttons->addWidget(close);
    // Only this layout is installed on the dialog; the nested ones become its children when added,
    // and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // This has to come last: the size hint is computed from the finished layouts and the
    // translated texts, so anything added later would not be counted in the fixed size.
    setFixedSize(sizeHint());
}

// Hands the address to the desktop, which opens it in the user's browser. kHomepageUrl must stay
// within Latin-1 for this conversion.
void TInfodlg::BitBtn2Click() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kHomepageUrl))); }

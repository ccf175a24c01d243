// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm3.h"
#include "platform/Texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/EditorSettings.h"

TForm3* Form3 = nullptr;

namespace {

// The key has the positive sense while the check box is worded as a negative, so done() inverts
// the box's state before writing it.
const QString kShowKey = QStringLiteral("Farewell/show");

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Quorvik::tr("Ciao"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto* text = new QLabel(Quorvik::tr("Thank you, id software!\n2002 10 years of Wolfenstein...\n"
                                        "Without your sourcecode release, there'd be no Quorvik at all..."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);
    auto* cool = new QPushButton(Quorvik::tr("&Cool!"), this);
    cool->setObjectName(QStringLiteral("Button1"));
    cool->setDefault(true);
    // accept() leads to done(), so leaving by this button also stores the check box.
    connect(cool, &QPushButton::clicked, this, &QDialog::accept);
    DontShowAgain = new QCheckBox(Quorvik::tr("&Do not show again"), this);
    DontShowAgain->setObjectName(QStringLiteral("DontShowAgain"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(text);
    layout->addWidget(cool, 0, Qt::AlignHCenter);
    layout->addWidget(DontShowAgain, 0, Qt::AlignHCenter);
}

// A missing key counts as true, so the window is shown until a done() with the box ticked has
// written false.
bool TForm3::ShowsAtExit() { return EditorSettings()->value(kShowKey, true).toBool(); }

// Both accept() and reject() end here, so the choice is stored for Escape as well as for the
// button, before the base class closes the dialog.
void TForm3::done(int result) {
    EditorSettings()->setValue(kShowKey, !DontShowAgain->isChecked());
    QDialog::done(result);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TGetPsyched.h"
#include "platform/Texts.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/Pictures.h"
#include "ui/TGauge.h"

TGetPsyched* GetPsyched = nullptr;

TGetPsyched::TGetPsyched(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("GetPsyched"));
    setAttribute(Qt::WA_ShowWithoutActivating);  // never takes the keyboard from the window below
    setWindowTitle(Quorvik::tr("Please wait"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    auto* picture = new QLabel(this);
    picture->setPixmap(QuorvikPicture(300, 110));
    picture->setAlignment(Qt::AlignCenter);
    CGauge1 = new TGauge(this, nullptr, false);
    CGauge1->setObjectName(QStringLiteral("CGauge1"));
    CGauge1->setFixedHeight(14);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setStyleSheet(QStringLiteral("background: black; color: white;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(picture);
    layout->addWidget(CGauge1);
    layout->addWidget(StaticText1);
    setFixedSize(324, 190);
}

void TGetPsyched::Start(const QString& text, int maximum) {
    StaticText1->setText(text);
    CGauge1->Source().SetRange(maximum, 0);
    // A second Start while shown keeps the window to give the keyboard back to.
    if (!isVisible() && QApplication::activeWindow() != this)
        previous_ = QApplication::activeWindow();
    CenterOnScreen(this);
    show();
    raise();
    repaint();
}

void TGetPsyched::Step() {
    CGauge1->Source().Advance();
    CGauge1->RepaintNow();
}

void TGetPsyched::Finish() {
    hide();
    // Without a visible window to go back to (another wait window had the keyboard), the
    // keyboard goes to the window below.
    QWidget* back = previous_ && previous_->isVisible() ? previous_.data() : parentWidget();
    if (back && back->isVisible())
        back->window()->activateWindow();
    previous_ = nullptr;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TMultiProgress.h"
#include "platform/Texts.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "lifecycle/Gauges.h"
#include "ui/Pictures.h"
#include "ui/TGauge.h"

// Shows how far the loading of the four game files has come, one gauge for each. The constructor
// binds each TGauge to its member of the global Gauges, so this window passes on no values itself.
// ShowNow and HideNow belong together: the first remembers the active window, the second activates
// it again.
TMultiProgress* MultiProgress = nullptr;

namespace {

// Label and gauge start without a parent; the panel becomes their parent once the grid is added to
// its layout. source goes in by address, so it has to outlive the gauge.
TGauge* AddGauge(QGridLayout* grid, int row, const char* label, Gauge& source, const char* name) {
    auto* text = new QLabel(Quorvik::tr(label));
    text->setStyleSheet(QStringLiteral("color: #FC0000; font-weight: bold;"));
    auto* gauge = new TGauge(nullptr, &source);
    gauge->setObjectName(QString::fromLatin1(name));
    gauge->setFixedHeight(18);
    grid->addWidget(text, row, 0);
    grid->addWidget(gauge, row, 1);
    return gauge;
}

}  // namespace

TMultiProgress::TMultiProgress(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("MultiProgress"));
    setAttribute(Qt::WA_ShowWithoutActivating);  // never takes the keyboard from the window below
    setWindowTitle(Quorvik::tr("Loading"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);

    auto* picture = new QLabel(panel);
    picture->setPixmap(QuorvikPicture(320, 120));
    picture->setAlignment(Qt::AlignCenter);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    CGauge1 = AddGauge(grid, 0, QT_TRANSLATE_NOOP("Quorvik", "GAMEMAPS:"), Gauges.Gamemaps, "CGauge1");
    CGauge2 = AddGauge(grid, 1, QT_TRANSLATE_NOOP("Quorvik", "VGAGRAPH:"), Gauges.Vgagraph, "CGauge2");
    CGauge3 = AddGauge(grid, 2, QT_TRANSLATE_NOOP("Quorvik", "VSWAP:"), Gauges.Vswap, "CGauge3");
    CGauge4 = AddGauge(grid, 3, QT_TRANSLATE_NOOP("Quorvik", "AUDIOT:"), Gauges.Audiot, "CGauge4");

    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(16, 12, 16, 16);
    inner->addWidget(picture);
    inner->addLayout(grid);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    setFixedSize(360, 260);
}

void TMultiProgress::ShowNow() {
    // Taken before show(), while the window used until now is still the active one. It is null
    // when no window of the application is active.
    previous_ = QApplication::activeWindow();
    CenterOnScreen(this);
    show();
    raise();
    repaint();
}

void TMultiProgress::HideNow() {
    hide();
    // A QPointer turns null when its window is destroyed, so a window deleted in the meantime is
    // skipped.
    if (previous_)
        previous_->activateWindow();
    previous_ = nullptr;
}

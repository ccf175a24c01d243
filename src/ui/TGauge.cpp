// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TGauge.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int kRepaintMs = 40;
const QColor kFill(0xFC, 0x00, 0x00);
}  // namespace

// Without a caller's gauge source_ points at own_, so painting needs no null check. A passed gauge
// is not owned and must outlive this widget.
TGauge::TGauge(QWidget* parent, Gauge* source, bool showPercent)
    : QWidget(parent), source_(source ? source : &own_), showPercent_(showPercent) {
    timer_.setInterval(kRepaintMs);
    // Polling lets workers move the position without touching the widget, which may only be
    // painted on its own thread.
    connect(&timer_, &QTimer::timeout, this, [this] { update(); });
    setMinimumSize(120, 14);
}

void TGauge::SetLive(bool live) {
    if (live)
        timer_.start();
    else
        timer_.stop();
}

void TGauge::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    SetLive(true);
}

void TGauge::hideEvent(QHideEvent* event) {
    SetLive(false);
    QWidget::hideEvent(event);
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, Qt::black);
    const double fraction = source_->Fraction();
    // A fraction of 0.5 on a gauge 260 pixels wide fills 130.
    const int filled = static_cast<int>(std::lround(fraction * r.width()));
    p.fillRect(QRect(r.left(), r.top(), filled, r.height()), kFill);
    p.setPen(QColor(0x80, 0x00, 0x00));
    // drawRect() reaches one pixel past its rectangle at the right and bottom, hence the
    // reduction.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!showPercent_)
        return;
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("%1%").arg(std::lround(fraction * 100)));
}

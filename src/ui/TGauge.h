// SPDX-License-Identifier: GPL-3.0-or-later
// A red-on-black gauge that paints a Gauge's atomic position, refreshed by its own timer.
#pragma once

#include <QTimer>
#include <QWidget>

#include "lifecycle/Gauges.h"

class TGauge : public QWidget {
    Q_OBJECT
public:
    // Shows `source` (workers may move it from any thread); without one it shows its own gauge.
    explicit TGauge(QWidget* parent, Gauge* source = nullptr, bool showPercent = true);

    Gauge& Source() { return *source_; }
    // Repaints at once, for main-thread users that do not return to the event loop.
    void RepaintNow() { repaint(); }
    // Starts or stops the periodic repaint (on while the gauge is visible).
    void SetLive(bool live);

    QSize sizeHint() const override { return {260, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Gauge own_;
    Gauge* source_;
    bool showPercent_;
    QTimer timer_;
};

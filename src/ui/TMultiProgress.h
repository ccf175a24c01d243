// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window: four red-on-black gauges for the file threads' jobs.
#pragma once

#include <QDialog>
#include <QPointer>

class TGauge;

class TMultiProgress : public QDialog {
    Q_OBJECT
public:
    explicit TMultiProgress(QWidget* parent);
    // Shows the window centred on the screen and paints it at once.
    void ShowNow();
    // Hides it and gives the keyboard back to the window that had it.
    void HideNow();

    TGauge* CGauge1;  // "GAMEMAPS:"
    TGauge* CGauge2;  // "VGAGRAPH:"
    TGauge* CGauge3;  // "VSWAP:"
    TGauge* CGauge4;  // "AUDIOT:"

private:
    QPointer<QWidget> previous_;
};

extern TMultiProgress* MultiProgress;

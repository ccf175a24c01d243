// The progress window: four red-on-black gauges for the file threads' jobs.
#pragma once

#include <QDialog>

class TGauge;

class TMultiProgress : public QDialog {
    Q_OBJECT
public:
    explicit TMultiProgress(QWidget* parent);
    // Shows the window centred on the screen and paints it at once.
    void ShowNow();

    TGauge* CGauge1;  // "GAMEMAPS:"
    TGauge* CGauge2;  // "VGAGRAPH:"
    TGauge* CGauge3;  // "VSWAP:"
    TGauge* CGauge4;  // "AUDIOT:"
};

extern TMultiProgress* MultiProgress;

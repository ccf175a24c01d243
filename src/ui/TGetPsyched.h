// SPDX-License-Identifier: GPL-3.0-or-later
// The wait window: a picture, one gauge and a text line, driven from the main thread.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class TGauge;

class TGetPsyched : public QDialog {
    Q_OBJECT
public:
    explicit TGetPsyched(QWidget* parent);

    // Sets the text line and the gauge (maximum, position 0), shows the window and paints it.
    void Start(const QString& text, int maximum);
    // Moves the gauge one step and repaints it at once.
    void Step();
    // Hides the window and gives the keyboard back to the window that had it.
    void Finish();

    TGauge* CGauge1;
    QLabel* StaticText1;

private:
    QPointer<QWidget> previous_;
};

extern TGetPsyched* GetPsyched;

// SPDX-License-Identifier: GPL-3.0-or-later
// The level report (an A4 page with the statistics and the enlarged map image), "Save as BMP"
// and "Print level".
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;
class QPainter;
class QPrinter;

class TPrintForm : public QWidget {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent);

    // Fills the band from the map image and the current level's statistics.
    void Prepare(const QImage& mapImage);
    // Sets A4 portrait with 10 mm margins.
    static void SetupPage(QPrinter& printer);
    // Draws the band onto the printer's page, one report pixel being 1/96 inch.
    void PrintPage(QPrinter& printer);
    // Draws the band at report pixels onto `painter` (already scaled).
    void RenderBand(QPainter& painter);

    QWidget* QRSubDetail1;
    // QRLabel1 .. QRLabel26; index 0 unused.
    std::array<QLabel*, 27> QRLabel{};
    QLabel* QRImage1;
};

extern TPrintForm* PrintForm;

// Makes the 448 by 448 map image (blank while the view is drawing).
QImage MakeMapImage();
void SaveBMPExecute();
void PrintMapExecute();

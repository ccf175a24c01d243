// SPDX-License-Identifier: GPL-3.0-or-later
// The "Fonts" page: both fonts of VGAGRAPH at twice their size with their heights, WSF export
// and import.
#pragma once

#include <QWidget>

class EFont;
class PaintBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

class FontsPage : public QWidget {
    Q_OBJECT
public:
    // Fills `tabPage`, the "Fonts" tab of the main window's page control.
    explicit FontsPage(QWidget* tabPage);

    // Shows both heights and previews.
    void FontsShow();
    void BitBtn10Click() { ExportFont(0); }
    void BitBtn11Click() { ImportFont(0); }
    void BitBtn12Click() { ExportFont(1); }
    void BitBtn13Click() { ImportFont(1); }

    QLabel* Label1;
    QLabel* Label25;
    QLabel* LabelFont0Height;
    QScrollArea* ScrollBoxFont0;
    PaintBox* PaintBox_Font0;
    QPushButton* BitBtn10;
    QPushButton* BitBtn11;
    QLabel* Label26;
    QLabel* Label28;
    QLabel* LabelFont1Height;
    QScrollArea* ScrollBoxFont1;
    PaintBox* PaintBox_Font1;
    QPushButton* BitBtn12;
    QPushButton* BitBtn13;
    QLabel* Label27;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Font 0 and font 1 are the first two fonts of VGAGRAPH; null when there is none.
    static EFont* FontAt(int slot);
    void ExportFont(int slot);
    void ImportFont(int slot);
    void ShowPreview(int slot);
};

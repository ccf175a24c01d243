// SPDX-License-Identifier: GPL-3.0-or-later
// The VGAGRAPH chunk list: every chunk with its kind and details, the listing saved as text,
// binary export and import of palettes and texts, and adding them.
#pragma once

#include <QDialog>
#include <vector>

#include "lifecycle/VgaListing.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

class TChunksLister : public QDialog {
    Q_OBJECT
public:
    explicit TChunksLister(QWidget* parent);

    // Lists every chunk; also after an add.
    void FormShow();
    // Removes every row (the chunks stay).
    void FormClose();
    // Enables "Export binary" and "Import binary" for a selected palette or text only.
    void LVContextPopup();
    void ExportBinaryExecute();
    void ImportBinaryExecute();
    void AddPaletteExecute() { AddItem(true); }
    void AddTextExecute() { AddItem(false); }
    void BitBtn2Click();

    QLabel* Label1;
    QTableWidget* LV;
    QLabel* Label2;
    QPushButton* BitBtn1;  // "&OK"
    QPushButton* BitBtn2;  // "&Save listing"
    QPushButton* BitBtn3;  // "&Help"
    QMenu* PopupMenu1;
    QAction* ExportBinary;
    QAction* ImportBinary;
    QAction* AddPalette;
    QAction* AddText;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // The selected row when it is a palette or a text; null otherwise.
    const VgaListRow* SelectedBinaryRow() const;
    void AddItem(bool palette);
    void AddRow(const VgaListRow& row);

    std::vector<VgaListRow> rows_;
};

extern TChunksLister* ChunksLister;

// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-clipboard manager: the list of pieces with their previews; paste, remove, clear.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

class TClipboardF : public QDialog {
    Q_OBJECT
public:
    explicit TClipboardF(QWidget* parent);

    // The piece's preview unscaled at the top-left of the picture, on the button face.
    void DrawPreview(int index);
    void FillListBox();

    QListWidget* ListBox1;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QPushButton* PasteBtn;
    QPushButton* RemoveBtn;
    QPushButton* ClearBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PasteClick();
    void RemoveClick();
    void ClearClick();
};

extern TClipboardF* ClipboardF;

// SPDX-License-Identifier: GPL-3.0-or-later
// The layout editor: an end-art text in an editable memo, with the legend of the layout commands.
#pragma once

#include <QDialog>

class QPushButton;
namespace platform {
class LineNumberMemo;
}

class TLayoutEditor : public QDialog {
    Q_OBJECT
public:
    explicit TLayoutEditor(QWidget* parent);

    platform::LineNumberMemo* DCMemo1;
    QPushButton* OKButton;      // "&OK"
    QPushButton* CancelButton;  // "&Cancel"

protected:
    void showEvent(QShowEvent* event) override;
};

extern TLayoutEditor* LayoutEditor;

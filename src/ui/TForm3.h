// SPDX-License-Identifier: GPL-3.0-or-later
// The farewell window shown after shut-down.
#pragma once

#include <QDialog>

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent);
};

extern TForm3* Form3;

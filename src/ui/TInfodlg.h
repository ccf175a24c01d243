// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: picture, program title, version line, credits, close and homepage buttons.
#pragma once

#include <QDialog>

class QLabel;

// The product's web page, opened by "Go to Quorvik's Homepage!".
inline constexpr const char* kHomepageUrl = "https://quorvik.example.org/";

class TInfodlg : public QDialog {
    Q_OBJECT
public:
    explicit TInfodlg(QWidget* parent);
    // "Version: " and the program's version.
    static QString VersionLine();

    QLabel* Version;

private:
    void BitBtn2Click();
};

extern TInfodlg* Infodlg;

// SPDX-License-Identifier: GPL-3.0-or-later
// The level export wizard: welcome, the levels to export, the package file name, finish.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;

class TLevelExporter : public QDialog {
    Q_OBJECT
public:
    explicit TLevelExporter(QWidget* parent);

    // The level names chosen, in the destination list's order.
    std::vector<std::string> Destination() const;
    std::string FileName() const;

    void ShowLX();
    void UpdateWizardButtons();
    void SetButtons();

    QStackedWidget* Notebook1;
    QListWidget* SrcList;
    QListWidget* DstList;
    QToolButton* IncludeBtn;
    QToolButton* IncAllBtn;
    QToolButton* ExcludeBtn;
    QToolButton* ExAllBtn;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* WelcomePage();
    QWidget* LevelsPage();
    QWidget* FilePage();
    QWidget* EndPage();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Move(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);
    void SetItem(QListWidget* list, int index);
};

extern TLevelExporter* LevelExporter;

// Level_import and Level_export of the main window.
void LevelImportClicked();
void LevelExportClicked();

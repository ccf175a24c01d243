// SPDX-License-Identifier: GPL-3.0-or-later
// Professional mode: the level count and extension of the connected game, and direct editing
// of the object table's rows; the record dialog it edits them with.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;
struct SymbolRecord;

// "Edit / Add dataset": one row's ID, description, position and kind.
class TProfModeEdit : public QDialog {
    Q_OBJECT
public:
    explicit TProfModeEdit(QWidget* parent);

    void Fill(const SymbolRecord& record);
    // Empty fields and "Map" checked.
    void Clear();
    // The record typed in; false, after the message saying which text is no number (or no
    // 16-bit number), when "New ID:" or "Database position:" cannot be converted.
    bool Read(SymbolRecord& record) const;

    QLineEdit* Edit1;            // "New ID:"
    QLineEdit* Edit2;            // "Description:"
    QLineEdit* Edit3;            // "Database position:"
    QRadioButton* RadioButton1;  // "Map"
    QRadioButton* RadioButton2;  // "Object"
    QPushButton* BitBtn1;        // OK
    QPushButton* BitBtn2;        // Cancel
    QPushButton* BitBtn3;        // Help
};

class TProfModeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProfModeDlg(QWidget* parent);

    // "Apply &now!": refuses what cannot be applied with its message (the dialog stays open),
    // else closes the dialog with the result Accepted.
    void Button1Click();
    // The level count and extension typed.
    int TypedLevelCount() const;
    std::string TypedExtension() const;
    // The next show keeps the values typed (after an apply that did not go through).
    void KeepValues() { keepValues_ = true; }
    void BitBtn3Click();  // "&Delete record"
    void BitBtn4Click();  // "&Edit record"
    void BitBtn5Click();  // "&Add new record"

    QLineEdit* Edit1;      // "Number of levels:"
    QLineEdit* Edit2;      // "New extension:"
    QPushButton* Button1;  // "Apply &now!"
    TDBGrid* DBGrid1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn1;  // "&Close"
    QPushButton* BitBtn2;  // "&Help"

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Shows the record dialog and posts what it returns; `append` adds a new row.
    void EditRecord(bool append);
    void FormShow();
    void FormClose();

    bool keepValues_ = false;
};

extern TProfModeDlg* ProfModeDlg;
extern TProfModeEdit* ProfModeEdit;

// SPDX-License-Identifier: GPL-3.0-or-later
// The two dialogs of a new object type's registration and the ITypeDialogs they serve; the
// checks and messages of the flow are the headless RegisterNewType's.
#pragma once

#include <QDialog>

#include "mapeditor/TypeRegistration.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// "Create new objecttype": the name and the game it is for. The edit keeps its text.
class TNewObjectType : public QDialog {
    Q_OBJECT
public:
    explicit TNewObjectType(QWidget* parent);

    QLineEdit* Edit1;      // "Name of the new objecttype:"
    QLabel* StaticText1;   // under "Basetype:", the connected game
    QPushButton* BitBtn1;  // OK: the name into G->NewTypeName
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

protected:
    void showEvent(QShowEvent* event) override;
};

// "Select object type basetype": which template a user-defined game's type copies.
class TObjBaseSelect : public QDialog {
    Q_OBJECT
public:
    explicit TObjBaseSelect(QWidget* parent);

    TRadioGroup* RadioGroup1;  // "Use symbol table from": "WL1", "WL6", "SOD"
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TNewObjectType* NewObjectType;
extern TObjBaseSelect* ObjBaseSelect;

// The registration's dialogs: the two windows above, shown modally.
class TTypeDialogs : public ITypeDialogs {
public:
    bool ShowNewObjectType() override;
    bool ShowObjBaseSelect(int& item) override;
};

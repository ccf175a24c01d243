// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TypeDialogs.h"
#include "platform/Texts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "platform/widgets/QtMessageSink.h"
#include "ui/DataControls.h"
#include "ui/THelpViewer.h"

// Both stay null until the windows are created; TTypeDialogs tests them and answers false, as for
// Cancel.
TNewObjectType* NewObjectType = nullptr;
TObjBaseSelect* ObjBaseSelect = nullptr;

namespace {

// OK, Cancel and Help in a row at the bottom; OK is the default button.
QHBoxLayout* ButtonRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help) {
    // The buttons are children of the dialog and are handed back through the reference parameters.
    // OK is left unconnected here because each dialog accepts in its own way; Cancel and Help
    // behave alike in both.
    ok = new QPushButton(Quorvik::tr("OK"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    cancel = new QPushButton(Quorvik::tr("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    help = new QPushButton(Quorvik::tr("&Help"), dialog);
    help->setObjectName(QStringLiteral("BitBtn3"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(help, &QPushButton::clicked, dialog, [] { ShowHelpPage(QStringLiteral("objecttypes.html")); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    return row;
}

}  // namespace

TNewObjectType::TNewObjectType(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewObjectType"));
    setWindowTitle(Quorvik::tr("Create new objecttype"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* nameLabel = new QLabel(Quorvik::tr("Name of the new objecttype:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    nameLabel->setBuddy(Edit1);
    auto* baseLabel = new QLabel(Quorvik::tr("Basetype:"), this);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(Edit1);
    layout->addSpacing(6);
    layout->addWidget(baseLabel);
    layout->addWidget(StaticText1);
    layout->addSpacing(6);
    layout->addLayout(ButtonRow(this, BitBtn1, BitBtn2, BitBtn3));
    // The name has to be in G before accept() ends exec(), since the caller of ShowNewObjectType
    // gets only a bool. Cancel leaves G->NewTypeName as it was. The text is passed on unchecked,
    // even when empty.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        G->NewTypeName = Edit1->text().toStdString();
        accept();
    });
    setMinimumWidth(320);
}

void TNewObjectType::showEvent(QShowEvent* event) {
    // The base type is read again at each show because the level count can differ from the last
    // time; without G it is looked up with 0.
    StaticText1->setText(QString::fromStdString(BaseTypeText(G ? G->LevelCount : 0)));
    Edit1->setFocus();
    QDialog::showEvent(event);
}

TObjBaseSelect::TObjBaseSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ObjBaseSelect"));
    setWindowTitle(Quorvik::tr("Select object type basetype"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* text = new QLabel(Quorvik::tr("You have to select a symbol table for this objecttype:"), this);
    // The radio buttons follow the order of BaseGames(), so the index ShowObjBaseSelect returns is
    // a position in that list.
    QStringList bases;
    for (const KnownGame* game : BaseGames())
        bases.push_back(QString::fromLatin1(game->extension));
    RadioGroup1 = new TRadioGroup(Quorvik::tr("Use symbol table from"), bases, 1, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(RadioGroup1);
    layout->addLayout(ButtonRow(this, BitBtn1, BitBtn2, BitBtn3));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(platform::TitleBarWidth(*this));
}

void TObjBaseSelect::showEvent(QShowEvent* event) {
    // Each show starts at the first base again, whereas the name typed in TNewObjectType survives
    // from one show to the next.
    RadioGroup1->SetItemIndex(0);
    QDialog::showEvent(event);
}

bool TTypeDialogs::ShowNewObjectType() { return NewObjectType && NewObjectType->exec() == QDialog::Accepted; }

bool TTypeDialogs::ShowObjBaseSelect(int& item) {
    // On Cancel, or without the window, the caller's item is not touched.
    if (!ObjBaseSelect || ObjBaseSelect->exec() != QDialog::Accepted)
        return false;
    item = ObjBaseSelect->RadioGroup1->ItemIndex();
    // A negative index means that no button is chosen and counts as a refusal, although item has
    // been overwritten by then.
    return item >= 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SymbolPages.h"
#include "platform/Texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "lifecycle/Globals.h"
#include "mapeditor/Symbols.h"
#include "mapeditor/TypeRegistration.h"
#include "mapeditor/TypesManager.h"
#include "ui/DataControls.h"
#include "ui/TColorGrid.h"
#include "ui/THelpViewer.h"

namespace {

constexpr int kBigSymbolSize = 98;

// The position in this list is the stored graphic type: DatabaseMove selects the item by
// G->SymbolGraphicType and GrafikTyp_Change passes the clicked position on, so 7 is
// "Two-color-box". Reordering or inserting items would change the meaning of existing symbols; new
// ones belong at the end.
QStringList kGraphicTypes() {
    return {
        Quorvik::tr("Solid VG"),
        Quorvik::tr("Checkered VG"),
        Quorvik::tr("Solid VG w. 3x3-decor. HG"),
        Quorvik::tr("Check. VG w. 3x3-decor. HG"),
        Quorvik::tr("Circle VG with pixelcross HG"),
        Quorvik::tr("Horizontal linie VG"),
        Quorvik::tr("Vertical linie VG"),
        Quorvik::tr("Two-color-box"),
        Quorvik::tr("Centered pixelcross VG"),
        Quorvik::tr("3x3-block VG"),
        Quorvik::tr("5x5-block VG"),
        Quorvik::tr("Rectangle VG"),
        Quorvik::tr("x-symbol VG"),
        Quorvik::tr("#-symbol VG"),
        Quorvik::tr("$-symbol VG"),
        Quorvik::tr("*-symbol VG"),
        Quorvik::tr("Arrow VG (HG = direction)"),
        Quorvik::tr("Triangle VG (HG = direction)"),
    };
}

// Here too the position is the value, exchanged with TypesManager by DatabaseMove and
// State_change: 0 is a static object, 5 a marker.
QStringList kObjectStates() {
    return {Quorvik::tr("Static object"), Quorvik::tr("L1 guard"),   Quorvik::tr("L3 guard"),
            Quorvik::tr("L4 guard"),      Quorvik::tr("Superguard"), Quorvik::tr("Marker")};
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// Connects two tabs with the tables of TypesManager. The "Prior" and "Next" buttons only move a
// table's cursor; the data source then reports the move through OnDataChange, and that handler
// brings the grid and the controls to the new row. Edits go the other way, from a control to
// TypesManager, followed by a repaint of the big symbol where its look changes. TypesManager must
// exist before this object is made.
TSymbolPages::TSymbolPages(QTabWidget* mainPage, QObject* parent) : QObject(parent), mainPage_(mainPage) {
    // The tabs are found by object name, so these strings must match the names given where the
    // tabs are made. findChild returns null for an unknown name, and the build methods use the
    // result as parent.
    Objecttypes = mainPage->findChild<QWidget*>(QStringLiteral("Objecttypes"));
    Advanced = mainPage->findChild<QWidget*>(QStringLiteral("Advanced"));
    BuildObjecttypes();
    BuildAdvanced();
    // Set after both pages are built, because the handlers use their grids and controls.
    TypesManager->TypesSource.OnDataChange = [this] { ObjectTypeChanged(); };
    TypesManager->SymbolSource.OnDataChange = [this] { DatabaseMove(); };
}

TSymbolPages::~TSymbolPages() {
    // TypesManager may already be gone at this point. If it still lives, its handlers must be
    // cleared, since they hold this object's address and a later table move would call into a
    // destroyed object.
    if (!TypesManager)
        return;
    TypesManager->TypesSource.OnDataChange = nullptr;
    TypesManager->SymbolSource.OnDataChange = nullptr;
}

void TSymbolPages::BuildObjecttypes() {
    auto* label = new QLabel(Quorvik::tr("Select active Objecttype:"), Objecttypes);
    TypesGrid = new TDBGrid(TypesManager->Types, TypesManager->TypesSource, "TypeDescription", "TypeID",
                            Quorvik::tr("Type description"), Objecttypes);
    TypesGrid->setObjectName(QStringLiteral("TypesGrid"));
    TypesGrid->setFixedWidth(260);
    BitBtn7 = Button(Quorvik::tr("Prior"), "BitBtn7", Objecttypes);
    BitBtn8 = Button(Quorvik::tr("Next"), "BitBtn8", Objecttypes);
    BitBtn1 = Button(Quorvik::tr("New Objecttype..."), "BitBtn1", Objecttypes);
    ObjecttypesHelp = Button(Quorvik::tr("&Help"), "ObjecttypesHelp", Objecttypes);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtn7, BitBtn8, BitBtn1, ObjecttypesHelp}) {
        b->setMinimumWidth(130);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(TypesGrid);
    row->addLayout(buttons);
    row->addStretch();
    auto* layout = new QVBoxLayout(Objecttypes);
    layout->addWidget(label);
    layout->addLayout(row, 1);

    connect(BitBtn7, &QPushButton::clicked, this, &TSymbolPages::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TSymbolPages::BitBtn8Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TSymbolPages::BitBtn1Click);
    connect(ObjecttypesHelp, &QPushButton::clicked, this, [] { ShowHelpPage(QStringLiteral("objecttypes.html")); });
}

void TSymbolPages::BuildAdvanced() {
    SymbolGrid = new TDBGrid(TypesManager->Table1, TypesManager->SymbolSource, "Description", "Key",
                             Quorvik::tr("Description"), Advanced);
    SymbolGrid->setObjectName(QStringLiteral("SymbolGrid"));
    SymbolGrid->setFixedWidth(230);
    BitBtn2 = Button(Quorvik::tr("Prior"), "BitBtn2", Advanced);
    BitBtn3 = Button(Quorvik::tr("Next"), "BitBtn3", Advanced);
    Editmode = new TRadioGroup(Quorvik::tr("Editmode"), {Quorvik::tr("Walls"), Quorvik::tr("Objects and guards")}, 2,
                               Advanced);
    Editmode->setObjectName(QStringLiteral("Editmode"));
    // The page starts with the walls, so SymbolFilterPlane gives 1 until the user picks the other
    // item.
    Editmode->SetItemIndex(0);
    BigSymbol = new TPaintBox(Advanced, kBigSymbolSize, kBigSymbolSize);
    BigSymbol->setObjectName(QStringLiteral("BigSymbol"));
    // The box has no picture of its own: each repaint draws the symbol anew through this callback.
    // Code that changes the symbol therefore only needs to call BigSymbol->update().
    BigSymbol->OnPaint = [this](QImage& canvas) { PaintBigSymbol(canvas); };
    auto* colours = new QGroupBox(Quorvik::tr("Symbolcolors"), Advanced);
    colours->setObjectName(QStringLiteral("Symbolcolors"));
    ColorGrid1 = new TColorGrid(colours);
    ColorGrid1->setObjectName(QStringLiteral("ColorGrid1"));
    auto* colourLayout = new QVBoxLayout(colours);
    colourLayout->setContentsMargins(6, 4, 6, 6);
    colourLayout->addWidget(ColorGrid1);
    Symbolgraphictype = new TRadioGroup(Quorvik::tr("Symbolgraphictype"), kGraphicTypes(), 2, Advanced);
    Symbolgraphictype->setObjectName(QStringLiteral("Symbolgraphictype"));
    ObjectState = new TRadioGroup(Quorvik::tr("Object state"), kObjectStates(), 1, Advanced);
    ObjectState->setObjectName(QStringLiteral("ObjectState"));

    auto* moves = new QHBoxLayout;
    moves->addWidget(BitBtn2);
    moves->addWidget(BitBtn3);
    auto* left = new QVBoxLayout;
    left->addWidget(SymbolGrid, 1);
    left->addLayout(moves);

    auto* symbolRow = new QHBoxLayout;
    auto* framed = new QGroupBox(Quorvik::tr("Symbol"), Advanced);
    auto* framedLayout = new QVBoxLayout(framed);
    framedLayout->setContentsMargins(6, 4, 6, 6);
    framedLayout->addWidget(BigSymbol);
    symbolRow->addWidget(framed);
    symbolRow->addWidget(colours);
    symbolRow->addWidget(ObjectState, 0, Qt::AlignTop);
    symbolRow->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Editmode);
    right->addLayout(symbolRow);
    right->addWidget(Symbolgraphictype);
    right->addStretch();

    auto* layout = new QHBoxLayout(Advanced);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->addStretch(1);  // the groups keep their items together in a wider window

    connect(BitBtn2, &QPushButton::clicked, this, &TSymbolPages::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TSymbolPages::BitBtn3Click);
    connect(Editmode, &TRadioGroup::Clicked, this, &TSymbolPages::ChangeEditMode);
    connect(ColorGrid1, &TColorGrid::Changed, this, &TSymbolPages::Color_change);
    connect(Symbolgraphictype, &TRadioGroup::Clicked, this, &TSymbolPages::GrafikTyp_Change);
    connect(ObjectState, &TRadioGroup::Clicked, this, &TSymbolPages::State_change);
}

int TSymbolPages::SymbolFilterPlane(const QWidget* page) {
    // Returns before "Object state" is touched, so other pages leave it as it was.
    if (page != Advanced)
        return 0;
    // Item 1 gives plane 2; item 0, or no item at all, gives plane 1.
    const bool objects = Editmode->ItemIndex() == 1;
    ObjectState->setEnabled(objects);
    return objects ? 2 : 1;
}

void TSymbolPages::PageShown(const QWidget* page) {
    if (page == Objecttypes) {
        TypesGrid->Reload();
    } else if (page == Advanced) {
        SymbolGrid->Reload();
        // Reload deals with the grid alone; this call fills the groups, colours and big symbol
        // from the row that is current after filtering.
        DatabaseMove();
    }
}

void TSymbolPages::ObjectTypeChanged() {
    // Only the page's own moves choose a type; the searches of connecting and registering walk
    // the table elsewhere and set the type themselves.
    if (mainPage_->currentWidget() != Objecttypes)
        return;
    // The manager takes over the new type first, then the grid marks the row the cursor stands on.
    TypesManager->ObjectTypeChanged();
    TypesGrid->SyncToCursor();
}

// Nothing else to do here: the move comes back through TypesSource.OnDataChange to
// ObjectTypeChanged.
void TSymbolPages::BitBtn7Click() { TypesManager->Types.Prior(); }

void TSymbolPages::BitBtn8Click() { TypesManager->Types.Next(); }

void TSymbolPages::BitBtn1Click() {
    RegisterNewType();
    // The page change is run again so that the pages take in the new type. The callback is
    // assigned from outside, and calling an empty std::function would throw, hence the test.
    if (ChangeMainPage)
        ChangeMainPage();
}

// Brings the controls to the current symbol row. The manager hands back the object state in
// `state` and the rest in the fields of G; when it returns false, the controls keep their former
// values.
void TSymbolPages::DatabaseMove() {
    int state = 0;
    if (!TypesManager->DatabaseMove(state))
        return;
    Symbolgraphictype->SetItemIndex(G->SymbolGraphicType);
    ObjectState->SetItemIndex(state);
    // The grid follows the row; its change events are the program's own, not edits.
    G->ColorGridLock = true;
    ColorGrid1->SetBackgroundIndex(G->SymbolBgColor);
    ColorGrid1->SetForegroundIndex(G->SymbolFgColor);
    G->ColorGridLock = false;
    // The symbol is drawn from the row's new values, so the repaint is requested after they are
    // taken over.
    BigSymbol->update();
    SymbolGrid->SyncToCursor();
}

// As on the types page, only the cursor moves; SymbolSource.OnDataChange then calls DatabaseMove.
void TSymbolPages::BitBtn2Click() { TypesManager->Table1.Prior(); }

void TSymbolPages::BitBtn3Click() { TypesManager->Table1.Next(); }

void TSymbolPages::ChangeEditMode() {
    // Goes first because the edit mode decides the plane the table is filtered to; DatabaseMove
    // must read the current row of the newly filtered table, not of the old one.
    if (ChangeMainPage)
        ChangeMainPage();
    DatabaseMove();
}

void TSymbolPages::Color_change() {
    // DatabaseMove sets the background before the foreground. Without this return, the first of
    // the two changes would pass the new row's background together with the previous row's
    // foreground to the manager as an edit.
    if (G->ColorGridLock)
        return;
    TypesManager->Color_change(ColorGrid1->ForegroundIndex(), ColorGrid1->BackgroundIndex());
    BigSymbol->update();
}

// The index is the position in kGraphicTypes. The manager gets it before the repaint is requested,
// so the big symbol shows the new type.
void TSymbolPages::GrafikTyp_Change(int index) {
    TypesManager->GrafikTyp_Change(index);
    BigSymbol->update();
}

void TSymbolPages::State_change(int index) { TypesManager->State_change(index); }

void TSymbolPages::PaintBigSymbol(QImage& canvas) {
    // The leading colons choose the free function; without them the name would find this method,
    // which would call itself without end. Painting can be asked for while G does not exist, and
    // the canvas is then left alone.
    if (G)
        ::PaintBigSymbol(canvas);
}

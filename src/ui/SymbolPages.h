// SPDX-License-Identifier: GPL-3.0-or-later
// The pages "Objecttypes" (choose and create object types) and "Descriptions and symbols" (edit
// the symbol, graphic type and object state of each code of the current type).
#pragma once

#include <QObject>
#include <functional>

class QImage;
class QPushButton;
class QTabWidget;
class QWidget;
class TColorGrid;
class TDBGrid;
class TPaintBox;
class TRadioGroup;

class TSymbolPages : public QObject {
    Q_OBJECT
public:
    // Fills the tabs "Objecttypes" and "Advanced" of `mainPage` and binds the grids to the
    // tables of TypesManager.
    TSymbolPages(QTabWidget* mainPage, QObject* parent);
    ~TSymbolPages() override;

    // The plane the symbol table is filtered to for `page`: on "Descriptions and symbols" 1
    // (walls, "Object state" disabled) or 2 (objects, enabled) by "Editmode", else 0.
    int SymbolFilterPlane(const QWidget* page);
    // After the page change filtered the tables: the page's grid shows the table's view and,
    // on the symbols page, the controls show the current row.
    void PageShown(const QWidget* page);

    // Objecttypes page.
    void ObjectTypeChanged();
    void BitBtn7Click();  // "Prior"
    void BitBtn8Click();  // "Next"
    void BitBtn1Click();  // "New Objecttype..."
    // Descriptions and symbols page.
    void DatabaseMove();
    void BitBtn2Click();  // "Prior"
    void BitBtn3Click();  // "Next"
    void ChangeEditMode();
    void Color_change();
    void GrafikTyp_Change(int index);
    void State_change(int index);
    void PaintBigSymbol(QImage& canvas);

    // The main window's page change (ChangeMainPage).
    std::function<void()> ChangeMainPage;

    QWidget* Objecttypes;
    TDBGrid* TypesGrid;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn1;
    QPushButton* ObjecttypesHelp;

    QWidget* Advanced;
    TDBGrid* SymbolGrid;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    TRadioGroup* Editmode;
    TPaintBox* BigSymbol;
    TColorGrid* ColorGrid1;
    TRadioGroup* Symbolgraphictype;
    TRadioGroup* ObjectState;

private:
    void BuildObjecttypes();
    void BuildAdvanced();
    QTabWidget* mainPage_;
};

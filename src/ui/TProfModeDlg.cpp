// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TProfModeDlg.h"
#include "platform/Texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/SymbolRecords.h"
#include "mapeditor/TypesManager.h"
#include "platform/MessageBox.h"
#include "ui/DataControls.h"
#include "ui/InputFields.h"
#include "ui/THelpViewer.h"

// Holds the professional mode dialog, which offers a new level count and extension and lists the
// symbol records, and the small form for a single record. EditRecord ties them together: it clears
// or fills the form, runs it, reads it back into a SymbolRecord, passes that to PostSymbolRecord
// and reloads the grid. The level values go to Manager->CheckLevelChange, whose answer decides
// whether the dialog closes. TypesManager must exist before TProfModeDlg is constructed, because
// the grid takes its table and source, and ProfModeEdit must be set before a record is added or
// edited.
TProfModeDlg* ProfModeDlg = nullptr;
TProfModeEdit* ProfModeEdit = nullptr;

namespace {

constexpr int kDescriptionLength = 30;

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* Field(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

void ShowHelp() { ShowHelpPage(QStringLiteral("professional.html")); }

// The number in `edit` as a value of the 16-bit field `field`; false after the conversion
// error when it is none.
bool FieldNumber(const QLineEdit* edit, const char* field, int& value) {
    // Blanks around the number are accepted, so " 12 " reads as 12.
    const QString text = edit->text().trimmed();
    bool ok = false;
    const int number = text.toInt(&ok);
    // Also reached for an empty field and for numbers too large for an int: "99999999999" is
    // refused here, while "40000" converts and is refused by the range check below.
    if (!ok) {
        platform::ShowMessage("'" + edit->text().toStdString() + "' is not a valid integer value", "Error",
                              platform::MsgIcon::Error);
        return false;
    }
    if (number < -32768 || number > 32767) {
        platform::ShowMessage("'" + text.toStdString() + "' is not a valid value for field '" + field +
                                  "'. The allowed range is -32768 to 32767",
                              "Error", platform::MsgIcon::Error);
        return false;
    }
    // Written only on success; after either message the caller's value is unchanged.
    value = number;
    return true;
}

}  // namespace

TProfModeEdit::TProfModeEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProfModeEdit"));
    setWindowTitle(Quorvik::tr("Edit / Add dataset"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Edit1 = Field("Edit1", this);
    Edit2 = Field("Edit2", this);
    // QLineEdit applies the limit to text set by Fill as well as to typed and pasted text.
    Edit2->setMaxLength(kDescriptionLength);
    Edit3 = Field("Edit3", this);
    RadioButton1 = new QRadioButton(Quorvik::tr("Map"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(Quorvik::tr("Object"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    BitBtn1 = Button(Quorvik::tr("&OK"), "BitBtn1", this);
    BitBtn1->setDefault(true);
    BitBtn2 = Button(Quorvik::tr("&Cancel"), "BitBtn2", this);
    BitBtn3 = Button(Quorvik::tr("&Help"), "BitBtn3", this);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rows[] = {{QT_TRANSLATE_NOOP("Quorvik", "New ID:"), Edit1},
                                                       {QT_TRANSLATE_NOOP("Quorvik", "Description:"), Edit2},
                                                       {QT_TRANSLATE_NOOP("Quorvik", "Database position:"), Edit3}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        auto* label = new QLabel(Quorvik::tr(caption), this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        // row++ comes in the second call so that label and field share a row. After the three
        // pairs row is 3, which is where the line for the kind goes.
        grid->addWidget(edit, row++, 1);
    }
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(RadioButton1);
    kinds->addWidget(RadioButton2);
    kinds->addStretch();
    grid->addWidget(new QLabel(Quorvik::tr("Kind:"), this), row, 0);
    grid->addLayout(kinds, row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, ShowHelp);
    setMinimumWidth(340);
    // Fixes the size at what the layout asks for, but no narrower than the minimum width set
    // above.
    setFixedSize(sizeHint().expandedTo(minimumSize()));
}

// Loads the fields that Read takes back. The kind is shown by checking one of the two radio
// buttons, which unchecks the other.
void TProfModeEdit::Fill(const SymbolRecord& record) {
    Edit1->setText(QString::number(record.id));
    Edit2->setText(QString::fromStdString(record.description));
    Edit3->setText(QString::number(record.position));
    (record.isAMap ? RadioButton1 : RadioButton2)->setChecked(true);
}

void TProfModeEdit::Clear() {
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        edit->clear();
    // A new record starts as a map symbol. The form is reused, so without this the kind of the
    // record edited last would remain.
    RadioButton1->setChecked(true);
}

// Collects the input in a local record and copies it over at the end, so the caller's record is
// untouched when a number is refused. Of two bad numbers only the ID is reported, because the
// second check is then skipped.
bool TProfModeEdit::Read(SymbolRecord& record) const {
    SymbolRecord typed;
    if (!FieldNumber(Edit1, "ID", typed.id) || !FieldNumber(Edit3, "Position", typed.position))
        return false;
    typed.description = Edit2->text().toStdString();
    // One button is enough to tell the kind, since Fill and Clear both leave exactly one of the
    // two checked.
    typed.isAMap = RadioButton1->isChecked();
    record = typed;
    return true;
}

TProfModeDlg::TProfModeDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProfModeDlg"));
    setWindowTitle(Quorvik::tr("Professional mode"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* levelsLabel = new QLabel(Quorvik::tr("Number of levels:"), this);
    Edit1 = Field("Edit1", this);
    MakeLevelCountField(Edit1);
    Edit1->setFixedWidth(50);
    levelsLabel->setBuddy(Edit1);
    auto* extensionLabel = new QLabel(Quorvik::tr("New extension:"), this);
    Edit2 = Field("Edit2", this);
    MakeExtensionField(Edit2);
    Edit2->setFixedWidth(70);
    extensionLabel->setBuddy(Edit2);
    Button1 = Button(Quorvik::tr("Apply &now!"), "Button1", this);

    auto* levels = new QGroupBox(this);
    auto* levelsRow = new QHBoxLayout;
    levelsRow->addWidget(levelsLabel);
    levelsRow->addWidget(Edit1);
    levelsRow->addSpacing(16);
    levelsRow->addWidget(extensionLabel);
    levelsRow->addWidget(Edit2);
    levelsRow->addStretch();
    levelsRow->addWidget(Button1);
    auto* levelsLayout = new QVBoxLayout(levels);
    levelsLayout->addLayout(levelsRow);
    for (const char* note :
         {QT_TRANSLATE_NOOP("Quorvik", "NOTE: If you change the number of levels, you MUST rename your files!"),
          QT_TRANSLATE_NOOP("Quorvik",
                            "So change extension and select \"User-defined\" when you connect to this directroy in "
                            "future!"),
          QT_TRANSLATE_NOOP(
              "Quorvik", "This is because Quorvik assumes WL1 to have 10, WL6 to have 60 and SOD to have 21 levels!")})
        levelsLayout->addWidget(new QLabel(Quorvik::tr(note), levels));

    auto* database = new QLabel(Quorvik::tr("Full database access: If you add some new walls/sprites, you can add "
                                            "their symbols here "
                                            "(see help !!!)"),
                                this);
    database->setWordWrap(true);
    // The order of the columns matters below: the resize modes address them by index, with
    // Description at 1.
    DBGrid1 = new TDBGrid(TypesManager->Table1, TypesManager->SymbolSource,
                          {{"ID", Quorvik::tr("ID")},
                           {"Description", Quorvik::tr("Description")},
                           {"IsAMap", Quorvik::tr("IsAMap"), true},
                           {"Position", Quorvik::tr("Position")}},
                          "Key", this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // ID, IsAMap and Position take the width of their contents and Description gets the rest. If
    // the columns above are reordered, these indexes have to follow.
    for (int column : {0, 2, 3})
        DBGrid1->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->setMinimumSize(500, 260);
    BitBtn3 = Button(Quorvik::tr("&Delete record"), "BitBtn3", this);
    BitBtn4 = Button(Quorvik::tr("&Edit record"), "BitBtn4", this);
    BitBtn5 = Button(Quorvik::tr("&Add new record"), "BitBtn5", this);
    BitBtn1 = Button(Quorvik::tr("&Close"), "BitBtn1", this);
    BitBtn2 = Button(Quorvik::tr("&Help"), "BitBtn2", this);

    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5}) {
        b->setMinimumWidth(130);
        commands->addWidget(b);
    }
    commands->addStretch();
    commands->addWidget(BitBtn1);
    commands->addWidget(BitBtn2);
    auto* records = new QHBoxLayout;
    records->addWidget(DBGrid1, 1);
    records->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levels);
    layout->addSpacing(6);
    layout->addWidget(database);
    layout->addLayout(records, 1);

    connect(Button1, &QPushButton::clicked, this, &TProfModeDlg::Button1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TProfModeDlg::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TProfModeDlg::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TProfModeDlg::BitBtn5Click);
    // Close rejects, so the dialog ends as accepted only through Button1 and a successful level
    // check.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, ShowHelp);
    setFixedSize(sizeHint());
}

// Sets the flag and fills the fields and the grid before the base class handles the event.
void TProfModeDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Both accept and reject hide the dialog, so the flag in G is cleared here for either way out and
// not in the button handlers.
void TProfModeDlg::hideEvent(QHideEvent* event) {
    FormClose();
    QDialog::hideEvent(event);
}

void TProfModeDlg::FormShow() {
    G->ProfModeOpen = true;
    // With keepValues_ set, the fields keep what was typed instead of being reset from G. It holds
    // for one showing, as it is cleared right after.
    if (!keepValues_) {
        Edit1->setText(QString::number(G->LevelCount));
        Edit2->setText(QString::fromStdString(G->Extension));
    }
    keepValues_ = false;
    // Read again on each showing, so the grid does not depend on what it held when the dialog was
    // last open.
    DBGrid1->Reload();
}

// Gives 0 when the field is empty or holds no number; judging the value is left to the caller.
int TProfModeDlg::TypedLevelCount() const { return Edit1->text().toInt(); }

std::string TProfModeDlg::TypedExtension() const { return Edit2->text().toStdString(); }

void TProfModeDlg::Button1Click() {
    // Nothing is stored in G here. When the check answers false, the dialog stays open with the
    // typed values still in the fields.
    if (Manager->CheckLevelChange(TypedLevelCount(), TypedExtension()))
        accept();
}

void TProfModeDlg::FormClose() { G->ProfModeOpen = false; }

void TProfModeDlg::BitBtn3Click() {
    // The grid is read again only when the deletion reports success; otherwise it stays as it is.
    if (DeleteSymbolRecord())
        DBGrid1->Reload();
}

void TProfModeDlg::BitBtn4Click() { EditRecord(false); }

void TProfModeDlg::BitBtn5Click() { EditRecord(true); }

// Serves both adding and editing; append decides how the form starts and is passed on to
// PostSymbolRecord. Without a current record there is nothing to edit, and the method returns
// without showing the form.
void TProfModeDlg::EditRecord(bool append) {
    SymbolRecord record;
    if (append)
        ProfModeEdit->Clear();
    else if (CurrentSymbolRecord(record))
        ProfModeEdit->Fill(record);
    else
        return;
    // Read runs only after OK, when the form has already closed. If it refuses a number, it has
    // shown its own message and nothing is saved.
    if (ProfModeEdit->exec() != QDialog::Accepted || !ProfModeEdit->Read(record))
        return;
    // A separate upper limit for the ID, checked in addition to the 16-bit range that FieldNumber
    // has enforced.
    if (record.id > kMaxSymbolId) {
        platform::ShowMessage(kIdOutOfRangeText, kIdOutOfRangeTitle, platform::MsgIcon::Error);
        return;
    }
    std::string error;
    if (!PostSymbolRecord(record, append, error))
        platform::ShowMessage("The record could not be saved: " + error, "Object type tables",
                              platform::MsgIcon::Exclamation);
    // Runs after a failed save too, so the grid shows what the table holds and not what was typed.
    DBGrid1->Reload();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"
#include "ui/TChunksLister.h"
#include "platform/Texts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "ui/PageSupport.h"
#include "ui/Pictures.h"
#include "ui/THelpViewer.h"
#include "ui/TMegaWarning.h"

TChunksLister* ChunksLister = nullptr;

namespace {

constexpr const char* kListFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
constexpr const char* kBinaryFilter = "All files (*.*)|*.*";
constexpr int kTypeColumnWidth = 150;

// The caption is translated here from a variable, which Qt's text extraction cannot see. Callers
// therefore mark their literals with QT_TRANSLATE_NOOP, or the captions would be missing from the
// translation files.
QAction* MenuAction(QMenu* menu, const char* caption, const char* name) {
    QAction* action = menu->addAction(Quorvik::tr(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void CannotWrite(const std::string& path) {
    platform::ShowMessage("Cannot create file \"" + path + "\".", "Error", platform::MsgIcon::Error);
}

void CannotRead(const std::string& path) {
    platform::ShowMessage("Cannot open file \"" + path + "\".", "Error", platform::MsgIcon::Error);
}

}  // namespace

// Lists the chunks of the connected game's VGA files in a table. Showing the dialog fills LV and
// rows_ together, and closing it empties both; table row n belongs to rows_[n] throughout. The
// menu commands find their chunk through that shared position, and the listing is saved from
// rows_.
TChunksLister::TChunksLister(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChunksLister"));
    setWindowTitle(Quorvik::tr("Chunks list"));
    resize(560, 520);
    Label1 = Named(new QLabel(Quorvik::tr("List of all chunks found in the VGAGRAPH file. This might be very useful "
                                          "for you if you want to create your own TC with additional images...."),
                              this),
                   "Label1");
    Label1->setWordWrap(true);
    // AddRow writes three cells for each row, matching these columns.
    LV = Named(new QTableWidget(0, 3, this), "LV");
    LV->setHorizontalHeaderLabels({QStringLiteral("id"), Quorvik::tr("Type"), Quorvik::tr("Info")});
    LV->verticalHeader()->hide();
    LV->verticalHeader()->setDefaultSectionSize(LV->fontMetrics().height() + 6);
    LV->setShowGrid(true);
    // Whole rows and a single selection mean that the first selected item is enough for
    // SelectedBinaryRow to know the row.
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV->setSelectionMode(QAbstractItemView::SingleSelection);
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setColumnWidth(0, 50);
    LV->setColumnWidth(1, kTypeColumnWidth);
    LV->horizontalHeader()->setStretchLastSection(true);
    LV->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible while the list has no focus.
    QPalette colours = LV->palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    LV->setPalette(colours);
    Label2 = Named(new QLabel(Quorvik::tr("Binary export/import is ONLY available for the types PALETTE and TEXT. "
                                          "Both only appear on Spear Of Destiny. Right-click a palette/text to "
                                          "export/import."),
                              this),
                   "Label2");
    Label2->setWordWrap(true);
    BitBtn1 = Named(new QPushButton(Quorvik::tr("&OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(Quorvik::tr("&Save listing"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(Quorvik::tr("&Help"), this), "BitBtn3");
    BitBtn1->setDefault(true);

    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    ExportBinary = MenuAction(PopupMenu1, QT_TRANSLATE_NOOP("Quorvik", "Export binary"), "ExportBinary");
    ImportBinary = MenuAction(PopupMenu1, QT_TRANSLATE_NOOP("Quorvik", "Import binary"), "ImportBinary");
    PopupMenu1->addSeparator();
    AddPalette = MenuAction(PopupMenu1, QT_TRANSLATE_NOOP("Quorvik", "Add a palette"), "AddPalette");
    AddText = MenuAction(PopupMenu1, QT_TRANSLATE_NOOP("Quorvik", "Add a textfile"), "AddText");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(LV, 1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &TChunksLister::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext::ChunksList); });
    connect(ExportBinary, &QAction::triggered, this, &TChunksLister::ExportBinaryExecute);
    connect(ImportBinary, &QAction::triggered, this, &TChunksLister::ImportBinaryExecute);
    connect(AddPalette, &QAction::triggered, this, &TChunksLister::AddPaletteExecute);
    connect(AddText, &QAction::triggered, this, &TChunksLister::AddTextExecute);
    // The menu entries are enabled or disabled before exec, which returns only after the menu has
    // closed. The position comes in viewport coordinates, as Qt gives it for scroll areas, so it
    // is the viewport that maps it to the screen.
    connect(LV, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        LVContextPopup();
        PopupMenu1->exec(LV->viewport()->mapToGlobal(at));
    });
}

void TChunksLister::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    // Filled at each showing, so the list follows a connection made or changed while the dialog
    // was hidden.
    FormShow();
}

// Both accept and reject end here, so the OK button, Escape and closing the window all empty the
// list. No row then keeps pointing to a chunk object while the dialog is closed.
void TChunksLister::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TChunksLister::FormShow() {
    // Emptying first lets AddItem call this for a visible list without doubling its rows. Without
    // a connection the list stays empty.
    FormClose();
    if (!G || !Manager || G->ConnectState != 1)
        return;
    for (const VgaListRow& row : ListVgaChunks(Manager->Vga))
        AddRow(row);
}

// Keeps the table and rows_ in step: the row count before inserting equals the index of the entry
// just appended, 0 for the first. Adding to one without the other would make the commands act on
// the wrong chunk.
void TChunksLister::AddRow(const VgaListRow& row) {
    rows_.push_back(row);
    const int at = LV->rowCount();
    LV->insertRow(at);
    const QString cells[] = {QString::number(row.number), QString::fromStdString(row.type),
                             QString::fromStdString(row.info)};
    // The table takes ownership of the items, and setRowCount(0) in FormClose deletes them.
    for (int column = 0; column < 3; ++column)
        LV->setItem(at, column, new QTableWidgetItem(cells[column]));
}

void TChunksLister::FormClose() {
    LV->setRowCount(0);
    rows_.clear();
}

// Gives the selected palette or text, or null for no selection, another kind of chunk, or a row
// without an object. The pointer leads into rows_, so it holds only until the list is filled or
// emptied again.
const VgaListRow* TChunksLister::SelectedBinaryRow() const {
    const QList<QTableWidgetItem*> selected = LV->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // The visual row is used as index into rows_, which is right only while the table is not
    // sorted.
    const auto row = static_cast<std::size_t>(selected.first()->row());
    if (row >= rows_.size() || !rows_[row].object)
        return nullptr;
    // The two comparisons are joined first and together form the condition of the conditional
    // operator.
    return rows_[row].kind == kVgaPalette || rows_[row].kind == kVgaText ? &rows_[row] : nullptr;
}

void TChunksLister::LVContextPopup() {
    // The add commands need no selection and stay enabled.
    const bool binary = SelectedBinaryRow() != nullptr;
    ExportBinary->setEnabled(binary);
    ImportBinary->setEnabled(binary);
}

void TChunksLister::ExportBinaryExecute() {
    const VgaListRow* row = SelectedBinaryRow();
    if (!row)
        return;
    // Kind and number form the suggestion, so a palette gets the extension "pal" and a text "txt".
    const auto chosen = AskSaveFor("chunk", "Export", kBinaryFilter,
                                   NumberedName(row->kind == kVgaPalette ? "palette" : "text", row->number,
                                                row->kind == kVgaPalette ? "pal" : "txt"));
    if (!chosen)
        return;
    // The casts are not checked at run time: `kind` alone tells the class of the object.
    // SelectedBinaryRow lets only these two kinds through, so what is not a palette is a text; a
    // third kind would need its own branch here and in the import.
    const bool written = row->kind == kVgaPalette ? static_cast<const EPalette&>(*row->object).ExportFile(*chosen)
                                                  : static_cast<const EText&>(*row->object).ExportFile(*chosen);
    if (!written)
        CannotWrite(*chosen);
}

void TChunksLister::ImportBinaryExecute() {
    const VgaListRow* row = SelectedBinaryRow();
    if (!row)
        return;
    const auto chosen = AskOpenFor("chunk", "Import", kBinaryFilter);
    if (!chosen)
        return;
    // Importing changes the chunk object, so it runs inside Edit of the VGA data, whereas the
    // export above only reads through const references.
    const bool read = Manager->Vga.Edit([&] {
        return row->kind == kVgaPalette ? static_cast<EPalette&>(*row->object).ImportFile(*chosen)
                                        : static_cast<EText&>(*row->object).ImportFile(*chosen);
    });
    if (!read)
        CannotRead(*chosen);
}

// Shared by both add commands. Refusing the expert warning leaves the data and the list as they
// are.
void TChunksLister::AddItem(bool palette) {
    if (!AskExpertWarning())
        return;
    if (palette)
        Manager->Vga.AddNewPalette();
    else
        Manager->Vga.AddNewText();
    // Builds the list again to include the new chunk; the selection is lost with the old rows.
    FormShow();
}

void TChunksLister::BitBtn2Click() {
    const auto chosen = AskSaveFor("list", "Save list to a textfile", kListFilter, "VGAGRAPH chunks.txt");
    if (!chosen)
        return;
    // Completed before writing, so that an error message names the file that was really tried.
    const std::string path = WithDefaultExtension(*chosen, "txt");
    // Saves the rows as they were read when the list was last filled, without asking the VGA data
    // again.
    const std::string text = FormatVgaListing(rows_);
    if (!platform::WriteNewFile(path, std::vector<std::uint8_t>(text.begin(), text.end())))
        CannotWrite(path);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"
#include "ui/FontsPage.h"
#include "platform/Texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "resources/VgaFont.h"
#include "ui/PageSupport.h"

namespace {

// Builds the page that shows two fonts with their heights and moves them to and from WSF files.
// The constructor creates the widgets, lays out both fonts in one loop and connects the buttons.
// Showing the page while connected, or a successful import, refills the heights and previews
// through FontsShow. The methods work on a slot, 0 or 1, and look the font up afresh through
// FontAt, so no font pointer is kept between calls. Manager must be set before FontAt runs.
constexpr const char* kWsfFilter = "Wolfenstein-style Font (*.wsf)|*.wsf|All files (*.*)|*.*";
constexpr int kBoxWidth = 361;
constexpr int kBoxHeight = 65;

// The text is translated here, not at the call, so callers mark their literals with
// QT_TRANSLATE_NOOP to let the translation tools find them.
QLabel* Text(const char* text, const char* name, QWidget* parent) {
    return Named(new QLabel(Quorvik::tr(text), parent), name);
}

// The frame keeps its fixed size whatever the font measures, and a larger preview scrolls inside
// it. setWidget takes ownership of `box`, which is why the callers create it without a parent.
QScrollArea* PreviewBox(const char* name, PaintBox* box, QWidget* parent) {
    auto* scroll = Named(new QScrollArea(parent), name);
    scroll->setFixedSize(kBoxWidth, kBoxHeight);
    scroll->setWidget(box);
    // The box must keep the size ShowPreview gives it; a resizable widget would be stretched to
    // the frame.
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Dark);
    return scroll;
}

}  // namespace

FontsPage::FontsPage(QWidget* tabPage) : QWidget(tabPage) {
    setObjectName(QStringLiteral("FontsPanel"));
    Label1 = Text(QT_TRANSLATE_NOOP("Quorvik", "Font 0:"), "Label1", this);
    Label25 = Text(QT_TRANSLATE_NOOP("Quorvik", "Height:"), "Label25", this);
    LabelFont0Height = Text(QT_TRANSLATE_NOOP("Quorvik", ""), "LabelFont0Height", this);
    PaintBox_Font0 = Named(new PaintBox, "PaintBox_Font0");
    ScrollBoxFont0 = PreviewBox("ScrollBoxFont0", PaintBox_Font0, this);
    BitBtn10 = Named(new QPushButton(Quorvik::tr("Export to WSF"), this), "BitBtn10");
    BitBtn11 = Named(new QPushButton(Quorvik::tr("Import from WSF"), this), "BitBtn11");
    Label26 = Text(QT_TRANSLATE_NOOP("Quorvik", "Font 1:"), "Label26", this);
    Label28 = Text(QT_TRANSLATE_NOOP("Quorvik", "Height:"), "Label28", this);
    LabelFont1Height = Text(QT_TRANSLATE_NOOP("Quorvik", ""), "LabelFont1Height", this);
    PaintBox_Font1 = Named(new PaintBox, "PaintBox_Font1");
    ScrollBoxFont1 = PreviewBox("ScrollBoxFont1", PaintBox_Font1, this);
    BitBtn12 = Named(new QPushButton(Quorvik::tr("Export to WSF"), this), "BitBtn12");
    BitBtn13 = Named(new QPushButton(Quorvik::tr("Import from WSF"), this), "BitBtn13");
    Label27 =
        Text(QT_TRANSLATE_NOOP("Quorvik",
                               "Hint: to change a font, export it to a WSF file, edit that file with an editor for WSF "
                               "fonts and import it again. The help of this page describes the WSF format, so that you "
                               "can also convert fonts of your own."),
             "Label27", this);
    Label27->setWordWrap(true);
    QFont bold = LabelFont0Height->font();
    bold.setBold(true);
    LabelFont0Height->setFont(bold);
    LabelFont1Height->setFont(bold);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setVerticalSpacing(6);
    int row = 0;
    // Each pass uses four grid rows: heading, export, import and a gap. Font 0 takes rows 0 to 3,
    // font 1 rows 4 to 7, and the hint below lands in row 8.
    for (auto [name, height, value, box, exportButton, importButton] :
         {std::tuple{Label1, Label25, LabelFont0Height, ScrollBoxFont0, BitBtn10, BitBtn11},
          std::tuple{Label26, Label28, LabelFont1Height, ScrollBoxFont1, BitBtn12, BitBtn13}}) {
        auto* heading = new QHBoxLayout;
        heading->addWidget(name);
        heading->addSpacing(24);
        heading->addWidget(height);
        heading->addWidget(value);
        heading->addStretch();
        grid->addLayout(heading, row++, 0, 1, 2);
        // `row` is not advanced here: the box spans two rows and shares them with the two buttons
        // beside it.
        grid->addWidget(box, row, 0, 2, 1);
        grid->addWidget(exportButton, row++, 1);
        grid->addWidget(importButton, row++, 1);
        grid->setRowMinimumHeight(row++, 16);
    }
    grid->addWidget(Label27, row++, 0, 1, 2);
    // `row` is now one past the hint, an empty row that takes the spare height and keeps the rest
    // at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    auto* pageLayout = new QVBoxLayout(tabPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);

    connect(BitBtn10, &QPushButton::clicked, this, &FontsPage::BitBtn10Click);
    connect(BitBtn11, &QPushButton::clicked, this, &FontsPage::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &FontsPage::BitBtn12Click);
    connect(BitBtn13, &QPushButton::clicked, this, &FontsPage::BitBtn13Click);
}

void FontsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a connection the page is left as it is, since FontsShow reads Manager unchecked.
    if (G && Manager && G->ConnectState == 1)
        FontsShow();
}

// The cast turns a negative slot into a huge number, so one comparison covers both ends. With a
// single font in the list, slot 1 fails 1 < 1 and gives null. The list keeps ownership of the
// font.
EFont* FontsPage::FontAt(int slot) {
    const auto& fonts = Manager->Vga.FontList;
    return static_cast<std::size_t>(slot) < fonts.size() ? fonts[static_cast<std::size_t>(slot)].get() : nullptr;
}

void FontsPage::FontsShow() {
    for (int slot = 0; slot < 2; ++slot) {
        const EFont* font = FontAt(slot);
        (slot == 0 ? LabelFont0Height : LabelFont1Height)->setText(font ? QString::number(font->Height()) : QString());
        ShowPreview(slot);
    }
}

void FontsPage::ShowPreview(int slot) {
    PaintBox* box = slot == 0 ? PaintBox_Font0 : PaintBox_Font1;
    const EFont* font = FontAt(slot);
    // A stored font gives the same null image as a missing one, though its height is still shown.
    const QImage preview = font && !font->IsStored() ? font->Preview() : QImage();
    box->SetPicture(preview);
    // A preview of 200 x 40 gets a box of 400 x 80, which scrolls in the frame; no preview shrinks
    // the box to nothing.
    box->setFixedSize(preview.isNull() ? QSize(0, 0) : preview.size() * 2);
}

void FontsPage::ExportFont(int slot) {
    EFont* font = FontAt(slot);
    if (!font)
        return;
    const auto chosen = AskSaveFor("wsf", "Save a WSF font", kWsfFilter, NumberedName("font", slot, "wsf"));
    if (!chosen)
        return;
    const std::string path = WithDefaultExtension(*chosen, "wsf");
    // The cause is sorted out only after the export fails: a stored font gets its own text, any
    // other failure is put down to the file.
    if (!font->ExportWsf(path))
        platform::ShowMessage(font->IsStored() ? "This font could not be read from VGAGRAPH; it is kept as stored "
                                                 "and cannot be exported."
                                               : "Cannot create file \"" + path + "\".",
                              "Error", platform::MsgIcon::Error);
}

void FontsPage::ImportFont(int slot) {
    EFont* font = FontAt(slot);
    if (!font)
        return;
    const auto path = AskOpenFor("wsf", "Open a WSF font", kWsfFilter);
    if (!path)
        return;
    // The import runs inside Vga.Edit, whose result decides what follows. On false the reason is
    // worked out from the file by WsfImportProblem, and the page is not refreshed.
    if (!Manager->Vga.Edit([&] { return font->ImportWsf(*path); })) {
        platform::ShowMessage("The font was not imported; it stays as it was.\n\n" + EFont::WsfImportProblem(*path),
                              "Error importing WSF", platform::MsgIcon::Error);
        return;
    }
    FontsShow();
}

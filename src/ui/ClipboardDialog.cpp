// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClipboardDialog.h"
#include "platform/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "mapeditor/Clipboard.h"
#include "mapeditor/MapRenderer.h"
#include "ui/THelpViewer.h"

// Null until a dialog has been constructed; the constructor points it at the new object.
TClipboardF* ClipboardF = nullptr;

TClipboardF::TClipboardF(QWidget* parent) : QDialog(parent) {
    ClipboardF = this;
    setObjectName(QStringLiteral("ClipboardF"));
    setWindowTitle(Quorvik::tr("Multi-clipboard manager"));
    auto* columns = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(Quorvik::tr("Clipboard items:"), this));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumWidth(280);
    left->addWidget(ListBox1, 1);
    auto* buttons = new QGridLayout;
    PasteBtn = new QPushButton(Quorvik::tr("&Paste into map"), this);
    RemoveBtn = new QPushButton(Quorvik::tr("&Remove object"), this);
    ClearBtn = new QPushButton(Quorvik::tr("C&lear list"), this);
    CancelBtn = new QPushButton(Quorvik::tr("&Cancel"), this);
    HelpBtn = new QPushButton(Quorvik::tr("&Help"), this);
    PasteBtn->setObjectName(QStringLiteral("PasteBtn"));
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    // Makes Enter paste the selected piece, the same as a double click on it.
    PasteBtn->setDefault(true);
    buttons->addWidget(PasteBtn, 0, 0);
    buttons->addWidget(RemoveBtn, 0, 1);
    buttons->addWidget(ClearBtn, 1, 0);
    buttons->addWidget(CancelBtn, 1, 1);
    buttons->addWidget(HelpBtn, 2, 1);
    left->addLayout(buttons);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(Quorvik::tr("Preview:"), this));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Created without a parent because setWidget below hands the label to the scroll area, which
    // then owns it.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kMapViewSide, kMapViewSide);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setMinimumSize(kMapViewSide + 4, kMapViewSide + 4);
    right->addWidget(ScrollBox1, 1);
    columns->addLayout(right, 1);

    // Moving through the list by mouse or keyboard redraws the preview through this signal;
    // FillListBox silences it while it rebuilds the list.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TClipboardF::DrawPreview);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TClipboardF::PasteClick);
    connect(PasteBtn, &QPushButton::clicked, this, &TClipboardF::PasteClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TClipboardF::RemoveClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TClipboardF::ClearClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopics(); });
}

// Rebuilds the list from the clipboard manager and selects the first piece, so an earlier
// selection is not kept. Row n of the list is object n of the manager, which the paste, remove and
// preview code rely on.
void TClipboardF::FillListBox() {
    // Without the block, clearing and refilling could call DrawPreview for rows of a half-built
    // list.
    ListBox1->blockSignals(true);
    ListBox1->clear();
    if (ClipboardManager)
        for (const std::string& line : ClipboardManager->Descriptions())
            ListBox1->addItem(QString::fromStdString(line));
    ListBox1->blockSignals(false);
    ListBox1->setCurrentRow(ListBox1->count() > 0 ? 0 : -1);
    // Needed for the empty list: the row is then already -1, setCurrentRow(-1) changes nothing and
    // sends no signal, and the old picture would stay on show.
    DrawPreview(ListBox1->currentRow());
}

void TClipboardF::DrawPreview(int index) {
    QPixmap picture(kMapViewSide, kMapViewSide);
    picture.fill(palette().color(QPalette::Button));
    // Row -1, a missing manager or a piece without a preview leaves just the plain background,
    // which also wipes the previous picture. A preview larger than the pixmap is cut off at its
    // edges.
    if (ClipboardManager && index >= 0 && index < ClipboardManager->Count()) {
        const EClipboardObject& piece = ClipboardManager->Object(index);
        if (piece.preview) {
            QPainter p(&picture);
            p.drawImage(QPoint(0, 0), *piece.preview);
        }
    }
    Image1->setPixmap(picture);
}

// Refilling at each showing picks up pieces that were copied while the dialog was hidden.
void TClipboardF::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FillListBox();
}

// Does nothing without a selected row. The row is read first and the dialog closed before the
// paste starts, so the paste does not begin under an open dialog.
void TClipboardF::PasteClick() {
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    accept();
    ClipboardManager->StartPaste(row);
}

void TClipboardF::RemoveClick() {
    // Removing the last piece would leave nothing to choose from, so it takes the same path as
    // clearing and closes the dialog. With more pieces the dialog stays open and the refilled list
    // selects the first one.
    if (ClipboardManager->Count() == 1) {
        ClearClick();
        return;
    }
    ClipboardManager->Remove(ListBox1->currentRow());
    FillListBox();
}

void TClipboardF::ClearClick() {
    ClipboardManager->Clear();
    accept();
}

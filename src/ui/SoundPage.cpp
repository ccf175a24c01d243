// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"
#include "ui/SoundPage.h"
#include "platform/Texts.h"

#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/widgets/FileDialog.h"
#include "ui/ESoundMgr.h"
#include "ui/ImportPreviews.h"
#include "ui/PageSupport.h"
#include "ui/THelpViewer.h"

namespace {

constexpr const char* kWavFilter = "PCM-Wave files (*.WAV)|*.wav";
// Captions and patterns alternate between the bars, and semicolons join the patterns of one
// caption. A further sound format needs its pattern in the first entry to be listed with the
// others.
constexpr const char* kSoundFilter =
    "Sound files|*.wav;*.flac;*.ogg;*.oga;*.aiff;*.aif;*.au;*.voc|PCM-Wave files (*.WAV)|*.wav|All files|*";

}  // namespace

// Builds the controls only; their content comes from SoundsShow once a game is connected.
// G->SoundIndex holds the chosen sound: the scroll bar writes it, SoundsShow puts it back on the
// bar. The signals are connected last, so the start values set here call none of the slots.
SoundPage::SoundPage(QTabWidget* mainPage, QWidget* tabPage)
    : QWidget(tabPage), mainPage_(mainPage), tabPage_(tabPage) {
    setObjectName(QStringLiteral("SoundPanel"));
    BtPlaySnd = Named(new QPushButton(Quorvik::tr("Play digitized"), this), "BtPlaySnd");
    BtPlaySnd->setMinimumSize(220, 64);
    QFont big = BtPlaySnd->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    BtPlaySnd->setFont(big);
    CheckBox8 = Named(new QCheckBox(Quorvik::tr("Autoplay sound when position of scrollbar changes"), this),
                      "CheckBox8");
    CheckBox8->setChecked(false);
    BtExportWav = Named(new QPushButton(Quorvik::tr("Export to WAV"), this), "BtExportWav");
    BtImportWav = Named(new QPushButton(Quorvik::tr("Import from WAV"), this), "BtImportWav");
    BitBtn5 = Named(new QPushButton(Quorvik::tr("Add new sound"), this), "BitBtn5");
    BtHelpWAV = Named(new QPushButton(Quorvik::tr("Help"), this), "BtHelpWAV");
    ScrollBar2 = Named(new QScrollBar(Qt::Horizontal, this), "ScrollBar2");
    ScrollBar2->setMinimum(0);
    ScrollBar2->setMaximum(0);
    Label10 = Named(new QLabel(Quorvik::tr("Index:"), this), "Label10");
    Label11 = Named(new QLabel(this), "Label11");
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(10);
    grid->addWidget(BtPlaySnd, 0, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(CheckBox8, 1, 0, 1, 5);
    auto* index = new QHBoxLayout;
    index->setSpacing(8);
    index->addWidget(Label10);
    index->addWidget(Label11);
    index->addStretch();
    grid->addLayout(index, 2, 0, 1, 5);
    grid->addWidget(ScrollBar2, 3, 0, 1, 5);
    grid->addWidget(BtExportWav, 4, 0);
    grid->addWidget(BtImportWav, 4, 1);
    grid->addWidget(BitBtn5, 4, 2);
    grid->addWidget(BtHelpWAV, 4, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(4, 1);
    // The page lays itself into the tab without margins because its own grid already keeps 16
    // pixels around the controls.
    auto* pageLayout = new QVBoxLayout(tabPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);

    connect(ScrollBar2, &QScrollBar::valueChanged, this, &SoundPage::ScrollBar2Change);
    connect(BtPlaySnd, &QPushButton::clicked, this, &SoundPage::BtPlaySndClick);
    connect(BtExportWav, &QPushButton::clicked, this, &SoundPage::BtExportWavClick);
    connect(BtImportWav, &QPushButton::clicked, this, &SoundPage::BtImportWavClick);
    connect(BitBtn5, &QPushButton::clicked, this, &SoundPage::BitBtn5Click);
    connect(BtHelpWAV, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext::DigitizedSound); });
}

void SoundPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a connection the page keeps what it showed before.
    if (G && Manager && G->ConnectState == 1)
        SoundsShow();
}

void SoundPage::SoundsShow() {
    // Both calls on the bar can emit valueChanged: lowering the maximum from 10 to 4 also moves a
    // value of 10 to 4. The flag makes ScrollBar2Change return at once, or filling the page would
    // overwrite G->SoundIndex and could start autoplay.
    G->PageUpdating = true;
    // The range goes first because setValue clamps to it: on a bar of 0 to 0, an index of 7 would
    // become 0. A negative SoundMax gives the same empty range as 0.
    ScrollBar2->setMaximum(std::max(G->SoundMax, 0));
    ScrollBar2->setValue(G->SoundIndex);
    ShowIndex();
    G->PageUpdating = false;
}

void SoundPage::ShowIndex() {
    // The label shows the chunk's own index, not the position of the bar; without a current sound
    // it is empty.
    const EChunk* sound = Manager->Vswap.CurrentChunk(kChunkSound);
    if (sound)
        Label11->setNum(sound->index);
    else
        Label11->clear();
}

void SoundPage::ScrollBar2Change(int position) {
    if (!G || !Manager || mainPage_->currentWidget() != tabPage_ || G->PageUpdating)
        return;
    // Stored before the label and autoplay, which ask for the current sound themselves and are
    // given no position.
    G->SoundIndex = position;
    ShowIndex();
    if (CheckBox8->isChecked())
        Play();
}

void SoundPage::BtPlaySndClick() { Play(); }

void SoundPage::Play() {
    if (!SoundManager)
        return;
    if (SoundManager->HasDevice()) {
        SoundManager->PlayCurrentSound();
        return;
    }
    auto* mainWindow = qobject_cast<QMainWindow*>(window());
    // The flag is set only when there is a main window to show the message, so a failed lookup
    // does not use up the single notice.
    if (!noDeviceSaid_ && mainWindow) {
        noDeviceSaid_ = true;
        mainWindow->statusBar()->showMessage(Quorvik::tr("No sound output device"));
    }
}

void SoundPage::BtExportWavClick() {
    const EChunk* sound = Manager->Vswap.CurrentChunk(kChunkSound);
    // Without a current sound the suggested name is built with number 0.
    const auto chosen = AskSaveFor("wav", "Export to a WAV file", kWavFilter,
                                   NumberedName("sound", sound ? sound->index : 0, "wav"));
    if (chosen && SoundManager)
        SoundManager->ExportWav(WithDefaultExtension(*chosen, "WAV"));
}

void SoundPage::BtImportWavClick() {
    const auto chosen = AskOpenFor("wav", "Import a WAV file", kSoundFilter);
    if (chosen)
        ImportFile(*chosen);
}

bool SoundPage::ImportFile(const std::string& path) {
    if (!ImportSoundFile(window(), path))
        return false;
    // Importing may change the counts, so the bar and the label are read again; a failed import
    // leaves the page untouched.
    SoundsShow();
    return true;
}

void SoundPage::BitBtn5Click() {
    Manager->Vswap.AddNewSound();
    // Takes over whatever adding changed in G->SoundMax and G->SoundIndex.
    SoundsShow();
}

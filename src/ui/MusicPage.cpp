// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"
#include "ui/MusicPage.h"
#include "platform/Texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "lifecycle/SoundFiles.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "synth/SoundRenderer.h"
#include "ui/ESoundMgr.h"
#include "ui/EditorSettings.h"
#include "ui/PageSupport.h"
#include "ui/THelpViewer.h"
#include "ui/TMegaWarning.h"

namespace {

// Lists the chunks of the AUDIOT data and lets the user play, import, export or add them.
// MusicShow rebuilds the list and the chunk kinds together, so a list row is also the index into
// both the chunk list and the kinds; handlers that change the data call it and then select a row
// again. SelectedKind decides how a chunk is rendered, from the section tags or else from the
// "Play as" choice, which is kept per game folder. Playback and WAV export both build their
// renderer from that kind and the chunk's data.
constexpr const char* kRawFilter = "All files (*.*)|*.*";
constexpr const char* kWavFilter = "PCM-Wave files (*.WAV)|*.wav";
// Indexed by the position in ComboPlayAs, so the order must match the items added there.
constexpr AudioKind kPlayAsKinds[] = {AudioKind::PcSpeaker, AudioKind::AdLib, AudioKind::Music};

// Translates here, so callers pass literals that are only marked for translation.
QLabel* Text(const char* text, const char* name, QWidget* parent) {
    return Named(new QLabel(Quorvik::tr(text), parent), name);
}

// "Chunk 261, 7546 Bytes - music "CORNER"": the chunk, then its kind when the tags tell it.
QString Entry(std::size_t index, const EImf& imf, AudioKind kind) {
    QString entry = Quorvik::tr("Chunk %1, %2 Bytes").arg(index).arg(imf.Length());
    if (kind == AudioKind::Unknown)
        return entry;
    entry += QStringLiteral(" - ") + QString::fromLatin1(AudioKindName(kind));
    if (kind != AudioKind::Music)
        return entry;
    const auto music = ParseImfMusic(imf.Data());
    if (music && !music->Name.empty())
        entry += QStringLiteral(" \"%1\"").arg(QString::fromLatin1(music->Name.c_str()));
    // Data that cannot be parsed as music is marked the same way as a song without events.
    if (!music || music->Events.empty())
        entry += Quorvik::tr(", empty");
    return entry;
}

// The file name proposed for chunk `row`: a song's name ("CORNER.wav"), else its number.
std::string ChunkFileName(int row, const std::string& extension) {
    // With no row selected, or one past the end, the name has no number: "chunk.raw".
    if (row < 0 || static_cast<std::size_t>(row) >= Manager->Audiot.AudiotList.size())
        return "chunk." + extension;
    const auto music = ParseImfMusic(Manager->Audiot.AudiotList[static_cast<std::size_t>(row)]->Data());
    if (music && !music->Name.empty())
        return music->Name + "." + extension;
    return NumberedName("chunk", row, extension);
}

// The settings key of the game folder's "Play as" choice.
QString PlayAsKey() {
    // Percent encoding turns the slashes of the path into %2F, so the whole folder stays one part
    // of the key: C:/W gives PlayAs/C%3A%2FW.
    return QStringLiteral("PlayAs/") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(Manager->Folder.Directory)));
}

}  // namespace

MusicPage::MusicPage(QTabWidget* mainPage, QWidget* tabPage)
    : QWidget(tabPage), mainPage_(mainPage), tabPage_(tabPage) {
    setObjectName(QStringLiteral("MusicPanel"));
    Label34 = Text(QT_TRANSLATE_NOOP("Quorvik",
                                     "Hint: a raw IMF file can be made from a MIDI file with a separate MIDI-to-IMF "
                                     "converter; "
                                     "the help of this page tells how."),
                   "Label34", this);
    Label34->setWordWrap(true);
    Label35 = Text(QT_TRANSLATE_NOOP("Quorvik", "Chunks in AUDIOT file:"), "Label35", this);
    ListBox_IMF = Named(new QListWidget(this), "ListBox_IMF");
    ListBox_IMF->setMinimumWidth(330);
    Label36 = Text(QT_TRANSLATE_NOOP("Quorvik",
                                     "Please note: This file contains PC-Sounds, AdLib sounds AND IMF-Music!"),
                   "Label36", this);
    QFont bold = Label36->font();
    bold.setBold(true);
    Label36->setFont(bold);
    Label37 = Text(QT_TRANSLATE_NOOP("Quorvik",
                                     "The type can't be auto-detected, but you'll run into trouble if you import a"),
                   "Label37", this);
    Label38 = Text(QT_TRANSLATE_NOOP("Quorvik", "MIDI-File to a positon where Wolf3D wants a RAW AdLib-sound."),
                   "Label38", this);
    Label39 = Text(QT_TRANSLATE_NOOP("Quorvik",
                                     "You should _REALLY_ read the help for this function before you start to"),
                   "Label39", this);
    Label40 = Text(QT_TRANSLATE_NOOP("Quorvik", "import ANYTHING...!"), "Label40", this);
    Label41 = Text(QT_TRANSLATE_NOOP("Quorvik", "A quick hint: For normal, Music is > 7 KBytes."), "Label41", this);
    BitBtn25 = Named(new QPushButton(Quorvik::tr("Add new chunk"), this), "BitBtn25");
    BitBtn26 = Named(new QPushButton(Quorvik::tr("Import RAW BINARY DATA"), this), "BitBtn26");
    BitBtn27 = Named(new QPushButton(Quorvik::tr("Export RAW BINARY DATA"), this), "BitBtn27");
    BitBtn28 = Named(new QPushButton(Quorvik::tr("&Help"), this), "BitBtn28");
    BtPlayImf = Named(new QPushButton(Quorvik::tr("Play"), this), "BtPlayImf");
    BtStopImf = Named(new QPushButton(Quorvik::tr("Stop"), this), "BtStopImf");
    BtExportImfWav = Named(new QPushButton(Quorvik::tr("Export to WAV"), this), "BtExportImfWav");
    LabelPlayAs = Text(QT_TRANSLATE_NOOP("Quorvik", "Play as:"), "LabelPlayAs", this);
    ComboPlayAs = Named(new QComboBox(this), "ComboPlayAs");
    // Same order as kPlayAsKinds; the position is also what gets stored in the settings, so
    // reordering would change the meaning of saved choices.
    ComboPlayAs->addItems({Quorvik::tr("PC speaker sound"), Quorvik::tr("AdLib sound"), Quorvik::tr("Music")});
    ComboPlayAs->setToolTip(Quorvik::tr("This AUDIOT file has no section tags: choose how its chunks are played"));

    auto* listen = new QGridLayout;
    listen->addWidget(BtPlayImf, 0, 0);
    listen->addWidget(BtStopImf, 0, 1);
    listen->addWidget(BtExportImfWav, 1, 0, 1, 2);
    listen->addWidget(LabelPlayAs, 2, 0);
    listen->addWidget(ComboPlayAs, 2, 1);
    auto* edit = new QVBoxLayout;
    // The order here is the order of the buttons from top to bottom.
    for (QPushButton* b : {BitBtn25, BitBtn26, BitBtn27, BitBtn28})
        edit->addWidget(b);
    auto* side = new QVBoxLayout;
    side->addLayout(listen);
    side->addSpacing(16);
    side->addLayout(edit);
    side->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->addWidget(Label34, 0, 0, 1, 2);
    grid->addWidget(Label35, 1, 0);
    grid->addWidget(ListBox_IMF, 2, 0);
    grid->addLayout(side, 2, 1);
    int row = 3;
    for (QLabel* l : {Label36, Label37, Label38, Label39, Label40, Label41})
        grid->addWidget(l, row++, 0, 1, 2);
    // The chunk list's row takes all spare height, so the hints around it keep their own.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    auto* pageLayout = new QVBoxLayout(tabPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);

    connect(BitBtn25, &QPushButton::clicked, this, &MusicPage::BitBtn25Click);
    connect(BitBtn26, &QPushButton::clicked, this, &MusicPage::BitBtn26Click);
    connect(BitBtn27, &QPushButton::clicked, this, &MusicPage::BitBtn27Click);
    connect(BitBtn28, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext::Music); });
    connect(BtPlayImf, &QPushButton::clicked, this, &MusicPage::BtPlayImfClick);
    connect(BtStopImf, &QPushButton::clicked, this, &MusicPage::BtStopImfClick);
    connect(BtExportImfWav, &QPushButton::clicked, this, &MusicPage::BtExportImfWavClick);
    // Double-clicking an entry plays it; the click has already made it the current row, which is
    // what the handler reads.
    connect(ListBox_IMF, &QListWidget::itemDoubleClicked, this, &MusicPage::BtPlayImfClick);
    // The activated signal comes only from the user's choice, so setting the index in
    // RestorePlayAs does not write the setting again.
    connect(ComboPlayAs, &QComboBox::activated, this, &MusicPage::PlayAsChanged);
}

// Rebuilds the list each time the page appears, so changes made elsewhere show up. Without a
// connected game the old list stays untouched.
void MusicPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!G || !Manager || G->ConnectState != 1)
        return;
    const int row = ListBox_IMF->currentRow();
    MusicShow();
    // MusicShow has already selected row 0, so only a later row needs restoring, and only if the
    // new list still reaches that far.
    if (row > 0 && row < ListBox_IMF->count())
        ListBox_IMF->setCurrentRow(row);
}

// Leaving the page stops the sound, since its Stop button is then out of reach.
void MusicPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (SoundManager)
        SoundManager->StopSound();
}

void MusicPage::MusicShow() {
    const auto& list = Manager->Audiot.AudiotList;
    // Read anew with the list, because an import or an added chunk can change which kinds apply.
    kinds_ = Manager->Audiot.ChunkKinds();
    ListBox_IMF->clear();
    // A chunk beyond the end of the kinds is listed as unknown, which leaves out the kind and the
    // song name.
    for (std::size_t i = 0; i < list.size(); ++i)
        ListBox_IMF->addItem(Entry(i, *list[i], i < kinds_.size() ? kinds_[i] : AudioKind::Unknown));
    if (ListBox_IMF->count() > 0)
        ListBox_IMF->setCurrentRow(0);
    // The choice is offered only when the tags give no kinds, the same condition under which
    // SelectedKind uses it.
    LabelPlayAs->setVisible(kinds_.empty());
    ComboPlayAs->setVisible(kinds_.empty());
    // The stored choice belongs to the game folder, so it is read again here in case another game
    // was connected.
    RestorePlayAs();
}

void MusicPage::RestorePlayAs() {
    const int stored = EditorSettings()->value(PlayAsKey(), 0).toInt();
    // A stored number outside the list falls back to the first entry.
    ComboPlayAs->setCurrentIndex(stored >= 0 && stored < ComboPlayAs->count() ? stored : 0);
}

void MusicPage::PlayAsChanged(int index) { EditorSettings()->setValue(PlayAsKey(), index); }

// Tags take precedence over the combo box. With tags present, a row past their end is unknown
// rather than played by the combo's leftover choice; the combo counts only when there are no tags
// at all.
AudioKind MusicPage::SelectedKind() const {
    const int row = ListBox_IMF->currentRow();
    if (row < 0)
        return AudioKind::Unknown;
    if (!kinds_.empty())
        return static_cast<std::size_t>(row) < kinds_.size() ? kinds_[static_cast<std::size_t>(row)]
                                                             : AudioKind::Unknown;
    // A combo box without a selection reports -1, which would index before the array.
    return kPlayAsKinds[std::max(0, ComboPlayAs->currentIndex())];
}

void MusicPage::BitBtn25Click() {
    if (!AskExpertWarning(TMegaWarning::File::Audiot))
        return;
    Manager->Audiot.AddNewImf();
    MusicShow();
    // MusicShow selects the first row, so the last one is selected only afterwards.
    ListBox_IMF->setCurrentRow(ListBox_IMF->count() - 1);
}

void MusicPage::BitBtn26Click() {
    const auto chosen = AskOpenFor("raw", "Import RAW chunk", kRawFilter);
    if (!chosen)
        return;
    // Must be read before MusicShow, which clears the list and moves the selection to the first
    // row.
    const int row = ListBox_IMF->currentRow();
    if (row >= 0)
        Manager->Audiot.ImportImf(static_cast<std::size_t>(row), *chosen);
    MusicShow();
    // Returns to the chunk just imported, so it can be played at once.
    if (row >= 0 && row < ListBox_IMF->count())
        ListBox_IMF->setCurrentRow(row);
}

void MusicPage::BitBtn27Click() {
    const int row = ListBox_IMF->currentRow();
    // Proposes the song's name where the chunk parses as music, else a numbered one.
    const auto chosen = AskSaveFor("raw", "Save RAW chunk", kRawFilter, ChunkFileName(row, "raw"));
    if (chosen && row >= 0)
        Manager->Audiot.AudiotList[static_cast<std::size_t>(row)]->ExportFile(*chosen);
}

void MusicPage::BtPlayImfClick() {
    const int row = ListBox_IMF->currentRow();
    // Without a selection the row is -1, which the cast below would turn into a huge index.
    if (!SoundManager || row < 0)
        return;
    SoundManager->PlayRendered(
        MakeSoundRenderer(SelectedKind(), Manager->Audiot.AudiotList[static_cast<std::size_t>(row)]->Data()));
}

void MusicPage::BtStopImfClick() {
    if (SoundManager)
        SoundManager->StopSound();
}

void MusicPage::BtExportImfWavClick() {
    const int row = ListBox_IMF->currentRow();
    if (row < 0)
        return;
    // The renderer is built before a file name is asked for, so a chunk that gives no sound ends
    // in a message instead of an empty file.
    auto renderer = MakeSoundRenderer(SelectedKind(),
                                      Manager->Audiot.AudiotList[static_cast<std::size_t>(row)]->Data());
    // Covers both a missing renderer and one that would produce no samples.
    if (!renderer || renderer->TotalSamples() == 0) {
        platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "This chunk holds no sound that can be rendered."),
                              QT_TRANSLATE_NOOP("Quorvik", "Export to WAV"), platform::MsgIcon::Information);
        return;
    }
    const auto chosen = AskSaveFor("wav", "Export to a WAV file", kWavFilter, ChunkFileName(row, "wav"));
    // The default extension is handled here, on the chosen name. Cancelling skips the write and so
    // shows no error; only a failed write does.
    if (chosen && !WriteRenderedWav(WithDefaultExtension(*chosen, "WAV"), *renderer))
        platform::ShowMessage(kWavExportFailedText, "Error", platform::MsgIcon::Error);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"
#include "ui/EndPages.h"
#include "platform/Texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/LineNumberMemo.h"
#include "ui/PageSupport.h"
#include "ui/TLayoutEditor.h"
#include "ui/TMegaWarning.h"

namespace {

// Fills three tab pages from the lists in Manager->Vga: end screens, end-art texts and demos, each
// chosen in a combo box. A page reloads its list whenever it is shown with a game connected; its
// handlers then use Manager without checking it again. The chosen end screen and end-art are kept
// as indexes in G, while the demo page reads its combo box directly. Imports and text changes run
// inside Manager->Vga.Edit, and the page is refreshed afterwards.
constexpr const char* kRsdFilter = "Raw Screen Dump (*.rsd)|*.rsd|All files (*.*)|*.*";
constexpr const char* kDemoFilter = "All files (*.*)|*.*";

QLabel* Text(const char* text, const char* name, QWidget* parent) {
    auto* label = Named(new QLabel(Quorvik::tr(text), parent), name);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
    return Named(new QPushButton(Quorvik::tr(caption), parent), name);
}

// The layout gives the tab page ownership of `page` and makes it fill the tab without a border.
void FillPage(QWidget* tabPage, QWidget* page) {
    auto* layout = new QVBoxLayout(tabPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

// The order matters: G is tested before its ConnectState is read. The pages' show events rely on
// this check before they touch Manager->Vga.
bool Connected() { return G && Manager && G->ConnectState == 1; }

// Lends the element at `index`, which the list goes on owning, or gives nullptr when the index is
// out of range. A combo box with nothing selected reports -1, so callers can pass its index on
// unchecked and test only the pointer.
template <typename List>
auto* At(const List& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].get()
                                                                       : nullptr;
}

// Refills a combo box with `count` items "prefix + i" and selects `selected` without signals.
void Refill(QComboBox* box, const QString& prefix, std::size_t count, int selected) {
    // Clearing the box and adding the first item both change the current index, which would run
    // the page's change handler on a half-filled list. Since the final selection is silent too,
    // the caller has to update the view itself.
    const QSignalBlocker quiet(box);
    box->clear();
    for (std::size_t i = 0; i < count; ++i)
        box->addItem(prefix + QString::number(i));
    box->setCurrentIndex(count > 0 ? selected : -1);
}

// Appends the item "prefix + the number of items before" and selects it without signals.
void AppendItem(QComboBox* box, const QString& prefix) {
    const QSignalBlocker quiet(box);
    // The count is taken before the item goes in, so a box with three items gets number 3, which
    // is also the new entry's index in the list.
    box->addItem(prefix + QString::number(box->count()));
    box->setCurrentIndex(box->count() - 1);
}

// The application's display of an error nobody handles: the message in an error box.
void ShowError(const std::exception& error) {
    platform::ShowMessage(error.what(), "Quorvik", platform::MsgIcon::Error);
}

}  // namespace

QString ShownEndart(const std::string& text) {
    // Latin-1 gives each byte the character of the same value, so bytes above 127 survive the way
    // to the memo and back through StoredEndart.
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

std::string StoredEndart(const QString& shown, bool crlf) {
    QString text = shown;
    // `shown` must have plain "\n" line ends, or a "\r" would be doubled here. With `crlf`, "a\nb"
    // is stored as the four bytes a, CR, LF, b.
    if (crlf)
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // Only characters up to U+00FF have a Latin-1 byte.
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// ---- Endscreens ----------------------------------------------------------------------------

EndscreensPage::EndscreensPage(QWidget* tabPage) : QWidget(tabPage) {
    setObjectName(QStringLiteral("EndscreensPanel"));
    Label29 =
        Text(QT_TRANSLATE_NOOP("Quorvik",
                               "Hint: the end screens are 80 x 25 text screens. Export a screen to a raw screen dump "
                               "(RSD, 4000 bytes), change it with a text-mode screen editor that reads and writes raw "
                               "80 x 25 dumps, and import it again. The help of this page describes the format."),
             "Label29", this);
    Label30 = Text(QT_TRANSLATE_NOOP("Quorvik", "Screen:"), "Label30", this);
    Label30->setWordWrap(false);
    ComboBox_Screens = Named(new QComboBox(this), "ComboBox_Screens");
    ComboBox_Screens->setMinimumWidth(160);
    BitBtn15 = Button(QT_TRANSLATE_NOOP("Quorvik", "Export to RSD"), "BitBtn15", this);
    BitBtn16 = Button(QT_TRANSLATE_NOOP("Quorvik", "Import from RSD"), "BitBtn16", this);
    BitBtn17 = Button(QT_TRANSLATE_NOOP("Quorvik", "Add new screen"), "BitBtn17", this);
    PaintBoxScreen = Named(new PaintBox, "PaintBoxScreen");
    // With 80 x 25 characters this leaves 8 x 16 pixels for each.
    PaintBoxScreen->setFixedSize(640, 400);
    ScrollBoxScreen = Named(new QScrollArea(this), "ScrollBoxScreen");
    // The scroll area takes ownership here, which is why the paint box was created without a
    // parent.
    ScrollBoxScreen->setWidget(PaintBoxScreen);
    ScrollBoxScreen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBoxScreen->setMinimumSize(400, 250);

    auto* controls = new QHBoxLayout;
    controls->addWidget(Label30);
    controls->addWidget(ComboBox_Screens);
    controls->addSpacing(16);
    for (QPushButton* b : {BitBtn15, BitBtn16, BitBtn17})
        controls->addWidget(b);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(Label29);
    layout->addLayout(controls);
    layout->addWidget(ScrollBoxScreen, 1);
    FillPage(tabPage, this);

    connect(ComboBox_Screens, &QComboBox::currentIndexChanged, this, &EndscreensPage::ComboBox_ScreensChange);
    connect(BitBtn15, &QPushButton::clicked, this, &EndscreensPage::BitBtn15Click);
    connect(BitBtn16, &QPushButton::clicked, this, &EndscreensPage::BitBtn16Click);
    connect(BitBtn17, &QPushButton::clicked, this, &EndscreensPage::BitBtn17Click);
}

// Reloads on each showing, as the lists may have changed while another tab was open. The selection
// therefore goes back to screen 0.
void EndscreensPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Connected())
        EndscreensShow();
}

void EndscreensPage::EndscreensShow() {
    Refill(ComboBox_Screens, Quorvik::tr("Screen "), Manager->Vga.EndScreenList.size(), 0);
    // Refill sends no signal, so the index and the picture are set by hand. With no screens the
    // index is still 0, but At then finds nothing and the box is painted empty.
    G->EndScreenIndex = 0;
    PaintBoxScreenPaint();
}

void EndscreensPage::ComboBox_ScreensChange() {
    G->EndScreenIndex = ComboBox_Screens->currentIndex();
    PaintBoxScreenPaint();
}

void EndscreensPage::PaintBoxScreenPaint() {
    const EEndScreen* screen = At(Manager->Vga.EndScreenList, G->EndScreenIndex);
    // The null image takes away the previous picture when no screen is selected.
    PaintBoxScreen->SetPicture(screen ? screen->Image() : QImage());
}

void EndscreensPage::BitBtn15Click() {
    // File names count from 1 although the list counts from 0: "Screen 0" is proposed as
    // endscreen_001.rsd.
    const auto chosen = AskSaveFor("rsd", "Export Screen to RSD", kRsdFilter,
                                   NumberedName("endscreen", G->EndScreenIndex + 1, "rsd"));
    const EEndScreen* screen = At(Manager->Vga.EndScreenList, G->EndScreenIndex);
    if (!chosen || !screen)
        return;
    try {
        screen->ExportFile(WithDefaultExtension(*chosen, "RSD"));
    } catch (const ScreenDumpError& error) {
        ShowError(error);
    }
}

void EndscreensPage::BitBtn16Click() {
    const auto chosen = AskOpenFor("rsd", "Import Screen from RSD", kRsdFilter);
    EEndScreen* screen = At(Manager->Vga.EndScreenList, G->EndScreenIndex);
    if (chosen && screen) {
        try {
            // The lambda tells Edit by its result that the screen was changed. A ScreenDumpError
            // from ImportFile leaves it before that result is given.
            Manager->Vga.Edit([&] {
                screen->ImportFile(*chosen);
                return true;
            });
        } catch (const ScreenDumpError& error) {
            ShowError(error);
        }
    }
    // Runs after a cancel or an error as well, so the picture always shows what the screen holds
    // now.
    PaintBoxScreenPaint();
}

void EndscreensPage::BitBtn17Click() {
    if (!AskExpertWarning())
        return;
    Manager->Vga.AddNewEndScreen();
    // The new item is selected silently, so the change handler is called directly to move
    // G->EndScreenIndex to it and paint the new screen.
    AppendItem(ComboBox_Screens, Quorvik::tr("Screen "));
    ComboBox_ScreensChange();
}

// ---- Endart/ReadThis! ----------------------------------------------------------------------

EndartPage::EndartPage(QWidget* tabPage) : QWidget(tabPage) {
    setObjectName(QStringLiteral("EndartPanel"));
    Label31 = Text(QT_TRANSLATE_NOOP("Quorvik", "Chunk:"), "Label31", this);
    Label31->setWordWrap(false);
    ComboBox_Endarts = Named(new QComboBox(this), "ComboBox_Endarts");
    ComboBox_Endarts->setMinimumWidth(160);
    BitBtn19 = Button(QT_TRANSLATE_NOOP("Quorvik", "Add new endart"), "BitBtn19", this);
    BitBtn21 = Button(QT_TRANSLATE_NOOP("Quorvik", "Edit endart"), "BitBtn21", this);
    MemoEndart = Named(new platform::LineNumberMemo(this), "MemoEndart");
    // The memo only displays the text; changes go through LayoutEditor in BitBtn21Click.
    MemoEndart->setReadOnly(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(Label31);
    controls->addWidget(ComboBox_Endarts);
    controls->addSpacing(16);
    controls->addWidget(BitBtn19);
    controls->addWidget(BitBtn21);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addLayout(controls);
    layout->addWidget(MemoEndart, 1);
    FillPage(tabPage, this);

    connect(ComboBox_Endarts, &QComboBox::currentIndexChanged, this, &EndartPage::ComboBox_EndartsChange);
    connect(BitBtn19, &QPushButton::clicked, this, &EndartPage::BitBtn19Click);
    connect(BitBtn21, &QPushButton::clicked, this, &EndartPage::BitBtn21Click);
}

void EndartPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Connected())
        EndartShow();
}

void EndartPage::EndartShow() {
    Refill(ComboBox_Endarts, Quorvik::tr("Layout "), Manager->Vga.EndArtList.size(), 0);
    ComboBox_EndartsChange();
}

void EndartPage::ComboBox_EndartsChange() {
    // BitBtn21Click edits the text at this index, so it has to follow every change of the
    // selection, including the silent ones made by Refill and AppendItem.
    G->EndArtIndex = ComboBox_Endarts->currentIndex();
    const EEndArt* endart = At(Manager->Vga.EndArtList, G->EndArtIndex);
    MemoEndart->setPlainText(endart ? ShownEndart(endart->Text()) : QString());
}

void EndartPage::BitBtn19Click() {
    if (!AskExpertWarning())
        return;
    // Adds to the list first and to the combo box second; both grow by one at the end, which keeps
    // item numbers equal to list indexes.
    Manager->Vga.AddNewEndArt();
    AppendItem(ComboBox_Endarts, Quorvik::tr("Layout "));
    ComboBox_EndartsChange();
}

void EndartPage::BitBtn21Click() {
    EEndArt* endart = At(Manager->Vga.EndArtList, G->EndArtIndex);
    if (!endart)
        return;
    // A new (empty) text gets the game's DOS line ends.
    const bool crlf = endart->Text().empty() || endart->Text().find("\r\n") != std::string::npos;
    // The dialog object is shared between calls, so its memo is loaded afresh each time and text
    // left from a cancelled edit does not come back.
    LayoutEditor->DCMemo1->setPlainText(ShownEndart(endart->Text()));
    if (LayoutEditor->exec() != QDialog::Accepted)
        return;
    // The raw text keeps every character as typed (the plain text would turn no-break spaces
    // into spaces); its paragraph separators are the line ends.
    QString typed = LayoutEditor->DCMemo1->document()->toRawText();
    typed.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    Manager->Vga.Edit([&] {
        // `crlf` was taken from the stored text before editing, so the text keeps its kind of line
        // end. One "\r\n" is enough to decide: a text with mixed line ends is stored with "\r\n"
        // throughout.
        endart->SetText(StoredEndart(typed, crlf));
        return true;
    });
    // Reads the stored text back into the read-only memo, which still shows the state before the
    // edit.
    ComboBox_EndartsChange();
}

// ---- Demos ---------------------------------------------------------------------------------

DemosPage::DemosPage(QWidget* tabPage) : QWidget(tabPage) {
    setObjectName(QStringLiteral("DemosPanel"));
    Label32 = Text(
        QT_TRANSLATE_NOOP("Quorvik",
                          "Hint: to record a demo, start the game with its debug-mode parameter (\"goobers\" for "
                          "Wolfenstein 3D, \"debugmode\" for Spear Of Destiny) and hold the Tab key at the start-up "
                          "screen until the game asks for the level to record. The game saves the recording as a file "
                          "in its folder, which you can import here in place of a demo."),
        "Label32", this);
    Label33 = Text(QT_TRANSLATE_NOOP("Quorvik", "Demos:"), "Label33", this);
    Label33->setWordWrap(false);
    ComboBox_Demo = Named(new QComboBox(this), "ComboBox_Demo");
    ComboBox_Demo->setMinimumWidth(260);
    BitBtn22 = Button(QT_TRANSLATE_NOOP("Quorvik", "Import demo"), "BitBtn22", this);
    BtExportDemo = Button(QT_TRANSLATE_NOOP("Quorvik", "Export demo"), "BtExportDemo", this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(Label33);
    controls->addWidget(ComboBox_Demo);
    controls->addSpacing(16);
    controls->addWidget(BitBtn22);
    controls->addWidget(BtExportDemo);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(Label32);
    layout->addLayout(controls);
    layout->addStretch();
    FillPage(tabPage, this);

    connect(BitBtn22, &QPushButton::clicked, this, &DemosPage::BitBtn22Click);
    connect(BtExportDemo, &QPushButton::clicked, this, &DemosPage::ExportDemoClick);
}

void DemosPage::ExportDemoClick() {
    EDemo* demo = At(Manager->Vga.DemoList, ComboBox_Demo->currentIndex());
    if (!demo)
        return;
    // Demos keep their number from 0 in the file name, so DEMO0 is proposed as demo_000.raw,
    // unlike the end screens.
    const auto chosen = AskSaveFor("demo", "Export demo", kDemoFilter,
                                   NumberedName("demo", ComboBox_Demo->currentIndex(), "raw"));
    // A demo reports failure by returning false instead of throwing, so the message is put
    // together here. A cancelled dialog ends without one.
    if (chosen && !demo->ExportFile(*chosen))
        platform::ShowMessage("Cannot create file \"" + *chosen + "\".", "Error", platform::MsgIcon::Error);
}

void DemosPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Connected())
        DemosShow();
}

void DemosPage::DemosShow() {
    const auto& demos = Manager->Vga.DemoList;
    // Needs no signal blocker: no handler is connected to this box, and its index is read only
    // when a button is clicked.
    ComboBox_Demo->clear();
    // Each arg call fills the lowest marker left, so the order is number, level, length: a first
    // demo of level 2 with 500 bytes reads "DEMO0 (Level 2, 500 Bytes)".
    for (std::size_t i = 0; i < demos.size(); ++i)
        ComboBox_Demo->addItem(
            Quorvik::tr("DEMO%1 (Level %2, %3 Bytes)").arg(i).arg(demos[i]->Level()).arg(demos[i]->Length()));
    ComboBox_Demo->setCurrentIndex(demos.empty() ? -1 : 0);
}

void DemosPage::BitBtn22Click() {
    const auto chosen = AskOpenFor("demo", "Import demo", kDemoFilter);
    // Kept because DemosShow below selects the first demo again; the last line puts the user's
    // choice back.
    const int selected = ComboBox_Demo->currentIndex();
    EDemo* demo = At(Manager->Vga.DemoList, selected);
    if (!chosen || !demo)
        return;
    // The result of ImportFile is handed on through Edit, and false brings up the error message.
    if (!Manager->Vga.Edit([&] { return demo->ImportFile(*chosen); }))
        platform::ShowMessage("Cannot open file \"" + *chosen + "\".", "Error", platform::MsgIcon::Error);
    // The level and size in the captions come from the demo's data, so the list is rebuilt after
    // an import.
    DemosShow();
    ComboBox_Demo->setCurrentIndex(selected);
}

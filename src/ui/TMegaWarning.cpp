// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TMegaWarning.h"
#include "platform/Texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lifecycle/Globals.h"
#include "ui/Pictures.h"
#include "ui/THelpViewer.h"

// Asks for consent before an item is added to VGAGRAPH, VSWAP or AUDIOT, and remembers a yes
// separately for each of them. AskExpertWarning fetches the file's flag through ConfirmedFlag; if
// it is unset, it points the one shared dialog at the file with SetFile, runs it modally and sets
// the flag only when the user accepts. SetFile stores the file along with its text, so the Help
// button can open the matching page later. The dialog must have been created and stored in
// MegaWarning before the first unconfirmed call.
TMegaWarning* MegaWarning = nullptr;

namespace {

// QT_TRANSLATE_NOOP only marks the literal for translators and leaves it unchanged; the
// translation happens when the pointer goes through Quorvik::tr. That is why the texts can be
// compile-time constants.
constexpr const char* kWarningText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "You want to add a new item to the VGAGRAPH file.\n\n"
                      "An item is not simply appended: to add it, Quorvik rebuilds the whole file from scratch and "
                      "reorganises it, sorting the chunks by their kind. Because of that the IDs (chunk numbers) of "
                      "other items change.\n\n"
                      "The game refers to its graphics by fixed IDs written into its source code, in the game's "
                      "graphics header file (such as GFXV_WL6.H). After adding an item you have to change that header "
                      "file so that it matches the new numbers, and recompile the game with the compiler it was "
                      "written for.\n\n"
                      "If you do not, the game's hard-coded IDs no longer match the file: it shows the wrong pictures "
                      "or crashes.\n\n"
                      "Adding things to VGAGRAPH is a feature for EXPERTS only.\n\n"
                      "The help tells you what to do with the header file.");

constexpr const char* kVswapWarningText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "You want to add a new item to the VSWAP file.\n\n"
                      "A new wall pair is inserted before the door images and a new sprite after the last sprite: "
                      "the numbers of the pages behind it change. The game finds its walls, doors and sprites by "
                      "fixed numbers in its source code, so it draws a new item only once its source names it and "
                      "has been recompiled; a wall inserted before the doors can show doors with the wrong images "
                      "unless the source is changed too.\n\n"
                      "The VGAGRAPH and AUDIOT files are not changed by this.\n\n"
                      "Adding things to VSWAP is a feature for EXPERTS only.");

constexpr const char* kAudiotWarningText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "You want to add a new item to the AUDIOT file.\n\n"
                      "The new chunk is appended after the last one; the chunks before it keep their numbers. The "
                      "game refers to its sounds and songs by fixed numbers written into its source code, in the "
                      "game's audio header file (such as AUDIOWL6.H): it plays the new chunk only after that header "
                      "file names it and the game has been recompiled with the compiler it was written for.\n\n"
                      "The VGAGRAPH file is not changed by this.\n\n"
                      "Adding things to AUDIOT is a feature for EXPERTS only.");

// Returns the untranslated text. Vgagraph leaves the switch by break, so the return at the end
// serves it and doubles as the fallback.
const char* WarningText(TMegaWarning::File file) {
    switch (file) {
    case TMegaWarning::File::Vswap: return kVswapWarningText;
    case TMegaWarning::File::Audiot: return kAudiotWarningText;
    case TMegaWarning::File::Vgagraph: break;
    }
    return kWarningText;
}

int HelpOf(TMegaWarning::File file) {
    switch (file) {
    case TMegaWarning::File::Vswap: return HelpContext::WallsAndSprites;
    case TMegaWarning::File::Audiot: return HelpContext::Music;
    case TMegaWarning::File::Vgagraph: break;
    }
    return HelpContext::ExpertWarning;
}

// Hands out a reference into G, not a copy, so AskExpertWarning can test the flag and later set it
// through the same name.
bool& ConfirmedFlag(TMegaWarning::File file) {
    switch (file) {
    case TMegaWarning::File::Vswap: return G->VswapAddConfirmed;
    case TMegaWarning::File::Audiot: return G->AudiotAddConfirmed;
    case TMegaWarning::File::Vgagraph: break;
    }
    return G->VgaRebuildConfirmed;
}

}  // namespace

TMegaWarning::TMegaWarning(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("MegaWarning"));
    setWindowTitle(Quorvik::tr("Warning"));
    // The class selector keeps the red on the dialog itself; a bare background rule would cascade
    // to the buttons as well.
    setStyleSheet(QStringLiteral("TMegaWarning { background: #C00000; }"));
    setMinimumSize(513, 545);  // grows with a larger font

    auto* panel = new QLabel(Quorvik::tr("WARNING   WARNING   WARNING"), this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(40);
    panel->setStyleSheet(QStringLiteral("background: black; color: white; font-weight: bold; font-size: 16px;"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    // Matches the initial value of file_, so text and help page agree even before SetFile is
    // called.
    Memo1->setPlainText(Quorvik::tr(kWarningText));
    Memo1->setStyleSheet(QStringLiteral("background: #C00000; color: white; font-size: 13px;"));
    // Keeps the keyboard on the buttons: neither Tab nor a click moves it into the text.
    Memo1->setFocusPolicy(Qt::NoFocus);

    auto* question = new QLabel(Quorvik::tr("Are you _SURE_ you want to add an item?"), this);
    question->setObjectName(QStringLiteral("Label1"));
    question->setAlignment(Qt::AlignCenter);
    question->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14px;"));

    Button2 = new QPushButton(Quorvik::tr("No/Njet/Niente/Nein/Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setMinimumHeight(56);
    Button2->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    Button2->setDefault(true);
    Button1 = new QPushButton(Quorvik::tr("Yes, add it, I know what I'm doing!"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumHeight(20);
    // Without this, the button would become the dialog's default as soon as it had the focus, and
    // Enter would accept. As it is, Enter refuses even with the focus here; a yes takes the space
    // bar or a click.
    Button1->setAutoDefault(false);
    BitBtn1 = new QPushButton(Quorvik::tr("&Help"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // Reads file_ at the moment of the click, so this one connection follows each later SetFile.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ShowHelpContext(HelpOf(file_)); });

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 12);
    body->setSpacing(4);
    body->addWidget(Memo1, 1);
    body->addWidget(question);
    body->addSpacing(6);
    body->addWidget(Button2);
    body->addSpacing(6);
    body->addWidget(Button1);
    body->addWidget(BitBtn1, 0, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addLayout(body);
}

void TMegaWarning::SetFile(File file) {
    file_ = file;
    Memo1->setPlainText(Quorvik::tr(WarningText(file)));
}

void TMegaWarning::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    // The dialog is reused, so the focus may still be on the button used last; each showing puts
    // it back on the refusal.
    Button2->setFocus();
}

bool AskExpertWarning(TMegaWarning::File file) {
    bool& confirmed = ConfirmedFlag(file);
    if (confirmed)
        return true;
    MegaWarning->SetFile(file);
    // Escape and the No button both end in reject, so the flag stays unset and the next addition
    // asks again.
    if (MegaWarning->exec() != QDialog::Accepted)
        return false;
    // confirmed still refers to the member of G it was taken from, so G must not be replaced while
    // exec runs its event loop.
    confirmed = true;
    return true;
}

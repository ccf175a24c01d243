// The warning shown before the first item is added to the game's graphics or sound chunks.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TMegaWarning : public QDialog {
    Q_OBJECT
public:
    explicit TMegaWarning(QWidget* parent);

    QPlainTextEdit* Memo1;
    QPushButton* Button1;  // "Yes, add it, I know what I'm doing!": OK
    QPushButton* Button2;  // "No/Njet/Niente/Nein/Cancel": Cancel, the default
    QPushButton* BitBtn1;  // help

    // The file an addition goes to: the text and the help page.
    enum class File { Vgagraph, Vswap, Audiot };
    void SetFile(File file);
    File CurrentFile() const { return file_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    File file_ = File::Vgagraph;
};

extern TMegaWarning* MegaWarning;

// True when adding to `file` may go on: asked once until that family is read again, remembered
// in its own flag (G->VgaRebuildConfirmed, which also rebuilds VGAGRAPH's chunk order, or
// G->VswapAddConfirmed, G->AudiotAddConfirmed); false when the user did not confirm.
bool AskExpertWarning(TMegaWarning::File file = TMegaWarning::File::Vgagraph);

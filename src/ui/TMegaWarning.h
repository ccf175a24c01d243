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

protected:
    void showEvent(QShowEvent* event) override;
};

extern TMegaWarning* MegaWarning;

// True when adding may go on: asked once until the VGA files are read again (then it is
// remembered in G->VgaRebuildConfirmed); false when the user did not confirm.
bool AskExpertWarning();

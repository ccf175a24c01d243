// SPDX-License-Identifier: GPL-3.0-or-later
// The "Music/AdLib sounds" page: the AUDIOT chunks with their kinds, raw import and export,
// adding chunks, and playing or rendering the selected chunk.
#pragma once

#include <QWidget>
#include <vector>

#include "formats/AudioChunks.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

class MusicPage : public QWidget {
    Q_OBJECT
public:
    // Fills `tabPage`, the "Music/AdLib sounds" tab of `mainPage`.
    MusicPage(QTabWidget* mainPage, QWidget* tabPage);

    // Lists every chunk and selects the first.
    void MusicShow();
    void BitBtn25Click();
    void BitBtn26Click();
    void BitBtn27Click();
    void BtPlayImfClick();
    void BtStopImfClick();
    void BtExportImfWavClick();
    // The kind the selected chunk is played as: from the section tags, else the "Play as" choice.
    AudioKind SelectedKind() const;

    QLabel* Label34;
    QLabel* Label35;
    QListWidget* ListBox_IMF;
    QLabel* Label36;
    QLabel* Label37;
    QLabel* Label38;
    QLabel* Label39;
    QLabel* Label40;
    QLabel* Label41;
    QPushButton* BitBtn25;
    QPushButton* BitBtn26;
    QPushButton* BitBtn27;
    QPushButton* BitBtn28;
    QPushButton* BtPlayImf;
    QPushButton* BtStopImf;
    QPushButton* BtExportImfWav;
    QLabel* LabelPlayAs;
    QComboBox* ComboPlayAs;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlayAsChanged(int index);
    void RestorePlayAs();

    QTabWidget* mainPage_;
    QWidget* tabPage_;
    std::vector<AudioKind> kinds_;  // from the section tags; empty without them
};

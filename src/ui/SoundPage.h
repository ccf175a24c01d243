// The "Digitized sound" page: browsing, playing, WAV export and import, adding of sounds.
#pragma once

#include <QWidget>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;

class SoundPage : public QWidget {
    Q_OBJECT
public:
    // Fills `tabPage`, the "Digitized sound" tab of `mainPage`.
    SoundPage(QTabWidget* mainPage, QWidget* tabPage);

    void SoundsShow();
    // Ignored unless the page is the active main page and it is not being filled.
    void ScrollBar2Change(int position);
    void BtPlaySndClick();
    void BtExportWavClick();
    void BtImportWavClick();
    // Imports an audio file into the current sound (a WAV of the sound format as it stands, any
    // other through the preview); false when nothing was imported.
    bool ImportFile(const std::string& path);
    void BitBtn5Click();

    QPushButton* BtPlaySnd;
    QCheckBox* CheckBox8;
    QPushButton* BtExportWav;
    QPushButton* BtImportWav;
    QPushButton* BitBtn5;
    QPushButton* BtHelpWAV;
    QScrollBar* ScrollBar2;
    QLabel* Label10;
    QLabel* Label11;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowIndex();
    // Plays the current sound; without a device says so once on the status bar.
    void Play();

    QTabWidget* mainPage_;
    QWidget* tabPage_;
    bool noDeviceSaid_ = false;
};

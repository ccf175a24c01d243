// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion previews of imported images and sounds, and the imports that go through them.
#pragma once

#include <QDialog>
#include <QImage>
#include <string>
#include <vector>

#include "resources/ImageConversion.h"
#include "resources/SoundConversion.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The image as it will look in the game's palette beside the original, with the conversion's
// choices; OK is enabled while the choices give a result.
class TImagePreview : public QDialog {
    Q_OBJECT
public:
    TImagePreview(QWidget* parent, QImage source, ImageTarget target, std::vector<std::uint32_t> palette);
    // The converted bitmap (8 bits, the game palette); null while refused.
    const QImage& Result() const { return conversion_.result; }
    ImageConversionOptions Options() const;

    QLabel* OriginalView;
    QLabel* ConvertedView;
    QRadioButton* NearestColour;
    QRadioButton* Dithered;
    QComboBox* ScaleMode;     // walls and sprites of another size only
    QCheckBox* KeyColourBox;  // sprites only
    QPushButton* KeyColour;   // sprites only
    QPushButton* PadColour;   // pictures of a width not divisible by 4 only
    QLabel* Problem;

private:
    void Convert();
    void ChooseColour(QPushButton* button, std::uint32_t& colour);

    QImage source_;
    ImageTarget target_;
    std::vector<std::uint32_t> palette_;
    std::uint32_t keyColour_ = 0xFF00FF;
    std::uint32_t padColour_ = 0;
    ImageConversion conversion_;
    int zoom_ = 1;
    QPushButton* okButton_ = nullptr;
};

// The converted sound with its length, a picture of its wave and a player; "Peak normalise"
// converts it again.
class TSoundPreview : public QDialog {
    Q_OBJECT
public:
    TSoundPreview(QWidget* parent, DecodedAudio audio, const QString& fileName);
    const std::vector<std::uint8_t>& Result() const { return samples_; }

    QLabel* SourceInfo;
    QLabel* ResultInfo;
    QLabel* WaveView;
    QCheckBox* Normalise;
    QPushButton* PlayConverted;
    QPushButton* StopConverted;

private:
    void Convert();

    DecodedAudio audio_;
    std::vector<std::uint8_t> samples_;
};

// Imports the image file into the current picture, wall or sprite: an 8-bit BMP that fits goes
// the way it always went (asking about a colour table out of the palette's order); any other
// image opens the preview. False after a refusal or Cancel.
bool ImportImageFile(QWidget* parent, const std::string& path, ImageTarget target);
// Imports the audio file into the current digitized sound: a WAV of the sound format as before,
// any other file through the preview (too long: the refusal). False after a refusal or Cancel.
bool ImportSoundFile(QWidget* parent, const std::string& path);

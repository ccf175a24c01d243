// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ImportPreviews.h"
#include "platform/Texts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lifecycle/ConvertedImports.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "lifecycle/SoundFiles.h"
#include "platform/MessageBox.h"
#include "resources/EChunk.h"
#include "resources/VgaPicture.h"
#include "resources/WavFiles.h"
#include "ui/ESoundMgr.h"
#include "ui/PageSupport.h"

namespace {

// Brings image and sound files into the current picture, wall, sprite or sound. ImportImageFile
// and ImportSoundFile are the ways in: a file that already meets the format's rules skips the
// preview, any other is decoded and shown in a modal dialog with its converted form. The dialogs
// convert the untouched source again after each change of an option and keep only the latest
// result. They change no game data themselves; the import functions apply the result after OK.
// Both functions need Manager to be set.
QString ColourName(std::uint32_t rgb) { return QColor(QRgb(rgb)).name(); }

// QColor ignores the top byte of a QRgb, so a plain 0xFF0000 gives an opaque red swatch and the
// text "#ff0000".
void Paint(QPushButton* button, std::uint32_t rgb) {
    QPixmap swatch(16, 16);
    swatch.fill(QColor(QRgb(rgb)));
    button->setIcon(QIcon(swatch));
    button->setText(ColourName(rgb));
}

QLabel* View(QWidget* parent, const char* name, QSize size) {
    auto* view = Named(new QLabel(parent), name);
    view->setFixedSize(size);
    view->setAlignment(Qt::AlignCenter);
    view->setFrameShape(QFrame::StyledPanel);
    return view;
}

// The samples as a wave, 128 in the middle.
QPixmap Wave(const std::vector<std::uint8_t>& samples, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(200, 200, 200));
    // The middle line is drawn before the test for samples, so an empty sound still shows a flat
    // line.
    p.drawLine(0, size.height() / 2, size.width(), size.height() / 2);
    p.setPen(QColor(30, 80, 160));
    if (samples.empty())
        return pixmap;
    // Each pixel column stands for a run of samples and is drawn from their lowest to their
    // highest value, so short peaks stay visible. With 956 samples on 478 columns, column 3 covers
    // samples 6 and 7.
    for (int x = 0; x < size.width(); ++x) {
        const std::size_t from = samples.size() * static_cast<std::size_t>(x) / static_cast<std::size_t>(size.width());
        // A sound with fewer samples than columns would give empty runs, and minmax_element would
        // then return an end iterator to be read. At least one sample is therefore taken: with 100
        // samples on 478 columns, column 1 runs from 0 to 1.
        const std::size_t to = std::max(from + 1, samples.size() * static_cast<std::size_t>(x + 1) /
                                                      static_cast<std::size_t>(size.width()));
        const auto [low, high] = std::minmax_element(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                                     samples.begin() +
                                                         static_cast<std::ptrdiff_t>(std::min(to, samples.size())));
        // Turns a sample into a row counted from the top. At a height of 118, 255 gives row 0, 128
        // gives row 58 and 0 gives row 117.
        const auto y = [&](int v) { return (255 - v) * (size.height() - 1) / 255; };
        p.drawLine(x, y(*low), x, y(*high));
    }
    return pixmap;
}

}  // namespace

// Only the options that matter for this target and source size get a control; the pointers of the
// others stay null, which Options allows for. `source` must not be a null image, as its longer
// side is used as a divisor.
TImagePreview::TImagePreview(QWidget* parent, QImage source, ImageTarget target, std::vector<std::uint32_t> palette)
    : QDialog(parent), source_(std::move(source)), target_(target), palette_(std::move(palette)) {
    setObjectName(QStringLiteral("TImagePreview"));
    setWindowTitle(Quorvik::tr("Convert image"));
    const bool chunk = target_ != ImageTarget::Picture;
    // Walls and sprites are shown four times enlarged, 64 to 256. A picture is doubled only if it
    // then stays within 320 x 200.
    zoom_ = chunk ? 4 : (source_.width() <= 160 && source_.height() <= 100 ? 2 : 1);
    const QSize viewSize = chunk ? QSize(256, 256) : QSize(kMaxPictureWidth, kMaxPictureHeight);
    OriginalView = View(this, "OriginalView", viewSize);
    ConvertedView = View(this, "ConvertedView", viewSize);
    // A source larger than the view is shrunk to fit with its proportions kept. A smaller one for
    // a wall or sprite grows by a whole factor: 100 x 50 gives 256 / 100 = 2 and is shown at 200 x
    // 100.
    const QImage shown = source_.width() > viewSize.width() || source_.height() > viewSize.height()
                             ? source_.scaled(viewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : source_.scaled(
                                   source_.size() *
                                   (chunk ? std::max(1, 256 / std::max(source_.width(), source_.height())) : zoom_));
    OriginalView->setPixmap(QPixmap::fromImage(shown));

    auto* views = new QHBoxLayout;
    for (auto [caption, view] :
         {std::pair{"Original", OriginalView}, std::pair{"In the game's palette", ConvertedView}}) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QString::fromLatin1(caption), this));
        column->addWidget(view);
        views->addLayout(column);
    }

    auto* options = new QGroupBox(Quorvik::tr("Conversion"), this);
    auto* form = new QFormLayout(options);
    NearestColour = Named(new QRadioButton(Quorvik::tr("Nearest colour"), options), "NearestColour");
    Dithered = Named(new QRadioButton(Quorvik::tr("Dithered (error diffusion)"), options), "Dithered");
    // Checked before the signal is connected, because Convert needs the OK button and the Problem
    // label, which do not exist yet.
    NearestColour->setChecked(true);
    auto* colours = new QHBoxLayout;
    colours->addWidget(NearestColour);
    colours->addWidget(Dithered);
    colours->addStretch();
    form->addRow(Quorvik::tr("Colours:"), colours);
    // One connection is enough: the two radio buttons exclude each other, so choosing either one
    // toggles this one.
    connect(NearestColour, &QRadioButton::toggled, this, &TImagePreview::Convert);

    // These must be null before the cases below, since Options tests for a missing control by its
    // pointer.
    ScaleMode = nullptr;
    KeyColourBox = nullptr;
    KeyColour = nullptr;
    PadColour = nullptr;
    const QString size = QStringLiteral("%1 x %2").arg(source_.width()).arg(source_.height());
    if (chunk && source_.size() != QSize(64, 64)) {
        ScaleMode = Named(new QComboBox(options), "ScaleMode");
        // Options reads the choice by position, so the order must stay nearest, smooth, refuse.
        // The items are added before connecting, as the first one changes the current index and
        // would start Convert too early.
        ScaleMode->addItems({Quorvik::tr("Scale to 64 x 64 (nearest pixel)"), Quorvik::tr("Scale to 64 x 64 (smooth)"),
                             Quorvik::tr("Refuse")});
        form->addRow(Quorvik::tr("Size %1:").arg(size), ScaleMode);
        connect(ScaleMode, &QComboBox::currentIndexChanged, this, &TImagePreview::Convert);
    }
    if (target_ == ImageTarget::Sprite) {
        form->addRow(new QLabel(Quorvik::tr("Pixels with alpha below 50 % become transparent."), options));
        KeyColourBox = Named(new QCheckBox(Quorvik::tr("This colour is transparent too:"), options), "KeyColourBox");
        KeyColour = Named(new QPushButton(options), "KeyColour");
        Paint(KeyColour, keyColour_);
        auto* key = new QHBoxLayout;
        key->addWidget(KeyColour);
        key->addStretch();
        form->addRow(KeyColourBox, key);
        connect(KeyColourBox, &QCheckBox::toggled, this, &TImagePreview::Convert);
        // keyColour_ is passed by reference, so ChooseColour changes the member that Options
        // reads.
        connect(KeyColour, &QPushButton::clicked, this, [this] { ChooseColour(KeyColour, keyColour_); });
    }
    // A width of 318 leaves a remainder of 2 and brings up the padding colour; 320 needs none.
    if (target_ == ImageTarget::Picture && source_.width() % 4 != 0) {
        PadColour = Named(new QPushButton(options), "PadColour");
        Paint(PadColour, padColour_);
        auto* pad = new QHBoxLayout;
        pad->addWidget(PadColour);
        pad->addStretch();
        form->addRow(Quorvik::tr("Width %1, padded on the right with:").arg(source_.width()), pad);
        connect(PadColour, &QPushButton::clicked, this, [this] { ChooseColour(PadColour, padColour_); });
    }
    Problem = Named(new QLabel(this), "Problem");
    Problem->setWordWrap(true);
    Problem->setStyleSheet(QStringLiteral("color: #a00000"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    okButton_ = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addWidget(options);
    layout->addWidget(Problem);
    layout->addWidget(buttons);
    // The first conversion comes last, when every widget that Convert and Options touch exists.
    Convert();
}

// Gathers the state of the controls for ConvertImage. Without a scale box `scale` keeps its
// default, and without a key colour box the key colour is off; the colours are passed along either
// way.
ImageConversionOptions TImagePreview::Options() const {
    ImageConversionOptions o;
    o.method = Dithered->isChecked() ? ColourMethod::Dither : ColourMethod::Nearest;
    // Alone, ScaleMode is the combo box; in front of :: the lookup skips the member and finds the
    // enum of the same name.
    if (ScaleMode)
        o.scale = ScaleMode->currentIndex() == 0   ? ScaleMode::Nearest
                  : ScaleMode->currentIndex() == 1 ? ScaleMode::Smooth
                                                   : ScaleMode::Refuse;
    o.useKeyColour = KeyColourBox && KeyColourBox->isChecked();
    o.keyColour = keyColour_;
    o.padColour = padColour_;
    return o;
}

// Converts from source_ each time, so trying several options does not add up losses. A null result
// disables OK and empties the view, and the Problem label takes the text of this conversion,
// replacing the last one.
void TImagePreview::Convert() {
    conversion_ = ConvertImage(source_, target_, palette_, Options());
    okButton_->setEnabled(!conversion_.result.isNull());
    Problem->setText(QString::fromStdString(conversion_.problem));
    if (conversion_.result.isNull()) {
        ConvertedView->clear();
        return;
    }
    const int factor = target_ == ImageTarget::Picture ? zoom_ : 4;
    ConvertedView->setPixmap(Enlarged(conversion_.result, factor));
}

// `colour` refers to a member that Options reads, so it must be set before Convert runs.
// Cancelling the colour dialog gives an invalid colour and changes nothing.
void TImagePreview::ChooseColour(QPushButton* button, std::uint32_t& colour) {
    const QColor chosen = QColorDialog::getColor(QColor(QRgb(colour)), this, Quorvik::tr("Colour"));
    if (!chosen.isValid())
        return;
    // rgb() carries the alpha in its top byte, so 0xFFFF0000 is cut to 0xFF0000, the form without
    // alpha used here.
    colour = chosen.rgb() & 0xFFFFFFu;
    Paint(button, colour);
    Convert();
}

TSoundPreview::TSoundPreview(QWidget* parent, DecodedAudio audio, const QString& fileName)
    : QDialog(parent), audio_(std::move(audio)) {
    setObjectName(QStringLiteral("TSoundPreview"));
    setWindowTitle(Quorvik::tr("Convert sound"));
    SourceInfo = Named(new QLabel(this), "SourceInfo");
    // The rate counts as at least 1, so a rate of 0 does not divide by zero. 22050 frames at 11025
    // Hz are shown as 2.00 s.
    SourceInfo->setText(Quorvik::tr("%1: %2 Hz, %3 channel(s), %4 s")
                            .arg(fileName)
                            .arg(audio_.rate)
                            .arg(audio_.channels)
                            .arg(static_cast<double>(audio_.Frames()) / std::max(audio_.rate, 1), 0, 'f', 2));
    ResultInfo = Named(new QLabel(this), "ResultInfo");
    WaveView = View(this, "WaveView", QSize(480, 120));
    Normalise = Named(new QCheckBox(Quorvik::tr("Peak normalise"), this), "Normalise");
    PlayConverted = Named(new QPushButton(Quorvik::tr("Play"), this), "PlayConverted");
    StopConverted = Named(new QPushButton(Quorvik::tr("Stop"), this), "StopConverted");
    connect(Normalise, &QCheckBox::toggled, this, &TSoundPreview::Convert);
    // samples_ is read at the click, so the sound played is the latest conversion.
    connect(PlayConverted, &QPushButton::clicked, this, [this] {
        if (SoundManager)
            SoundManager->PlaySamples(samples_);
    });
    connect(StopConverted, &QPushButton::clicked, this, [] {
        if (SoundManager)
            SoundManager->StopSound();
    });
    // finished is emitted for OK, Cancel and closing alike, so the sound does not play on after
    // the dialog.
    connect(this, &QDialog::finished, this, [] {
        if (SoundManager)
            SoundManager->StopSound();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* controls = new QHBoxLayout;
    controls->addWidget(Normalise);
    controls->addStretch();
    controls->addWidget(PlayConverted);
    controls->addWidget(StopConverted);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SourceInfo);
    layout->addWidget(ResultInfo);
    layout->addWidget(WaveView);
    layout->addLayout(controls);
    layout->addWidget(buttons);
    Convert();
}

// Starts from audio_ each time, so clearing the box brings back the sound without normalising.
// Length, duration and wave are all taken from the new samples.
void TSoundPreview::Convert() {
    samples_ = ConvertSound(audio_, {Normalise->isChecked()});
    ResultInfo->setText(Quorvik::tr("Converted: 6896 Hz, mono, 8 bits, %1 samples, %2 s")
                            .arg(samples_.size())
                            .arg(DigitizedSeconds(samples_.size()), 0, 'f', 2));
    // The wave is 478 x 118 in a label of 480 x 120, which leaves a pixel on each side for the
    // frame.
    WaveView->setPixmap(Wave(samples_, WaveView->size() - QSize(2, 2)));
}

// Depending on the target, either `picture` or `chunk` is looked up, and the other stays null. The
// result is true only if the item took the bitmap; cancelling and errors both give false.
bool ImportImageFile(QWidget* parent, const std::string& path, ImageTarget target) {
    EVGABmp* picture = target == ImageTarget::Picture ? Manager->Vga.CurrentPicture() : nullptr;
    EChunk* chunk = target == ImageTarget::Picture
                        ? nullptr
                        : Manager->Vswap.CurrentChunk(target == ImageTarget::Wall ? kChunkWall : kChunkSprite);
    if (!picture && !chunk)
        return false;
    QImage bitmap;
    // An image that meets the rules is loaded without the preview. LoadImportImage may still end
    // the import by returning false.
    if (FitsBmpRules(path, target)) {
        if (!LoadImportImage(path, target, TableChoice::Ask, {}, bitmap))
            return false;
    } else {
        const QImage source = ReadAnyImage(path);
        if (source.isNull()) {
            platform::ShowMessage(kBmpUnreadableText, kBmpErrorTitle, platform::MsgIcon::Error);
            return false;
        }
        // No choice of the preview makes a larger picture fit.
        if (target == ImageTarget::Picture &&
            (source.width() > kMaxPictureWidth || source.height() > kMaxPictureHeight)) {
            platform::ShowMessage(kPictureSizeText, kBmpErrorTitle, platform::MsgIcon::Error);
            return false;
        }
        TImagePreview preview(parent, source, target, G->Palette->Rgb());
        // OK is disabled while there is no result; the null test makes sure that no empty image is
        // applied.
        if (preview.exec() != QDialog::Accepted || preview.Result().isNull())
            return false;
        bitmap = preview.Result();
    }
    return picture ? ApplyPictureBitmap(*picture, bitmap) : ApplyChunkBitmap(*chunk, bitmap);
}

bool ImportSoundFile(QWidget* parent, const std::string& path) {
    EChunk* sound = Manager->Vswap.CurrentChunk(kChunkSound);
    if (!sound)
        return false;
    WavFormat format;
    std::vector<std::uint8_t> data;
    // The file is read here only to test it; ImportWav gets the path, not the data. Without a
    // SoundManager this way returns false and does not fall through to the conversion.
    if (ReadWavFile(path, format, data) == kWavOk && AcceptableSound(format, data.size()))
        return SoundManager && SoundManager->ImportWav(path);
    DecodedAudio audio;
    std::string error;
    // Reached by files that are no readable WAV and by WAV files in another format. The reader's
    // own error text is added to the general one.
    if (!ReadAudioFile(path, audio, error)) {
        platform::ShowMessage(std::string(kWavImportRefusedText) + "\n\n" + error, "Error", platform::MsgIcon::Error);
        return false;
    }
    // `audio` is moved into the dialog and must not be used after this line.
    TSoundPreview preview(parent, std::move(audio), QFileInfo(QString::fromStdString(path)).fileName());
    // The constructor has already converted once, so the length is known before the dialog is
    // shown, and a sound over the limit is refused without opening it.
    if (preview.Result().size() > kMaxDigitizedSamples) {
        platform::ShowMessage(SoundTooLongText(preview.Result().size()), "Error", platform::MsgIcon::Error);
        return false;
    }
    if (preview.exec() != QDialog::Accepted)
        return false;
    return ApplySound(*sound, preview.Result());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialogs.h"
#include "ui/PrintForm.h"
#include "platform/Texts.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "lifecycle/EManager.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/MapImage.h"
#include "mapeditor/MapRenderer.h"
#include "platform/widgets/FileDialog.h"

// Lays out a one-page level report as labels on a white band, prints it through a preview, and
// saves the map image as a bitmap. The constructor places the labels and sets this pointer, so a
// TPrintForm must exist before PrintMapExecute runs. Prepare then puts the map image and the
// level's figures into the labels, and PrintPage scales a painter for RenderBand, which draws each
// label at its own place. The widgets thus serve as a store of positions, fonts and texts.
// Printing and saving share MakeMapImage.
TPrintForm* PrintForm = nullptr;

namespace {

// The band is the printable area of the page set by SetupPage, at 96 pixels an inch: A4 less 10 mm
// on each side is 190 by 277 mm, and 190 / 25.4 * 96 gives 718, 277 / 25.4 * 96 gives 1046.
constexpr int kBandWidth = 718;
constexpr int kBandHeight = 1046;
constexpr int kRowTop = 224;
constexpr int kRowStep = 24;
constexpr int kImageSide = 640;

// A width of 0 fits the label to its text plus 4 pixels. Labels that get their text later need a
// real width, since an empty text would leave them 4 pixels wide.
QLabel* Label(QWidget* band, int index, int x, int y, int width, int pixels, bool bold, bool italic,
              const QString& text) {
    auto* label = new QLabel(text, band);
    label->setObjectName(QStringLiteral("QRLabel%1").arg(index));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::Condensed);  // the captions fit the 112 pixels before their values
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    const int height = QFontMetrics(font).height();
    label->setGeometry(x, y, width > 0 ? width : QFontMetrics(font).horizontalAdvance(text) + 4, height);
    return label;
}

QString GameTypeText(int levelCount) {
    // A level count that belongs to no known game gives null and is reported as user-defined.
    const KnownGame* game = BaseGameOfLevels(levelCount);
    return game ? Quorvik::tr(game->printName) : Quorvik::tr("User-defined game");
}

}  // namespace

// The label numbers follow a fixed plan: 1 and 2 are the headings, 3 to 8 the left captions, 9 to
// 14 the right captions, 15 to 20 the left values and 21 to 26 the right values. A value's number
// is therefore its caption's plus 12.
TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    PrintForm = this;
    setObjectName(QStringLiteral("PrintForm"));
    setAttribute(Qt::WA_DontShowOnScreen);
    QRSubDetail1 = new QWidget(this);
    QRSubDetail1->setObjectName(QStringLiteral("QRSubDetail1"));
    QRSubDetail1->setGeometry(0, 0, kBandWidth, kBandHeight);
    QPalette white = QRSubDetail1->palette();
    white.setColor(QPalette::Window, Qt::white);
    QRSubDetail1->setPalette(white);
    QRSubDetail1->setAutoFillBackground(true);

    QRLabel[1] = Label(QRSubDetail1, 1, 136, 48, 0, 40, true, true, QStringLiteral("Quorvik"));
    QRLabel[2] = Label(QRSubDetail1, 2, 211, 104, 0, 16, true, false, Quorvik::tr("Level report of the map editor"));
    // The macro only marks the texts for translation; tr in the loop below translates them, once.
    // The translations must be installed before the form is made.
    const char* left[6] = {QT_TRANSLATE_NOOP("Quorvik", "Type of game:"),
                           QT_TRANSLATE_NOOP("Quorvik", "Used typename:"),
                           QT_TRANSLATE_NOOP("Quorvik", "Name of level:"),
                           QT_TRANSLATE_NOOP("Quorvik", "Total objects:"),
                           QT_TRANSLATE_NOOP("Quorvik", "Static objects:"),
                           QT_TRANSLATE_NOOP("Quorvik", "Doors:")};
    const char* right[6] = {QT_TRANSLATE_NOOP("Quorvik", "Secret doors:"),
                            QT_TRANSLATE_NOOP("Quorvik", "Level 1 guards:"),
                            QT_TRANSLATE_NOOP("Quorvik", "Level 3 guards:"),
                            QT_TRANSLATE_NOOP("Quorvik", "Level 4 guards:"),
                            QT_TRANSLATE_NOOP("Quorvik", "Superguards:"),
                            QT_TRANSLATE_NOOP("Quorvik", "Total guards:")};
    for (int i = 0; i < 6; ++i) {
        // Row i = 2, for example, lies at 224 + 2 * 24 = 272 and holds captions 5 and 11 with
        // values 17 and 23. The last row, at 344, stays clear of the image at 386.
        const int y = kRowTop + kRowStep * i;
        QRLabel[3 + i] = Label(QRSubDetail1, 3 + i, 23, y, 0, 13, true, false, Quorvik::tr(left[i]));
        QRLabel[9 + i] = Label(QRSubDetail1, 9 + i, 367, y, 0, 13, true, false, Quorvik::tr(right[i]));
        QRLabel[15 + i] = Label(QRSubDetail1, 15 + i, 135, y, 217, 13, false, false, QString());
        QRLabel[21 + i] = Label(QRSubDetail1, 21 + i, 479, y, 217, 13, false, false, QString());
    }
    QRImage1 = new QLabel(QRSubDetail1);
    QRImage1->setObjectName(QStringLiteral("QRImage1"));
    QRImage1->setGeometry(40, 386, kImageSide, kImageSide);
    resize(kBandWidth, kBandHeight);
}

// Takes a snapshot: later changes to the map show only after another call. G must be set, whereas
// without a Manager the figures come from a default LevelStatistics. A null image prints as a
// white square.
void TPrintForm::Prepare(const QImage& mapImage) {
    QImage enlarged = mapImage.isNull() ? QImage(kImageSide, kImageSide, QImage::Format_RGB32) : mapImage;
    if (mapImage.isNull())
        enlarged.fill(Qt::white);
    // Fast transformation picks the nearest pixel, so enlarging 448 pixels to 640 blends no
    // colours.
    QRImage1->setPixmap(
        QPixmap::fromImage(enlarged.scaled(kImageSide, kImageSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    QRLabel[15]->setText(GameTypeText(G->LevelCount));
    QRLabel[16]->setText(QString::fromStdString(G->TypeDescription));
    const LevelStatistics s = Manager ? MapEditor->GetLevelStatistics() : LevelStatistics{};
    const std::string name = s.Absent ? kAbsentLevelName : s.Name;
    // Each byte becomes one Latin-1 character, and the explicit length keeps a zero byte from
    // cutting the name short.
    QRLabel[17]->setText(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    // The order must match labels 18 to 26: the last three values on the left, then the six on the
    // right.
    const int values[9] = {s.TotalObjects, s.StaticObjects, s.Doors,       s.SecretDoors, s.Level1Guards,
                           s.Level3Guards, s.Level4Guards,  s.Superguards, s.TotalGuards};
    for (int i = 0; i < 9; ++i)
        QRLabel[18 + i]->setText(QString::number(values[i]));
}

void TPrintForm::SetupPage(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
}

void TPrintForm::RenderBand(QPainter& painter) {
    // Text and image as vectors and one picture, at the band's own positions.
    painter.fillRect(QRSubDetail1->rect(), Qt::white);
    painter.setPen(Qt::black);
    for (QLabel* label : QRLabel) {
        // Index 0 of the array is never filled and stays null.
        if (!label)
            continue;
        painter.setFont(label->font());
        painter.drawText(label->geometry(), Qt::AlignLeft | Qt::AlignVCenter, label->text());
    }
    painter.drawPixmap(QRImage1->geometry(), QRImage1->pixmap());
}

void TPrintForm::PrintPage(QPrinter& printer) {
    QPainter painter(&printer);
    // At 600 dots an inch the scale is 6.25, so the 718 pixel band covers about 4488 dots. Fonts
    // are set in pixels and grow by the same factor.
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    RenderBand(painter);
}

QImage MakeMapImage() {
    QImage image(kMapImageSide, kMapImageSide, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill is what leaves a white image when nothing is
    // copied.
    image.fill(Qt::white);
    if (DirectXManager)
        DirectXManager->CopyMapToBitmap(image);
    return image;
}

void SaveBMPExecute() {
    // CurrentLevel counts from 0, the suggested file name from 1.
    std::optional<std::string> path = AskSaveFor("map", "Create BMP-image of map", "Bitmap files (*.bmp) 4-Bit|*.bmp",
                                                 NumberedName("level", Manager->Levels.CurrentLevel + 1, "bmp"));
    if (!path)
        return;
    // Only a name without a suffix is completed: "cave" becomes "cave.BMP", while "cave.old"
    // stays.
    if (QFileInfo(QString::fromStdString(*path)).suffix().isEmpty())
        *path += ".BMP";
    WriteMapImageBmp(MakeMapImage(), MapImageColorTable(), *path);
}

void PrintMapExecute() {
    PrintForm->Prepare(MakeMapImage());
    QPrinter printer(QPrinter::HighResolution);
    TPrintForm::SetupPage(printer);
    QPrintPreviewDialog preview(&printer, PrintForm->parentWidget());
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // The preview may ask for the page repeatedly, for instance after a change of its settings;
    // each time the contents set by Prepare are drawn again.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [](QPrinter* p) { PrintForm->PrintPage(*p); });
    preview.exec();
}

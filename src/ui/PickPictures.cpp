// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PickPictures.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "mapeditor/Symbols.h"
#include "platform/Texts.h"
#include "ui/EditorSettings.h"

namespace {

// Decides which entries a pick list keeps and composes its icons and previews, with the 14 by 14
// symbol alone or to the right of a picture. The drawing functions keep no state of their own: the
// caller passes the picture, possibly null, and whether to make room for it, while the toggle
// itself is kept in the editor settings.
constexpr int kSymbolSide = 14;
const QString kPicturesKey = QStringLiteral("PickLists/pictures");

}  // namespace

bool PickItemMatches(int code, const QString& description, const QString& filter) {
    const QString wanted = filter.trimmed();
    if (wanted.isEmpty())
        return true;
    bool number = false;
    const int named = wanted.toInt(&number);
    // A number is compared as a whole with the code: "12" keeps code 12, but neither code 112 nor
    // another code whose description contains "12". Digits too large for an int fail to convert
    // and are searched as text.
    if (number)
        return code == named;
    return description.contains(wanted, Qt::CaseInsensitive);
}

QImage PickIconImage(const QImage& symbol, const QImage& picture, bool withPicture) {
    if (!withPicture)
        return symbol;
    QImage image(kPickIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!picture.isNull())
        painter.drawImage(0, 0, picture);
    painter.drawImage(kPickSymbolLeft, (kPickPictureSide - kSymbolSide) / 2, symbol);
    return image;
}

void PaintPickPreview(QImage& canvas, const EListItem* item, const QImage& picture, bool withPicture) {
    if (!withPicture) {
        PaintToThat(canvas, item);
        return;
    }
    constexpr int kTextPart = kPickSymbolLeft;
    if (!item || canvas.width() <= kTextPart)
        return;
    // The symbol and text go right of the picture, the picture keeps the canvas's background.
    QImage rest = canvas.copy(kTextPart, 0, canvas.width() - kTextPart, canvas.height());
    PaintToThat(rest, item);
    QPainter painter(&canvas);
    // The strip takes the colour of the freshly painted part's top left pixel, so both parts share
    // one background.
    painter.fillRect(QRect(0, 0, kTextPart, canvas.height()), rest.pixel(0, 0));
    // A picture taller than the canvas starts at the top instead of above it.
    if (!picture.isNull())
        painter.drawImage(0, std::max(0, (canvas.height() - picture.height()) / 2), picture);
    painter.drawImage(kTextPart, 0, rest);
}

TPickListBar::TPickListBar(QWidget* parent) : QWidget(parent) {
    Filter = new QLineEdit(this);
    Filter->setPlaceholderText(Quorvik::tr("Filter by text or code"));
    Filter->setAccessibleName(Quorvik::tr("Filter"));
    Filter->setClearButtonEnabled(true);
    Filter->setMaximumWidth(36 * Filter->fontMetrics().averageCharWidth());
    Pictures = new QCheckBox(Quorvik::tr("Pictures"), this);
    Pictures->setToolTip(Quorvik::tr("Show each code's wall page or sprite beside its symbol"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Filter, 1);
    layout->addSpacing(12);
    layout->addWidget(Pictures);
    layout->addStretch(1);
}

bool PickPicturesSetting() { return EditorSettings()->value(kPicturesKey, false).toBool(); }

void SetPickPicturesSetting(bool on) { EditorSettings()->setValue(kPicturesKey, on); }

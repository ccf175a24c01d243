// SPDX-License-Identifier: GPL-3.0-or-later
// The pick pages' filter box and "Pictures" toggle, and the list icons and previews that show
// each code's wall page or sprite beside its symbol.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include "mapeditor/ListManager.h"

class QCheckBox;
class QLineEdit;

// The side of the pictures in the pick lists and previews: the textured view's cell at 4x.
inline constexpr int kPickPictureSide = 28;
// Where the symbol (and in the previews its description) starts after the picture.
inline constexpr int kPickSymbolLeft = kPickPictureSide + 4;
// The size of a list image with its picture.
inline constexpr QSize kPickIconSize{kPickSymbolLeft + 14, kPickPictureSide};

// Whether an entry stays in a list filtered by `filter`: an empty filter keeps everything, a
// whole number keeps the code it names, any other text the descriptions containing it (case
// ignored).
bool PickItemMatches(int code, const QString& description, const QString& filter);

// The list image: the symbol alone, or with a picture the picture followed by the symbol (centred
// in height) at kPickSymbolLeft; a null picture leaves its place empty.
QImage PickIconImage(const QImage& symbol, const QImage& picture, bool withPicture);

// Paints the preview of `item` into `canvas` as PaintToThat does, after its picture when
// `withPicture` holds (the symbol and text then start at kPickSymbolLeft).
void PaintPickPreview(QImage& canvas, const EListItem* item, const QImage& picture, bool withPicture);

// The row above a pick list: the filter box and the "Pictures" check box.
class TPickListBar : public QWidget {
    Q_OBJECT
public:
    explicit TPickListBar(QWidget* parent);
    QLineEdit* Filter;
    QCheckBox* Pictures;
};

// The "Pictures" setting between runs.
bool PickPicturesSetting();
void SetPickPicturesSetting(bool on);

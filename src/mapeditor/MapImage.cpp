#include "mapeditor/MapImage.h"

#include <QString>

QImage MapImageIndexed(const QImage& mapImage, const QList<QRgb>& colorTable) {
    if (mapImage.isNull() || colorTable.isEmpty())
        return {};
    // Converting from a true-colour format takes each pixel to its nearest table entry, no dither.
    return mapImage.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, colorTable, Qt::ThresholdDither | Qt::AvoidDither);
}

bool WriteMapImageBmp(const QImage& mapImage, const QList<QRgb>& colorTable, const std::string& path) {
    if (colorTable.size() > 16 || path.empty())
        return false;
    const QImage indexed = MapImageIndexed(mapImage, colorTable);
    if (indexed.isNull())
        return false;
    // The BMP writer takes 4 bits per pixel for an indexed image of at most 16 colours.
    return indexed.save(QString::fromStdString(path), "BMP");
}

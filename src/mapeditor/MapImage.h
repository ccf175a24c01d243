// SPDX-License-Identifier: GPL-3.0-or-later
// The level as a 16-colour BMP file: the map view's 448 by 448 image, 4 bits per pixel.
#pragma once

#include <QImage>
#include <QList>
#include <string>

inline constexpr int kMapImageSide = 448;

// The map image with every pixel taken to the nearest entry of `colorTable` (at most 16
// entries), as an indexed image carrying that table. An indexed map image is taken over colour
// by colour.
QImage MapImageIndexed(const QImage& mapImage, const QList<QRgb>& colorTable);

// Writes MapImageIndexed as a Windows BMP with 4 bits per pixel and the colour table; false
// when the table has more than 16 entries, the image is empty or the file cannot be written.
bool WriteMapImageBmp(const QImage& mapImage, const QList<QRgb>& colorTable, const std::string& path);

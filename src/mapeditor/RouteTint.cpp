// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/RouteTint.h"

#include <QPainter>

#include "mapeditor/RouteCheck.h"

// The image is reused between calls, so repainting an unchanged size allocates nothing.
void MakeRouteTint(const RouteMap& route, QImage& image) {
    // The loop below writes whole QRgb values into each scan line, which needs exactly this
    // four-byte format.
    if (image.size() != QSize(64, 64) || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
    // The format stores colours already multiplied by alpha: green 230 at alpha 110 becomes 99.
    const QRgb open = qPremultiply(kReachTint.rgba()), secret = qPremultiply(kSecretTint.rgba());
    for (int y = 0; y < 64; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 64; ++x) {
            const Reach reach = route.At(x, y);
            line[x] = reach == Reach::Open ? open : reach == Reach::Secret ? secret : 0;
        }
    }
}

void PaintRouteTint(QPainter& painter, const QImage& tint, int cellSide) {
    // Without smoothing each pixel scales to a hard-edged square, so the tint never bleeds into a
    // neighbouring cell.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, 64 * cellSide, 64 * cellSide), tint);
}

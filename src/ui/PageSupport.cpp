// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PageSupport.h"

#include <QImage>
#include <QPainter>
#include <filesystem>

// Completes file names with a default extension and shows small images enlarged without smoothing,
// so that their single pixels stay visible as blocks.
std::string WithDefaultExtension(const std::string& path, const char* extension) {
    // Only the last part of the path counts: "a.b/level" with the extension "map" becomes
    // "a.b/level.map".
    if (std::filesystem::path(path).has_extension())
        return path;
    return path + "." + extension;
}

QPixmap Enlarged(const QImage& image, int factor) {
    return QPixmap::fromImage(
        image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void PaintBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PaintBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), picture_);
}

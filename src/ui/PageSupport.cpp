#include "ui/PageSupport.h"

#include <QImage>
#include <filesystem>

std::string WithDefaultExtension(const std::string& path, const char* extension) {
    if (std::filesystem::path(path).has_extension())
        return path;
    return path + "." + extension;
}

QPixmap Enlarged(const QImage& image, int factor) {
    return QPixmap::fromImage(
        image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Small pieces shared by the resource pages: default file extensions and enlarged pictures.
#pragma once

#include <QPixmap>
#include <string>

class QImage;

// `path` with "." + `extension` appended when its file name has no extension (as a file
// dialog with a default extension does).
std::string WithDefaultExtension(const std::string& path, const char* extension);

// The image `factor` times enlarged, every pixel a square of its colour.
QPixmap Enlarged(const QImage& image, int factor);

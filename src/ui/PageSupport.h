// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces shared by the resource pages: default file extensions, enlarged pictures, named
// widgets and a box that paints a picture.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

// `path` with "." + `extension` appended when its file name has no extension (as a file
// dialog with a default extension does).
std::string WithDefaultExtension(const std::string& path, const char* extension);

// The image `factor` times enlarged, every pixel a square of its colour.
QPixmap Enlarged(const QImage& image, int factor);

// `widget` with the object name `name`.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Paints its picture stretched over the whole box, every pixel a block of its colour; nothing
// without one.
class PaintBox : public QWidget {
public:
    using QWidget::QWidget;
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

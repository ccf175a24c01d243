// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: renders an SVG icon to a square PNG. Usage: quorvik-rendericon SVG SIZE PNG
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

// Loads the SVG, draws it onto a transparent square image and saves that as PNG. Returns 2 for
// wrong usage and 1 when loading or saving fails.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorvik-rendericon SVG SIZE PNG\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const int size = QString::fromLatin1(argv[2]).toInt();
    // toInt yields 0 for text that is not a number, so the size test refuses that too.
    if (!svg.isValid() || size <= 0) {
        std::fprintf(stderr, "quorvik-rendericon: cannot render %s at size %s\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    // Finishes painting before the image is saved.
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "quorvik-rendericon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Pictures.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <initializer_list>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

namespace {

// A 12 by 8 corner of a level: 1 wall, 2 door, 3 guard, 0 floor.
constexpr const char* kMiniMap[] = {
    "111111111111", "100000100001", "103000200301", "100000100001",
    "112111111211", "100000000001", "100300003001", "111111111111",
};

// The SVG rendered at each size a tool bar, menu, panel or window frame asks for; empty when the
// resource is missing.
QIcon SvgIcon(const QString& resource, std::initializer_list<int> sizes) {
    if (!QFile::exists(resource))
        return {};
    QSvgRenderer svg(resource);
    if (!svg.isValid())
        return {};
    QIcon icon;
    for (int size : sizes) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

QPixmap QuorvikPicture(int width, int height) {
    QPixmap pm(width, height);
    pm.fill(Qt::black);
    QPainter p(&pm);
    const int cell = std::max(2, std::min(width / 14, height / 16));
    const int mapW = 12 * cell, mapH = 8 * cell;
    const int x0 = (width - mapW) / 2, y0 = height / 12;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            QColor c(0x20, 0x20, 0x20);
            switch (kMiniMap[y][x]) {
            case '1': c = QColor(0x00, 0x00, 0xA8); break;
            case '2': c = QColor(0x00, 0xA8, 0xA8); break;
            case '3': c = QColor(0xFC, 0x54, 0x54); break;
            }
            p.fillRect(x0 + x * cell, y0 + y * cell, cell - 1, cell - 1, c);
        }
    }
    QFont f = p.font();
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 120);
    // As large as the picture's height allows, narrowed until the name fits its width.
    for (int size = std::max(10, height / 6); size > 6; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(QStringLiteral("QUORVIK")) <= width - 8)
            break;
    }
    p.setFont(f);
    p.setPen(QColor(0xFC, 0x00, 0x00));
    p.drawText(QRect(0, y0 + mapH, width, height - y0 - mapH), Qt::AlignCenter, QStringLiteral("QUORVIK"));
    return pm;
}

QIcon ActionIcon(const QString& name) {
    return SvgIcon(QStringLiteral(":/icons/actions/%1.svg").arg(name), {16, 20, 24, 32, 48});
}

QIcon ApplicationIcon() { return SvgIcon(QStringLiteral(":/icons/quorvik.svg"), {16, 24, 32, 48, 64, 128, 256}); }

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

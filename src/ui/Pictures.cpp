// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Pictures.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QIconEngine>
#include <QStyle>
#include <QStyleOption>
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

// An SVG icon drawn when a size is first asked for (the editor's start renders none), at the
// sizes it offers to window frames and tool bars; other modes as the style derives them.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString resource, QList<QSize> sizes) : resource_(std::move(resource)), sizes_(std::move(sizes)) {}
    QIconEngine* clone() const override { return new SvgIconEngine(resource_, sizes_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key =
            QStringLiteral("%1/%2x%3/%4").arg(resource_).arg(size.width()).arg(size.height()).arg(int(mode));
        auto it = cache_.find(key);
        if (it != cache_.end())
            return *it;
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            QSvgRenderer svg(resource_);
            QPainter p(&pm);
            svg.render(&p);
        }
        if (mode != QIcon::Normal && QApplication::style()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        return *cache_.insert(key, pm);
    }

private:
    QString resource_;
    QList<QSize> sizes_;
    QHash<QString, QPixmap> cache_;
};

// The SVG icon offering each of `sizes`; empty when the resource is missing or no SVG.
QIcon SvgIcon(const QString& resource, std::initializer_list<int> sizes) {
    if (!QFile::exists(resource) || !QSvgRenderer(resource).isValid())
        return {};
    QList<QSize> offered;
    for (int size : sizes)
        offered.push_back(QSize(size, size));
    return QIcon(new SvgIconEngine(resource, offered));
}

// The largest pixel size up to `largest` (and no smaller than 7) at which `text` in `font` is at
// most `width` wide: measured at `largest`, scaled, then adjusted by single sizes.
int FittingPixelSize(QFont font, const QString& text, int largest, int width) {
    font.setPixelSize(largest);
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance <= width)
        return largest;
    const auto fits = [&](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font).horizontalAdvance(text) <= width;
    };
    int size = std::clamp(largest * width / std::max(advance, 1), 7, largest - 1);
    while (size > 7 && !fits(size))
        --size;
    while (size + 1 < largest && fits(size + 1))
        ++size;
    return size;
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
    f.setPixelSize(FittingPixelSize(f, QStringLiteral("QUORVIK"), std::max(10, height / 6), width - 8));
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
    // A window without a screen falls back to the primary one; with no screen at all it stays
    // where it is.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is included, so title bar and borders count in the centring.
    const QSize size = window->frameGeometry().size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

#include "ui/Pictures.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// A 12 by 8 corner of a level: 1 wall, 2 door, 3 guard, 0 floor.
constexpr const char* kMiniMap[] = {
    "111111111111", "100000100001", "103000200301", "100000100001",
    "112111111211", "100000000001", "100300003001", "111111111111",
};

QPixmap LabelTile(const QString& label) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x54, 0x54, 0x54));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 3, 22, 18), 3, 3);
    QFont f = p.font();
    f.setPixelSize(label.size() > 2 ? 8 : 10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 3, 22, 18), Qt::AlignCenter, label);
    return pm;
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
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {"Level_import", QStyle::SP_DialogOpenButton},   {"Level_export", QStyle::SP_DialogSaveButton},
        {"PriorLevel", QStyle::SP_ArrowLeft},            {"NextLevel", QStyle::SP_ArrowRight},
        {"ClpMan", QStyle::SP_FileDialogListView},       {"Delete", QStyle::SP_TrashIcon},
        {"ChunksListerAction", QStyle::SP_FileDialogContentsView},
        {"Connect", QStyle::SP_DirOpenIcon},             {"HelpTopics", QStyle::SP_DialogHelpButton},
    };
    static const QHash<QString, QString> labels = {
        {"SaveBMP", "BMP"}, {"PrintMap", "Prn"}, {"Cut", "Cut"},    {"Copy", "Cp"},
        {"Paste", "Pst"},   {"Undo", "Un"},      {"Redo", "Re"},    {"AutoInsert", "AF"},
        {"ProfMode", "Pro"}, {"Save_all", "Sv"}, {"Dos", "Run"},
    };
    if (auto it = standard.find(name); it != standard.end())
        return QApplication::style()->standardIcon(it.value());
    return QIcon(LabelTile(labels.value(name, name.left(2))));
}

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

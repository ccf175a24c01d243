// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MinimapDock.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/MapRenderer.h"
#include "platform/Texts.h"
#include "ui/EditorSettings.h"
#include "ui/MapPage.h"
#include "ui/TForm1.h"

namespace {

// Shows the whole 64 by 64 level as one small image with the map view's visible part framed, and
// turns presses and drags into scrolling. When the map view has presented a frame, Follow
// refreshes the cached image through WorkOut and asks for a repaint; painting only enlarges that
// cache and adds the frame from InView. In the other direction, MoveTo turns a widget position
// into cells and CentreOn sets the scroll bars, whose signals move the frame. The installer ties
// the dock's visibility, its menu action and the stored setting together.
constexpr int kCells = 64;
// Pixels of a cell's square averaged along each side, at most.
constexpr int kSamples = 7;
// Pixels a cell at most, and the room kept around the level.
constexpr int kMaxScale = 5;
constexpr int kMargin = 2;

// Must hold before Source, the level grid or the scroll position is used: the pointers are tested
// here in the order they are followed, so callers can dereference them without further tests.
bool LevelShown() { return G && G->ConnectState == 1 && Manager && Manager->Levels.Maps && DirectXManager; }

// The map view's surface without the selection frame: the 448 by 448 one at 1× with symbols.
const QImage& Source() {
    return DirectXManager->Zoomed().Active() ? DirectXManager->Zoomed().Surface() : DirectXManager->MapSurface();
}

// Packs both codes of a cell into one number so that one comparison finds a change in either. Map
// code 0x6A with object code 0x13 gives 0x0013006A; the mask keeps high bits of the map code out
// of the object half.
std::uint32_t Codes(const MapCell& cell) {
    return (static_cast<std::uint32_t>(cell.MapCode) & 0xFFFFu) | (cell.ObjectCode << 16);
}

}  // namespace

TMinimap::TMinimap(QWidget* parent, TMapPage* page) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("Minimap"));
    setAccessibleName(Quorvik::tr("Minimap"));
    setToolTip(Quorvik::tr("The whole level: click or drag to show that part in the map view"));
    // Qt then no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Two pixels a cell plus the margin on both sides: 2 * 64 + 4 = 132.
    setMinimumSize(2 * kCells + 4, 2 * kCells + 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cells_ = QImage(kCells, kCells, QImage::Format_RGB32);
    cells_.fill(Qt::black);
    connect(page_->DDrawPaint, &TMapView::Presented, this, &TMinimap::Follow);
    // Scrolling or resizing moves only the frame, so these signals repaint without going through
    // Follow.
    for (QScrollBar* bar : {page_->PanelDD->horizontalScrollBar(), page_->PanelDD->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
        connect(bar, &QScrollBar::rangeChanged, this, qOverload<>(&QWidget::update));
    }
}

QSize TMinimap::sizeHint() const { return {3 * kCells + 4, 3 * kCells + 4}; }

// Whole pixels only, so that every cell gets the same size. A 200 by 300 widget gives min(196,
// 296) / 64 = 3. The lower bound of 1 also keeps the division in MoveTo from dividing by zero in a
// tiny widget.
int TMinimap::Scale() const {
    return std::clamp(std::min(width() - 2 * kMargin, height() - 2 * kMargin) / kCells, 1, kMaxScale);
}

// At 200 by 300 the scale is 3 and the side 192, which puts the corner at (4, 2). The outer max
// keeps the corner at 0 when the widget is smaller than the level.
QPoint TMinimap::Origin() const {
    const int side = kCells * Scale();
    return {std::max(0, (width() - side) / 2), std::min(kMargin, std::max(0, height() - side))};
}

QRectF TMinimap::InView() const {
    if (!LevelShown())
        return {};
    // Surface pixels a cell takes on screen. With 14 of them, a scroll value of 140 and a viewport
    // 280 wide give a left edge of 10 cells and a width of 20.
    const double cell = kCellPixels * page_->DDrawPaint->Zoom();
    const QWidget* port = page_->PanelDD->viewport();
    const QRectF seen(page_->PanelDD->horizontalScrollBar()->value() / cell,
                      page_->PanelDD->verticalScrollBar()->value() / cell, port->width() / cell, port->height() / cell);
    // A viewport larger than the level would otherwise give a frame that runs past its edge.
    return seen.intersected(QRectF(0, 0, kCells, kCells));
}

// Takes half the viewport off the cell's pixel position: cell 32 at 14 pixels in a viewport 280
// wide scrolls to 448 - 140 = 308. Near the level's edges the scroll bars limit the value to their
// own range, so the cell may end up off the middle.
void TMinimap::CentreOn(QPointF cell) {
    const double side = kCellPixels * page_->DDrawPaint->Zoom();
    const QWidget* port = page_->PanelDD->viewport();
    page_->PanelDD->horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(cell.x() * side - port->width() / 2.0)));
    page_->PanelDD->verticalScrollBar()->setValue(
        static_cast<int>(std::lround(cell.y() * side - port->height() / 2.0)));
}

// Averages a grid of at most 7 by 7 pixels spread evenly over the cell, so the cost stays bounded
// however far the map is zoomed. Each sample sits in the middle of its share: a side of 28 reads
// offsets 2, 6, 10 up to 26, while a side of 7 reads each pixel once. The source must have at
// least one pixel a cell and 32-bit pixels.
void TMinimap::WorkOut(const QImage& source, int x, int y) {
    const int side = source.width() / kCells;
    const int samples = std::min(side, kSamples);
    unsigned r = 0, g = 0, b = 0;
    for (int j = 0; j < samples; ++j) {
        const auto* row = reinterpret_cast<const QRgb*>(
            source.constScanLine(y * side + (2 * j + 1) * side / (2 * samples)));
        for (int i = 0; i < samples; ++i) {
            const QRgb p = row[x * side + (2 * i + 1) * side / (2 * samples)];
            r += static_cast<unsigned>(qRed(p));
            g += static_cast<unsigned>(qGreen(p));
            b += static_cast<unsigned>(qBlue(p));
        }
    }
    const unsigned n = static_cast<unsigned>(samples * samples);
    // Adding half the divisor rounds to nearest: a sum of 1250 over 49 samples gives 1274 / 49 =
    // 26 instead of 25.
    cells_.setPixel(x, y,
                    qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                         static_cast<int>((b + n / 2) / n)));
    ++worked_;
}

void TMinimap::Follow() {
    if (!isVisible())
        return;  // brought up to date when shown
    if (!LevelShown()) {
        // Forgetting level and key makes the next level shown count as a new view, so all its
        // cells are worked out again.
        level_ = -1;
        sourceKey_ = 0;
        cells_.fill(Qt::black);
        update();
        return;
    }
    const QImage& source = Source();
    const int level = Manager->Levels.CurrentLevel;
    const int side = source.width() / kCells;
    // An image's cache key changes when its pixels are altered, so an equal key means there is
    // nothing to do. The side test keeps WorkOut from dividing by zero samples.
    if (source.isNull() || side < 1 || source.cacheKey() == sourceKey_)
        return;
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(level);
    // The stored codes say which cells are stale only while level and cell size are those the
    // cache was made from.
    const bool sameView = level == level_ && side == side_;
    bool anyCode = false;
    if (sameView)
        for (int i = 0; i < kCells * kCells; ++i)
            if (codes_[static_cast<std::size_t>(i)] != Codes(grid.Cells[static_cast<std::size_t>(i)])) {
                anyCode = true;
                codes_[static_cast<std::size_t>(i)] = Codes(grid.Cells[static_cast<std::size_t>(i)]);
                // Cells are stored row by row: index 130 is column 2, row 2.
                WorkOut(source, i % kCells, i / kCells);
            }
    // Something other than the codes changed the surface (another level, zoom, filters, pages).
    if (!anyCode) {
        for (int i = 0; i < kCells * kCells; ++i) {
            codes_[static_cast<std::size_t>(i)] = Codes(grid.Cells[static_cast<std::size_t>(i)]);
            WorkOut(source, i % kCells, i / kCells);
        }
    }
    sourceKey_ = source.cacheKey();
    level_ = level;
    side_ = side;
    update();
}

void TMinimap::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The cache may be out of date after a time hidden, so the key is cleared to get past Follow's
    // early return. Qt already counts the widget as visible here.
    sourceKey_ = 0;
    Follow();
}

void TMinimap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QPoint at = Origin();
    const int scale = Scale();
    p.drawImage(QRect(at, QSize(kCells * scale, kCells * scale)), cells_);
    const QRectF seen = InView();
    if (seen.isEmpty())
        return;
    // The part in view, in black and white so that it shows over any colour.
    const QRectF frame(at.x() + seen.x() * scale, at.y() + seen.y() * scale, seen.width() * scale,
                       seen.height() * scale);
    // The thin white line drawn over the wide black one leaves a black edge on both its sides.
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
}

void TMinimap::MoveTo(QPoint at) {
    if (!LevelShown())
        return;
    const QPoint origin = Origin();
    const double scale = Scale();
    // The clamp matters while dragging, when the pointer can leave the drawn level. With the
    // corner at 4 and a scale of 3, x = 100 becomes cell 32.
    CentreOn({std::clamp((at.x() - origin.x()) / scale, 0.0, double(kCells)),
              std::clamp((at.y() - origin.y()) / scale, 0.0, double(kCells))});
}

void TMinimap::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        MoveTo(event->position().toPoint());
}

void TMinimap::mouseMoveEvent(QMouseEvent* event) {
    // Move events carry no single button, so the held ones are tested here, unlike in the press
    // handler.
    if (event->buttons() & Qt::LeftButton)
        MoveTo(event->position().toPoint());
}

TMinimapDock::TMinimapDock(QWidget* parent, TMapPage* page) : QDockWidget(Quorvik::tr("Minimap"), parent) {
    setObjectName(QStringLiteral("MinimapDock"));
    minimap_ = new TMinimap(this, page);
    setWidget(minimap_);
    Toggle = new QAction(Quorvik::tr("Minimap"), this);
    Toggle->setObjectName(QStringLiteral("ShowMinimap"));
    Toggle->setCheckable(true);
    Toggle->setStatusTip(Quorvik::tr("Show the whole level beside the map, with the part in view framed"));
}

TMinimapDock* InstallMinimapDock(QMainWindow* window, TMapPage* page) {
    auto* form = qobject_cast<TForm1*>(window);
    auto* dock = new TMinimapDock(window, page);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    QAction* toggle = dock->Toggle;
    if (form) {
        QAction* after = form->Action(QStringLiteral("View3D"));
        for (QAction* menu : form->menuBar()->actions())
            if (menu->menu() && menu->menu()->actions().contains(after)) {
                const QList<QAction*> entries = menu->menu()->actions();
                const qsizetype at = entries.indexOf(after);
                // Inserting before the entry that follows puts the toggle right after the 3D
                // view's; a null position appends it when that one is last.
                menu->menu()->insertAction(at + 1 < entries.size() ? entries[at + 1] : nullptr, toggle);
            }
        QObject::connect(form, &TForm1::ActionStatesUpdated, toggle,
                         [toggle] { toggle->setEnabled(G && G->ConnectState == 1); });
    }
    const bool shown = EditorSettings()->value(QStringLiteral("MapView/minimap"), false).toBool();
    // Visibility and check mark are set before the connections below, so restoring them does not
    // write the setting back.
    dock->setVisible(shown);
    toggle->setChecked(shown);
    // The action drives both dock and setting. It signals only real changes, so the connection
    // back from the dock below cannot loop.
    QObject::connect(toggle, &QAction::toggled, dock, [dock](bool on) {
        dock->setVisible(on);
        EditorSettings()->setValue(QStringLiteral("MapView/minimap"), on);
    });
    // Closed by its title bar's button; not when the window closes and hides its docks.
    QObject::connect(dock->toggleViewAction(), &QAction::toggled, toggle, [toggle, window](bool on) {
        if (window->isVisible())
            toggle->setChecked(on);
    });
    return dock;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/View3DDock.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "render/ConnectedView.h"
#include "ui/EditorSettings.h"

namespace {

// The game's view at its largest size on a 320 by 200 screen.
constexpr int kGameWidth = 304, kGameHeight = 152;

// The keys that walk and turn the viewer.
const std::set<int> kWalkingKeys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_W,
                                    Qt::Key_A,  Qt::Key_S,    Qt::Key_D,    Qt::Key_Q,     Qt::Key_E};
// Integer division gives 14 ms, a little under a seventieth of a second. Tick takes the number of
// tics from the clock, so late timeouts are made up for.
constexpr int kTicMs = 1000 / 70;
// The game's movement (WL_AGENT.C and WL_PLAY.C): BASEMOVE 35 a tic times MOVESCALE 150 forward,
// 35 / ANGLESCALE 20 degrees a tic turning, the player a box of MINDIST around its centre.
constexpr std::int32_t kMovePerTic = 35 * 150;
// 35 / 20 is 1.75 degrees a tic. Angles are whole degrees, so Tick carries the remainder in
// turnRest_.
constexpr int kTurnPerTic = 35, kAngleScale = 20;
constexpr std::int32_t kPlayerSize = render::kMinDist;
// Doors open and close by 1024 a tic and stand open 300 tics (WL_ACT1.C).
constexpr int kDoorStep = 1 << 10;
// About 4.3 seconds at 70 tics a second. Opening fully takes 64 tics: 63 steps of 1024 reach 64512
// and the last is cut off at 65535.
constexpr int kOpenTics = 300;
constexpr double kPi = 3.14159265358979323846;

// Positions are 16.16 fixed point with 65536 to a map cell, so 0x18000 is 1.5 cells.
double Cells(std::int32_t fixed) { return fixed / 65536.0; }

}  // namespace

TView3DView::TView3DView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("View3D"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kGameWidth / 2, kGameHeight / 2);
    tic_.setTimerType(Qt::PreciseTimer);
    tic_.setInterval(kTicMs);
    connect(&tic_, &QTimer::timeout, this, &TView3DView::Tick);
}

TView3DView::~TView3DView() = default;

void TView3DView::SetPixelExact(bool on) {
    pixelExact_ = on;
    // Pixel exact never crops the game's view; smooth draws at any size.
    if (on)
        setMinimumSize(kGameWidth, kGameHeight);
    else
        setMinimumSize(kGameWidth / 2, kGameHeight / 2);
    // The frame has to be drawn again because its size depends on the mode, and paintEvent does
    // not compare sizes when pixel exact.
    dirty_ = true;
    update();
}

void TView3DView::SetDifficulty(int difficulty) {
    // The difficulty is an input of render::ConnectedLevel, so a change needs the level rebuilt
    // and not just redrawn.
    difficulty_ = std::clamp(difficulty, 0, 3);
    LevelChanged();
}

void TView3DView::LevelChanged() {
    // Only flags are set here; the work waits for the next paintEvent. A hidden view thus costs
    // nothing while the map is edited and catches up when it is shown.
    levelDirty_ = dirty_ = true;
    if (isVisible())
        update();
}

int TView3DView::CurrentLevel() const { return Manager ? Manager->Levels.CurrentLevel : 0; }

void TView3DView::Rebuild() {
    levelDirty_ = false;
    level_ = render::ConnectedLevel(CurrentLevel(), difficulty_);
    // The viewpoint and the doors are reset only when another level is shown, so editing the
    // current one leaves the viewer in place. A level without a start puts the viewer at 32, 32
    // facing angle 0.
    if (levelShown_ != CurrentLevel()) {
        levelShown_ = CurrentLevel();
        doors_.clear();
        at_ = {level_.hasStart ? level_.startX : 32 << 16, level_.hasStart ? level_.startY : 32 << 16,
               level_.hasStart ? level_.startAngle : 0};
        emit Moved();
    }
    // The doors keep how far they stand open while the level is edited around them.
    for (render::ViewDoor& d : level_.doors) {
        const auto it = doors_.find({d.x, d.y});
        if (it != doors_.end())
            d.position = it->second.position;
    }
}

void TView3DView::PlaceAtStart() {
    // No level has the number -1, so the next Rebuild takes the branch for a new level: back to
    // the start, with the remembered door motions cleared. A hidden view gets no paintEvent and is
    // therefore rebuilt at once.
    levelShown_ = -1;
    LevelChanged();
    if (!isVisible())
        Rebuild();
}

void TView3DView::SetAt(render::Viewpoint at) {
    // The upper limit is the last fixed-point position inside cell 63. Walls are not tested here,
    // so dragging the marker can put the viewer anywhere on the map, unlike walking through
    // TryMove.
    at.x = std::clamp(at.x, 0, (64 << 16) - 1);
    at.y = std::clamp(at.y, 0, (64 << 16) - 1);
    // The remainder of a negative number is negative in C++, so 360 is added before the second
    // one: -30 becomes 330. The other methods rely on an angle from 0 to 359.
    at.angle = ((at.angle % 360) + 360) % 360;
    at_ = at;
    dirty_ = true;
    update();
    emit Moved();
}

void TView3DView::Render() {
    dirty_ = false;
    int w = width(), h = height();
    if (pixelExact_)
        w = kGameWidth, h = kGameHeight;
    w = std::max(w, 16);
    h = std::max(h, 2);
    // A caster is made for one size and kept until the size changes.
    if (!caster_ || caster_->View().Width() != w || caster_->View().Height() != h)
        caster_ = std::make_unique<render::RayCaster>(w, h);
    // The buffer is cleared for each frame, so without wall pages the picture is colour 0
    // throughout.
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    const render::ViewPages pages = render::ConnectedPages();
    if (!pages.walls.empty())
        caster_->Draw(level_, pages, at_, pixels_.data());
    frame_ = QImage(w, h, QImage::Format_Indexed8);
    // Rows are copied one by one because QImage pads each line to a multiple of four bytes: a
    // width of 305 takes 308 bytes a line, while pixels_ has no gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(frame_.scanLine(y), pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                    static_cast<std::size_t>(w));
    QList<QRgb> table;
    for (std::uint32_t c : G->Palette->Rgb())
        table.append(0xFF000000u | c);
    // Any byte can occur as a pixel, so the table is filled up to 256 entries with opaque black.
    while (table.size() < 256)
        table.append(0xFF000000u);
    frame_.setColorTable(table);
}

void TView3DView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // This test comes before everything else because Rebuild and Render use the connected game's
    // data and G->Palette.
    if (!G || G->ConnectState != 1 || !Manager) {
        p.setPen(Qt::gray);
        p.drawText(rect(), Qt::AlignCenter, tr("No game connected"));
        return;
    }
    // Rebuild has to run before Render, which draws from the level_ and at_ it sets.
    if (levelDirty_ || levelShown_ != CurrentLevel())
        Rebuild();
    const bool resized = !pixelExact_ && (frame_.width() != width() || frame_.height() != height());
    if (dirty_ || resized || frame_.isNull())
        Render();
    if (pixelExact_) {
        // The largest whole factor that fits both ways: a 700 by 400 widget gives 2, so the
        // picture is 608 by 304 with its corner at 46, 48.
        const int k = std::max(1, std::min(width() / kGameWidth, height() / kGameHeight));
        const QSize size(kGameWidth * k, kGameHeight * k);
        p.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), frame_);
    } else {
        p.drawImage(QPoint(0, 0), frame_);
    }
    if (hasFocus()) {
        p.setPen(QColor(255, 255, 255, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool TView3DView::Blocked(std::int32_t x, std::int32_t y) const {
    // The viewer is a square reaching kPlayerSize to each side, and each cell it touches is
    // tested. Cells off the map count as walls, so the array lookup below stays within 0 to 63.
    const int x0 = (x - kPlayerSize) >> 16, x1 = (x + kPlayerSize) >> 16;
    const int y0 = (y - kPlayerSize) >> 16, y1 = (y + kPlayerSize) >> 16;
    for (int tx = x0; tx <= x1; ++tx)
        for (int ty = y0; ty <= y1; ++ty) {
            if (tx < 0 || tx > 63 || ty < 0 || ty > 63)
                return true;
            const std::uint8_t t = level_.Tile(tx, ty);
            if (!t)
                continue;
            if (t & render::kDoorTile) {
                // The low six bits of a door tile are its index in level_.doors. Only a door at
                // exactly 0xFFFF lets the viewer through; a partly open one blocks like a wall.
                const std::size_t n = t & 0x3F;
                if (n < level_.doors.size() && level_.doors[n].position == 0xFFFF)
                    continue;
            }
            return true;
        }
    return false;
}

// The game's ClipMove: the whole step, else along x only, else along y only.
void TView3DView::TryMove(std::int32_t dx, std::int32_t dy) {
    // Trying the axes singly lets the viewer slide along walls: walking diagonally into a wall on
    // the right drops dx and keeps dy.
    if (!Blocked(at_.x + dx, at_.y + dy))
        at_.x += dx, at_.y += dy;
    else if (!Blocked(at_.x + dx, at_.y))
        at_.x += dx;
    else if (!Blocked(at_.x, at_.y + dy))
        at_.y += dy;
}

void TView3DView::UseDoor() {
    // The tile ahead by the quarter the view faces, as the game's use key chooses it.
    int x = at_.x >> 16, y = at_.y >> 16;
    // Angle 0 looks along growing x and angles run counterclockwise, while y grows downwards, so
    // 90 means the cell above. The limits belong to the next quarter: 44 is still right, 45 is up.
    const int a = at_.angle;
    if (a < 45 || a >= 315)
        ++x;
    else if (a < 135)
        --y;
    else if (a < 225)
        --x;
    else
        ++y;
    if (x < 0 || x > 63 || y < 0 || y > 63)
        return;
    const render::ViewDoor* door = level_.DoorAt(x, y);
    if (!door)
        return;
    // The game's OperateDoor: a closed or closing door opens, an open or opening one closes.
    DoorMotion& m = doors_[{x, y}];
    // The entry may have just been created, so it takes over the position the level shows.
    // Pressing again halfway reverses the door from where it is.
    m.position = door->position;
    m.direction = m.position == 0 || m.direction < 0 ? 1 : -1;
    m.openTics = 0;
    StartTicking();
}

void TView3DView::StartTicking() {
    // The clock must not restart while the timer runs, or the elapsed time would fall behind
    // ticsDone_. Both are reset together.
    if (tic_.isActive())
        return;
    clock_.start();
    ticsDone_ = 0;
    tic_.start();
}

void TView3DView::Tick() {
    // As many tics as the clock says have passed, so the speed holds when frames come late.
    const qint64 due = clock_.elapsed() * 70 / 1000;
    // At least one tic is run, so the direct call from keyPressEvent moves at once although no
    // time has passed. At most ten are run: after a stall of 500 ms 35 are due, and the other 25
    // are dropped instead of causing a jump.
    const int tics = static_cast<int>(std::clamp<qint64>(due - ticsDone_, 1, 10));
    ticsDone_ = std::max(due, ticsDone_ + tics);
    // Alt is not among the keys in keys_, so its state is asked for directly. While it is held,
    // the left and right keys strafe instead of turning.
    const bool alt = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    auto held = [&](std::initializer_list<int> ks) {
        for (int k : ks)
            if (keys_.count(k))
                return true;
        return false;
    };
    int forward = 0, side = 0, turn = 0;
    if (held({Qt::Key_Up, Qt::Key_W}))
        ++forward;
    if (held({Qt::Key_Down, Qt::Key_S}))
        --forward;
    const bool left = held({Qt::Key_Left, Qt::Key_A}), right = held({Qt::Key_Right, Qt::Key_D});
    if (alt)
        side += right - left;
    else
        turn += left - right;
    side += held({Qt::Key_E}) - held({Qt::Key_Q});
    bool moved = false;
    if (turn) {
        // From rest, four single tics turn by 1, 2, 2 and 2 degrees with remainders 15, 10, 5 and
        // 0, which makes the 7 degrees that 4 times 1.75 should give.
        turnRest_ += turn * kTurnPerTic * tics;
        const int degrees = turnRest_ / kAngleScale;
        turnRest_ -= degrees * kAngleScale;
        at_.angle = ((at_.angle + degrees) % 360 + 360) % 360;
        moved = true;
    }
    if (forward || side) {
        const double a = at_.angle * kPi / 180;
        const double step = kMovePerTic * tics;
        // Forward is (cos, -sin) and right is (sin, cos), as y grows downwards: at 90 degrees
        // forward is up and right is along growing x. One tic is 5250 units, about 5.6 cells a
        // second.
        const double dx = forward * std::cos(a) * step + side * std::sin(a) * step;
        const double dy = -forward * std::sin(a) * step + side * std::cos(a) * step;
        TryMove(static_cast<std::int32_t>(std::lround(dx)), static_cast<std::int32_t>(std::lround(dy)));
        moved = true;
    }
    bool doorsMoving = false;
    for (auto& [cell, m] : doors_) {
        if (m.direction > 0) {
            // The sum is limited as an int before it is narrowed, otherwise 16 bits would wrap
            // around. The limit also makes the position land on exactly 0xFFFF, which Blocked
            // requires.
            m.position = static_cast<std::uint16_t>(std::min(0xFFFF, m.position + kDoorStep * tics));
            if (m.position == 0xFFFF)
                m.direction = 0, m.openTics = 0;
        } else if (m.direction < 0) {
            m.position = static_cast<std::uint16_t>(std::max(0, m.position - kDoorStep * tics));
            if (m.position == 0)
                m.direction = 0;
        } else if (m.position == 0xFFFF) {
            // An open door closes by itself unless the viewer stands in its way.
            m.openTics += tics;
            // The count goes on while the viewer stands in the doorway, so a door already past its
            // time starts to close on the first tick that finds the cell free.
            if (m.openTics >= kOpenTics && ((at_.x >> 16) != cell.first || (at_.y >> 16) != cell.second))
                m.direction = -1;
        }
        // A door held open by the viewer waits without ticks until the viewer moves.
        const bool held = (at_.x >> 16) == cell.first && (at_.y >> 16) == cell.second;
        // A door standing open keeps the timer running although nothing moves, because its waiting
        // time is counted in Tick.
        doorsMoving = doorsMoving || m.direction != 0 || (m.position == 0xFFFF && !held);
        // doors_ can still hold a cell whose door was removed by editing; DoorAt then finds
        // nothing and only the remembered motion advances.
        if (render::ViewDoor* d = level_.DoorAt(cell.first, cell.second))
            d->position = m.position;
    }
    if (moved || doorsMoving) {
        dirty_ = true;
        update();
    }
    if (moved)
        emit Moved();
    // The timer runs only while a key is held or a door needs it; the next key press or UseDoor
    // starts it again.
    if (keys_.empty() && !doorsMoving)
        tic_.stop();
}

bool TView3DView::event(QEvent* event) {
    // Its walking keys and Space stay its own where the window has a shortcut on them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // triggering the shortcut. The keypad flag is ignored because arrow keys can carry it;
        // with Ctrl, Shift or Alt the shortcuts still work.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (kWalkingKeys.count(key->key()) || key->key() == Qt::Key_Space)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TView3DView::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    if (k == Qt::Key_Space) {
        // Key repeat would otherwise reverse the door again and again while Space is held.
        if (!event->isAutoRepeat())
            UseDoor();
        return;
    }
    if (!kWalkingKeys.count(k))
        return QWidget::keyPressEvent(event);
    // The key is stored first so that the direct Tick below sees it. If the timer already runs,
    // for a door perhaps, the next tick picks it up.
    keys_.insert(k);
    if (!event->isAutoRepeat() && !tic_.isActive()) {
        StartTicking();
        Tick();  // the first step at once
    }
}

void TView3DView::keyReleaseEvent(QKeyEvent* event) {
    // Key repeat can send releases while the key is still down; heeding them would make the walk
    // stutter.
    if (event->isAutoRepeat())
        return;
    keys_.erase(event->key());
}

void TView3DView::focusOutEvent(QFocusEvent* event) {
    // After the focus is lost, releases go to another widget, and the viewer would walk on without
    // end. The timer stops by itself at a later tick.
    keys_.clear();
    QWidget::focusOutEvent(event);
}

void TView3DView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() == Qt::RightButton) {
        turnFrom_ = static_cast<int>(event->position().x());
        // The keyboard leaves twentieths of a degree in turnRest_, but dragging counts in halves,
        // so the remainder must not carry over.
        turnRest_ = 0;
    }
}

void TView3DView::mouseMoveEvent(QMouseEvent* event) {
    if (turnFrom_ < 0 || !(event->buttons() & Qt::RightButton))
        return;
    const int x = static_cast<int>(event->position().x());
    // Half a degree a pixel: dragging to the right turns right.
    turnRest_ += turnFrom_ - x;
    turnFrom_ = x;
    // Three pixels to the left give 1 degree and leave 1 for the next move, so slow drags are not
    // lost to rounding.
    const int degrees = turnRest_ / 2;
    turnRest_ -= degrees * 2;
    if (degrees)
        SetAt({at_.x, at_.y, at_.angle + degrees});
}

void TView3DView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        turnFrom_ = -1;
}

void TView3DView::Paint(QPainter& painter, int zoom) {
    if (!G || G->ConnectState != 1)
        return;
    const double cell = 7.0 * zoom;
    const QPointF c(Cells(at_.x) * cell, Cells(at_.y) * cell);
    const double a = at_.angle * kPi / 180;
    // The game's field of view: the outermost columns' rays.
    const double half = caster_ ? std::abs(caster_->View().PixelAngle(0)) * kPi / 1800 : 36 * kPi / 180;
    // A cell is 7 pixels at zoom 1, here as in Mouse; the two must use the same scale or the
    // marker could not be grabbed where it is drawn.
    const double reach = 5 * cell;
    auto towards = [&](double angle, double length) { return c + QPointF(std::cos(angle), -std::sin(angle)) * length; };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath cone;
    cone.moveTo(c);
    cone.lineTo(towards(a + half, reach));
    cone.lineTo(towards(a - half, reach));
    cone.closeSubpath();
    painter.fillPath(cone, QColor(255, 255, 0, 60));
    painter.setPen(QPen(QColor(255, 255, 0, 200), 1));
    painter.drawLine(c, towards(a + half, reach));
    painter.drawLine(c, towards(a - half, reach));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 220, 0));
    const double r = std::max(3.0, 0.4 * cell);
    painter.drawEllipse(c, r, r);
    painter.setBrush(QColor(255, 120, 0));
    painter.drawEllipse(towards(a, 2 * cell), r * 0.6, r * 0.6);
    painter.restore();
}

// Returns true when the event was used for the marker, false when it was not.
bool TView3DView::Mouse(QEvent::Type type, QMouseEvent* event, int zoom) {
    if (!G || G->ConnectState != 1)
        return false;
    const double cell = 7.0 * zoom;
    const QPointF m = event->position();
    const QPointF c(Cells(at_.x) * cell, Cells(at_.y) * cell);
    const double a = at_.angle * kPi / 180;
    const QPointF tip = c + QPointF(std::cos(a), -std::sin(a)) * 2 * cell;
    // The area to grab is a little larger than the drawn circle. At zoom 1 it is 4 pixels around
    // points 14 pixels apart, so centre and tip do not overlap.
    const double r = std::max(4.0, 0.5 * cell);
    auto near = [&](QPointF p) { return std::hypot(m.x() - p.x(), m.y() - p.y()) <= r; };
    if (type == QEvent::MouseButtonPress) {
        if (event->button() != Qt::LeftButton)
            return false;
        drag_ = near(c) ? Drag::Move : near(tip) ? Drag::Turn : Drag::None;
        return drag_ != Drag::None;
    }
    if (drag_ == Drag::None)
        return false;
    if (drag_ == Drag::Move) {
        // Pixels become fixed-point cells: at zoom 2 a cell is 14 pixels, so 70 is cell 5, or
        // 327680. SetAt keeps a drag beyond the edge on the map.
        SetAt({static_cast<std::int32_t>(m.x() / cell * 65536), static_cast<std::int32_t>(m.y() / cell * 65536),
               at_.angle});
    } else {
        const double angle = std::atan2(-(m.y() - c.y()), m.x() - c.x()) * 180 / kPi;
        // atan2 gives -180 to 180 degrees, which SetAt brings into 0 to 359: pointing straight
        // down is -90 and becomes 270.
        SetAt({at_.x, at_.y, static_cast<int>(std::lround(angle))});
    }
    // The drag ends only after the position of the release has been applied.
    if (type == QEvent::MouseButtonRelease)
        drag_ = Drag::None;
    return true;
}

TView3DDock::TView3DDock(QWidget* parent, TMapView* map) : QDockWidget(tr("3D view"), parent), map_(map) {
    setObjectName(QStringLiteral("View3DDock"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    mode_ = new QComboBox(body);
    mode_->setObjectName(QStringLiteral("View3DMode"));
    mode_->addItems({tr("Pixel exact"), tr("Smooth")});
    mode_->setToolTip(
        tr("Pixel exact: the game's 304 by 152 view in whole multiples; smooth: drawn at the dock's size"));
    difficulty_ = new QComboBox(body);
    difficulty_->setObjectName(QStringLiteral("View3DDifficulty"));
    difficulty_->addItems({tr("Baby"), tr("Easy"), tr("Medium"), tr("Hard")});
    difficulty_->setToolTip(tr("The difficulty whose actors appear"));
    auto* start = new QToolButton(body);
    start->setObjectName(QStringLiteral("View3DStart"));
    start->setText(tr("Player start"));
    start->setToolTip(tr("Look from the level's player start"));
    bar->addWidget(mode_);
    bar->addWidget(difficulty_);
    bar->addWidget(start);
    bar->addStretch(1);
    column->addLayout(bar);
    view_ = new TView3DView(body);
    column->addWidget(view_, 1);
    auto* help = new QLabel(tr("Arrows or W A S D walk, Alt or Q and E strafe, right button turns, Space opens doors; "
                               "drag the marker on the map or the tip of its cone"),
                            body);
    help->setWordWrap(true);
    help->setEnabled(false);
    column->addWidget(help);
    setWidget(body);

    auto settings = EditorSettings();
    mode_->setCurrentIndex(settings->value(QStringLiteral("View3D/smooth"), false).toBool() ? 1 : 0);
    difficulty_->setCurrentIndex(std::clamp(settings->value(QStringLiteral("View3D/difficulty"), 3).toInt(), 0, 3));
    // The view is set directly and the combo boxes are connected afterwards, so restoring the
    // settings does not write them back.
    view_->SetPixelExact(mode_->currentIndex() == 0);
    view_->SetDifficulty(difficulty_->currentIndex());
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int i) {
        view_->SetPixelExact(i == 0);
        EditorSettings()->setValue(QStringLiteral("View3D/smooth"), i == 1);
    });
    connect(difficulty_, &QComboBox::currentIndexChanged, this, [this](int i) {
        view_->SetDifficulty(i);
        EditorSettings()->setValue(QStringLiteral("View3D/difficulty"), i);
    });
    connect(start, &QToolButton::clicked, view_, &TView3DView::PlaceAtStart);
    // The two signals keep map and view in step: a moved viewer repaints the marker, and a newly
    // presented map marks the level for rebuilding.
    connect(view_, &TView3DView::Moved, map_, &TMapView::RepaintOverlay);
    connect(map_, &TMapView::Presented, view_, &TView3DView::LevelChanged);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // The map draws the marker only while the dock is visible. Qt also sends this signal when
        // the dock is hidden behind another tab.
        map_->Overlay = visible ? view_ : nullptr;
        map_->RepaintOverlay();
        if (visible)
            view_->LevelChanged();
    });
}

TView3DDock::~TView3DDock() {
    // The view is destroyed with the dock, so the map must not keep pointing to it. The map has to
    // outlive the dock for this access.
    if (map_->Overlay == view_)
        map_->Overlay = nullptr;
}

TView3DDock* InstallView3DDock(QMainWindow* window, TMapView* map, QAction* toggle) {
    auto* dock = new TView3DDock(window, map);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    toggle->setCheckable(true);
    QObject::connect(toggle, &QAction::toggled, dock, [dock, window](bool on) {
        // The width is set on the first show only, here to 632, so a width the user chooses later
        // is kept.
        const bool first = on && !dock->property("shownBefore").toBool();
        dock->setVisible(on);
        if (first) {
            // Room for the game's view at twice its size beside the map.
            dock->setProperty("shownBefore", true);
            window->resizeDocks({dock}, {2 * kGameWidth + 24}, Qt::Horizontal);
        }
        if (on)
            dock->View()->setFocus();
    });
    // Closing the dock by its own button unchecks the menu action too. Setting a state the action
    // already has emits nothing, so the two connections do not loop.
    QObject::connect(dock->toggleViewAction(), &QAction::toggled, toggle, &QAction::setChecked);
    return dock;
}

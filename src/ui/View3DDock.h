// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D view dock: the current level as the game draws it, from a marker on the map.
#pragma once

#include <QDockWidget>
#include <QMainWindow>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "render/RayCaster.h"
#include "ui/MapPage.h"

class QComboBox;

// The view itself: walks with the arrow keys or W A S D (strafing with Alt or Q and E), turns
// with the mouse while its right button is held, opens the door ahead with Space. It draws only
// when something changed, and ticks (70 times a second, as the game) only while a key is held
// or a door moves.
class TView3DView : public QWidget, public TMapView::IOverlay {
    Q_OBJECT
public:
    explicit TView3DView(QWidget* parent);
    ~TView3DView() override;

    // Pixel exact: the game's 304 by 152 scaled by whole multiples; else drawn at the view's size.
    void SetPixelExact(bool on);
    void SetDifficulty(int difficulty);
    // Back to the player start of the current level.
    void PlaceAtStart();
    // The level or its codes may have changed: draws again (when shown).
    void LevelChanged();
    render::Viewpoint At() const { return at_; }
    void SetAt(render::Viewpoint at);
    // The last frame drawn, in the game's palette (for tests and screenshots).
    const QImage& Frame() const { return frame_; }

    // The marker and its view cone over the map; pressing on the marker drags it, on the tip of
    // its cone turns it.
    void Paint(QPainter& painter, int zoom) override;
    bool Mouse(QEvent::Type type, QMouseEvent* event, int zoom) override;

signals:
    // The viewpoint moved or turned: the map repaints its marker.
    void Moved();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct DoorMotion {
        std::uint16_t position = 0;
        int direction = 0;  // +1 opening, -1 closing
        int openTics = 0;   // tics it has stood open
    };
    void Tick();
    void StartTicking();
    void Rebuild();
    void Render();
    void TryMove(std::int32_t dx, std::int32_t dy);
    bool Blocked(std::int32_t x, std::int32_t y) const;
    void UseDoor();
    int CurrentLevel() const;

    render::ViewLevel level_;
    render::Viewpoint at_;
    int levelShown_ = -1;
    int difficulty_ = 3;
    bool pixelExact_ = true;
    bool dirty_ = true, levelDirty_ = true;
    std::map<std::pair<int, int>, DoorMotion> doors_;
    std::set<int> keys_;
    QTimer tic_;
    QElapsedTimer clock_;
    qint64 ticsDone_ = 0;
    int turnFrom_ = -1, turnRest_ = 0;
    enum class Drag { None, Move, Turn } drag_ = Drag::None;
    std::unique_ptr<render::RayCaster> caster_;
    std::vector<std::uint8_t> pixels_;
    QImage frame_;
};

class TView3DDock : public QDockWidget {
    Q_OBJECT
public:
    TView3DDock(QWidget* parent, TMapView* map);
    ~TView3DDock() override;
    TView3DView* View() const { return view_; }

private:
    TMapView* map_;
    TView3DView* view_;
    QComboBox* mode_;
    QComboBox* difficulty_;
};

// Adds the dock to the right of `window`, hidden, shown and hidden by the checkable `toggle`.
TView3DDock* InstallView3DDock(QMainWindow* window, TMapView* map, QAction* toggle);

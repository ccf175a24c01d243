// SPDX-License-Identifier: GPL-3.0-or-later
// The map editing page: the 448 by 448 map view, its tool bar, cell and button previews, view
// filters and level statistics, and the map actions of the main window.
#pragma once

#include <QEvent>
#include <QImage>
#include <QScrollArea>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QMouseEvent;
class QPainter;
class QLabel;
class QToolBar;
class QToolButton;
class TForm1;
class TLevelCheckPanel;
class TLevelTotalsBox;

// The map view: shows the composed image unscaled at its top-left, at 448 by 448 pixels times
// its zoom, and reports mouse positions in pixels of the 448 by 448 map (the zoom divided out).
class TMapView : public QWidget {
    Q_OBJECT
public:
    explicit TMapView(QWidget* parent);
    void Show(const QImage& image);
    const QImage& Shown() const { return image_; }
    // A 64 by 64 translucent image drawn over the map, one pixel per cell; a null image for none.
    void SetTint(const QImage& tint);
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    // The map pixel under a point of the view.
    QPoint MapPixel(QPoint at) const { return {at.x() / zoom_, at.y() / zoom_}; }
    // Whether a map pixel lies on the map.
    static bool OnMap(int px, int py);

    // The tool tip of the cell (x, y); none without it.
    std::function<QString(int x, int y)> CellTip;

    // Drawn over the map (the 3D view's marker); it sees mouse presses, moves and releases first
    // and keeps those it uses from the editing tools (Mouse returns true).
    class IOverlay {
    public:
        virtual ~IOverlay() = default;
        virtual void Paint(QPainter& painter, int zoom) = 0;
        virtual bool Mouse(QEvent::Type type, QMouseEvent* event, int zoom) = 0;
    };
    IOverlay* Overlay = nullptr;
    // Repaints the overlay over the image shown, without asking for a new render.
    void RepaintOverlay() {
        presenting_ = true;
        update();
    }

signals:
    // A new render of the map was shown: the map's codes may have changed.
    void Presented();
    void Pressed(int button, int px, int py);
    void Moved(int px, int py);
    void Released(int px, int py);
    void Left();
    // Ctrl and the wheel: `steps` notches up (positive) or down over the view's point `at`.
    void ZoomWheel(int steps, QPoint at);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage image_, tint_;
    bool presenting_ = false;
    int zoom_ = 1;
    int wheelRest_ = 0;  // eighths of a degree not yet a whole notch
};

// The scroll area around the map view, as large as the view where there is room for it.
class TMapScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit TMapScroll(QWidget* parent);
    QSize sizeHint() const override;
    // Follows the view's size: at most as large as it, scroll bars where it does not fit.
    void FitView();
};

// A one-line entry preview box (97 by 14) painted by a callback.
class TEntryPreview : public QWidget {
    Q_OBJECT
public:
    TEntryPreview(QWidget* parent, const char* name, std::function<void(QImage&)> paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QImage&)> paint_;
};

class TMapPage : public QWidget {
    Q_OBJECT
public:
    explicit TMapPage(TForm1* form);
    ~TMapPage() override;

    // The handlers of the page.
    void DDrawPaintMouseDown(int button, int px, int py);
    void DDrawPaintMouseMove(int px, int py);
    void DDrawPaintMouseUp(int px, int py);
    void AnyMapTbClick();
    void CheckBoxChanged();
    void ViewEditShow();
    // Presses the tool bar button of edit mode `mode` (1 walls, 2 objects, 3 floor).
    void SelectEditMode(int mode);
    void UpdateMapStatistics();
    // Shows the current level's cell under the mouse pointer, or nothing when it is not on the map.
    void ShowPointerCell();
    // Paste mode started (show the page, hide the tool bar, place the cursor) or ended.
    void PasteModeChanged(bool on);
    void PlaceCursorOnMap();
    void RepaintPreviews();
    // Whether the "Left btn." and "Right btn." readouts show the chosen code's picture before
    // its symbol, as the pick pages' previews do with "Pictures" on.
    void SetButtonPictures(bool on);
    // Zoom 1..4 (clamped) and textured or symbols; the map point under `anchor` (a point of the
    // scroll area's viewport, its centre without one) stays in place. Remembered between runs.
    void SetViewMode(int zoom, bool textured, std::optional<QPoint> anchor = std::nullopt);
    // Selects the cell with the select tool and scrolls it to the middle of the view.
    void ShowCell(int x, int y);

    TMapView* DDrawPaint;
    TMapScroll* PanelDD;
    TLevelCheckPanel* CheckPanel;
    TLevelTotalsBox* TotalsBox;
    QToolBar* MapToolBar;
    std::array<QToolButton*, 3> ModeButtons{};
    std::array<QToolButton*, 4> ToolButtons{};
    QLabel* XPos;
    QLabel* YPos;
    TEntryPreview* WallPrev;
    TEntryPreview* ObjectPrev;
    TEntryPreview* LeftPrev;
    TEntryPreview* RightPrev;
    std::array<QCheckBox*, 6> ShowBoxes{};
    QLabel* LevelName;
    // Total objects, static objects, doors, secret doors, level 1, 3, 4 guards, superguards, total guards.
    std::array<QLabel*, 9> Counts{};

private:
    // Remembers the cell under the mouse and shows its position and codes.
    void ShowCursorCell(int x, int y);
    void ClearCursorCell();
    // After an edit or a level change: the statistics and the cell under the pointer.
    void AfterMapChange();
    void BindActions();
    void BindViewActions();
    // View → "Floors in the ceiling colour", remembered between runs.
    void BindFloorColourAction();
    void AfterLevelChange();
    // The cell's position, both codes and their descriptions, on one line or three.
    QString CellText(int x, int y, bool lines) const;
    QWidget* CreateSidePanel();
    // Widens the entry previews to the longest description of the lists.
    void FitPreviews();
    void PaintButtonPreview(QImage& canvas, int button) const;

    TForm1* form_;
    int lastCellX_ = -1, lastCellY_ = -1;
    bool buttonPictures_ = false;
    QString cellStatus_;  // the status bar line of the cell under the pointer
};

extern TMapPage* MapPage;

// The map editing page: the 448 by 448 map view, its tool bar, cell and button previews, view
// filters and level statistics, and the map actions of the main window.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QToolBar;
class QToolButton;
class TForm1;

// The map view: shows the composed image unscaled at its top-left, reports mouse cells.
class TMapView : public QWidget {
    Q_OBJECT
public:
    explicit TMapView(QWidget* parent);
    void Show(const QImage& image);
    const QImage& Shown() const { return image_; }

signals:
    void Pressed(int button, int px, int py);
    void Moved(int px, int py);
    void Released(int px, int py);
    void Left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage image_;
    bool presenting_ = false;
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

    TMapView* DDrawPaint;
    QWidget* PanelDD;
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
    void AfterLevelChange();
    QWidget* CreateSidePanel();
    // Widens the entry previews to the longest description of the lists.
    void FitPreviews();
    void PaintButtonPreview(QImage& canvas, int button) const;

    TForm1* form_;
    int lastCellX_ = -1, lastCellY_ = -1;
};

extern TMapPage* MapPage;

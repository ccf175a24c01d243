// SPDX-License-Identifier: GPL-3.0-or-later
// The pick pages "Walls", "Objects" and "Floor": list views of the map lists with their 14 by 14
// symbols, the previews of both mouse buttons' choices, the wait window while the lists are
// built, and the map page preparation that rebuilds the lists.
#pragma once

#include <QListWidget>
#include <QObject>
#include <functional>

#include "mapeditor/ListManager.h"

class QTabWidget;
class TPaintBox;
class TPickListBar;

// A list view in list style that reports every mouse press after the item under the mouse
// became the selected one (a press outside the items leaves none selected).
class TPickListView : public QListWidget {
    Q_OBJECT
public:
    explicit TPickListView(QWidget* parent);

signals:
    void MouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TPickPages : public QObject, public IListProgress, public IPickListViews {
    Q_OBJECT
public:
    // Fills the tabs "Map", "Object" and "Floor" of `mainPage` and installs itself as the
    // list manager's wait window and views.
    TPickPages(QTabWidget* mainPage, QObject* parent);
    ~TPickPages() override;

    // IListProgress: the wait window.
    void Show(const std::string& text, int maximum) override;
    void Advance() override;
    // IPickListViews
    void Fill(int mode, const std::vector<QImage>& images, const std::vector<EListItem>& items,
              const std::function<void()>& advance) override;

    // The edit mode of a pick page (1 Walls, 2 Objects, 3 Floor), 0 for any other page.
    int ModeOfPage(const QWidget* page) const;
    // On a pick page: rebuilds the lists when out of date, redraws the clipboard previews, hides
    // the wait window and makes the page's mode the edit mode. Always asks for a full redraw.
    void PrepareMapPage(const QWidget* page);
    // The left and right previews of `mode` fit the widest description of `items`.
    void FitPreviews(int mode, const std::vector<EListItem>& items);
    // Repaints the "Left mouse button:" and "Right mouse button:" previews of `mode`.
    void RepaintPreviews(int mode);
    // Whether the lists and previews show each code's wall page or sprite beside its symbol;
    // switching it checks every page's "Pictures" box and stores the setting.
    bool PicturesShown() const { return pictures_; }
    void SetPicturesShown(bool on);

    void WallViewMouseDown(Qt::MouseButton button);
    void ObjectViewMouseDown(Qt::MouseButton button);
    void FloorViewMouseDown(Qt::MouseButton button);
    void WallLeftPaintPaint(QImage& canvas);
    void WallRightPaintPaint(QImage& canvas);
    void ObjLeftPaintPaint(QImage& canvas);
    void ObjRightPaintPaint(QImage& canvas);
    void FloorLeftPaintPaint(QImage& canvas);
    void FloorRightPaintPaint(QImage& canvas);

signals:
    // "Pictures" was switched on or off.
    void PicturesToggled(bool on);

public:
    // Run when preparing a pick page made `mode` the edit mode (the map page presses its button).
    std::function<void(int mode)> EditModeChosen;

    QWidget* Map;
    QWidget* Object;
    QWidget* Floor;
    TPickListView* WallView;
    TPickListView* ObjectView;
    TPickListView* FloorView;
    TPaintBox* WallLeftPaint;
    TPaintBox* WallRightPaint;
    TPaintBox* ObjLeftPaint;
    TPaintBox* ObjRightPaint;
    TPaintBox* FloorLeftPaint;
    TPaintBox* FloorRightPaint;
    // The filter box and "Pictures" box above each list.
    TPickListBar* WallBar;
    TPickListBar* ObjectBar;
    TPickListBar* FloorBar;

private:
    TPickListView* ViewOf(int mode) const;
    TPickListBar* BarOf(int mode) const;
    void BuildPage(QWidget* page, TPickListView*& view, TPaintBox*& left, TPaintBox*& right, TPickListBar*& bar,
                   const char* name, const char* leftName, const char* rightName);
    // The icons of the mode's items: their symbols, with pictures when shown.
    void UpdateIcons(int mode);
    // Hides the items the mode's filter box does not keep.
    void ApplyFilter(int mode);
    void PaintChoice(QImage& canvas, int mode, int index) const;
    // Stores the selected item of the mode's view as the button's choice.
    void PickForButton(int mode, Qt::MouseButton button);

    bool pictures_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The "Graphics" page: browsing, BMP export and import, and adding of pictures, walls, sprites.
#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;

class GraphicsPage : public QWidget {
    Q_OBJECT
public:
    // Fills `tabPage`, the "Graphics" tab of `mainPage`.
    GraphicsPage(QTabWidget* mainPage, QWidget* tabPage);

    void GraphicsShow();
    void ShowImagesPage();
    void ShowWallPage();
    void ShowSpritesPage();
    void ShowCurrentPicture();
    void ShowCurrentWall();
    void ShowCurrentSprite();
    // Ignored unless the "Graphics" page is the active main page and no tab is being filled.
    void ChangeScrollPos(int position);
    void BtExportBmpClick();
    // "Export as PNG": the palette kept, a sprite's transparent pixels transparent.
    void BtExportPngClick();
    void BtImportBmpClick();
    // Imports an image file into the current item of the active tab, through the checks and the
    // conversion preview; false when nothing was imported.
    bool ImportFile(const std::string& path);
    void BitBtn4Click();

    // The help context of the tab shown last: 17 "Images", 18 "Walls" and "Sprites".
    int HelpContextNumber() const { return helpContext_; }

    QTabWidget* GraphicsPageControl;
    QWidget* Tab_VGAGraph;
    QWidget* Tab_Walls;
    QWidget* Tab_Sprites;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* Label42;
    QScrollBar* ScrollBar1;
    QLabel* Label8;
    QLabel* Label9;
    QPushButton* BtExportBmp;
    QPushButton* BtExportPng;
    QPushButton* BtImportBmp;
    QPushButton* BitBtn4;
    QPushButton* BtHelpBMP;
    QLabel* Label21;
    QLabel* Label22;
    QSpinBox* UpDown1;  // its text field is Edit2
    QLabel* Label23;
    QLabel* Label24;

protected:
    void showEvent(QShowEvent* event) override;
    // The arrow keys on the scroll bar: Right and Down show the next item, Left and Up the one
    // before (a horizontal QScrollBar steps the other way by default).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Tab { Images, Walls, Sprites };
    Tab ActiveTab() const;
    void CreateTabs();
    QWidget* CreateControls();
    void SetScrollBar(int max, int position);
    void ShowWallControls(bool on);
    void Export(bool png);
    // Shows the chunk of `kind` in `view` through `bitmap`; the index label shows its number.
    void ShowChunk(int kind, QImage* bitmap, QLabel* view);
    void ShowTab(Tab tab);
    // The checks of a picture's BMP in their order, then the picture takes it.

    QTabWidget* mainPage_;
    QWidget* tabPage_;
    int helpContext_ = 18;
};

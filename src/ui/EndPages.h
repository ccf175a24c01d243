// The "Endscreens", "Endart/ReadThis!" and "Demos" pages: the VGAGRAPH chunks that are neither
// pictures nor fonts.
#pragma once

#include <QWidget>

class PaintBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
namespace platform {
class LineNumberMemo;
}

class EndscreensPage : public QWidget {
    Q_OBJECT
public:
    // Fills `tabPage`, the "Endscreens" tab of the main window's page control.
    explicit EndscreensPage(QWidget* tabPage);

    // Lists the screens and shows screen 0.
    void EndscreensShow();
    void ComboBox_ScreensChange();
    void BitBtn15Click();
    void BitBtn16Click();
    void BitBtn17Click();

    QLabel* Label29;
    QLabel* Label30;
    QComboBox* ComboBox_Screens;
    QPushButton* BitBtn15;
    QPushButton* BitBtn16;
    QPushButton* BitBtn17;
    QScrollArea* ScrollBoxScreen;
    PaintBox* PaintBoxScreen;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Paints the current screen 1:1; nothing when there is none.
    void PaintBoxScreenPaint();
};

class EndartPage : public QWidget {
    Q_OBJECT
public:
    explicit EndartPage(QWidget* tabPage);

    // Lists the end-art texts and shows the first.
    void EndartShow();
    void ComboBox_EndartsChange();
    void BitBtn19Click();
    // The current end-art in the layout editor; only its OK changes the text.
    void BitBtn21Click();

    QLabel* Label31;
    QComboBox* ComboBox_Endarts;
    QPushButton* BitBtn19;
    QPushButton* BitBtn21;
    platform::LineNumberMemo* MemoEndart;

protected:
    void showEvent(QShowEvent* event) override;
};

class DemosPage : public QWidget {
    Q_OBJECT
public:
    explicit DemosPage(QWidget* tabPage);

    // Lists the demos with their levels and sizes and selects the first.
    void DemosShow();
    void BitBtn22Click();
    // Writes the chosen demo's bytes to a file, as the game records them.
    void ExportDemoClick();

    QLabel* Label32;
    QLabel* Label33;
    QComboBox* ComboBox_Demo;
    QPushButton* BitBtn22;
    QPushButton* BtExportDemo;

protected:
    void showEvent(QShowEvent* event) override;
};

// An end-art text as the memo shows it (line ends as "\n", bytes as Latin-1), and the memo's text
// as stored: its line ends as "\r\n" when `crlf`.
QString ShownEndart(const std::string& text);
std::string StoredEndart(const QString& shown, bool crlf);

// SPDX-License-Identifier: GPL-3.0-or-later
// A memo for the game's text layouts: fixed-pitch font, word wrap, line numbers in a gutter and
// tab stops at columns 9 and 17.
#pragma once

#include <QPlainTextEdit>

namespace platform {

class LineNumberMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LineNumberMemo(QWidget* parent = nullptr);

    // The gutter beside the text, where every line shows its number (from 1).
    QWidget* Gutter() const { return gutter_; }
    // The gutter's width for the current number of lines.
    int GutterWidth() const;
    // Where the tab stops lie, in pixels from the left of the text.
    QList<qreal> TabStops() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MemoGutter;
    void PaintGutter(QPaintEvent* event);
    void FitGutter();
    void ScrollGutter(const QRect& rect, int dy);

    QWidget* gutter_;
};

}  // namespace platform

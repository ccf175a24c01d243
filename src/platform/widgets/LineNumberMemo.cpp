// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/LineNumberMemo.h"

#include <QFontMetricsF>
#include <algorithm>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextOption>

namespace platform {

namespace {

// Builds a plain-text editor with a line-number gutter in its left margin. The editor reserves the
// margin, places the gutter there and does the painting itself, because it knows where its blocks
// lie; the gutter widget just forwards its paint events. Signals from the editor keep both in
// step: a changed block count refits the margin, and a scroll or repaint of the text moves or
// repaints the gutter.
constexpr int kFontPixels = 13;
constexpr int kTabColumns[] = {9, 17};  // columns counted from 1
constexpr int kTabEvery = 8;            // further stops, in columns
constexpr int kGutterPadding = 6;

QFont MemoFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(kFontPixels);
    return font;
}

}  // namespace

// Holds a plain pointer back to the memo, which is also its parent widget and so outlives it. It
// is a friend of the memo because PaintGutter is private.
class MemoGutter : public QWidget {
public:
    explicit MemoGutter(LineNumberMemo* memo) : QWidget(memo), memo_(memo) { setObjectName(QStringLiteral("Gutter")); }
    QSize sizeHint() const override { return {memo_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { memo_->PaintGutter(event); }

private:
    LineNumberMemo* memo_;
};

LineNumberMemo::LineNumberMemo(QWidget* parent) : QPlainTextEdit(parent), gutter_(new MemoGutter(this)) {
    setFont(MemoFont());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // This is a copy of the document's option, so the changes below take effect when it is set
    // back.
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<QTextOption::Tab> tabs;
    for (qreal at : TabStops())
        tabs.append(QTextOption::Tab(at, QTextOption::LeftTab));
    option.setTabs(tabs);
    option.setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * kTabEvery);
    document()->setDefaultTextOption(option);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &LineNumberMemo::FitGutter);
    connect(this, &QPlainTextEdit::updateRequest, this, &LineNumberMemo::ScrollGutter);
    // No block count change has been signalled yet, so the first margin is set by hand.
    FitGutter();
}

// A stop at column 9 lies after 8 characters: with blanks 8 pixels wide the stops are at 64 and
// 128.
QList<qreal> LineNumberMemo::TabStops() const {
    const qreal column = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    QList<qreal> stops;
    for (int at : kTabColumns)
        stops.append(column * (at - 1));
    return stops;
}

int LineNumberMemo::GutterWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    return 2 * kGutterPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void LineNumberMemo::FitGutter() { setViewportMargins(GutterWidth(), 0, 0, 0); }

// A non-zero `dy` means the text was scrolled by that many pixels, so the gutter's picture moves
// along; otherwise the same vertical strip is repainted.
void LineNumberMemo::ScrollGutter(const QRect& rect, int dy) {
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        FitGutter();
}

void LineNumberMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), GutterWidth(), area.height());
}

void LineNumberMemo::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase).darker(105));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    const int right = gutter_->width() - kGutterPadding;
    // Starting at the first visible block and stopping below the dirty area keeps the cost
    // independent of the document's length. A wrapped line is one block, so it gets one number, at
    // its first row.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > event->rect().bottom())
            break;
        if (block.isVisible() && box.bottom() >= event->rect().top())
            painter.drawText(0, static_cast<int>(box.top()), right, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
    }
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SteadyLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

TSteadyLabel::TSteadyLabel(QStringList samples, QWidget* parent) : QLabel(parent), samples_(std::move(samples)) {
    // Opaque: a new text repaints the label, not the widgets behind it.
    setAutoFillBackground(true);
    Fit();
}

void TSteadyLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Fit sets only the size, which raises neither of these events, so it does not call itself
    // again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Fit();
}

// Example: samples 40 and 55 wide, frame 1, margin 2 and no contents margins give 55 + 6 + 1 = 62.
// Without samples the text width counts as 0; a negative margin counts as 0 too.
void TSteadyLabel::Fit() {
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString& sample : samples_)
        width = std::max(width, metrics.horizontalAdvance(sample));
    const QMargins margins = contentsMargins();
    const int around = 2 * frameWidth() + 2 * std::max(margin(), 0);
    setFixedSize(width + around + margins.left() + margins.right() + 1,
                 metrics.height() + around + margins.top() + margins.bottom());
}

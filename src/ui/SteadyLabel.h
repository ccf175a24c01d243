// SPDX-License-Identifier: GPL-3.0-or-later
// A label whose text changes often (the cell under the pointer) without laying out the window.
#pragma once

#include <QLabel>
#include <QStringList>

// A label of fixed size, as large as the largest of its sample texts in its font (again after a
// font or style change). A new text repaints the label alone: with a fixed size, Qt asks no
// layout around it for a new geometry. Longer texts than the samples are cut off.
class TSteadyLabel : public QLabel {
    Q_OBJECT
public:
    TSteadyLabel(QStringList samples, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Fit();
    QStringList samples_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the editor's start: a bare Qt Widgets window with one label, shown and painted
// (with QUORVIK_EXIT_WHEN_PAINTED set it ends after its first paint, as the editor does).
#include <QApplication>
#include <QLabel>

#include "platform/widgets/ExitWhenPainted.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Quorvik"));
    window.resize(1000, 700);
    window.show();
    platform::ExitWhenPaintedIfAsked(&window, [] { return true; });
    return QApplication::exec();
}

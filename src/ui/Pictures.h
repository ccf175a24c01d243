// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures: the logo of the small windows (drawn in code) and the icons.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// A black picture with a small level map and the program name in red.
QPixmap QuorvikPicture(int width, int height);
// The icon of the named action (its objectName); empty when the program has none for it.
QIcon ActionIcon(const QString& actionName);
// The application icon of the windows' frames.
QIcon ApplicationIcon();
// Centres a window on the screen it is on.
class QWidget;
void CenterOnScreen(QWidget* window);

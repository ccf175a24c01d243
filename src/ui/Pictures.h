// The program's pictures, drawn in code: the logo of the small windows and the tool bar icons.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// A black picture with a small level map and the program name in red.
QPixmap QuorvikPicture(int width, int height);
// The tool bar icon of the named action (a standard icon, or a short label drawn on a tile).
QIcon ActionIcon(const QString& actionName);
// Centres a window on the screen it is on.
class QWidget;
void CenterOnScreen(QWidget* window);

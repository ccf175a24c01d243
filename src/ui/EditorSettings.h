// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's settings between runs (recent folders, window geometry), kept with QSettings in
// the user's configuration folder.
#pragma once

#include <QSettings>
#include <QWidget>
#include <memory>

// The settings file of the editor: Quorvik/Quorvik.conf in the user's configuration folder (or
// wherever QSettings::setPath points user-scope files).
inline std::unique_ptr<QSettings> EditorSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvik"),
                                       QStringLiteral("Quorvik"));
}

// The main window's size and position from the last run; false when none was stored (or it did
// not apply), so that the caller places the window itself.
inline bool RestoreWindowGeometry(QWidget* window) {
    const QByteArray geometry = EditorSettings()->value(QStringLiteral("MainWindow/geometry")).toByteArray();
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

inline void SaveWindowGeometry(const QWidget* window) {
    EditorSettings()->setValue(QStringLiteral("MainWindow/geometry"), window->saveGeometry());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's "Recent folders": the last game folders with how they were connected.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QMenu;

struct RecentFolder {
    QString folder;
    bool automatic = true;  // else user-defined: `levels` levels with `extension`
    int levels = 0;
    QString extension;
    bool operator==(const RecentFolder&) const = default;
};

inline constexpr int kRecentFolderCount = 8;

// The stored list, newest first; entries that cannot be connected as stored are dropped.
QList<RecentFolder> LoadRecentFolders();
// Puts `entry` first (dropping an older entry of the same folder) and keeps the newest eight.
void AddRecentFolder(const RecentFolder& entry);
void RemoveRecentFolder(const QString& folder);

// The menu's text of an entry, with its position's mnemonic ("&1 ...").
QString RecentFolderText(int index, const RecentFolder& entry);

// Keeps the submenu filled from the stored list; choosing an entry calls `open`.
class TRecentFolders : public QObject {
    Q_OBJECT
public:
    TRecentFolders(QMenu* menu, std::function<void(const RecentFolder&)> open);
    // Fills the menu again from the stored list.
    void Rebuild();

private:
    QMenu* menu_;
    std::function<void(const RecentFolder&)> open_;
};

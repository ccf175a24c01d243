// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecentFolders.h"
#include "platform/Texts.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "ui/EditorSettings.h"

namespace {

// Keeps the list of recently connected folders in the editor settings, newest first, and shows it
// as a menu. The functions load the whole list, change it and store it again, so no copy is held
// between calls. They do not touch the menu: Rebuild must run after a change for it to appear
// there.
constexpr const char* kGroup = "RecentFolders";

void Store(const QList<RecentFolder>& list) {
    const auto settings = EditorSettings();
    // Clears the old array first, or entries beyond the end of a shorter new list would stay in
    // the settings.
    settings->remove(QLatin1String(kGroup));
    settings->beginWriteArray(QLatin1String(kGroup), static_cast<int>(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(QStringLiteral("folder"), list[i].folder);
        settings->setValue(QStringLiteral("automatic"), list[i].automatic);
        settings->setValue(QStringLiteral("levels"), list[i].levels);
        settings->setValue(QStringLiteral("extension"), list[i].extension);
    }
    settings->endArray();
}

// An automatic entry needs only its folder; a user-defined one also needs 1 to 999 levels and an
// extension.
bool Usable(const RecentFolder& e) {
    return !e.folder.isEmpty() && (e.automatic || (e.levels >= 1 && e.levels <= 999 && !e.extension.isEmpty()));
}

}  // namespace

QList<RecentFolder> LoadRecentFolders() {
    const auto settings = EditorSettings();
    QList<RecentFolder> list;
    const int size = settings->beginReadArray(QLatin1String(kGroup));
    // Unusable entries are skipped without counting towards the limit.
    for (int i = 0; i < size && list.size() < kRecentFolderCount; ++i) {
        settings->setArrayIndex(i);
        RecentFolder e;
        e.folder = settings->value(QStringLiteral("folder")).toString();
        e.automatic = settings->value(QStringLiteral("automatic"), true).toBool();
        e.levels = settings->value(QStringLiteral("levels")).toInt();
        e.extension = settings->value(QStringLiteral("extension")).toString();
        if (Usable(e))
            list.append(e);
    }
    settings->endArray();
    return list;
}

void AddRecentFolder(const RecentFolder& entry) {
    RecentFolder added = entry;
    // Absolute, cleaned paths make "maps/../maps" and "maps" one entry. Adding C to A, B, C gives
    // C, A, B.
    added.folder = QDir::cleanPath(QDir(entry.folder).absolutePath());
    const QList<RecentFolder> stored = LoadRecentFolders();
    QList<RecentFolder> list = stored;
    list.removeIf([&](const RecentFolder& e) { return e.folder == added.folder; });
    list.prepend(added);
    list = list.mid(0, kRecentFolderCount);
    if (list != stored)  // the same folder again writes nothing
        Store(list);
}

// The path is compared as it stands, so it must have the form in which it was stored.
void RemoveRecentFolder(const QString& folder) {
    QList<RecentFolder> list = LoadRecentFolders();
    list.removeIf([&](const RecentFolder& e) { return e.folder == folder; });
    Store(list);
}

QString RecentFolderText(int index, const RecentFolder& e) {
    const QString how = e.automatic ? QStringLiteral("automatic")
                                    : QStringLiteral("user-defined: %1 levels, %2").arg(e.levels).arg(e.extension);
    QString folder = QDir::toNativeSeparators(e.folder);
    // A single & would mark a shortcut key in the menu.
    folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Folder and description are filled in by one call, so a "%3" in a folder name is not taken
    // for a place to fill.
    return QStringLiteral("&%1 %2 (%3)").arg(index + 1).arg(folder, how);
}

TRecentFolders::TRecentFolders(QMenu* menu, std::function<void(const RecentFolder&)> open)
    : QObject(menu), menu_(menu), open_(std::move(open)) {
    Rebuild();
}

void TRecentFolders::Rebuild() {
    for (QAction* old : menu_->actions()) {  // the chosen entry may be the one running
        menu_->removeAction(old);
        old->deleteLater();
    }
    const QList<RecentFolder> list = LoadRecentFolders();
    for (int i = 0; i < list.size(); ++i) {
        QAction* entry = menu_->addAction(RecentFolderText(i, list[i]));
        entry->setObjectName(QStringLiteral("RecentFolder%1").arg(i + 1));
        entry->setStatusTip(Quorvik::tr("Connect to this folder again"));
        const RecentFolder& chosen = list[i];
        // The entry is captured as a copy, since `list` ends with this function.
        connect(entry, &QAction::triggered, this, [this, chosen] { open_(chosen); });
    }
    menu_->setEnabled(!list.isEmpty());
}

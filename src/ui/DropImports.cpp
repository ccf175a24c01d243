// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DropImports.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "ui/GraphicsPage.h"
#include "ui/RecentFolders.h"
#include "ui/SoundPage.h"
#include "ui/TForm1.h"

namespace {

// The one local file or folder the drag carries; empty otherwise.
QString DroppedPath(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    QList<QUrl> urls = mime->urls();
    // Without this, an empty entry would count as a second URL and a single dropped file would be
    // refused.
    urls.removeIf([](const QUrl& url) { return url.isEmpty(); });  // a uri-list's closing line break
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

}  // namespace

// Looks at the path and its name, never at the file's content. A path that does not exist is None.
DropKind ClassifyDrop(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    if (info.isDir())
        return DropKind::GameFolder;
    if (!info.isFile())
        return DropKind::None;
    static const QStringList gameFiles = {"MAPHEAD",  "GAMEMAPS", "VSWAP",    "VGAHEAD",
                                          "VGAGRAPH", "VGADICT",  "AUDIOHED", "AUDIOT"};
    // Runs before the suffix checks, so a game file name wins over the extension. Only the part
    // after the last dot is dropped: "vswap.wl6" matches VSWAP, but "VSWAP.old.wl6" leaves
    // "VSWAP.old" and does not.
    if (gameFiles.contains(info.completeBaseName(), Qt::CaseInsensitive))
        return DropKind::GameFolder;
    static const QStringList images = {"png", "bmp",  "gif",  "jpg", "jpeg", "tga",
                                       "tif", "tiff", "webp", "pcx", "ppm",  "xpm"};
    static const QStringList sounds = {"wav", "flac", "ogg", "oga", "aiff", "aif", "au", "voc", "opus"};
    const QString suffix = info.suffix().toLower();
    if (images.contains(suffix))
        return DropKind::Image;
    if (sounds.contains(suffix))
        return DropKind::Sound;
    return DropKind::None;
}

DropImports::DropImports(TForm1* form) : QObject(form), form_(form) {
    form->setAcceptDrops(true);
    // The filter sees the form's drag and drop events before the form does, so TForm1 needs no
    // handlers for them.
    form->installEventFilter(this);
}

// Classifies the path, then connects a folder or passes the file to the page in front. The result
// comes from the form or page that took it.
bool DropImports::Drop(const std::string& path) {
    const DropKind kind = ClassifyDrop(path);
    if (kind == DropKind::GameFolder) {
        const QFileInfo info(QString::fromStdString(path));
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        return form_->OpenRecentFolder({folder, true, 0, {}});
    }
    // Placed after the folder case because a game folder may be dropped while disconnected,
    // whereas an import needs a connected game.
    if (kind == DropKind::None || !G || G->ConnectState != 1)
        return false;
    QWidget* page = form_->MainPage->currentWidget();
    // Searches only inside the current tab, so at most the page the user sees receives the file.
    // An image over the sound page finds no GraphicsPage and ends in the message below.
    auto* graphics = page ? page->findChild<GraphicsPage*>() : nullptr;
    auto* sounds = page ? page->findChild<SoundPage*>() : nullptr;
    if (kind == DropKind::Image && graphics)
        return graphics->ImportFile(path);
    if (kind == DropKind::Sound && sounds)
        return sounds->ImportFile(path);
    platform::ShowMessage(kind == DropKind::Image
                              ? "Drop pictures on the Images, Walls or Sprites tab of the Graphics page."
                              : "Drop sounds on the Digitized sound page.",
                          "Drop", platform::MsgIcon::Information);
    return false;
}

bool DropImports::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // This cast fits both events, since QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QString path = DroppedPath(drag->mimeData());
        // Judging the path during the drag lets the pointer show whether a drop would be taken.
        // Several files at once give an empty path and are refused.
        if (!path.isEmpty() && ClassifyDrop(path.toStdString()) != DropKind::None)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedPath(drop->mimeData());
        if (path.isEmpty())
            return false;
        // The drop has to be accepted before this handler returns, while the import itself is
        // queued. The path is captured by value because the event and its data are gone by then.
        drop->acceptProposedAction();
        // After the drag has ended: the imports and the connect open windows of their own.
        QMetaObject::invokeMethod(
            this, [this, path] { Drop(path.toStdString()); }, Qt::QueuedConnection);
        return true;
    }
    // Other events go on to the form unchanged.
    default: return false;
    }
}

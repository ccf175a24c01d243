// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ViewExport.h"

#include <QImage>

#include "platform/MessageBox.h"
#include "ui/FileDialogs.h"
#include "ui/PageSupport.h"

// Writes the picture it is handed to a PNG file the user picks: a null image or a dialog without a
// choice ends it silently, a failed write shows a message.
void SaveViewPng(const QImage& shown) {
    if (shown.isNull())
        return;
    const auto chosen = AskSaveFor("png", "Save view as PNG", "PNG images (*.png)|*.png", "level.png");
    if (!chosen)
        return;
    const std::string path = WithDefaultExtension(*chosen, "png");
    if (!shown.save(QString::fromStdString(path), "PNG"))
        platform::ShowMessage("Cannot create file \"" + path + "\".", "Error", platform::MsgIcon::Error);
}

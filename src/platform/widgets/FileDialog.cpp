// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <atomic>
#include <sstream>

namespace platform {
namespace {

// Asks the user for a file or folder and returns the chosen path. The three Ask functions pack
// their arguments into a record, and one shared step hands it to the installed sink or, when there
// is none, to the Qt dialogs. Qt filters are translated on the Qt path, while a sink gets the
// filter as the caller wrote it. The sink pointer is atomic process-wide state; the sink is not
// owned here and must stay alive while it is installed.
std::atomic<FileDialogSink*> g_sink{nullptr};

// Empty parts in the middle are kept, but a separator at the end adds none: "a||b|" gives "a", ""
// and "b", and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

std::optional<std::string> ShowQt(const FileDialogRecord& r) {
    QWidget* parent = QApplication::activeWindow();
    const QString title = QString::fromStdString(r.title);
    const QString dir = QString::fromStdString(r.directory);
    const QString filter = QString::fromStdString(ToQtFilter(r.filter));
    QString chosen;
    switch (r.kind) {
    case FileDialogKind::Open: chosen = QFileDialog::getOpenFileName(parent, title, dir, filter); break;
    case FileDialogKind::Save: chosen = QFileDialog::getSaveFileName(parent, title, dir, filter); break;
    case FileDialogKind::Folder: chosen = QFileDialog::getExistingDirectory(parent, title, dir); break;
    }
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

std::optional<std::string> Ask(const FileDialogRecord& record) {
    if (FileDialogSink* sink = g_sink.load())
        return sink->Show(record);
    return ShowQt(record);
}

}  // namespace

std::optional<std::string> AskOpenFile(const std::string& title, const std::string& filter,
                                       const std::string& directory) {
    return Ask({FileDialogKind::Open, title, filter, directory});
}

std::optional<std::string> AskSaveFile(const std::string& title, const std::string& filter,
                                       const std::string& directory) {
    return Ask({FileDialogKind::Save, title, filter, directory});
}

std::optional<std::string> AskFolder(const std::string& title, const std::string& directory) {
    return Ask({FileDialogKind::Folder, title, {}, directory});
}

void SetFileDialogSink(FileDialogSink* sink) { g_sink.store(sink); }

std::string ToQtFilter(const std::string& filter) {
    const std::vector<std::string> parts = Split(filter, '|');
    std::string result;
    // Parts go in pairs of description and patterns; a last description without patterns is
    // dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';
        if (!result.empty())
            result += ";;";
        const std::string shown = " (" + patterns + ")";
        // The comparison skips the leading blank of `shown`: for "All (*.*)" the last 5 of 9
        // characters equal "(*.*)", so nothing is appended.
        const bool named = parts[i].size() >= shown.size() - 1 &&
                           parts[i].compare(parts[i].size() - (shown.size() - 1), std::string::npos, shown, 1) == 0;
        result += named ? parts[i] : parts[i] + shown;  // "Bitmaps (*.bmp)" already names its patterns
    }
    return result;
}

std::optional<std::string> RecordingFileDialogSink::Show(const FileDialogRecord& request) {
    std::lock_guard lock(mutex_);
    // Recording first makes the count the script position: the first call reads answers_[0].
    shown.push_back(request);
    if (shown.size() <= answers_.size())
        return answers_[shown.size() - 1];
    return std::nullopt;
}

}  // namespace platform

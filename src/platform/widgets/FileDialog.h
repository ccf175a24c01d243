// SPDX-License-Identifier: GPL-3.0-or-later
// File and folder dialogs: one call per dialog, with a replaceable sink so tests can answer them.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRecord {
    FileDialogKind kind;
    std::string title;
    std::string filter;     // as the caller gave it: "Text|*.txt|All files|*.*"
    std::string directory;  // where the dialog starts; may be empty
};

// Shows one dialog and returns the chosen path, or nullopt when the user cancelled.
class FileDialogSink {
public:
    virtual ~FileDialogSink() = default;
    virtual std::optional<std::string> Show(const FileDialogRecord& request) = 0;
};

std::optional<std::string> AskOpenFile(const std::string& title, const std::string& filter,
                                       const std::string& directory = {});
std::optional<std::string> AskSaveFile(const std::string& title, const std::string& filter,
                                       const std::string& directory = {});
std::optional<std::string> AskFolder(const std::string& title, const std::string& directory = {});

// Installs the sink for the whole process (nullptr restores the Qt dialogs).
void SetFileDialogSink(FileDialogSink* sink);

// "Bitmap files|*.bmp;*.dib|All (*.*)|*.*" -> "Bitmap files (*.bmp *.dib);;All (*.*)": a description
// that ends in its own patterns keeps them once.
std::string ToQtFilter(const std::string& filter);

// A sink for tests: answers from a script (then nullopt, as if cancelled) and records every dialog.
class RecordingFileDialogSink : public FileDialogSink {
public:
    std::optional<std::string> Show(const FileDialogRecord& request) override;
    void Script(std::vector<std::optional<std::string>> answers) { answers_ = std::move(answers); }
    std::vector<FileDialogRecord> shown;

private:
    std::mutex mutex_;
    std::vector<std::optional<std::string>> answers_;
};

// Installs a recording sink for the lifetime of the object.
class ScopedFileDialogRecorder {
public:
    ScopedFileDialogRecorder() { SetFileDialogSink(&sink); }
    ~ScopedFileDialogRecorder() { SetFileDialogSink(nullptr); }
    ScopedFileDialogRecorder(const ScopedFileDialogRecorder&) = delete;
    ScopedFileDialogRecorder& operator=(const ScopedFileDialogRecorder&) = delete;
    RecordingFileDialogSink sink;
};

}  // namespace platform
